#pragma once

#include "support/wait_until.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <vector>

// A network receipt printer on a loopback address: accepts connections and
// keeps, per connection, the bytes it got and when it opened and closed.
class FakePrinter : public QObject {
public:
    struct Connection {
        QByteArray bytes;
        qint64 openedAt = -1;
        qint64 closedAt = -1;
    };

    explicit FakePrinter(const QString& address, quint16 port = 0) {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                const auto index = m_connections.size();
                m_connections.push_back({{}, now(), -1});
                connect(socket, &QTcpSocket::readyRead, this,
                        [this, socket, index] { m_connections[index].bytes += socket->readAll(); });
                connect(socket, &QTcpSocket::disconnected, this, [this, socket, index] {
                    m_connections[index].bytes += socket->readAll();
                    m_connections[index].closedAt = now();
                    socket->deleteLater();
                });
            }
        });
        m_listening = m_server.listen(QHostAddress(address), port);
    }

    // The accepted sockets go first: their last signals must not reach a half-destroyed printer.
    ~FakePrinter() override {
        for (QTcpSocket* socket : m_server.findChildren<QTcpSocket*>()) {
            socket->disconnect(this);
            delete socket;
        }
    }

    bool listening() const { return m_listening; }
    quint16 port() const { return m_server.serverPort(); }
    const std::vector<Connection>& connections() const { return m_connections; }
    QByteArray allBytes() const {
        QByteArray all;
        for (const auto& c : m_connections)
            all += c.bytes;
        return all;
    }
    bool allClosed() const {
        for (const auto& c : m_connections)
            if (c.closedAt < 0)
                return false;
        return true;
    }

private:
    // One clock for every fake printer, so that their times compare.
    static qint64 now() {
        static QElapsedTimer clock = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        return clock.elapsed();
    }

    QTcpServer m_server;
    std::vector<Connection> m_connections;
    bool m_listening = false;
};

// A printer that never answers a connection attempt: a listening socket whose
// accept queue is full, so the kernel drops further handshakes unanswered.
class SilentPrinter {
public:
    // On `port` when given: the address of a printer that answered before.
    explicit SilentPrinter(const char* address, quint16 port = 0) {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        const int reuse = 1;
        ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(port);
        ::inet_pton(AF_INET, address, &addr.sin_addr);
        socklen_t len = sizeof addr;
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(m_listener, 0) != 0)
            return;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        for (int i = 0; i < 3; ++i) {
            const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(filler, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
            m_fillers.push_back(filler);
        }
        ::usleep(100'000);
    }
    ~SilentPrinter() {
        for (int fd : m_fillers)
            ::close(fd);
        if (m_listener >= 0)
            ::close(m_listener);
    }
    quint16 port() const { return m_port; }

private:
    int m_listener = -1;
    quint16 m_port = 0;
    std::vector<int> m_fillers;
};
