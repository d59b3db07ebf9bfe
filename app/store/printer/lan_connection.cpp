/*
 * Opens a socket for a LanConnection, hands bytes to it and lets it go without cutting off what is
 * still buffered. drop clears m_socket at once, while a connected socket lives on until it has
 * disconnected or 30 seconds are over. A SocketDelivery watches the socket itself, so it can
 * report the outcome after the connection has let go; it has to be made before the bytes are
 * written.
 */
#include "store/printer/lan_connection.h"

#include "utils/escpos/escpos_commands.h"

#include <QCoro/QCoroSignal>
#include <QHostAddress>
#include <QTimer>

namespace {

// One connection attempt: ends with true when the socket connects, with false
// when it fails, is destroyed or the time runs out (then the attempt is aborted).
class ConnectAttempt : public QObject {
    Q_OBJECT
public:
    ConnectAttempt(QTcpSocket* socket, std::chrono::milliseconds timeout) {
        connect(socket, &QAbstractSocket::connected, this, [this] { finish(true); });
        connect(socket, &QAbstractSocket::errorOccurred, this, [this] { finish(false); });
        connect(socket, &QObject::destroyed, this, [this] { finish(false); });
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this, socket] {
            finish(false);
            socket->abort();
        });
        m_timer.start(timeout);
    }
    bool done = false;
    bool result = false;

signals:
    void finished();

private:
    void finish(bool connected) {
        // The first outcome counts; a later signal can neither change the result nor emit finished
        // again.
        if (done)
            return;
        done = true;
        result = connected;
        m_timer.stop();
        emit finished();
    }
    QTimer m_timer;
};

// Set on a socket whose close gave up on the bytes it still held.
constexpr const char* abandonedProperty = "quorvelAbandoned";

} // namespace

SocketDelivery::SocketDelivery(QTcpSocket* socket) : m_socket(socket) {
    if (!socket) {
        // Recorded as a failure, because delivered would otherwise take the null pointer for a
        // socket that closed after sending.
        m_failed = true;
        return;
    }
    connect(socket, &QAbstractSocket::errorOccurred, this, [this] {
        m_failed = true;
        emit settled();
    });
    connect(socket, &QAbstractSocket::bytesWritten, this, &SocketDelivery::settled);
    connect(socket, &QAbstractSocket::disconnected, this, &SocketDelivery::settled);
    connect(socket, &QObject::destroyed, this, &SocketDelivery::settled);
}

QCoro::Task<bool> SocketDelivery::delivered() {
    QPointer<SocketDelivery> self(this);
    while (self) {
        if (m_failed)
            co_return false;
        // Gone without an error: it was closed after sending what it held.
        if (!m_socket)
            co_return true;
        // Tested before bytesToWrite: abort empties the buffer, so 0 bytes left would look like a
        // full delivery.
        if (m_socket->property(abandonedProperty).toBool())
            co_return false;
        if (m_socket->bytesToWrite() == 0)
            co_return true;
        if (m_socket->state() == QAbstractSocket::UnconnectedState)
            co_return false;
        // With 5000 bytes buffered and 2000 sent, the loop finds 3000 left and waits again.
        co_await qCoro(this, &SocketDelivery::settled);
    }
    co_return false;
}

QCoro::Task<bool> connectWithTimeout(QTcpSocket* socket, QString host, quint16 port,
                                     std::chrono::milliseconds timeout) {
    // The attempt listens before connectToHost runs, so an outcome signalled inside that call is
    // not missed. The done tests below avoid waiting for a finished signal that has already been
    // emitted.
    ConnectAttempt attempt(socket, timeout);
    socket->connectToHost(host, port);
    if (!attempt.done && socket->state() == QAbstractSocket::UnconnectedState)
        co_return false;
    if (!attempt.done)
        co_await qCoro(&attempt, &ConnectAttempt::finished);
    co_return attempt.result;
}

LanConnection::~LanConnection() {
    if (m_socket)
        m_socket->abort();
}

QCoro::Task<bool> LanConnection::open(QString host, quint16 port, std::chrono::milliseconds timeout) {
    drop(m_socket);
    auto* socket = new QTcpSocket(this);
    m_socket = socket;
    QPointer<LanConnection> self(this);
    const bool connected = co_await connectWithTimeout(socket, host, port, timeout);
    if (!self)
        co_return false;
    if (!connected) {
        // Another open during the wait has already dropped this socket and stored its own, which
        // must stay.
        if (m_socket == socket)
            drop(socket);
        co_return false;
    }
    socket->write(escpos::initialize());
    co_return true;
}

bool LanConnection::write(const QByteArray& bytes) {
    return isOpen() && m_socket->write(bytes) == bytes.size();
}

void LanConnection::close(QTcpSocket* socket) {
    // A close meant for an earlier socket does nothing once open has stored a newer one.
    if (socket && socket == m_socket && isOpen())
        drop(socket);
}

void LanConnection::drop(QTcpSocket* socket) {
    if (!socket)
        return;
    if (m_socket == socket)
        m_socket = nullptr;
    if (socket->state() != QAbstractSocket::ConnectedState) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    // disconnectFromHost sends what is still buffered before closing; a printer
    // that never takes the data does not keep the socket for ever.
    connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(std::chrono::seconds(30), socket, [socket] {
        // The mark must be set before abort, whose disconnected signal can wake delivered.
        socket->setProperty(abandonedProperty, true);
        socket->abort();
        socket->deleteLater();
    });
    // Called last, since with an empty buffer disconnected can be emitted inside this call.
    socket->disconnectFromHost();
}
#include "lan_connection.moc"
