#pragma once

#include <QColor>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The delivery platforms' logos: a fixed table from the lower-case platform name to an image
// path under a base address. The base defaults to the copies bundled with the application; a
// deployment can point it at its object-storage bucket.
class PlatformLogos : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor woltColor READ woltColor CONSTANT)
public:
    using QObject::QObject;

    static QString imagePath(const QString& platform);
    static void setBaseUrl(const QString& base);
    static QString baseUrl();

    // Empty for a platform without a logo.
    Q_INVOKABLE QUrl logoUrl(const QString& platform) const;
    // Wolt's logo is painted in one colour.
    Q_INVOKABLE bool isSingleColour(const QString& platform) const;
    QColor woltColor() const { return QColor::fromRgba(0xFF00C2E8); }
};
