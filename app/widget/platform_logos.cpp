/*
 * Joins a platform's fixed image path to a base address shared by the whole process. The base is
 * read at each logoUrl call, so addresses handed out earlier keep the old one.
 */
#include "widget/platform_logos.h"

namespace {
QString& base() {
    static QString value = QStringLiteral("qrc:/assets/platform_logos/");
    return value;
}
} // namespace

QString PlatformLogos::imagePath(const QString& platform) {
    const QString key = platform.toLower();
    // Case doesn't matter: "Wolt" gives "png/wolt.png".
    if (key == QLatin1String("wolt") || key == QLatin1String("bolt") || key == QLatin1String("glovo"))
        return QStringLiteral("png/") + key + QStringLiteral(".png");
    return {};
}

void PlatformLogos::setBaseUrl(const QString& value) {
    // Image paths have no leading slash, so the base must end with one.
    base() = value.endsWith(QLatin1Char('/')) ? value : value + QLatin1Char('/');
}

QString PlatformLogos::baseUrl() {
    return base();
}

QUrl PlatformLogos::logoUrl(const QString& platform) const {
    const QString path = imagePath(platform);
    return path.isEmpty() ? QUrl() : QUrl(base() + path);
}

bool PlatformLogos::isSingleColour(const QString& platform) const {
    return platform.toLower() == QLatin1String("wolt");
}
