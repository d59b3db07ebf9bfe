#pragma once

#include "usb_connector/printer_channel.h"
#include "usb_connector/usb_printer_types.h"

#include <QByteArray>
#include <QCoro/QCoroAsyncGenerator>

#include <stdexcept>
#include <vector>

// A channel call that failed (an error or "not implemented"), or a reply that
// cannot be read; a reply of 0 is not one.
class PrinterChannelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The application's client of the host's printer channel. One per process; the
// module hands it the host's channel at start-up, tests their own.
class UsbPrinterConnector {
public:
    static UsbPrinterConnector& instance();

    explicit UsbPrinterConnector(PrinterChannel* channel = nullptr) : channel_(channel) {}
    void setChannel(PrinterChannel* channel) { channel_ = channel; }

    // The printers reported as available, in reply order. Throws
    // PrinterChannelError when the call fails or the reply is not a list of
    // printers with text names.
    QCoro::Task<std::vector<PrinterDevice>> discoverAll();
    // True only when the host opened the printer.
    QCoro::Task<bool> connect(UsbPrinterInput input);
    // One spooler document. True only when every byte was written. After a
    // failed call the printer is closed; an error of that close is thrown.
    QCoro::Task<bool> send(QByteArray bytes);
    QCoro::Task<bool> disconnect();
    // The host reports no status changes: the stream ends without an event.
    QCoro::AsyncGenerator<USBStatus> currentStatus();

private:
    QCoro::Task<ChannelReply> call(const QString& method, const QVariant& argument = {});

    PrinterChannel* channel_ = nullptr;
};
