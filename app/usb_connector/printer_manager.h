#pragma once

#include "usb_connector/usb_printer_connector.h"

// The USB transport the printing stores use: list the spooler's printers,
// open one by name, print bytes on it, close it. One per process.
class PrinterManager {
public:
    static PrinterManager& instance();

    explicit PrinterManager(UsbPrinterConnector& connector) : connector_(connector) {}

    QCoro::Task<std::vector<PrinterDevice>> discoverAll() { return connector_.discoverAll(); }
    QCoro::Task<bool> connect(UsbPrinterInput input);
    QCoro::Task<bool> send(QByteArray bytes) { return connector_.send(std::move(bytes)); }
    QCoro::Task<bool> disconnect() { return connector_.disconnect(); }
    QCoro::AsyncGenerator<USBStatus> stateUSB() { return connector_.currentStatus(); }

private:
    UsbPrinterConnector& connector_;
};
