/*
 * Runs the server end of a WebSocket message hub. Sockets come from a listener of its own or from
 * an attached HTTP server, and both ways end in accept, which refuses a socket or enters it in the
 * client map. Incoming data goes through the client's record reader to handleRecord, where the
 * first record must be a handshake; pings and broadcasts reach a client only after that. Closing a
 * socket may edit the map, so code that closes sockets in a loop copies the list or cuts the
 * signals first.
 */
#include "sim_hub.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QPointer>
#include <QTcpServer>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>

namespace {

// The terminal sends its token as a bearer header only. Browsers, which cannot
// set headers on a WebSocket, put it in the URL, where proxies and server logs
// keep it: a token there is refused, so a client that regresses to it fails.
QString requestToken(const QWebSocket& socket) {
    const QByteArray header = socket.request().rawHeader("Authorization");
    // The prefix must match exactly, in case and blank: "Bearer abc" gives "abc". A request with
    // another header or none gives an empty token, which the default validator refuses.
    return header.startsWith("Bearer ") ? QString::fromUtf8(header.mid(7)).trimmed() : QString();
}

bool tokenInUrl(const QWebSocket& socket) {
    return QUrlQuery(socket.request().url()).hasQueryItem(QStringLiteral("access_token"));
}

} // namespace

SimHub::SimHub(QObject* parent) : QObject(parent) {
    m_tokenValidator = [](const QString& token) { return !token.isEmpty(); };
    m_pingTimer.setInterval(std::chrono::seconds(15));
    connect(&m_pingTimer, &QTimer::timeout, this, [this] {
        // A client that has not shaken hands gets no ping, because the first message it waits for
        // is the handshake answer.
        for (auto& [socket, client] : m_clients)
            if (client.handshakeDone)
                socket->sendTextMessage(QString::fromUtf8(HubProtocol::pingMessage()));
    });
    m_pingTimer.start();
}

SimHub::~SimHub() {
    for (auto& [socket, client] : m_clients) {
        // Cutting the signals first keeps abort() from calling remove(), which would erase from
        // the map that this loop walks.
        QObject::disconnect(socket, nullptr, this, nullptr);
        socket->abort();
        socket->deleteLater();
    }
}

bool SimHub::listen(const QHostAddress& address, quint16 port) {
    m_server = std::make_unique<QWebSocketServer>(QStringLiteral("sim hub"), QWebSocketServer::NonSecureMode);
    connect(m_server.get(), &QWebSocketServer::newConnection, this, [this] {
        while (m_server->hasPendingConnections())
            accept(m_server->nextPendingConnection());
    });
    return m_server->listen(address, port);
}

quint16 SimHub::port() const {
    // The hub's own listener wins over the attached server, of which the first TCP listener
    // counts; 0 means that there is neither.
    if (m_server)
        return m_server->serverPort();
    if (m_httpServer && !m_httpServer->servers().isEmpty())
        return m_httpServer->servers().constFirst()->serverPort();
    return 0;
}

QUrl SimHub::url() const {
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(m_server ? m_server->serverAddress().toString() : QStringLiteral("127.0.0.1"));
    url.setPort(port());
    url.setPath(m_path);
    return url;
}

void SimHub::attach(QAbstractHttpServer* server) {
    m_httpServer = server;
    connect(server, &QAbstractHttpServer::newWebSocketConnection, this, [this, server] {
        // release() gives up the unique_ptr's ownership, and accept takes it over by making the
        // hub the socket's parent.
        while (server->hasPendingWebSocketConnections())
            accept(server->nextPendingWebSocketConnection().release());
    });
}

bool SimHub::isWebSocketUpgrade(const QHttpServerRequest& request) {
    return request.value(QByteArrayLiteral("Upgrade"))
               .compare(QByteArrayLiteral("websocket"), Qt::CaseInsensitive) == 0;
}

void SimHub::setTokenValidator(std::function<bool(const QString&)> validator) {
    m_tokenValidator = std::move(validator);
}

void SimHub::setKeepAliveInterval(std::chrono::milliseconds interval) {
    // A QTimer with interval zero would fire on every pass of the event loop, so zero or less has
    // to stop it.
    if (interval.count() <= 0) {
        m_pingTimer.stop();
        return;
    }
    m_pingTimer.start(interval);
}

std::optional<QString> SimHub::rejectionReason(const QWebSocket& socket) const {
    // The first failed check gives the reason. A token in the URL is refused even when the header
    // carries a valid one as well.
    if (socket.request().url().path() != m_path)
        return QStringLiteral("Not Found");
    if (tokenInUrl(socket))
        return QStringLiteral("Token in URL");
    if (!m_tokenValidator(requestToken(socket)))
        return QStringLiteral("Unauthorized");
    return std::nullopt;
}

void SimHub::accept(QWebSocket* socket) {
    if (!socket)
        return;
    socket->setParent(this);
    // Stored before the check, so the URL of a refused request can be read too.
    m_lastRequestUrl = socket->request().url();
    if (const auto reason = rejectionReason(*socket)) {
        // The upgrade is already done here, so the refusal is a close with
        // the reason instead of an HTTP status.
        emit clientRejected(*reason);
        // A refused socket is not in the client map, so remove() will not free it; it deletes
        // itself when the close is done.
        connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        socket->close(QWebSocketProtocol::CloseCodePolicyViolated, *reason);
        return;
    }
    // The entry must exist before data arrives, since onData drops the data of a socket it does
    // not find.
    m_clients.emplace(socket, Client{});
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, socket](const QString& message) { onData(socket, message.toUtf8()); });
    connect(socket, &QWebSocket::binaryMessageReceived, this,
            [this, socket](const QByteArray& message) { onData(socket, message); });
    connect(socket, &QWebSocket::disconnected, this, [this, socket] { remove(socket); });
}

void SimHub::onData(QWebSocket* socket, QByteArrayView data) {
    const auto it = m_clients.find(socket);
    if (it == m_clients.end())
        return;
    for (const QByteArray& record : it->second.reader.feed(data)) {
        handleRecord(socket, it->second, record);
        // Handling a record can close the socket, and a disconnection reported at once erases the
        // entry behind the iterator. The records left over are then dropped and the iterator is
        // not touched again.
        if (!m_clients.contains(socket))
            return;
    }
}

void SimHub::handleRecord(QWebSocket* socket, Client& client, const QByteArray& record) {
    if (!client.handshakeDone) {
        std::optional<std::string> error;
        try {
            const auto request = HubProtocol::parseHandshakeRequest(record);
            // A request for "messagepack" in version 1 is answered with "The protocol
            // 'messagepack' version 1 is not supported." and then closed.
            if (request.protocol != "json" || request.version != 1)
                error = "The protocol '" + request.protocol + "' version " + std::to_string(request.version) +
                        " is not supported.";
        } catch (const HubProtocol::ProtocolError& e) {
            error = e.what();
        }
        socket->sendTextMessage(QString::fromUtf8(HubProtocol::handshakeResponse(error)));
        if (error) {
            socket->close(QWebSocketProtocol::CloseCodeProtocolError);
            return;
        }
        // Set after the answer is sent and before the signal, so a slot that broadcasts on
        // clientConnected already reaches this client, behind its handshake answer.
        client.handshakeDone = true;
        ++m_handshakesCompleted;
        emit clientConnected();
        return;
    }
    std::optional<HubProtocol::Message> message;
    try {
        message = HubProtocol::parseMessage(record);
    } catch (const HubProtocol::ProtocolError&) {
        socket->sendTextMessage(QString::fromUtf8(HubProtocol::closeMessage("Invalid message.")));
        socket->close();
        return;
    }
    // A record that parses to no message is passed over and the connection stays up.
    if (!message)
        return;
    if (message->type == HubProtocol::MessageType::Ping)
        ++m_pingsReceived;
    else if (message->type == HubProtocol::MessageType::Close)
        socket->close();
}

void SimHub::broadcast(const SocketEventDto& payload) {
    broadcast(payload.event(), recordToJson(payload));
}

void SimHub::broadcast(SocketEvents event, const HubProtocol::Json& payload) {
    broadcastInvocation(SocketEventExtension::event(event), HubProtocol::Json::array({payload.dump()}));
}

void SimHub::broadcastInvocation(const std::string& method, const HubProtocol::Json& arguments) {
    sendToAll(HubProtocol::invocationMessage(method, arguments));
}

void SimHub::broadcastRaw(const QByteArray& frame) {
    sendToAll(frame);
}

void SimHub::sendToAll(const QByteArray& data) {
    // The bytes travel as text, so they need to be UTF-8; invalid sequences would be replaced in
    // this conversion.
    const QString message = QString::fromUtf8(data);
    for (auto& [socket, client] : m_clients)
        if (client.handshakeDone)
            socket->sendTextMessage(message);
}

void SimHub::closeAll(const std::optional<std::string>& error, bool allowReconnect) {
    // The message goes only to clients past the handshake, while the sockets of the others are
    // closed below as well.
    sendToAll(HubProtocol::closeMessage(error, allowReconnect));
    // close() may report the disconnection at once, which edits m_clients.
    std::vector<QPointer<QWebSocket>> sockets;
    for (const auto& [socket, client] : m_clients)
        sockets.emplace_back(socket);
    for (const auto& socket : sockets)
        if (socket)
            socket->close();
}

void SimHub::dropAll() {
    // The map is emptied before the first signal, so a slot of clientDisconnected sees no clients
    // and may change the map while the loop runs on its own copy.
    const auto clients = std::move(m_clients);
    m_clients.clear();
    for (const auto& [socket, client] : clients) {
        QObject::disconnect(socket, nullptr, this, nullptr);
        socket->abort();
        socket->deleteLater();
        emit clientDisconnected();
    }
}

int SimHub::clientCount() const {
    int count = 0;
    for (const auto& [socket, client] : m_clients)
        count += client.handshakeDone ? 1 : 0;
    return count;
}

void SimHub::remove(QWebSocket* socket) {
    // A socket that is no longer listed is left alone, so a second report neither deletes it again
    // nor repeats the signal.
    if (m_clients.erase(socket) == 0)
        return;
    socket->deleteLater();
    emit clientDisconnected();
}
