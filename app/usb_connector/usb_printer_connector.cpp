/*
 * Turns printer operations into calls on a method channel and judges the replies. Operations that
 * talk to the host go through call, which picks the channel and reports a missing one as a failed
 * reply. Listing throws on a bad reply, while connecting and disconnecting answer false for
 * anything but the integer 1.
 */
#include "usb_connector/usb_printer_connector.h"

#include "providers/platform_channels.h"

#include <QVariantList>
#include <QVariantMap>

UsbPrinterConnector& UsbPrinterConnector::instance() {
    static UsbPrinterConnector connector;
    return connector;
}

// The parameters are references, so each caller awaits the call in the same expression that
// creates its temporaries.
QCoro::Task<ChannelReply> UsbPrinterConnector::call(const QString& method, const QVariant& argument) {
    // The process-wide client uses the channel the host handed over at start-up.
    PrinterChannel* channel = channel_ ? channel_ : PlatformChannels::printer();
    if (!channel)
        co_return ChannelReply::failure(QStringLiteral("the host serves no printer channel"));
    co_return co_await channel->invokeMethod(method, argument);
}

namespace {

QString failureText(const QString& method, const ChannelReply& reply) {
    return method + (reply.isNotImplemented() ? QStringLiteral(": not implemented")
                                              : QStringLiteral(": ") + reply.error);
}

} // namespace

QCoro::Task<std::vector<PrinterDevice>> UsbPrinterConnector::discoverAll() {
    const ChannelReply reply = co_await call(QStringLiteral("getList"));
    if (!reply.isValue())
        throw PrinterChannelError(failureText(QStringLiteral("getList"), reply).toStdString());
    if (reply.value.typeId() != QMetaType::QVariantList)
        throw PrinterChannelError("getList: the reply is not a list");
    std::vector<PrinterDevice> devices;
    for (const QVariant& item : reply.value.toList()) {
        const QVariantMap entry = item.toMap();
        const QVariant available = entry.value(QStringLiteral("available"));
        // Availability is tested before the name, so an unavailable entry without a text name is
        // skipped and does not fail the whole list. An item that is not a map ends here too.
        if (available.typeId() != QMetaType::Bool || !available.toBool())
            continue;
        const QVariant name = entry.value(QStringLiteral("name"));
        if (name.typeId() != QMetaType::QString)
            throw PrinterChannelError("getList: a printer name is not text");
        devices.push_back({name.toString()});
    }
    co_return devices;
}

QCoro::Task<bool> UsbPrinterConnector::connect(UsbPrinterInput input) {
    QVariantMap argument;
    argument.insert(QStringLiteral("name"), input.name);
    const ChannelReply reply = co_await call(QStringLiteral("connectPrinter"), argument);
    co_return reply.isOne();
}

QCoro::Task<bool> UsbPrinterConnector::send(QByteArray bytes) {
    QVariantMap argument;
    argument.insert(QStringLiteral("bytes"), bytes);
    const ChannelReply reply = co_await call(QStringLiteral("printBytes"), argument);
    // A reply of 0 yields false without a close; only a failed or unimplemented call goes on to
    // close the printer.
    if (reply.isValue())
        co_return reply.isOne();
    const ChannelReply closed = co_await call(QStringLiteral("close"));
    if (!closed.isValue())
        throw PrinterChannelError(failureText(QStringLiteral("close"), closed).toStdString());
    co_return false;
}

QCoro::Task<bool> UsbPrinterConnector::disconnect() {
    const ChannelReply reply = co_await call(QStringLiteral("close"));
    co_return reply.isOne();
}

QCoro::AsyncGenerator<USBStatus> UsbPrinterConnector::currentStatus() {
    // The lone co_return makes this body a coroutine, so the caller gets a generator that ends at
    // once.
    co_return;
}
