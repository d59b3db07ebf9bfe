/*
 * Drives a HubConnection against a SimHub in the same process, through real sockets and the Qt
 * event loop. Each test builds its connection with makeConnection(), whose listeners record
 * reconnections and closes in the fixture, then makes the hub misbehave and compares those records
 * with the connection's state. Tasks are run by failureOf(), which turns an exception into text,
 * while effects that arrive later are awaited with waitUntil(). Time limits are scaled down, so
 * the waits in the tests are chosen to fit the scaled values.
 */
#include "hub_test_support.h"

#include "models/core/json_read_error.h"
#include "store/socket/custom_reconnect_policy.h"
#include "store/socket/hub_subscriber.h"

#include <QElapsedTimer>

#include <algorithm>

using namespace hubtest;

namespace {

class HubConnectionTest : public ::testing::Test {
protected:
    void SetUp() override { hub = startHub(); }

    // An empty url stands for the hub's own address, which is only known once SetUp() has started
    // the hub. The listeners are attached before the caller can start the connection, so no early
    // event is missed.
    std::unique_ptr<HubConnection> makeConnection(AccessTokenFactory tokens = fixedToken(token),
                                                  QUrl url = {}) {
        HubConnectionOptions options{url.isEmpty() ? hub->url() : url, std::move(tokens),
                                     std::make_shared<CustomReconnectPolicy>(), scaledTimings()};
        auto connection = std::make_unique<HubConnection>(std::move(options));
        connection->onReconnecting([this](const std::optional<QString>& error) {
            // A missing error is stored as an empty string, so the vector's size still counts the
            // reconnections.
            reconnectingErrors.push_back(error.value_or(QString()));
        });
        connection->onReconnected([this](const std::optional<QString>&) { ++reconnected; });
        // The optional is kept as it is, because the tests tell a close without an error (nullopt)
        // from one that carries a text.
        connection->onClose([this](const std::optional<QString>& error) { closeErrors.push_back(error); });
        return connection;
    }

    std::unique_ptr<SimHub> hub;
    std::vector<QString> reconnectingErrors;
    std::vector<std::optional<QString>> closeErrors;
    int reconnected = 0;
};

TEST_F(HubConnectionTest, HandshakeConnectsAndStopDisconnectsCleanly) {
    auto connection = makeConnection();
    EXPECT_EQ(failureOf(connection->start()), "");
    EXPECT_EQ(connection->state(), HubConnection::State::Connected);
    EXPECT_TRUE(waitUntil([&] { return hub->clientCount() == 1; }));
    EXPECT_NE(failureOf(connection->start()), "") << "a running connection cannot be started twice";

    EXPECT_EQ(failureOf(connection->stop()), "");
    EXPECT_EQ(connection->state(), HubConnection::State::Disconnected);
    EXPECT_TRUE(waitUntil([&] { return hub->clientCount() == 0; }));
    // Checked before the second stop(): the listener has run once, and a requested stop reports no
    // error.
    ASSERT_EQ(closeErrors.size(), 1u);
    EXPECT_EQ(closeErrors[0], std::nullopt);
    EXPECT_EQ(failureOf(connection->stop()), "") << "stopping a stopped connection does nothing";
}

TEST_F(HubConnectionTest, StartFailsWithoutTokenWithWrongTokenOrPathAndWithoutServer) {
    QUrl wrongPath = hub->url();
    wrongPath.setPath(QStringLiteral("/v2/other"));
    QUrl noServer = hub->url();
    // Same host, but a port on which nothing is expected to listen, so the attempt fails before
    // any HTTP answer.
    noServer.setPort(1);
    QUrl tokenInUrl = hub->url();
    tokenInUrl.setQuery(QStringLiteral("access_token=") + token);
    // Each row pairs a token supplier and an address with a fragment of the expected failure text;
    // {} as the address means the hub's own. Only a fragment is compared, so the text around it
    // may change.
    const struct {
        const char* name;
        AccessTokenFactory tokens;
        QUrl url;
        const char* expected;
    } cases[] = {
        {"no token", fixedToken(QString()), {}, "No access token"},
        {"token supplier fails",
         []() -> QCoro::Task<QString> {
             throw std::runtime_error("keyring locked");
             // Never reached, but its presence makes the lambda a coroutine. The exception is then
             // stored in the returned task and surfaces when the connection awaits it; without
             // this line the call itself would throw.
             co_return QString();
         },
         {},
         "keyring locked"},
        {"header injection", fixedToken(token + QStringLiteral("\r\nX-Evil: 1")), {}, "control characters"},
        {"wrong token", fixedToken(QStringLiteral("other")), {}, "Unauthorized"},
        {"wrong path", fixedToken(token), wrongPath, "Not Found"},
        {"token in the URL besides the header", fixedToken(token), tokenInUrl, "Token in URL"},
        {"no server", fixedToken(token), noServer, "WebSocket closed"},
    };
    for (const auto& c : cases) {
        // A new connection for each row, so that no state left by one failure can influence the
        // next.
        auto connection = makeConnection(c.tokens, c.url);
        const std::string failure = failureOf(connection->start());
        EXPECT_NE(failure.find(c.expected), std::string::npos) << c.name << ": " << failure;
        EXPECT_EQ(connection->state(), HubConnection::State::Disconnected) << c.name;
    }
    // Holds for all seven rows together: even where the hub was reached, it turned the client away
    // before the handshake.
    EXPECT_EQ(hub->handshakesCompleted(), 0);
    EXPECT_TRUE(closeErrors.empty()) << "a failed start is the caller's failure, not a close";
}

TEST_F(HubConnectionTest, DispatchesByMethodNameWithoutRegardToCase) {
    auto connection = makeConnection();
    std::vector<std::string> received;
    connection->on(QStringLiteral("Order_Created"),
                   [&](const auto& args) { received.push_back(payloadText(args)); });
    connection->on(QStringLiteral("order_created"), [&](const auto& args) { received.push_back("second"); });
    // This handler throws on purpose. Its event is sent first, so everything received afterwards
    // shows that dispatch went on.
    connection->on(QStringLiteral("shift_opened"),
                   [&](const auto&) { throw std::runtime_error("handler fault"); });
    ASSERT_EQ(failureOf(connection->start()), "");

    hub->broadcastInvocation("shift_opened", nlohmann::ordered_json::array({"{}"}));
    hub->broadcastInvocation("nobody_listens", nlohmann::ordered_json::array());
    hub->broadcast(SocketEvents::ORDER_CREATED, {{"Type", "order_created"}, {"Id", 7}});
    hub->broadcastInvocation("ORDER_CREATED", nlohmann::ordered_json::array({"upper"}));
    // Two handlers listen under differently cased names and two matching events are sent, which
    // makes 2 x 2 = 4 entries. For each event the handlers run in the order in which they were
    // registered.
    ASSERT_TRUE(waitUntil([&] { return received.size() == 4; }));
    EXPECT_EQ(received,
              (std::vector<std::string>{R"({"Type":"order_created","Id":7})", "second", "upper", "second"}));
    EXPECT_EQ(connection->state(), HubConnection::State::Connected)
        << "a throwing handler keeps the connection";
}

TEST_F(HubConnectionTest, ReadsSeveralMessagesPerFrameAndMessagesSplitAcrossFrames) {
    // A server ping would otherwise land inside the split message.
    hub->setKeepAliveInterval(std::chrono::milliseconds(0));
    auto connection = makeConnection();
    std::vector<std::string> received;
    connection->on(QStringLiteral("order_updated"),
                   [&](const auto& args) { received.push_back(payloadText(args)); });
    ASSERT_EQ(failureOf(connection->start()), "");

    const auto message = [](const char* text) {
        return HubProtocol::invocationMessage("order_updated", nlohmann::ordered_json::array({text}));
    };
    // One frame with three complete messages: the ping in the middle must be consumed without
    // hiding the message behind it.
    hub->broadcastRaw(message("a") + HubProtocol::pingMessage() + message("b"));
    const QByteArray split = message("c");
    hub->broadcastRaw(split.left(10));
    // Waits for "a" and "b" first, so that the pause below tests only whether the first ten bytes
    // of "c" are held back.
    ASSERT_TRUE(waitUntil([&] { return received.size() == 2; }));
    QTest::qWait(50);
    EXPECT_EQ(received.size(), 2u) << "half a message is not dispatched";
    // This frame ends one message and begins another: the reader has to join the rest of "c" to
    // the stored bytes and then keep the first five bytes of "d" for the next frame.
    hub->broadcastRaw(split.mid(10) + message("d").left(5));
    hub->broadcastRaw(message("d").mid(5));
    ASSERT_TRUE(waitUntil([&] { return received.size() == 4; }));
    EXPECT_EQ(received, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(HubConnectionTest, MalformedMessageDropsTheConnectionSoTheReconnectionRefetches) {
    auto connection = makeConnection();
    ASSERT_EQ(failureOf(connection->start()), "");
    // The byte 0x1e ends a SignalR message, so the reader takes this one as complete and fails to
    // parse it instead of waiting for more data.
    hub->broadcastRaw("{\"type\":1,\"target\":\x1e");
    ASSERT_TRUE(waitUntil([&] { return reconnected == 1; }));
    ASSERT_EQ(reconnectingErrors.size(), 1u);
    EXPECT_TRUE(reconnectingErrors[0].contains(QStringLiteral("parsing")))
        << reconnectingErrors[0].toStdString();
}

// A deep value followed by another key: a parser that builds the whole document
// copies the deep value recursively when the next key arrives.
QByteArray deepThenKey(int depth) {
    // The text is valid JSON at any depth, so nesting is the only ground for refusing it. A depth
    // of 2 gives {"item1":[{"a":[[]],"b":1}],"item2":1}.
    return "{\"item1\":[{\"a\":" + QByteArray(depth, '[') + QByteArray(depth, ']') +
           ",\"b\":1}],\"item2\":1}";
}

TEST_F(HubConnectionTest, NestingTooDeepInAFrameOrItsEventTextIsAReaderError) {
    auto connection = makeConnection();
    std::vector<std::string> readerErrors;
    connection->on(QStringLiteral("order_updated"), [&](const auto& args) {
        try {
            (void)hubPayload(args);
            // Reached only if the reader accepts the text; the count at the end of the test
            // expects this entry to be absent.
            readerErrors.push_back("read");
        } catch (const JsonReadError& e) {
            readerErrors.push_back(e.what());
        }
    });
    ASSERT_EQ(failureOf(connection->start()), "");
    // The fixture's reconnected counter runs on through both depths, so the expected value has to
    // grow with it: 1 after the first pass, 2 after the second.
    int expectedReconnections = 0;
    for (const int depth : {100'000, 1'000'000}) {
        SCOPED_TRACE(depth);
        const QByteArray deep = deepThenKey(depth);
        // The event text holds it: the handler's reader refuses it, the connection stays.
        const std::size_t before = readerErrors.size();
        // The deep document travels as a JSON string, so to the frame reader its brackets are
        // plain characters. They become nesting only when the handler reads the text.
        hub->broadcastInvocation("order_updated", nlohmann::ordered_json::array({deep.toStdString()}));
        ASSERT_TRUE(waitUntil([&] { return readerErrors.size() == before + 1; }, 10000));
        EXPECT_NE(readerErrors.back().find("nested deeper than"), std::string::npos) << readerErrors.back();
        EXPECT_EQ(connection->state(), HubConnection::State::Connected);

        // The frame holds it: the frame reader refuses it, and the reconnection refetches.
        hub->broadcastRaw(R"({"type":1,"target":"order_updated","arguments":[)" + deep + "]}\x1e");
        ++expectedReconnections;
        ASSERT_TRUE(waitUntil([&] { return reconnected == expectedReconnections; }, 10000));
        EXPECT_TRUE(reconnectingErrors.back().contains(QStringLiteral("nested deeper than")))
            << reconnectingErrors.back().toStdString();
    }
    EXPECT_EQ(std::count(readerErrors.begin(), readerErrors.end(), "read"), 0);
}

TEST_F(HubConnectionTest, PingsBothWaysAndReconnectsWhenTheServerFallsSilent) {
    auto connection = makeConnection();
    ASSERT_EQ(failureOf(connection->start()), "");
    // Server pings every 150 ms keep the 1.2 s time-out from running out;
    // the client pings after 300 ms without sending.
    QTest::qWait(900);
    EXPECT_EQ(connection->state(), HubConnection::State::Connected);
    // In 900 ms a ping every 300 ms allows about three; asking for two leaves room for late
    // timers.
    EXPECT_GE(hub->pingsReceived(), 2);

    // Without server pings nothing more arrives, so the time-out of 60 s x 0.02 = 1.2 s can run
    // out although the socket is still open.
    hub->setKeepAliveInterval(std::chrono::milliseconds(0));
    ASSERT_TRUE(waitUntil([&] { return !reconnectingErrors.empty(); }));
    EXPECT_TRUE(reconnectingErrors[0].contains(QStringLiteral("Server timeout")))
        << reconnectingErrors[0].toStdString();
}

TEST_F(HubConnectionTest, CloseMessageEndsTheConnectionOrReconnectsWhenAllowed) {
    auto connection = makeConnection();
    ASSERT_EQ(failureOf(connection->start()), "");
    // The second argument allows the client to reconnect, so this close must count as a
    // reconnection and leave closeErrors empty.
    hub->closeAll(std::nullopt, true);
    ASSERT_TRUE(waitUntil([&] { return reconnected == 1; }));
    EXPECT_EQ(connection->state(), HubConnection::State::Connected);
    EXPECT_TRUE(closeErrors.empty());

    hub->closeAll("Server is shutting down");
    ASSERT_TRUE(waitUntil([&] { return connection->state() == HubConnection::State::Disconnected; }));
    ASSERT_EQ(closeErrors.size(), 1u);
    EXPECT_TRUE(closeErrors[0].value_or(QString()).contains(QStringLiteral("Server is shutting down")));
    // Longer than the first scaled retry delay of 100 ms, so a reconnection that should not happen
    // would have had time to begin.
    QTest::qWait(150);
    EXPECT_EQ(reconnected, 1) << "no reconnection after a close without allowReconnect";
}

TEST_F(HubConnectionTest, ReconnectsOnTheScheduleAndKeepsItsHandlers) {
    auto connection = makeConnection();
    std::vector<std::string> received;
    connection->on(QStringLiteral("transaction_created"),
                   [&](const auto& args) { received.push_back(payloadText(args)); });
    ASSERT_EQ(failureOf(connection->start()), "");

    // The hub refuses the next four attempts; then it lets the client in.
    QElapsedTimer clock;
    std::vector<qint64> attempts;
    // Installed after the first start, so only reconnection attempts are recorded. The attempt is
    // added before the comparison: sizes 1 to 4 are refused and the fifth is accepted.
    hub->setTokenValidator([&](const QString&) {
        attempts.push_back(clock.elapsed());
        return attempts.size() > 4;
    });
    // Started right before the drop, which makes zero on this clock the moment of the drop and the
    // first recorded time the first gap.
    clock.start();
    hub->dropAll();
    ASSERT_TRUE(waitUntil([&] { return reconnected == 1; }, 5000));
    ASSERT_EQ(attempts.size(), 5u);
    // Scaled: 100, 200, 300, 300, 300 ms between the drop and each attempt.
    const qint64 expected[] = {100, 200, 300, 300, 300};
    qint64 previous = 0;
    for (std::size_t i = 0; i < attempts.size(); ++i) {
        // Times are measured from the drop, but the schedule gives the pause before each attempt.
        // Ideal times of 100, 300, 600, 900 and 1200 ms give gaps of 100, 200, 300, 300 and 300
        // ms.
        const qint64 gap = attempts[i] - previous;
        // Five milliseconds below the target allow for timer rounding; the wide margin above it
        // allows for a busy machine.
        EXPECT_GE(gap, expected[i] - 5) << "attempt " << i + 1;
        EXPECT_LT(gap, expected[i] + 250) << "attempt " << i + 1;
        previous = attempts[i];
    }
    EXPECT_EQ(reconnectingErrors.size(), 1u) << "one reconnection, however many attempts";

    hub->broadcast(SocketEvents::TRANSACTION_CREATED, {{"Type", "transaction_created"}});
    ASSERT_TRUE(waitUntil([&] { return received.size() == 1; }));
}

TEST_F(HubConnectionTest, StopEndsAStartOrAReconnectionInProgress) {
    auto connection = makeConnection();
    // A QCoro task runs at once up to its first suspension, so the state is already Connecting
    // before the event loop turns. The task is kept to collect its result after stop().
    auto start = connection->start();
    EXPECT_EQ(connection->state(), HubConnection::State::Connecting);
    EXPECT_EQ(failureOf(connection->stop()), "");
    // The interrupted start must end with a failure; a task that never finished would also give a
    // text here, but only after ten seconds.
    EXPECT_NE(failureOf(std::move(start)), "");
    EXPECT_EQ(connection->state(), HubConnection::State::Disconnected);

    ASSERT_EQ(failureOf(connection->start()), "");
    hub->dropAll();
    ASSERT_TRUE(waitUntil([&] { return connection->state() == HubConnection::State::Reconnecting; }));
    EXPECT_EQ(failureOf(connection->stop()), "");
    EXPECT_EQ(connection->state(), HubConnection::State::Disconnected);
    // Outlasts the first retry delay of 100 ms, so a retry timer that survived stop() would show
    // itself as a changed state or a new client.
    QTest::qWait(250);
    EXPECT_EQ(connection->state(), HubConnection::State::Disconnected);
    EXPECT_EQ(hub->clientCount(), 0);
}

} // namespace
