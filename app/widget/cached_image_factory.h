#pragma once

#include <QQmlNetworkAccessManagerFactory>

// The engine's network access for images (product photos): every manager the
// engine makes shares one disk cache in the application's cache folder, so a
// photo is fetched once across screens and restarts.
class CachedImageFactory : public QQmlNetworkAccessManagerFactory {
public:
    QNetworkAccessManager* create(QObject* parent) override;
};
