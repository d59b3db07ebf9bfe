/*
 * Gives QML the one process-wide object with the version texts and formats the line that joins
 * them.
 */
#include "providers/package_info.h"

#include <QJSEngine>

PackageInfo* PackageInfo::create(QQmlEngine*, QJSEngine*) {
    static PackageInfo* info = new PackageInfo();
    // With C++ ownership the QML engine never deletes the static object that later calls return
    // again.
    QJSEngine::setObjectOwnership(info, QJSEngine::CppOwnership);
    return info;
}

QString PackageInfo::versionLineOf(const QString& version, const QString& buildNumber) {
    return QStringLiteral("Version: %1 (%2)").arg(version, buildNumber);
}
