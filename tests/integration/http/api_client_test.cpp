#include "http_fixture.h"

#include "http/api_error_extension.h"

#include <QCoroTask>
#include <QTest>
#include <QTimer>

namespace {

using Fault = RestServer::Fault;

TEST_F(HttpFixture, QueryRepeatsListKeysEncodesPlusAndDropsNulls) {
    signIn();
    RequestOptions options;
    options.query = {{"BranchId", 1},    {"sorting", "+id"},    {"fields", {"A", "B.c"}},
                     {"limit", nullptr}, {"sendSocket", false}, {"q", "a b&c"}};
    // Answered before routing: the route itself takes none of these keys.
    sim.injectFault("GET", "/payment-methods", Fault::Reply, SimReply::json(Json::array()));
    runTask(client->get("/payment-methods", options));
    const auto& sent = sim.journal().last();
    EXPECT_EQ(sent.rawQuery(), "BranchId=1&sorting=%2Bid&fields=A&fields=B.c&sendSocket=false&q=a%20b%26c");
    EXPECT_EQ(sent.path(), "/v1/mobile/payment-methods");
}

TEST_F(HttpFixture, EveryRequestCarriesDeviceTypeAndTheStoredBearer) {
    runTask(client->post("/access-tokens",
                         {.body = Json{{"username", "demo@quorvel.test"}, {"password", "demo"}}}));
    EXPECT_EQ(sim.journal().last().header("x-device-type"), "windows");
    EXPECT_TRUE(sim.journal().last().header("authorization").isEmpty());

    const auto issued = signIn();
    runTask(client->get("/users/me"));
    EXPECT_EQ(sim.journal().last().header("authorization"),
              QByteArray("Bearer ") + issued.accessToken.c_str());
}

TEST_F(HttpFixture, BodyIsCleanedBeforeSending) {
    signIn();
    RequestOptions options;
    options.body = Json{{"note", {{"value", nullptr}}}, {"gone", nullptr},
                        {"lines", Json::array()},       {"runtimeType", "x"},
                        {"nested", {{"b", nullptr}}},   {"list", {{{"b", nullptr}}}}};
    runTask(client->post("/customers", options));
    EXPECT_EQ(
        sim.journal().last().json(),
        (Json{{"note", {{"value", nullptr}}}, {"nested", Json::object()}, {"list", {{{"b", nullptr}}}}}));
    EXPECT_EQ(sim.journal().last().header("content-type"), "application/json");
}

TEST_F(HttpFixture, AltUrlFlagPicksTheAlternativeBase) {
    signIn();
    runTask(client->get("/configurations/GetForPrinter/1", {.extra = Json{{"useAltUrl", true}}}));
    EXPECT_EQ(sim.journal().last().path(), "/v1/configurations/GetForPrinter/1");
    // Without the flag the same path lands under the API base, where it does not exist.
    auto failure =
        failureOf(client->get("/configurations/GetForPrinter/1", {.extra = Json{{"useAltUrl", false}}}));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->statusCode(), 404);
    EXPECT_EQ(sim.journal().last().path(), "/v1/mobile/configurations/GetForPrinter/1");
}

TEST_F(HttpFixture, AnswersDecodeByContent) {
    signIn();
    EXPECT_EQ(runTask(client->post("/access-tokens/ValidateUserPin", {.body = Json{{"pin", "1111"}}})).data,
              Json(1));
    EXPECT_TRUE(runTask(client->put("/branches/UpdateWoltOrderStatus",
                                    {.query = Json{{"branchId", 1}, {"status", true}}}))
                    .data.is_null());
    EXPECT_TRUE(runTask(client->get("/menu")).data.is_array());
    auto failure =
        failureOf(client->post("/access-tokens/SwitchUser", {.body = Json{{"UserId", 4}, {"Pin", "4444"}}}));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->statusCode(), 403);
    EXPECT_EQ(failure->body(), Json("no_permission"));
}

TEST_F(HttpFixture, StatusOutside2xxIsAnErrorRedirectsIncluded) {
    signIn();
    for (int status : {301, 302, 304, 400, 404, 409, 500, 503}) {
        sim.injectFault("GET", "/menu", Fault::Reply, SimReply::message(status, "x"));
        auto failure = failureOf(client->get("/menu"));
        ASSERT_TRUE(failure) << status;
        EXPECT_EQ(failure->kind(), ApiErrorKind::badResponse) << status;
        EXPECT_EQ(failure->statusCode(), status);
    }
    sim.injectFault("GET", "/menu", Fault::Reply, SimReply::message(204, "x"));
    EXPECT_NO_THROW(runTask(client->get("/menu")));
}

TEST_F(HttpFixture, ErrorMessageByStatus) {
    signIn();
    const auto messageFor = [&](SimReply reply) {
        sim.injectFault("GET", "/menu", Fault::Reply, reply);
        auto failure = failureOf(client->get("/menu"));
        return failure ? ApiErrorExtension::errorMessage(*failure) : QString("no failure");
    };
    EXPECT_EQ(messageFor(SimReply::message(403, "wrong_credentials")), "errors.wrong_credentials");
    EXPECT_EQ(messageFor(SimReply::message(409, "table_is_busy")), "table_is_busy");
    EXPECT_EQ(messageFor(SimReply::message(500, "boom")), "errors.unexpectedError");
    // No answer to a request that reached the server: a read changed nothing, a write may have
    // been applied, a create may have made the order.
    using Call = QCoro::Task<ApiResponse> (ApiClient::*)(QString, RequestOptions);
    const std::vector<std::tuple<QByteArray, Call, QString, const char*>> silent{
        {"GET", &ApiClient::get, "/menu", "errors.serverNotAnswering"},
        {"POST", &ApiClient::post, "/orders", "errors.orderOutcomeUnknown"},
        {"POST", &ApiClient::post, "/orders/QuickOrder", "errors.orderOutcomeUnknown"},
        {"PATCH", &ApiClient::patch, "/orders/7", "errors.changeOutcomeUnknown"},
        {"PUT", &ApiClient::put, "/orders/UpdatePaymentStatus", "errors.changeOutcomeUnknown"},
    };
    for (const auto& [method, call, path, key] : silent) {
        // Twice: the client may send a GET or a PUT again after a broken connection.
        sim.injectFault(method, path, Fault::Hang, {}, 0, 2);
        auto failure = failureOf((client.get()->*call)(path, {.body = Json::object()}));
        ASSERT_TRUE(failure) << path.toStdString();
        EXPECT_EQ(ApiErrorExtension::errorMessage(*failure), key) << method.toStdString();
    }
    sim.stop();
    connectivity.setOnline(false);
    auto failure = failureOf(client->get("/menu"));
    ASSERT_TRUE(failure);
    // Refused, or cut off as the sim went down: either way the server did not answer.
    EXPECT_EQ(ApiErrorExtension::errorMessage(*failure), "errors.serverNotAnswering");
    // A create refused before it left made nothing: nothing to wait for.
    failure = failureOf(client->post("/orders", {.body = Json::object()}));
    ASSERT_TRUE(failure);
    EXPECT_FALSE(failure->requestSent());
    EXPECT_EQ(ApiErrorExtension::errorMessage(*failure), "errors.serverNotAnswering");
}

// A screen closed with its session: the call still waiting ends as
// cancelled, and nothing of the closed client runs after it.
TEST_F(HttpFixture, ACallWaitingWhenItsClientClosesEndsAsCancelled) {
    signIn();
    sim.injectFault("GET", "/users/me", Fault::Hang);
    QTimer::singleShot(100, [this] {
        client.reset();
        ApiClient::setInstance(nullptr);
    });
    const auto failure = failureOf(client->get("/users/me"));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind(), ApiErrorKind::cancel);
    // The next test's event loop finds nothing of this call left to run.
    QTest::qWait(50);
}

} // namespace
