#pragma once

#include "spooler/spooler.h"
#include "usb_connector/printer_channel.h"

#include <memory>

// The host's side of the printer channel: turns a call into spooler calls and
// answers it. Runs on the host's main thread, one call at a time.
class PrinterChannelHandler {
public:
    explicit PrinterChannelHandler(std::unique_ptr<spooler::Spooler> spooler);

    ChannelReply handle(const QString& method, const QVariant& argument);

private:
    ChannelReply getList();
    ChannelReply connectPrinter(const QVariantMap& argument);
    ChannelReply printBytes(const QVariantMap& argument);
    ChannelReply close();

    std::unique_ptr<spooler::Spooler> spooler_;
};

// The channel served in this process: what the module and the tests call.
class HostPrinterChannel final : public PrinterChannel {
public:
    explicit HostPrinterChannel(std::unique_ptr<spooler::Spooler> spooler);
    QCoro::Task<ChannelReply> invokeMethod(const QString& method, const QVariant& argument = {}) override;

private:
    PrinterChannelHandler handler_;
};
