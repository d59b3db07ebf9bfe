#include "http_fixture.h"

#include "hooks/backend_reachability.h"
#include "hooks/connectivity_hook.h"
#include "router/router.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QTimer>

namespace {

using Fault = RestServer::Fault;

TEST_F(HttpFixture, RefusedRequestIsSentAgainWhenAConnectionIsReported) {
    signIn();
    const quint16 port = sim.port();
    sim.stop();
    connectivity.setOnline(false);
    // The connection comes back after the first attempt was refused.
    QTimer::singleShot(150, &sim, [&] {
        sim.start(port);
        connectivity.setOnline(true);
    });
    // Even a POST: a refused connection cannot have reached the server.
    const auto created = runTask(client->post("/customers", {.body = Json{{"firstName", "Ann"}}}));
    EXPECT_EQ(created.data["firstName"], "Ann");
    EXPECT_EQ(sim.journal().matching("POST", "/v1/mobile/customers").size(), 1);
}

// The re-send of a refused write reaches the server once it is back. When that re-send loses its
// answer or is answered with a failure, the caller learns so: told only of the first refusal, it
// would take a change the server made for one never sent, and send it again.
TEST_F(HttpFixture, ARefusedWriteWhoseReSendFailsReportsTheReSend) {
    signIn();
    struct Case {
        const char* name;
        Fault fault;
        int status;
    };
    const Case cases[] = {
        {"answer lost", Fault::HandleThenDrop, 0},
        {"5xx after the work", Fault::HandleThenReply, 503},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim.journal().clear();
        const quint16 port = sim.port();
        sim.stop();
        connectivity.setOnline(false);
        QTimer::singleShot(150, &sim, [&] {
            sim.start(port);
            sim.injectFault("PATCH", "/orders/5", c.fault, SimReply::message(503, "down"));
            connectivity.setOnline(true);
        });
        const auto failure =
            failureOf(client->patch("/orders/5", {.body = Json{{"note", {{"value", "x"}}}}}));
        ASSERT_TRUE(failure);
        EXPECT_TRUE(failure->requestSent());
        EXPECT_EQ(failure->statusCode(), c.status);
        EXPECT_EQ(sim.journal().matching("PATCH", "/v1/mobile/orders/5").size(), 1);
    }
}

TEST_F(HttpFixture, ABackendThatStopsAnsweringShowsTheOfflineBannerUntilItAnswersAgain) {
    signIn();
    router().reset();
    router().attachNavigator();
    BackendReachability::instance().report(true);
    ConnectivityHook hook;
    // The device still has its network; only the backend is gone.
    const quint16 port = sim.port();
    sim.stop();
    EXPECT_TRUE(failureOf(client->get("/menu")));
    EXPECT_TRUE(hook.bannerVisible());
    EXPECT_TRUE(hook.offline()) << "the figures on screen may be old";

    // Any answer, a refusal too, means the backend is back.
    ASSERT_TRUE(sim.start(port));
    sim.injectFault("GET", "/menu", Fault::Reply, SimReply::message(500, "busy"));
    EXPECT_TRUE(failureOf(client->get("/menu")));
    EXPECT_TRUE(hook.bannerVisible());
    EXPECT_FALSE(hook.offline());
    router().reset();
}

TEST_F(HttpFixture, RefusedRequestFailsWithItsFirstErrorWhenNoConnectionComes) {
    signIn();
    sim.stop();
    connectivity.setOnline(false);
    auto failure = failureOf(client->get("/menu"));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind(), ApiErrorKind::connectionError);
    EXPECT_FALSE(failure->requestSent());
}

TEST_F(HttpFixture, PostThatTimedOutWaitingForItsAnswerIsNotSentAgain) {
    signIn();
    sim.injectFault("POST", "/orders", Fault::Hang);
    auto failure = failureOf(client->post("/orders", {.body = Json{{"type", "DineIn"}}}));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind(), ApiErrorKind::receiveTimeout);
    EXPECT_TRUE(failure->requestSent());
    EXPECT_EQ(sim.journal().matching("POST", "/v1/mobile/orders").size(), 1);
    EXPECT_TRUE(sim.state().orders.empty());
}

// A time-out with the network up is a silent backend: no method is sent again, so staff hear of
// it after one time-out. With the network lost, GET and PUT go again once it is back.
TEST_F(HttpFixture, OnlyGetAndPutAreSentAgainAfterATimeOutAndOnlyOnceTheNetworkIsBack) {
    signIn();
    struct Case {
        QByteArray method;
        QString path;
        int sentOnline, sentAfterOutage;
    };
    const Case cases[] = {{"GET", "/menu", 1, 2},
                          {"PUT", "/sessions", 1, 2},
                          {"POST", "/transactions", 1, 1},
                          {"PATCH", "/orders/5", 1, 1}};
    for (const auto& c : cases) {
        for (const bool outage : {false, true}) {
            SCOPED_TRACE(std::string(c.method.constData()) + (outage ? " after an outage" : " online"));
            sim.journal().clear();
            sim.injectFault(c.method, c.path, Fault::Hang);
            connectivity.setOnline(!outage);
            if (outage)
                QTimer::singleShot(600, &sim, [&] { connectivity.setOnline(true); });
            ApiRequest request;
            request.method = c.method;
            request.path = c.path;
            if (c.method != "GET")
                request.body = Json::object();
            QElapsedTimer clock;
            clock.start();
            (void)failureOf(client->fetch(request));
            EXPECT_EQ(sim.journal().matching(c.method, "/v1/mobile" + c.path).size(),
                      outage ? c.sentAfterOutage : c.sentOnline);
            if (!outage)
                EXPECT_LT(clock.elapsed(), 700) << "one time-out of 400 ms";
            sim.clearFaults();
            connectivity.setOnline(true);
        }
    }
}

// Qt itself sends a request again when the connection closes before the
// answer; for a request that changes data that could repeat an order.
TEST_F(HttpFixture, ChangingRequestsReachTheServerOnceWhenTheConnectionDropsBeforeTheAnswer) {
    signIn();
    struct Case {
        QByteArray method;
        QString path;
        std::optional<Json> body;
    };
    const Case cases[] = {{"POST", "/orders", Json{{"type", "DineIn"}}},
                          {"POST", "/menu/PushWoltMenu/1", std::nullopt},
                          {"PATCH", "/orders/5", Json{{"note", {{"value", "x"}}}}},
                          {"DELETE", "/orders/5", std::nullopt}};
    // A GET first leaves a kept-alive connection behind that the others must not reuse.
    runTask(client->get("/menu"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method.constData() + (" " + c.path.toStdString()));
        sim.journal().clear();
        // Any further copy would be dropped and counted as well.
        sim.injectFault(c.method, c.path, Fault::Drop, {}, 0, 5);
        ApiRequest request;
        request.method = c.method;
        request.path = c.path;
        request.body = c.body;
        auto failure = failureOf(client->fetch(request));
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->kind(), ApiErrorKind::connectionError);
        EXPECT_TRUE(failure->requestSent());
        EXPECT_EQ(failure->message(), "the server closed the connection before answering");
        EXPECT_EQ(sim.journal().matching(c.method, "/v1/mobile" + c.path).size(), 1);
        sim.clearFaults();
    }
    EXPECT_TRUE(sim.state().orders.empty());
    // The client stays usable.
    EXPECT_EQ(runTask(client->post("/customers", {.body = Json{{"firstName", "Ann"}}})).statusCode, 200);
}

TEST_F(HttpFixture, GetThatTimedOutWhileTheNetworkWasLostIsSentAgainOnce) {
    signIn();
    connectivity.setOnline(false);
    QTimer::singleShot(500, &sim, [&] { connectivity.setOnline(true); });
    sim.injectFault("GET", "/menu", Fault::Hang);
    EXPECT_TRUE(runTask(client->get("/menu")).data.is_array());
    EXPECT_EQ(sim.journal().matching("GET", "/v1/mobile/menu").size(), 2);

    sim.journal().clear();
    connectivity.setOnline(false);
    QTimer::singleShot(500, &sim, [&] { connectivity.setOnline(true); });
    sim.injectFault("GET", "/menu", Fault::Hang, {}, 0, 3);
    auto failure = failureOf(client->get("/menu"));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind(), ApiErrorKind::receiveTimeout);
    EXPECT_EQ(sim.journal().matching("GET", "/v1/mobile/menu").size(), 2);
}

} // namespace
