#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The names of the online-order side dialogs the board opens.
class OnlineOrderDialogs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString accept READ accept CONSTANT)
    Q_PROPERTY(QString edit READ edit CONSTANT)
public:
    using QObject::QObject;

    static QString accept() { return QStringLiteral("AcceptOnlineOrderPage"); }
    static QString edit() { return QStringLiteral("EditOnlineOrderPage"); }
};
