#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The orders board of one session.
class OrdersState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the service locator")
public:
    using QObject::QObject;

    // Releases the new-order sound player, if one was made.
    void dispose() {}
};
