/*
 * Tests SocketState, the store that owns the hub connection, against a simulated hub. The tests
 * follow the connection through its life: built on demand, dropped and reconnected, replaced,
 * stopped, restarted and destroyed with the store. At each stage they check which handlers and
 * callbacks are still in force, mostly by broadcasting an event and watching a vector that
 * collect() fills. Two tests also capture Qt's log output through a global message handler, which
 * has to be put back before the test can return.
 */
#include "support/log_rules.h"
#include "hub_test_support.h"

#include "store/socket/socket_state.h"

#include <QLoggingCategory>

using namespace hubtest;

namespace {

class SocketStateTest : public ::testing::Test {
protected:
    void SetUp() override { hub = startHub(); }

    std::unique_ptr<SocketState> makeStore(QString storedToken = token) {
        return std::make_unique<SocketState>(
            SocketStateConfig{hub->url(), fixedToken(storedToken), scaledTimings()});
    }

    HubHandler collect(std::vector<std::string>& into) {
        // The handler refers to the caller's vector and does not copy it, so the test sees each
        // payload as it arrives.
        return [&into](const nlohmann::ordered_json& args) { into.push_back(payloadText(args)); };
    }

    void dropAndAwaitReconnect(SocketState& store) {
        // The count is taken before the drop because the state alone proves nothing: right after
        // dropAll() the client may still report Connected. Only a further completed handshake
        // shows that it came back.
        const int before = hub->handshakesCompleted();
        hub->dropAll();
        ASSERT_TRUE(waitUntil([&] {
            return hub->handshakesCompleted() > before &&
                   store.connection()->state() == HubConnection::State::Connected;
        }));
    }

    std::unique_ptr<SimHub> hub;
};

TEST_F(SocketStateTest, SubscribingOnAFreshStoreBuildsAndStartsTheConnection) {
    auto store = makeStore();
    std::vector<std::string> received;
    // No connectToSocket() comes first: the subscription itself has to create the connection and
    // start it.
    EXPECT_EQ(failureOf(store->safetyCallOnMethod(SocketEvents::SHIFT_OPENED, collect(received))), "");
    ASSERT_NE(store->connection(), nullptr);
    EXPECT_EQ(store->connection()->state(), HubConnection::State::Connected);
    hub->broadcast(SocketEvents::SHIFT_OPENED, {{"Type", "SHIFT_OPENED"}, {"Id", 3}});
    ASSERT_TRUE(waitUntil([&] { return received.size() == 1; }));
    EXPECT_EQ(received[0], R"({"Type":"SHIFT_OPENED","Id":3})");
}

TEST_F(SocketStateTest, HandlersSurviveReconnectionsButNotARebuildAndOnReconnectRunsOncePerReconnection) {
    auto store = makeStore();
    int reconnections = 0;
    ASSERT_EQ(failureOf(store->connectToSocket([&] { ++reconnections; })), "");
    std::vector<std::string> received;
    // Subscribed in upper case here and looked up in lower case below, so the name must match
    // regardless of case.
    ASSERT_EQ(failureOf(store->safetyCallOnMethod(QStringLiteral("ORDER_UPDATED"), collect(received))), "");

    dropAndAwaitReconnect(*store);
    // A second drop tells a callback that runs for each reconnection from one that runs only the
    // first time.
    dropAndAwaitReconnect(*store);
    EXPECT_EQ(reconnections, 2);
    hub->broadcast(SocketEvents::ORDER_UPDATED, {{"Id", 1}});
    ASSERT_TRUE(waitUntil([&] { return received.size() == 1; }));

    HubConnection* first = store->connection();
    // Connecting again builds a new connection without the old handlers; callers have to subscribe
    // once more after it.
    ASSERT_EQ(failureOf(store->connectToSocket()), "");
    EXPECT_NE(store->connection(), first);
    EXPECT_FALSE(store->connection()->hasHandlers(QStringLiteral("order_updated")));
    EXPECT_TRUE(waitUntil([&] { return hub->clientCount() == 1; })) << "the replaced connection is stopped";
    hub->broadcast(SocketEvents::ORDER_UPDATED, {{"Id", 2}});
    // Nothing is expected to arrive, so there is no condition to wait for; the pause gives a stray
    // delivery time to show up.
    QTest::qWait(100);
    EXPECT_EQ(received.size(), 1u);
}

// Lives outside the test because Qt takes a plain function pointer as message handler, and a
// lambda converts to one only if it captures nothing.
QStringList g_warnings;

TEST_F(SocketStateTest, TheHistoryEventWithTheHistoryPageClosedIsDroppedQuietly) {
    auto store = makeStore();
    ASSERT_EQ(failureOf(store->connectToSocket()), "");
    std::vector<std::string> received;
    ASSERT_EQ(failureOf(store->safetyCallOnMethod(SocketEvents::SHIFT_OPENED, collect(received))), "");
    g_warnings.clear();
    const auto previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type >= QtWarningMsg)
            g_warnings << text;
    });
    hub->broadcast(SocketEvents::ORDER_HISTORY_UPDATED, {{"historyId", 7}});
    // Serves as an end marker: both events use the same connection, so once this one has been
    // received, the history event before it has been handled.
    hub->broadcast(SocketEvents::SHIFT_OPENED, {{"Id", 3}});
    const bool arrived = waitUntil([&] { return received.size() == 1; });
    // Restored before the assertion, since a failing ASSERT leaves the test at once and would keep
    // the handler installed for later tests.
    qInstallMessageHandler(previous);
    ASSERT_TRUE(arrived);
    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(u'\n').toStdString();
}

TEST_F(SocketStateTest, ReconnectIfDisconnectedActsOnlyOnAMissingOrStoppedConnection) {
    auto store = makeStore();
    // None: builds one.
    EXPECT_EQ(failureOf(store->reconnectIfDisconnected()), "");
    HubConnection* connection = store->connection();
    ASSERT_NE(connection, nullptr);
    std::vector<std::string> received;
    connection->on(QStringLiteral("menu"), collect(received));

    // Connected: nothing.
    EXPECT_EQ(failureOf(store->reconnectIfDisconnected()), "");
    // Still one handshake: the second call neither restarted nor replaced the running connection.
    EXPECT_EQ(hub->handshakesCompleted(), 1);

    // Stopped: the same connection starts again, with its handlers.
    EXPECT_EQ(failureOf(store->disconnect()), "");
    EXPECT_EQ(connection->state(), HubConnection::State::Disconnected);
    EXPECT_EQ(failureOf(store->reconnectIfDisconnected()), "");
    EXPECT_EQ(store->connection(), connection);
    EXPECT_EQ(connection->state(), HubConnection::State::Connected);
    hub->broadcastInvocation("menu", nlohmann::ordered_json::array({"x"}));
    ASSERT_TRUE(waitUntil([&] { return received.size() == 1; }));

    // Reconnecting: left to the client's own schedule.
    hub->setTokenValidator([](const QString&) { return false; });
    hub->dropAll();
    ASSERT_TRUE(waitUntil([&] { return connection->state() == HubConnection::State::Reconnecting; }));
    EXPECT_EQ(failureOf(store->reconnectIfDisconnected()), "");
    EXPECT_EQ(connection->state(), HubConnection::State::Reconnecting);

    // Connecting: the start in progress is left alone.
    auto secondStore = makeStore();
    // The task starts at once and is left pending, so the store already holds a connection in the
    // Connecting state.
    auto starting = secondStore->connectToSocket();
    ASSERT_EQ(secondStore->connection()->state(), HubConnection::State::Connecting);
    HubConnection* pending = secondStore->connection();
    EXPECT_EQ(failureOf(secondStore->reconnectIfDisconnected()), "");
    EXPECT_EQ(secondStore->connection(), pending);
    EXPECT_NE(failureOf(std::move(starting)), "") << "the hub still refuses";
}

TEST_F(SocketStateTest, WithoutAStoredTokenTheStartFailsAndTheConnectionStaysStored) {
    auto store = makeStore(QString());
    // The task must fail with the token error, yet the store keeps the stopped connection, which
    // is what a later reconnectIfDisconnected() restarts.
    const std::string failure = failureOf(store->connectToSocket());
    EXPECT_NE(failure.find("No access token"), std::string::npos) << failure;
    ASSERT_NE(store->connection(), nullptr);
    EXPECT_EQ(store->connection()->state(), HubConnection::State::Disconnected);
    EXPECT_EQ(hub->handshakesCompleted(), 0);
}

// A terminal started while the hub is unreachable still gets its events, and
// its refetch after reconnections, once the hub comes back.
TEST_F(SocketStateTest, SubscriptionsMadeWhileOfflineWorkOnceTheHubIsReachable) {
    hub->setTokenValidator([](const QString&) { return false; });
    auto store = makeStore();
    int reconnections = 0;
    EXPECT_NE(failureOf(store->connectToSocket([&] { ++reconnections; })), "");
    std::vector<std::string> received;
    // The failure belongs to the start, not to the subscription: the handler is kept and receives
    // the event broadcast further down.
    EXPECT_NE(failureOf(store->safetyCallOnMethod(SocketEvents::SESSION_CLOSED, collect(received))), "");

    hub->setTokenValidator([](const QString& t) { return t == token; });
    EXPECT_EQ(failureOf(store->reconnectIfDisconnected()), "");
    hub->broadcast(SocketEvents::SESSION_CLOSED, {{"Type", "session_closed"}});
    ASSERT_TRUE(waitUntil([&] { return received.size() == 1; }));

    dropAndAwaitReconnect(*store);
    // One, not two: the successful restart after the failed start does not count as a
    // reconnection, only the recovery from the drop does.
    EXPECT_EQ(reconnections, 1);
}

TEST_F(SocketStateTest, ADroppedStoreStopsItsConnection) {
    auto store = makeStore();
    ASSERT_EQ(failureOf(store->connectToSocket()), "");
    ASSERT_TRUE(waitUntil([&] { return hub->clientCount() == 1; }));
    // Nobody calls disconnect() here; destroying the store alone must make the client leave the
    // hub.
    store.reset();
    EXPECT_TRUE(waitUntil([&] { return hub->clientCount() == 0; }));
}

QStringList capturedLog;

void captureMessage(QtMsgType, const QMessageLogContext& context, const QString& message) {
    // The category is put in front of the text, so the searches below cover both.
    capturedLog << QString::fromUtf8(context.category) + QStringLiteral(": ") + message;
}

TEST_F(SocketStateTest, TracesNeverShowTheTokenOrMessageContents) {
    // Held in an optional so that reset() can end the rules at a chosen point, before the checks
    // begin.
    std::optional<ScopedLogRules> rules;
    // Turns on the detailed output of these categories, as a leak could sit in a message that is
    // normally switched off.
    rules.emplace(QStringLiteral("SignalR*.debug=true\nonclose.info=true\nSocketState*=true"));
    capturedLog.clear();
    const auto previous = qInstallMessageHandler(captureMessage);

    QStringList tokensSeen;
    hub->setTokenValidator([&](const QString& t) {
        tokensSeen << t;
        return t == token;
    });
    const QString wrongToken = QStringLiteral("wrong-tok-77a1-never-logged");
    // A refused token must stay out of the log as well, so one start fails on purpose with a
    // recognisable value.
    auto refused = makeStore(wrongToken);
    failureOf(refused->connectToSocket());

    auto store = makeStore();
    std::vector<std::string> received;
    // Results are ignored while the message handler is installed, because an assertion that
    // returned early would leave it in place. The checks after the restore cover the outcome.
    failureOf(store->connectToSocket([] {}));
    failureOf(store->safetyCallOnMethod(SocketEvents::ORDER_CREATED, collect(received)));
    hub->broadcast(SocketEvents::ORDER_CREATED,
                   {{"Type", "order_created"}, {"UniqueId", "payload-marker-5521"}});
    // The closing brace is missing, so parsing fails while the marker is in the buffer; the
    // resulting error must not quote it.
    hub->broadcastRaw("{\"type\":1,\"target\":\"payload-marker-5521\"\x1e");
    waitUntil([&] {
        // Two handshakes are the first connection and the reconnection after the malformed frame.
        // The refused store adds none.
        return received.size() == 1 && store->connection()->state() == HubConnection::State::Connected &&
               hub->handshakesCompleted() >= 2;
    });
    hub->closeAll("bye");
    waitUntil([&] { return store->connection()->state() == HubConnection::State::Disconnected; });

    qInstallMessageHandler(previous);
    rules.reset();

    EXPECT_EQ(received.size(), 1u);
    EXPECT_TRUE(tokensSeen.contains(token));
    EXPECT_FALSE(hub->lastRequestUrl().hasQuery()) << "the token travels in a header, not in the URL";
    // Guards the loop below, which would pass without checking anything if no messages had been
    // captured.
    EXPECT_GT(capturedLog.size(), 10);
    EXPECT_TRUE(capturedLog.join('\n').contains(QStringLiteral("onclose")));
    for (const QString& line : capturedLog) {
        EXPECT_FALSE(line.contains(token)) << line.toStdString();
        EXPECT_FALSE(line.contains(wrongToken)) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("payload-marker"))) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("Bearer"))) << line.toStdString();
    }
}

} // namespace
