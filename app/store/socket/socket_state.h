#pragma once

#include "constants/socket_events.h"
#include "http/signalr/hub_connection.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

// Where the hub is and how to authenticate: the hub URL ("socketUrl") and the
// supplier of the stored access token, asked at every connect and reconnect.
// Left empty, they come from FlavorService and StorageUtils when a connection
// is built.
struct SocketStateConfig {
    QUrl socketUrl;
    AccessTokenFactory accessTokenSupplier;
    HubTimings timings;
};

// The one connection of the application to the real-time hub. Stores subscribe
// to hub events through safetyCallOnMethod; handlers belong to the connection
// and survive its automatic reconnections.
class SocketState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the service locator")
public:
    explicit SocketState(QObject* parent = nullptr);
    explicit SocketState(SocketStateConfig config, QObject* parent = nullptr);
    ~SocketState() override;

    HubConnection* connection() const { return m_connection; }

    // Builds, stores and starts a new connection; onReconnect runs after every
    // completed automatic reconnection. A failed start reaches the caller and
    // leaves the connection stored and disconnected.
    QCoro::Task<> connectToSocket(std::function<void()> onReconnect = {});
    QCoro::Task<> reconnectIfDisconnected();
    // Subscribes even when the connection cannot be started now (the caller
    // still gets the failure), so a later start delivers the events.
    QCoro::Task<> safetyCallOnMethod(const QString& eventName, HubHandler handler);
    QCoro::Task<> safetyCallOnMethod(SocketEvents event, HubHandler handler);
    // The same, and `subscription` ends it. It is filled before the call
    // returns its task, so the caller holds it even while the start runs.
    QCoro::Task<> safetyCallOnMethod(const QString& eventName, HubHandler handler,
                                     HubSubscription& subscription);
    // Stops the connection when there is one; with none it completes at once.
    // Named by the store's contract; hides QObject::disconnect in this class.
    QCoro::Task<> disconnect();

    QString toText() const { return {}; }

private:
    HubConnectionOptions connectionOptions() const;

    SocketStateConfig m_config;
    QPointer<HubConnection> m_connection;
};
