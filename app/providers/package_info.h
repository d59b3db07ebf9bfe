#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The application's version and build number, as the drawer and the PIN page show them.
class PackageInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString buildNumber READ buildNumber CONSTANT)
    Q_PROPERTY(QString versionLine READ versionLine CONSTANT)
public:
    static PackageInfo* create(QQmlEngine*, QJSEngine*);

    // The one place of the version; the error reports name it too.
    static QString appVersion() { return QStringLiteral("1.0.0"); }
    QString version() const { return appVersion(); }
    QString buildNumber() const { return QStringLiteral("1"); }
    QString versionLine() const { return versionLineOf(version(), buildNumber()); }

    // "Version: 3.7.9 (78)".
    static QString versionLineOf(const QString& version, const QString& buildNumber);

private:
    using QObject::QObject;
};
