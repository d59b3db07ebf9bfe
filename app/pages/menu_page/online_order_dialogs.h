#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// What the board's online-order opener needs of C++: the dialog names it opens and a short
// label of the order it opens them for.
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
    // "1042 - 7 Wolt" for an order record: id, daily number and platform.
    Q_INVOKABLE QString orderLabel(const QVariant& order) const;
};
