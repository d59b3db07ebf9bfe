/*
 * Records request targets by peeking at each socket's incoming bytes while leaving them in place
 * for the HTTP server. Each socket has its own stream state, created on connection and erased when
 * the socket is destroyed or upgraded. The reader appends targets to a queue, and takeTarget
 * removes them from the front, so one take per request keeps the two in step.
 */
#include "rest/raw_target_server.h"

#include <QTcpSocket>

std::optional<QByteArray> RawTargetServer::takeTarget(QTcpSocket* socket) {
    const auto it = m_streams.find(socket);
    if (it == m_streams.end() || it->second.targets.isEmpty())
        return std::nullopt;
    return it->second.targets.takeFirst();
}

void RawTargetServer::incomingConnection(qintptr handle) {
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(handle)) {
        delete socket;
        return;
    }
    m_streams.emplace(socket, Stream{});
    // Connected before the HTTP server's own handler, so the bytes are still
    // unread here; the server reads all that has arrived in its handler.
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
    connect(socket, &QObject::destroyed, this, [this, socket] { m_streams.erase(socket); });
    addPendingConnection(socket);
}

void RawTargetServer::read(QTcpSocket* socket) {
    Stream& stream = m_streams[socket];
    stream.unread += socket->peek(socket->bytesAvailable());
    for (;;) {
        // A body may arrive in pieces. With Content-Length 10 and 4 bytes here, bodyLeft becomes 6
        // and parsing waits; the next 6 bytes are dropped before a new request line is looked for.
        if (stream.bodyLeft > 0) {
            const qint64 skipped = std::min<qint64>(stream.bodyLeft, stream.unread.size());
            stream.unread.remove(0, skipped);
            stream.bodyLeft -= skipped;
            if (stream.bodyLeft > 0)
                return;
        }
        const auto end = stream.unread.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = stream.unread.left(end).split('\n');
        stream.unread.remove(0, end + 4);
        bool upgrade = false;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const auto colon = lines[i].indexOf(':');
            const QByteArray name = lines[i].left(colon).trimmed().toLower();
            const QByteArray value = lines[i].mid(colon + 1).trimmed();
            if (name == "content-length")
                stream.bodyLeft = value.toLongLong();
            else if (name == "upgrade")
                upgrade = true;
        }
        if (upgrade) {
            // What follows is WebSocket traffic, handed over to the hub.
            disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
            // This destroys what the stream reference points to, so the loop must end here.
            m_streams.erase(socket);
            return;
        }
        const QList<QByteArray> requestLine = lines.constFirst().trimmed().split(' ');
        if (requestLine.size() >= 2)
            stream.targets.append(requestLine[1]);
    }
}
