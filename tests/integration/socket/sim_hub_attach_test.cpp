/*
 * Checks a SimHub that shares the port of an existing HTTP server instead of listening on its own.
 * After attach(), WebSocket upgrades on the hub's path lead to a working connection, while an
 * upgrade on another path is refused with "Not Found". A minimal server class supplies the HTTP
 * side.
 */
#include "hub_test_support.h"

#include "store/socket/custom_reconnect_policy.h"

#include <QAbstractHttpServer>
#include <QHttpServerResponder>
#include <QTcpServer>

using namespace hubtest;

namespace {

// Stands in for the REST server: answers every other request with 404.
class PlainHttpServer : public QAbstractHttpServer {
protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket*) override {
        // Returning false passes the request on to missingHandler(), so only WebSocket upgrades
        // escape the 404.
        return SimHub::isWebSocketUpgrade(request);
    }
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override {
        makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
    }
};

TEST(SimHubOnTheRestPort, ServesTheHubPathAndRefusesOthers) {
    PlainHttpServer http;
    ASSERT_NE(http.listen(QHostAddress::LocalHost), 0);
    SimHub hub;
    hub.setTokenValidator([](const QString& t) { return t == token; });
    hub.attach(&http);
    // The hub never listened itself, so its address must carry the port of the server it was
    // attached to.
    ASSERT_EQ(hub.url().port(), http.servers().constFirst()->serverPort());

    HubConnection connection(HubConnectionOptions{
        hub.url(), fixedToken(token), std::make_shared<CustomReconnectPolicy>(), scaledTimings()});
    std::vector<std::string> received;
    connection.on(QStringLiteral("wolt_status_updated"),
                  [&](const nlohmann::ordered_json& args) { received.push_back(payloadText(args)); });
    ASSERT_EQ(failureOf(connection.start()), "");
    SocketEventDto payload;
    payload.type = "wolt_status_updated";
    payload.id = 9;
    hub.broadcast(payload);
    ASSERT_TRUE(waitUntil([&] { return received.size() == 1; }));
    // The whole text is compared, so key order and spelling count too; status appears as false
    // although the test never set it.
    EXPECT_EQ(received[0], R"({"Type":"wolt_status_updated","Id":9,"status":false})");

    QUrl elsewhere = hub.url();
    elsewhere.setPath(QStringLiteral("/v1/mobile/orders"));
    HubConnection misplaced(HubConnectionOptions{elsewhere, fixedToken(token),
                                                 std::make_shared<CustomReconnectPolicy>(), scaledTimings()});
    EXPECT_NE(failureOf(misplaced.start()).find("Not Found"), std::string::npos);
}

} // namespace
