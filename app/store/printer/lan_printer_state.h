#pragma once

#include "models/printer/printer_model.h"
#include "store/printer/printer_services.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

class LanConnection;
class PrinterState;

// Network receipt printers: connecting (with a test page), receipts and drawer
// pulses for the print jobs, the stored connected set, and the search of the
// local /24 network. Owned by PrinterState; the connection object and the
// printer lists are PrinterState's. No connection stays open between jobs.
class LanPrinterState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by PrinterState")
public:
    LanPrinterState(PrinterState& printerState, LanPrinterSettings settings);

    const std::vector<PrinterModel>& foundPrinters() const { return m_foundPrinters; }
    const std::vector<PrinterModel>& savedPrinters() const;
    const std::vector<PrinterModel>& connectedPrinters() const;

    // Queues a connect job and completes when it has run.
    QCoro::Task<> connectLanPrinter(PrinterModel printer, std::function<void(bool)> onResult,
                                    bool printTest = true);
    // Opens PrinterState's connection to the printer; false on time-out or failure.
    QCoro::Task<bool> printerConnection(const PrinterModel& printer);
    void testPrinter(const PrinterModel& printer);
    // Whether the printer takes a connection now, on a socket of its own that is closed at once:
    // the jobs' connection and the queue are not held.
    QCoro::Task<bool> answers(PrinterModel printer);
    // One receipt on one printer, when the printer prints that kind. False when
    // the receipt did not reach the printer: it could not be reached (it then
    // leaves the connected set) or it dropped the connection before it had all.
    QCoro::Task<bool> print(LanConnection* connection, QImage image, PrinterModel printer, bool isKitchen);
    // What a pass of drawer pulses found: whether a connected network printer has its drawer set
    // (as saved), and whether one of them took the pulse.
    struct DrawerPulses {
        bool anyDrawer = false;
        bool reached = false;
    };
    // Pulses the drawer of every connected network printer whose saved record has one, once each.
    QCoro::Task<DrawerPulses> openDrawer(LanConnection* connection);
    // Closes the connection's current socket after the close delay.
    QCoro::Task<> disconnectPrinter();
    // Closes, after the close delay, only the socket open now (none: nothing).
    void disconnectPrinterLater();
    void getConnectedPrinter();
    // Starts the 255 probes of the Wi-Fi address's /24 network; answers come later.
    void search();

    QString toText() const;

signals:
    void foundPrintersChanged();

private:
    QCoro::Task<> connectJob(PrinterModel printer, std::function<void(bool)> onResult, bool printTest);
    QCoro::Task<bool> openOn(LanConnection* connection, const PrinterModel& printer);
    void probe(const QString& host);

    PrinterState& m_printerState;
    LanPrinterSettings m_settings;
    std::vector<PrinterModel> m_foundPrinters;
};

// The TCP port of a printer record: its text as a decimal number, 0 when it is not one.
quint16 printerPort(const PrinterModel& printer);
