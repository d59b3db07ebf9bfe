/*
 * Starts the simulator executable as a separate process and uses it through the real REST client
 * and the real hub connection. SetUp() finds a port, waits for the process to announce its hub and
 * wires the client's interceptors to that address. A test then signs in over REST, opens the hub
 * with the token it received and checks that a REST change comes back as a hub event. It is built
 * only when the path of the executable is defined.
 */
#include "hub_test_support.h"
#include "integration/http/http_fixture.h"

#include "store/socket/custom_reconnect_policy.h"

#include <QProcess>
#include <QTcpServer>

#ifdef QV_SIM_EXECUTABLE

namespace {

// The demo backend as scripts/run starts it: its own process, REST and hub on one port.
class SimExecutableTest : public ::testing::Test {
protected:
    void SetUp() override {
        {
            // Listening without a port number lets the system pick a free one. The inner block
            // closes the probe again, so that the child process can bind the same port.
            QTcpServer probe;
            ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
            port = probe.serverPort();
        }
        QObject::connect(&process, &QProcess::readyReadStandardOutput,
                         [this] { output += QString::fromUtf8(process.readAllStandardOutput()); });
        process.start(QStringLiteral(QV_SIM_EXECUTABLE), {QStringLiteral("--port"), QString::number(port)});
        // The child prints this text once its hub is up; requests sent earlier could meet a closed
        // port.
        ASSERT_TRUE(waitUntil([this] { return output.contains(QStringLiteral("hub on")); }, 10000))
            << output.toStdString() << process.readAllStandardError().toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("http://127.0.0.1:%1/v2/message").arg(port)))
            << output.toStdString();

        ApiClient::setInstance(&client);
        const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(port);
        installInterceptors(
            client, nullptr,
            [origin] {
                return ApiUrls{origin + "/v1/mobile", origin + "/v1"};
            },
            tokens, [] {});
    }
    void TearDown() override {
        // The shared pointer refers to a member of this fixture, so it is cleared before the
        // fixture is destroyed.
        ApiClient::setInstance(nullptr);
        process.terminate();
        process.waitForFinished(5000);
    }

    // Stores both tokens in the provider handed to the interceptors and returns the access token
    // for the hub. A field absent from the answer becomes an empty string, which the test rejects
    // before it connects.
    QString signIn() {
        const ApiResponse answer = runTask(client.post(
            "/access-tokens", {.body = Json{{"username", "demo@quorvel.test"}, {"password", "demo"}}}));
        const QString access = QString::fromStdString(answer.data.value("accessToken", ""));
        runTask(tokens->saveTokens(access, QString::fromStdString(answer.data.value("refreshToken", ""))));
        return access;
    }

    QUrl hubUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/v2/message").arg(port)); }

    quint16 port = 0;
    QProcess process;
    QString output;
    ApiClient client;
    std::shared_ptr<MemoryTokenProvider> tokens = std::make_shared<MemoryTokenProvider>();
};

TEST_F(SimExecutableTest, TheRealClientConnectsToItsHubAndHearsItsOwnChanges) {
    const QString access = signIn();
    ASSERT_FALSE(access.isEmpty());

    HubConnection connection(HubConnectionOptions{hubUrl(), hubtest::fixedToken(access),
                                                  std::make_shared<CustomReconnectPolicy>(),
                                                  hubtest::scaledTimings()});
    std::vector<std::string> created;
    connection.on(QStringLiteral("order_created"),
                  [&](const nlohmann::ordered_json& args) { created.push_back(hubtest::payloadText(args)); });
    ASSERT_EQ(hubtest::failureOf(connection.start()), "");
    EXPECT_EQ(connection.state(), HubConnection::State::Connected);

    // A change made over REST on the same port is announced on the hub.
    const ApiResponse order = runTask(
        client.post("/orders", {.query = Json{{"uniqueId", "device-7"}}, .body = Json{{"type", "DineIn"}}}));
    ASSERT_TRUE(waitUntil([&] { return created.size() == 1; }));
    // The invocation carries the event as a string, so its text has to be parsed as JSON before it
    // can be read as a record.
    const auto event = recordFromJson<SocketEventDto>(Json::parse(created[0]));
    EXPECT_EQ(event.event(), SocketEvents::ORDER_CREATED);
    EXPECT_EQ(event.id, order.data["id"].get<std::int64_t>());
    // The device id given in the REST query returns in the event, which lets a terminal recognise
    // its own change.
    EXPECT_TRUE(event.isFromDevice("device-7"));
    EXPECT_EQ(hubtest::failureOf(connection.stop()), "");

    // Only tokens that the REST side issued and still honours open the hub.
    HubConnection stranger(HubConnectionOptions{hubUrl(), hubtest::fixedToken(QStringLiteral("made-up")),
                                                std::make_shared<CustomReconnectPolicy>(),
                                                hubtest::scaledTimings()});
    EXPECT_NE(hubtest::failureOf(stranger.start()), "");
}

} // namespace

#endif
