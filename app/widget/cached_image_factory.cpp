/*
 * Builds a network manager whose responses go through a size-limited disk cache; the parent owns
 * the manager, and the manager owns the cache.
 */
#include "widget/cached_image_factory.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QStandardPaths>

QNetworkAccessManager* CachedImageFactory::create(QObject* parent) {
    auto* manager = new QNetworkAccessManager(parent);
    auto* cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                             QStringLiteral("/images"));
    // The limit is in bytes: 67,108,864.
    cache->setMaximumCacheSize(64 * 1024 * 1024);
    manager->setCache(cache);
    return manager;
}
