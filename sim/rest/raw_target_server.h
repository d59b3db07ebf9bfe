#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpServer>

#include <optional>
#include <unordered_map>

class QTcpSocket;

// A listening socket that notes the request target of every HTTP request as
// its bytes arrive, before the HTTP server parses it into a URL and re-encodes
// it: tests see the target exactly as the client sent it.
class RawTargetServer : public QTcpServer {
    Q_OBJECT
public:
    using QTcpServer::QTcpServer;

    // The oldest target read on this socket and not taken yet.
    std::optional<QByteArray> takeTarget(QTcpSocket* socket);

protected:
    void incomingConnection(qintptr handle) override;

private:
    struct Stream {
        QByteArray unread;
        qint64 bodyLeft = 0;
        QList<QByteArray> targets;
    };
    void read(QTcpSocket* socket);

    std::unordered_map<QTcpSocket*, Stream> m_streams;
};
