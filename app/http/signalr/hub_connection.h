#pragma once

#include "http/signalr/hub_connection_options.h"
#include "http/signalr/hub_protocol.h"
#include "http/signalr/hub_subscription.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QWebSocket;

class HubException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A client of the JSON hub protocol over one WebSocket: handshake, invocations
// dispatched to handlers by method name (case-insensitive), pings both ways,
// close messages and automatic reconnection. Handlers and callbacks belong to
// this object and survive its reconnections. Everything runs on the thread
// that owns it.
class HubConnection : public QObject {
    Q_OBJECT
public:
    enum class State { Disconnected, Connecting, Connected, Reconnecting, Disconnecting };
    Q_ENUM(State)

    using ClosedCallback = std::function<void(const std::optional<QString>& error)>;
    using ReconnectingCallback = std::function<void(const std::optional<QString>& error)>;
    using ReconnectedCallback = std::function<void(const std::optional<QString>& connectionId)>;

    explicit HubConnection(HubConnectionOptions options, QObject* parent = nullptr);
    ~HubConnection() override;

    State state() const { return m_state; }
    // Without negotiation the server assigns no connection id.
    std::optional<QString> connectionId() const { return std::nullopt; }

    // Completes when connected; throws HubException when the start fails.
    // Only a disconnected connection can be started.
    QCoro::Task<> start();
    // Completes when disconnected; a stop during a start makes the start fail.
    QCoro::Task<> stop();

    void on(const QString& methodName, HubHandler handler);
    // As on(), and the handle ends the subscription: from then on the handler
    // is not called, not even by a dispatch that is under way.
    HubSubscription subscribe(const QString& methodName, HubHandler handler);
    bool hasHandlers(const QString& methodName) const;
    // A method that may arrive while nobody listens (its page is closed): it is
    // then dropped without the "no client method" warning.
    void expectUnheard(const QString& methodName) { m_expectedUnheard.insert(methodName.toLower()); }

    void onClose(ClosedCallback callback) { m_closed.push_back(std::move(callback)); }
    void onReconnecting(ReconnectingCallback callback) { m_reconnecting.push_back(std::move(callback)); }
    void onReconnected(ReconnectedCallback callback) { m_reconnected.push_back(std::move(callback)); }

signals:
    void stateChanged(HubConnection::State state);
    // Internal: the pending start finished, with an empty text on success.
    void startFinished(const QString& error);

private:
    void setState(State state);
    void beginAttempt();
    QCoro::Task<> fetchTokenAndOpen(quint64 attempt);
    void openSocket(const QString& token);
    void dropSocket(bool graceful);
    void onSocketConnected();
    void onSocketData(QByteArrayView data);
    void onSocketClosed();
    void onHandshakeTimeout();
    void onServerTimeout();
    void handshakeCompleted(std::vector<QByteArray> rest);
    void processRecord(const QByteArray& record);
    void dispatch(HubProtocol::Message& message);
    void sendRaw(const QByteArray& data);
    void abortConnection(const std::optional<QString>& error, bool allowReconnect);
    void attemptFailed(const QString& error);
    void connectionLost(const std::optional<QString>& error, bool allowReconnect);
    void scheduleReconnect(const std::optional<QString>& reason);
    void finishClosed(const std::optional<QString>& error);
    QString describeUrl() const;

    HubConnectionOptions m_options;
    State m_state = State::Disconnected;
    QPointer<QWebSocket> m_socket;
    quint64 m_attempt = 0;
    bool m_handshakeDone = false;
    HubProtocol::RecordReader m_reader;
    struct HandlerEntry {
        quint64 id = 0;
        HubHandler handler;
        bool active = true;
    };
    // Copied on subscription, shared on dispatch: a handler may subscribe,
    // unsubscribe or drop this connection while the list is being walked.
    using HandlerList = std::shared_ptr<const std::vector<std::shared_ptr<HandlerEntry>>>;
    quint64 addHandler(const QString& methodName, HubHandler handler);
    void removeHandler(const QString& methodName, quint64 id);
    quint64 m_lastHandlerId = 0;
    QHash<QString, HandlerList> m_handlers;
    QSet<QString> m_expectedUnheard;
    std::vector<ClosedCallback> m_closed;
    std::vector<ReconnectingCallback> m_reconnecting;
    std::vector<ReconnectedCallback> m_reconnected;

    QTimer m_handshakeTimer;
    QTimer m_keepAliveTimer;
    QTimer m_serverTimeoutTimer;
    QTimer m_reconnectTimer;
    QTimer m_closeTimer;

    QString m_startError;

    // Restarting a timer for every message costs more than reading a clock;
    // the server time-out timer checks this when it fires instead.
    QElapsedTimer m_sinceReceived;
    int m_retryCount = 0;
    QElapsedTimer m_reconnectClock;
};
