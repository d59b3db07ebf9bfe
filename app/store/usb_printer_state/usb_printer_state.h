#pragma once

#include "models/printer/printer_model.h"
#include "store/printer/usb_printer_transport.h"
#include "usb_connector/printer_manager.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class PrinterState;

struct UsbPrinterSettings {
    std::chrono::milliseconds scanInterval{3000};
    // Tells staff that a receipt did not reach this printer (a toast).
    std::function<void(const QString& printerName)> sendFailed;
};

// The printers of the host's spooler: scans them every 3 seconds into the
// saved printers, opens one into the host's printer slot (automatically when
// none is open), prints test pages, receipts and drawer pulses on it, and
// hides the printers staff removed.
class USBPrinterState : public QObject, public UsbPrinterTransport {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by PrinterState")
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY isConnectedChanged)
    Q_PROPERTY(QString localSavedPrinterName READ localSavedPrinterName NOTIFY localSavedPrinterChanged)
public:
    USBPrinterState(PrinterState& printerState, PrinterManager& manager, UsbPrinterSettings settings = {},
                    QObject* parent = nullptr);
    ~USBPrinterState() override;

    QCoro::Task<> initState() override;
    QCoro::Task<> updateUsbPrinters();
    QCoro::Task<> connect(PrinterModel printer, bool sholdPrintCheck = true);
    QCoro::Task<> print(QImage image) override;
    QCoro::Task<> openDrawer() override;
    QCoro::Task<> disconnect() override;
    QCoro::Task<> disablePrinter(PrinterModel printer);
    void clearDisabledPrinters();
    void dispose() override;

    std::optional<PrinterModel> localSavedPrinter() const override { return m_localSavedPrinter; }
    bool isConnected() const { return m_isConnected; }
    const std::vector<PrinterModel>& disabledUsbPrinters() const override { return m_disabledUsbPrinters; }
    QString localSavedPrinterName() const;
    // The USB printer of the saved list that is in the connected set.
    std::optional<PrinterModel> connectedUsbPrinter() const;
    bool isScanning() const { return m_scanTimer != nullptr; }

    QString toText() const;

signals:
    void localSavedPrinterChanged();
    void isConnectedChanged();
    void disabledUsbPrintersChanged();

private:
    static std::optional<PrinterModel> getUsbConnectedPrinter();
    void getDisabledUsbPrinters();
    void scanUsbChanel();
    void checkStatus();
    void startScan();
    QCoro::Task<> testPrinter();
    QCoro::Task<> sendBytesToPrint(QByteArray bytes);
    void sendFailed();
    void setLocalSavedPrinter(std::optional<PrinterModel> printer);
    void setIsConnected(bool connected);

    PrinterState& m_printerState;
    PrinterManager& m_manager;
    UsbPrinterSettings m_settings;
    std::optional<PrinterModel> m_localSavedPrinter;
    bool m_isConnected = false;
    std::vector<PrinterModel> m_disabledUsbPrinters;
    QTimer* m_scanTimer = nullptr;
};

// The USB store of a printing store, as the application makes it.
std::unique_ptr<UsbPrinterTransport> makeUsbPrinterState(PrinterState& printerState);
