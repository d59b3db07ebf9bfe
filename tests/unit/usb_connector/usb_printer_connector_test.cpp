/*
 * Checks how UsbPrinterConnector turns raw channel replies into printer lists, booleans and
 * exceptions, and which calls it makes. Tests queue replies on the fake channel, run a connector
 * task through awaitTask, which rethrows its error so that EXPECT_THROW can see it, and then look
 * at the recorded calls. Listing throws on a failed call, while connecting and disconnecting
 * report false for the same reply.
 */
#include "await_task.h"
#include "fake_printer_channel.h"
#include "usb_connector/printer_manager.h"
#include "usb_connector/usb_printer_connector.h"

#include <gtest/gtest.h>

namespace {

class UsbPrinterConnectorTest : public ::testing::Test {
protected:
    // Declared before connector, which holds its address: members are built in this order and
    // destroyed in reverse, so the channel outlives its user.
    FakePrinterChannel channel;
    UsbPrinterConnector connector{&channel};
};

QStringList names(const std::vector<PrinterDevice>& devices) {
    QStringList list;
    for (const PrinterDevice& device : devices)
        list.append(device.name);
    return list;
}

} // namespace

TEST_F(UsbPrinterConnectorTest, DiscoverAllKeepsOnlyPrintersReportedAvailableInReplyOrder) {
    channel.addPrinter("C");
    channel.addPrinter("Off", false);
    channel.addPrinter("A");
    // Only a real boolean true counts as available, so the text "true" and the integer 1 are left
    // out. An entry that is not a map is skipped without failing the whole list.
    channel.printers.append(QVariantMap{{"name", "Text true"}, {"available", "true"}});
    channel.printers.append(QVariantMap{{"name", "One"}, {"available", 1}});
    channel.printers.append(QVariant(QStringLiteral("not a map")));
    EXPECT_EQ(names(awaitTask(connector.discoverAll())), (QStringList{"C", "A"}));
}

TEST_F(UsbPrinterConnectorTest, DiscoverAllFailsOnFailedCallsAndUnreadableReplies) {
    // The last three calls succeed but carry the wrong shape: a lone map, a number, and an
    // available printer whose name is a number. Unlike an entry that is no map at all, that bad
    // name fails the whole list.
    const std::vector<ChannelReply> replies = {
        ChannelReply::failure("codec"),
        ChannelReply::notImplemented(),
        ChannelReply::success(QVariantMap{{"name", "P"}}),
        ChannelReply::success(0),
        ChannelReply::success(QVariantList{QVariantMap{{"name", 5}, {"available", true}}}),
    };
    for (const ChannelReply& reply : replies) {
        channel.scripted = {reply};
        EXPECT_THROW(awaitTask(connector.discoverAll()), PrinterChannelError);
    }
    UsbPrinterConnector withoutChannel;
    EXPECT_THROW(awaitTask(withoutChannel.discoverAll()), PrinterChannelError);
}

TEST_F(UsbPrinterConnectorTest, OnlyTheIntegerOneCountsAsSuccess) {
    // QVariant would convert true, 1.0 and "1" to the integer 1, so these rows require a check of
    // the stored type before the value. Both int and qlonglong are accepted.
    const std::vector<std::pair<ChannelReply, bool>> cases = {
        {ChannelReply::success(1), true},       {ChannelReply::success(qlonglong(1)), true},
        {ChannelReply::success(0), false},      {ChannelReply::success(true), false},
        {ChannelReply::success(1.0), false},    {ChannelReply::success(QStringLiteral("1")), false},
        {ChannelReply::success(false), false},  {ChannelReply::notImplemented(), false},
        {ChannelReply::failure("boom"), false},
    };
    for (const auto& [reply, expected] : cases) {
        channel.scripted = {reply};
        EXPECT_EQ(awaitTask(connector.connect({"P"})), expected) << reply.value.typeName();
        // connect has used up the single scripted reply. Without queueing it again, disconnect
        // would get the fake's own answer, 0 as no printer is open.
        channel.scripted = {reply};
        EXPECT_EQ(awaitTask(connector.disconnect()), expected) << reply.value.typeName();
    }
    EXPECT_EQ(channel.calls.front().argument, QVariant(QVariantMap{{"name", "P"}}));
}

TEST_F(UsbPrinterConnectorTest, SendClosesThePrinterOnlyAfterAFailedCall) {
    // A reply of 0 is an answer: the printer stays open.
    channel.scripted = {ChannelReply::success(0)};
    EXPECT_FALSE(awaitTask(connector.send("abc")));
    EXPECT_EQ(channel.methods(), QStringList{"printBytes"});
    EXPECT_EQ(channel.calls[0].argument, QVariant(QVariantMap{{"bytes", QByteArray("abc")}}));

    // Forget the first send, so that the method list below belongs to this one alone.
    channel.calls.clear();
    // The first reply fails the print and the second answers the "close" that follows. The result
    // is still false: a close that works does not make up for the lost print.
    channel.scripted = {ChannelReply::failure("lost"), ChannelReply::success(1)};
    EXPECT_FALSE(awaitTask(connector.send("abc")));
    EXPECT_EQ(channel.methods(), (QStringList{"printBytes", "close"}));

    // An error of that close reaches the caller.
    channel.scripted = {ChannelReply::failure("lost"), ChannelReply::failure("gone")};
    EXPECT_THROW(awaitTask(connector.send("abc")), PrinterChannelError);

    channel.scripted = {ChannelReply::success(1)};
    EXPECT_TRUE(awaitTask(connector.send("abc")));
}

TEST_F(UsbPrinterConnectorTest, StatusStreamEndsWithoutAnEvent) {
    PrinterManager manager(connector);
    int events = 0;
    // The closure is a temporary that lives until waitFor returns, so its captured references stay
    // valid across the awaits. A stream that never ended would hang here instead of failing the
    // count.
    QCoro::waitFor([&]() -> QCoro::Task<> {
        auto stream = manager.stateUSB();
        for (auto it = co_await stream.begin(); it != stream.end(); co_await ++it)
            ++events;
    }());
    EXPECT_EQ(events, 0);
    EXPECT_EQ(usbStatusText(USBStatus::none), "USBStatus.none");
}
