#pragma once

#include "models/printer/printer_model.h"

#include <QCoro/QCoroTask>
#include <QImage>

#include <optional>
#include <vector>

// What the print jobs need of the printers reached through the host's printer
// channel. The USB printer store implements it; PrinterState owns it.
class UsbPrinterTransport {
public:
    virtual ~UsbPrinterTransport() = default;

    // Restores the local printer and the hidden list, starts the periodic scan.
    virtual QCoro::Task<> initState() = 0;
    // One receipt image on the local printer.
    virtual QCoro::Task<> print(QImage image) = 0;
    // The drawer pulse on the connected USB printer, when its flag is set.
    virtual QCoro::Task<> openDrawer() = 0;
    // Forgets and closes the local printer.
    virtual QCoro::Task<> disconnect() = 0;
    virtual std::optional<PrinterModel> localSavedPrinter() const = 0;
    virtual const std::vector<PrinterModel>& disabledUsbPrinters() const = 0;
    // Stops the periodic scan; a scan that runs finishes.
    virtual void dispose() = 0;
};

// For a device without the host's printer channel (and tests of network
// printing): no USB printers at all.
class NoUsbPrinters final : public UsbPrinterTransport {
public:
    QCoro::Task<> initState() override { co_return; }
    QCoro::Task<> print(QImage) override { co_return; }
    QCoro::Task<> openDrawer() override { co_return; }
    QCoro::Task<> disconnect() override { co_return; }
    std::optional<PrinterModel> localSavedPrinter() const override { return std::nullopt; }
    const std::vector<PrinterModel>& disabledUsbPrinters() const override { return m_none; }
    void dispose() override {}

private:
    std::vector<PrinterModel> m_none;
};
