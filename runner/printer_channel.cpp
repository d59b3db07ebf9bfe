/*
 * Turns channel calls with loosely typed arguments into calls on the spooler it owns and wraps the
 * results as replies. A call enters through invokeMethod and goes to handle, which picks the
 * operation by name. The spooler's results come back as a list or an integer, and an argument of
 * the wrong type as a boolean false. Printing depends on an earlier successful connectPrinter,
 * because the open printer is kept in the spooler between calls.
 */
#include "printer_channel.h"

#include <QVariantList>

namespace {

// A hash is copied into a map so that the handlers deal with one type. Anything else, an invalid
// QVariant included, gives nullopt.
std::optional<QVariantMap> asMap(const QVariant& argument) {
    if (argument.typeId() == QMetaType::QVariantMap)
        return argument.toMap();
    if (argument.typeId() == QMetaType::QVariantHash) {
        QVariantMap map;
        const QVariantHash hash = argument.toHash();
        for (auto it = hash.begin(); it != hash.end(); ++it)
            map.insert(it.key(), it.value());
        return map;
    }
    return std::nullopt;
}

ChannelReply integer(int result) {
    return ChannelReply::success(QVariant(result));
}

// A malformed argument gets the same answer as one that is not a map.
ChannelReply badArgument() {
    return ChannelReply::success(QVariant(false));
}

} // namespace

PrinterChannelHandler::PrinterChannelHandler(std::unique_ptr<spooler::Spooler> spooler)
    : spooler_(std::move(spooler)) {}

ChannelReply PrinterChannelHandler::handle(const QString& method, const QVariant& argument) {
    if (method == QLatin1String("getList"))
        return getList();
    if (method == QLatin1String("close"))
        return close();
    const bool connect = method == QLatin1String("connectPrinter");
    // An unknown name is turned down before the argument is looked at, so a malformed argument
    // does not change that answer.
    if (!connect && method != QLatin1String("printBytes"))
        return ChannelReply::notImplemented();
    const std::optional<QVariantMap> map = asMap(argument);
    if (!map)
        return badArgument();
    return connect ? connectPrinter(*map) : printBytes(*map);
}

ChannelReply PrinterChannelHandler::getList() {
    QVariantList list;
    for (const spooler::PrinterEntry& entry : spooler_->enumeratePrinters()) {
        list.append(QVariantMap{{QStringLiteral("name"), QString::fromStdString(entry.name)},
                                {QStringLiteral("model"), QString::fromStdString(entry.model)},
                                {QStringLiteral("default"), entry.isDefault},
                                {QStringLiteral("available"), entry.available}});
    }
    return ChannelReply::success(list);
}

ChannelReply PrinterChannelHandler::connectPrinter(const QVariantMap& argument) {
    // A missing name becomes the empty text and still reaches the spooler; a value of another
    // type, such as a number, gets false instead.
    const QVariant name = argument.value(QStringLiteral("name"), QString());
    if (name.typeId() != QMetaType::QString)
        return badArgument();
    return integer(spooler_->openPrinterByName(name.toString().toStdString()));
}

ChannelReply PrinterChannelHandler::printBytes(const QVariantMap& argument) {
    const QVariant bytes = argument.value(QStringLiteral("bytes"), QByteArray());
    if (bytes.typeId() != QMetaType::QByteArray)
        return badArgument();
    // The local keeps the bytes alive while the spooler reads them through a raw pointer.
    const QByteArray data = bytes.toByteArray();
    return integer(spooler_->printRawBytes(reinterpret_cast<const unsigned char*>(data.constData()),
                                           static_cast<std::size_t>(data.size())));
}

ChannelReply PrinterChannelHandler::close() {
    return integer(spooler_->closePrinter());
}

HostPrinterChannel::HostPrinterChannel(std::unique_ptr<spooler::Spooler> spooler)
    : handler_(std::move(spooler)) {}

QCoro::Task<ChannelReply> HostPrinterChannel::invokeMethod(const QString& method, const QVariant& argument) {
    // There is no co_await here, so the spooler call runs to its end on the calling thread.
    co_return handler_.handle(method, argument);
}
