/*
 * Checks the text form of the hub protocol in both directions. Written messages end in the 0x1e
 * separator; on the way in, RecordReader cuts the bytes at that separator and parseMessage turns
 * one cut record, now without it, into a typed message. A malformed record throws ProtocolError,
 * while an unknown message type gives an empty result.
 */
#include "http/signalr/hub_protocol.h"

#include <gtest/gtest.h>

using namespace HubProtocol;

TEST(HubProtocol, WritesHandshakePingCloseAndInvocationAsRecords) {
    EXPECT_EQ(handshakeRequest(), QByteArray("{\"protocol\":\"json\",\"version\":1}\x1e"));
    EXPECT_EQ(pingMessage(), QByteArray("{\"type\":6}\x1e"));
    EXPECT_EQ(closeMessage("bye", true),
              QByteArray("{\"type\":7,\"error\":\"bye\",\"allowReconnect\":true}\x1e"));
    // The argument is a string that happens to hold JSON, so it is written quoted as "{}" and not
    // as an object.
    EXPECT_EQ(invocationMessage("order_created", Json::array({"{}"})),
              QByteArray("{\"type\":1,\"target\":\"order_created\",\"arguments\":[\"{}\"]}\x1e"));
}

TEST(HubProtocol, RecordReaderSplitsFramesAndKeepsPartialRecords) {
    RecordReader reader;
    // The tail after the last separator is held back. Here {"ty, pe": and 6} arrive in three feeds
    // and come out as one record, {"type":6}.
    auto records = reader.feed("{\"type\":6}\x1e{\"type\":7}\x1e{\"ty");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], "{\"type\":6}");
    EXPECT_EQ(records[1], "{\"type\":7}");
    EXPECT_TRUE(reader.hasPartialRecord());
    EXPECT_TRUE(reader.feed("pe\":").empty());
    records = reader.feed("6}\x1e");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], "{\"type\":6}");
    EXPECT_FALSE(reader.hasPartialRecord());
}

TEST(HubProtocol, ParsesMessagesAndIgnoresUnknownTypes) {
    const auto invocation =
        parseMessage(R"({"type":1,"target":"Order_Created","arguments":["{\"Id\":4}",null]})");
    ASSERT_TRUE(invocation);
    EXPECT_EQ(invocation->type, MessageType::Invocation);
    EXPECT_EQ(invocation->target, "Order_Created");
    EXPECT_EQ(invocation->arguments, Json::array({"{\"Id\":4}", nullptr}));

    const auto close = parseMessage(R"({"type":7,"error":"gone","allowReconnect":true})");
    ASSERT_TRUE(close);
    EXPECT_EQ(close->error, "gone");
    EXPECT_TRUE(close->allowReconnect);

    EXPECT_FALSE(parseMessage(R"({"type":99})").has_value());
    // An absent value means the handshake was accepted; a present one is the server's error text.
    EXPECT_EQ(parseHandshakeResponse("{}"), std::nullopt);
    EXPECT_EQ(parseHandshakeResponse(R"({"error":"no"})"), "no");
}

TEST(HubProtocol, RejectsMalformedRecordsWithoutQuotingThem) {
    // Each record breaks one thing: not JSON, not an object, no type, an invocation without its
    // target, arguments that are no array, a type that is no number.
    const std::vector<QByteArray> bad = {"secret-payload",
                                         "[1]",
                                         R"({"target":"x"})",
                                         R"({"type":1})",
                                         R"({"type":1,"target":"x","arguments":"secret-payload"})",
                                         R"({"type":"1"})"};
    for (const auto& record : bad) {
        try {
            parseMessage(record);
            ADD_FAILURE() << record.constData();
        } catch (const ProtocolError& e) {
            EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos);
        }
    }
    EXPECT_THROW(parseHandshakeResponse(R"({"type":6})"), ProtocolError);
}
