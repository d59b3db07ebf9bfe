#pragma once

#include "constants/socket_events.h"
#include "http/signalr/hub_protocol.h"
#include "models/socket/socket_event_dto.h"

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

class QAbstractHttpServer;
class QHttpServerRequest;
class QWebSocket;
class QWebSocketServer;

// The server side of the real-time hub for tests and demos: the JSON hub
// protocol on the path "/v2/message", with the bearer token checked on the
// upgrade request (a token in the URL is refused). It either listens on a port
// of its own or takes the upgraded sockets of the REST server, so both share
// one port.
class SimHub : public QObject {
    Q_OBJECT
public:
    static constexpr const char* defaultPath = "/v2/message";

    explicit SimHub(QObject* parent = nullptr);
    ~SimHub() override;

    // Listens with a WebSocket server of its own; port 0 picks a free one.
    bool listen(const QHostAddress& address = QHostAddress::LocalHost, quint16 port = 0);
    quint16 port() const;
    // The hub URL as the terminal's configuration writes it (http scheme).
    QUrl url() const;

    // Serves the WebSocket upgrades that arrive at the REST server. Qt 6.4
    // hands an upgrade over only when the server's handleRequest returns true
    // for it, so that handleRequest starts with
    //   if (SimHub::isWebSocketUpgrade(request)) return true;
    void attach(QAbstractHttpServer* server);
    static bool isWebSocketUpgrade(const QHttpServerRequest& request);

    // Accepts a token when it returns true; by default any non-empty token.
    void setTokenValidator(std::function<bool(const QString& token)> validator);
    // How often the server pings every client; zero sends no pings, which
    // lets a client's server time-out run out.
    void setKeepAliveInterval(std::chrono::milliseconds interval);

    // Invokes the client method of the event with the payload's JSON text as
    // the one argument; the first form takes the event from the payload's type.
    void broadcast(const SocketEventDto& payload);
    void broadcast(SocketEvents event, const HubProtocol::Json& payload);
    void broadcastInvocation(const std::string& method, const HubProtocol::Json& arguments);
    // Sends these bytes as one WebSocket text message to every client, for
    // tests of framing.
    void broadcastRaw(const QByteArray& frame);
    // Sends a close message to every client and closes their sockets.
    void closeAll(const std::optional<std::string>& error = std::nullopt, bool allowReconnect = false);
    // Aborts every socket without a close message, as a lost network would.
    void dropAll();

    // Clients past the handshake.
    int clientCount() const;
    int pingsReceived() const { return m_pingsReceived; }
    int handshakesCompleted() const { return m_handshakesCompleted; }
    // The URL of the latest upgrade request, to show where the token travelled.
    QUrl lastRequestUrl() const { return m_lastRequestUrl; }

signals:
    void clientConnected();
    void clientDisconnected();
    void clientRejected(const QString& reason);

private:
    struct Client {
        HubProtocol::RecordReader reader;
        bool handshakeDone = false;
    };

    void accept(QWebSocket* socket);
    std::optional<QString> rejectionReason(const QWebSocket& socket) const;
    void onData(QWebSocket* socket, QByteArrayView data);
    void handleRecord(QWebSocket* socket, Client& client, const QByteArray& record);
    void sendToAll(const QByteArray& data);
    void remove(QWebSocket* socket);

    std::unique_ptr<QWebSocketServer> m_server;
    QPointer<QAbstractHttpServer> m_httpServer;
    QString m_path = QString::fromLatin1(defaultPath);
    std::function<bool(const QString&)> m_tokenValidator;
    std::unordered_map<QWebSocket*, Client> m_clients;
    QTimer m_pingTimer;
    int m_pingsReceived = 0;
    int m_handshakesCompleted = 0;
    QUrl m_lastRequestUrl;
};
