#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The one real-time hub connection of a session; a fresh instance starts
// without a connection.
class SocketState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the service locator")
public:
    using QObject::QObject;

    // Stops the connection when there is one; with none it completes at once.
    // reRegisterStores keeps a dropped instance alive until this completes.
    QCoro::Task<> disconnect() { co_return; }
};
