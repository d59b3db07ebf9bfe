#pragma once

#include "utils/escpos/escpos_generator.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>

#include <chrono>

// The connection to network printers that print jobs share: an ESC/POS
// generator for 80 mm paper and, while a job talks to a printer, its socket.
// Each receipt or drawer pulse opens its own socket; opening replaces the socket
// the connection held, closing drops it.
class LanConnection : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~LanConnection() override;

    // Connects within the time-out (QTcpSocket has none: a timer aborts the
    // attempt) and sends ESC @. False on time-out, refusal or any other failure.
    QCoro::Task<bool> open(QString host, quint16 port, std::chrono::milliseconds timeout);

    // Hands the bytes to the socket; the printer's answers are never awaited.
    // False when no socket is open to take them.
    bool write(const QByteArray& bytes);

    QTcpSocket* socket() const { return m_socket; }
    bool isOpen() const { return m_socket && m_socket->state() == QAbstractSocket::ConnectedState; }

    // Closes the given socket when it is still this connection's open socket;
    // bytes already written are sent before the connection ends.
    void close(QTcpSocket* socket);

    escpos::Generator& generator() { return m_generator; }

private:
    void drop(QTcpSocket* socket);

    escpos::Generator m_generator;
    QPointer<QTcpSocket> m_socket;
};

// Follows the bytes written to one socket from the moment it is made: whether
// all of them left for the printer. A socket error (the printer dropped the
// connection) or a close that had to give up on unsent bytes means they did not.
class SocketDelivery : public QObject {
    Q_OBJECT
public:
    explicit SocketDelivery(QTcpSocket* socket);

    // Completes once the socket has sent everything or has ended.
    QCoro::Task<bool> delivered();

signals:
    void settled();

private:
    QPointer<QTcpSocket> m_socket;
    bool m_failed = false;
};

// Connects a socket within the time-out; aborts it when the time runs out.
QCoro::Task<bool> connectWithTimeout(QTcpSocket* socket, QString host, quint16 port,
                                     std::chrono::milliseconds timeout);
