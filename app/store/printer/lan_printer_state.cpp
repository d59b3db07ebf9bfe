/*
 * Connects and tests network printers, prints receipts and pulses cash drawers over the
 * LanConnection that PrinterState holds. A job opens it with openOn, writes, and closes it through
 * disconnectPrinter after closeDelay. A connected printer is thus an entry in PrinterState's list,
 * not an open socket, and it leaves the list when it cannot be reached. Opening drops the socket
 * held before, so jobs on the shared connection must not overlap; connectLanPrinter goes through
 * the print queue. answers and probe use sockets of their own.
 */
#include "store/printer/lan_printer_state.h"

#include "store/printer/lan_connection.h"
#include "store/printer/print_queue.h"
#include "store/printer/printer_state.h"
#include "utils/escpos/escpos_commands.h"
#include "utils/escpos/escpos_image.h"
#include "utils/escpos/test_page.h"
#include "utils/storage_utils.h"

#include <QCoro/QCoroTimer>
#include <QHostAddress>
#include <QTimer>

// Port text that is not a decimal number or exceeds 65535 gives 0: "9100" gives 9100, "70000" and
// "abc" give 0.
quint16 printerPort(const PrinterModel& printer) {
    bool ok = false;
    const uint port = QString::fromStdString(printer.portOrVendorId).toUInt(&ok, 10);
    return ok && port <= 65535 ? static_cast<quint16>(port) : 0;
}

LanPrinterState::LanPrinterState(PrinterState& printerState, LanPrinterSettings settings)
    : m_printerState(printerState), m_settings(std::move(settings)) {}

const std::vector<PrinterModel>& LanPrinterState::savedPrinters() const {
    return m_printerState.savedPrinters();
}

const std::vector<PrinterModel>& LanPrinterState::connectedPrinters() const {
    return m_printerState.connectedPrinters();
}

QCoro::Task<> LanPrinterState::connectLanPrinter(PrinterModel printer, std::function<void(bool)> onResult,
                                                 bool printTest) {
    // Named, not a temporary inside co_await: GCC 12 copies such temporaries
    // bitwise into the coroutine frame.
    PrintQueue::Job job = [this, printer, onResult, printTest] {
        return connectJob(printer, onResult, printTest);
    };
    co_await m_printerState.printQueue()->add(std::move(job));
}

// The result is reported before the test page and the closing delay, so onResult does not wait for
// them. A failed openOn leaves no open socket, which is why that branch needs no
// disconnectPrinter.
QCoro::Task<> LanPrinterState::connectJob(PrinterModel printer, std::function<void(bool)> onResult,
                                          bool printTest) {
    auto* connection = new LanConnection();
    m_printerState.replaceLanConnection(connection);
    if (co_await openOn(connection, printer)) {
        onResult(true);
        m_printerState.setConnectedPrinter(printer);
        m_printerState.saveConnectedPrinter();
        if (printTest)
            testPrinter(printer);
        co_await disconnectPrinter();
    } else {
        onResult(false);
        m_printerState.removeConnectedPrinter(printer);
        m_printerState.saveConnectedPrinter();
    }
}

QCoro::Task<bool> LanPrinterState::openOn(LanConnection* connection, const PrinterModel& printer) {
    // A spooler printer's address is the text "USB": it cannot be reached over
    // the network, and asking a name server for it would only cost time.
    if (printer.isUsb)
        co_return false;
    const QString host = QString::fromStdString(printer.ipAddressOrProductId);
    co_return co_await connection->open(host, printerPort(printer), m_settings.connectTimeout);
}

// Reuses the shared connection when there is one. Success leaves the socket open, so the caller
// has to close it.
QCoro::Task<bool> LanPrinterState::printerConnection(const PrinterModel& printer) {
    LanConnection* connection = m_printerState.lanConnection();
    if (!connection) {
        connection = new LanConnection();
        m_printerState.replaceLanConnection(connection);
    }
    co_return co_await openOn(connection, printer);
}

// Tries the printer without touching the shared connection or the connected list. The socket is a
// child of this object and may be deleted during the wait, hence the QPointer.
QCoro::Task<bool> LanPrinterState::answers(PrinterModel printer) {
    if (printer.isUsb)
        co_return false;
    QPointer<QTcpSocket> socket = new QTcpSocket(this);
    const bool connected =
        co_await connectWithTimeout(socket, QString::fromStdString(printer.ipAddressOrProductId),
                                    printerPort(printer), m_settings.connectTimeout);
    if (socket) {
        socket->abort();
        socket->deleteLater();
    }
    co_return connected;
}

void LanPrinterState::testPrinter(const PrinterModel& printer) {
    LanConnection* connection = m_printerState.lanConnection();
    if (!connection)
        return;
    QByteArray page;
    for (const auto& piece : escpos::testPagePieces(
             {QStringLiteral("Printer IP:"), QString::fromStdString(printer.ipAddressOrProductId),
              QStringLiteral("Port:"), QString::fromStdString(printer.portOrVendorId),
              escpos::feed(1) + escpos::feed(1)}))
        page += piece;
    connection->write(page);
}

QCoro::Task<bool> LanPrinterState::print(LanConnection* connection, QImage image, PrinterModel printer,
                                         bool isKitchen) {
    // A receipt this printer is not set up for counts as a success: with printKitchen off, a
    // kitchen receipt returns true without opening a socket.
    if (isKitchen ? !printer.printKitchen : !printer.printCustomer)
        co_return true;
    QPointer<LanPrinterState> self(this);
    const bool connected = co_await openOn(connection, printer);
    if (!self)
        co_return false;
    if (!connected) {
        m_printerState.removeConnectedPrinter(printer);
        m_printerState.saveConnectedPrinter();
        co_await disconnectPrinter();
        co_return false;
    }
    // A printer that drops the connection halfway loses the receipt: the
    // caller tells the staff. It stays connected; the next receipt tries again.
    SocketDelivery delivery(connection->socket());
    // The delivery watch exists before this write, so an error from here on is noticed. A true
    // result means the socket took the bytes, not that they were sent.
    const bool written = connection->write(escpos::receiptImage(image));
    // Closing comes first because it lets the buffered bytes drain; delivered then waits for the
    // outcome on the socket it kept.
    co_await disconnectPrinter();
    const bool delivered = co_await delivery.delivered();
    co_return written&& delivered;
}

QCoro::Task<LanPrinterState::DrawerPulses> LanPrinterState::openDrawer(LanConnection* connection) {
    // A copy, because removeConnectedPrinter below may change the list while the loop runs.
    const auto printers = m_printerState.connectedPrinters();
    DrawerPulses result;
    std::vector<PrinterModel> pulsed;
    for (const auto& connected : printers) {
        // The printers page changes the saved record only: the connected copy keeps the flag it
        // had when it was connected, a restart included.
        const auto& saved = m_printerState.savedPrinters();
        const int index = indexOfSamePrinter(saved, connected);
        // Skips spooler printers, printers without a saved record or with the drawer switched off
        // there, and those already tried, so a printer listed twice gets one pulse.
        if (connected.isUsb || index < 0 || !saved[static_cast<std::size_t>(index)].openDrawer ||
            indexOfSamePrinter(pulsed, connected) >= 0)
            continue;
        const PrinterModel printer = saved[static_cast<std::size_t>(index)];
        pulsed.push_back(printer);
        // Set before the attempt, so the caller can tell having no drawer from reaching none. With
        // two drawers, the first unreachable and the second pulsed, anyDrawer and reached are both
        // true.
        result.anyDrawer = true;
        if (!co_await openOn(connection, printer)) {
            // As for a receipt: a printer that cannot be reached leaves the connected set.
            m_printerState.removeConnectedPrinter(printer);
            co_await disconnectPrinter();
            continue;
        }
        SocketDelivery delivery(connection->socket());
        const bool written = connection->write(escpos::drawerPulse());
        co_await disconnectPrinter();
        const bool delivered = co_await delivery.delivered();
        result.reached = result.reached || (written && delivered);
    }
    co_return result;
}

QCoro::Task<> LanPrinterState::disconnectPrinter() {
    co_await QCoro::sleepFor(m_settings.closeDelay);
    // Looked up after the pause, as the connection may have been replaced meanwhile.
    if (LanConnection* connection = m_printerState.lanConnection())
        connection->close(connection->socket());
}

void LanPrinterState::disconnectPrinterLater() {
    QPointer<LanConnection> connection = m_printerState.lanConnection();
    if (!connection || !connection->isOpen())
        return;
    // Remembers this socket, so that if a new one is opened during the delay, close leaves the new
    // one alone.
    QPointer<QTcpSocket> socket = connection->socket();
    QTimer::singleShot(m_settings.closeDelay, this, [connection, socket] {
        if (connection && socket)
            connection->close(socket);
    });
}

// Puts the stored printers back into the connected list without contacting them. With nothing
// stored, or text that cannot be read, the list stays as it is.
void LanPrinterState::getConnectedPrinter() {
    const auto stored = StorageUtils::getConnectedPrinter();
    if (!stored)
        return;
    const auto printers = printersFromJsonText(stored->toStdString());
    if (!printers)
        return;
    for (const auto& printer : *printers)
        m_printerState.setConnectedPrinter(printer);
}

void LanPrinterState::search() {
    const QString address = m_settings.wifiAddress ? m_settings.wifiAddress() : QString();
    if (address.isEmpty())
        return;
    // From a.b.c.37 this takes a.b.c, and the loop probes a.b.c.1 to a.b.c.255. The probes run
    // side by side, so hosts are listed in the order they answer.
    const QString prefix = address.left(address.lastIndexOf(QLatin1Char('.')));
    m_foundPrinters.clear();
    emit foundPrintersChanged();
    for (int n = 1; n <= 255; ++n)
        probe(prefix + QLatin1Char('.') + QString::number(n));
}

void LanPrinterState::probe(const QString& host) {
    auto* socket = new QTcpSocket(this);
    // As the socket's child the timer is deleted with it, so no late timeout can reach a deleted
    // socket.
    auto* timer = new QTimer(socket);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    // Accepting the connection is enough to be listed; nothing is sent to find out what the host
    // is.
    connect(socket, &QAbstractSocket::connected, this, [this, socket, timer, host] {
        timer->stop();
        socket->disconnectFromHost();
        socket->deleteLater();
        PrinterModel found;
        found.printerName = "No name";
        found.ipAddressOrProductId = host.toStdString();
        found.portOrVendorId = std::to_string(m_settings.searchPort);
        m_foundPrinters.push_back(found);
        emit foundPrintersChanged();
    });
    connect(socket, &QAbstractSocket::errorOccurred, socket, [socket, timer] {
        timer->stop();
        socket->deleteLater();
    });
    timer->start(m_settings.searchTimeout);
    socket->connectToHost(QHostAddress(host), m_settings.searchPort);
}

QString LanPrinterState::toText() const {
    auto list = [](const std::vector<PrinterModel>& printers) {
        std::string out;
        ValueTraits<ImmList<PrinterModel>>::text(out, ImmList<PrinterModel>(printers));
        return QString::fromStdString(out);
    };
    // One arg call fills the three places together, so a %2 inside a printer's name is not
    // replaced in turn.
    return QStringLiteral("foundPrinters: %1\nsavedPrinters: %2\nconnectedPrinters: %3")
        .arg(list(m_foundPrinters), list(savedPrinters()), list(connectedPrinters()));
}
