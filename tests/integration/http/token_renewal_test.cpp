/*
 * Covers what the client does when a request is answered with 401. It renews the access token with
 * the stored refresh token and repeats the request once, unless a newer token is already stored,
 * the 401 answers the token request itself, or the session is gone. The tests expire or revoke
 * tokens in the simulator, or inject faults, then count journal entries, renewals and sign-outs to
 * see which path was taken.
 */
#include "http_fixture.h"

#include <QCoroTask>

namespace {

using Fault = RestServer::Fault;

// A QCoro task starts running when it is created, so both requests are under way before the first
// co_await. Awaiting each call as it is made would run them one after the other and never have two
// 401s meet.
QCoro::Task<std::pair<ApiResponse, ApiResponse>> twoAtOnce(ApiClient& client) {
    auto first = client.get("/users/me");
    auto second = client.get("/tables", {.query = Json{{"branchId", 1}}});
    auto a = co_await first;
    auto b = co_await second;
    co_return std::make_pair(std::move(a), std::move(b));
}

TEST_F(HttpFixture, ConcurrentCallsMeetingA401ShareOneRenewalAndAreRepeated) {
    const auto old = signIn();
    sim.state().expireAllAccessTokens();
    // The renewal answers late, so the second 401 arrives while it runs.
    sim.injectFault("POST", "/access-tokens", Fault::Delay, {}, 150);

    auto [me, tables] = runTask(twoAtOnce(*client));
    EXPECT_EQ(me.data["id"], 1);
    EXPECT_EQ(tables.data.size(), 6u);
    EXPECT_EQ(sim.state().renewals(), 1);
    EXPECT_EQ(sim.journal().matching("POST", "/v1/mobile/access-tokens").size(), 1);
    // Two entries for each GET: the attempt refused with 401 and its repeat after the shared
    // renewal.
    EXPECT_EQ(sim.journal().matching("GET", "/v1/mobile/users/me").size(), 2);
    EXPECT_EQ(sim.journal().matching("GET", "/v1/mobile/tables").size(), 2);

    const QString renewed = storedAccessToken();
    EXPECT_NE(renewed.toStdString(), old.accessToken);
    EXPECT_EQ(sim.journal().last().header("authorization"), "Bearer " + renewed.toUtf8());
    const auto renewal = sim.journal().matching("POST", "/v1/mobile/access-tokens").first();
    // The renewal sends the refresh token in its body and must not carry the expired access token
    // as a header.
    EXPECT_EQ(renewal.json(), (Json{{"refreshToken", old.refreshToken}}));
    EXPECT_TRUE(renewal.header("authorization").isEmpty());
    EXPECT_EQ(signOuts, 0);
}

TEST_F(HttpFixture, A401CarryingAnOlderTokenIsRepeatedWithoutRenewing) {
    const auto old = signIn();
    sim.state().expireAllAccessTokens();
    // Issued after the expiry, so this pair is valid, while the header set by hand below still
    // carries the expired token. The client finds a stored token that differs from the refused one
    // and repeats with it, leaving the renewal count at 0.
    const auto fresh = sim.state().issueTokens(1);
    runTask(tokens->saveTokens(QString::fromStdString(fresh.accessToken),
                               QString::fromStdString(fresh.refreshToken)));
    HttpHeaders stale;
    stale.set("authorization", QByteArray("Bearer ") + old.accessToken.c_str());
    const auto me = runTask(client->get("/users/me", {.headers = stale}));
    EXPECT_EQ(me.data["id"], 1);
    EXPECT_EQ(sim.state().renewals(), 0);
    EXPECT_EQ(sim.journal().last().header("authorization"),
              QByteArray("Bearer ") + fresh.accessToken.c_str());
}

TEST_F(HttpFixture, A401ToTheRepeatedRequestIsFinal) {
    signIn();
    // Both the first attempt and the repeat get a 401, although the renewal between them succeeds.
    // The second 401 goes to the caller without another renewal, which would otherwise loop, and
    // without a sign-out.
    sim.injectFault("GET", "/users/me", Fault::Reply, SimReply::message(401, "unauthorized"), 0, 2);
    auto failure = failureOf(client->get("/users/me"));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->statusCode(), 401);
    EXPECT_EQ(sim.state().renewals(), 1);
    EXPECT_EQ(sim.journal().matching("GET", "/v1/mobile/users/me").size(), 2);
    EXPECT_EQ(signOuts, 0);
}

TEST_F(HttpFixture, RefusedRenewalSignsOutOnceAndTheCallerGetsThe401) {
    struct Case {
        const char* name;
        std::function<void(RestServer&)> arrange;
    };
    const Case cases[] = {
        {"refresh token rejected", [](RestServer& s) { s.state().revokeRefreshTokens(); }},
        {"answer without a token",
         [](RestServer& s) {
             s.injectFault("POST", "/access-tokens", Fault::Reply, SimReply::json(Json::object()));
         }},
        {"server error", [](RestServer& s) {
             s.injectFault("POST", "/access-tokens", Fault::Reply, SimReply::message(500, "boom"));
         }}};
    for (const auto& c : cases) {
        // Each case ends the session, so the next needs a new sign-in, and the counters must start
        // from zero for the exact counts below to hold.
        signOuts = 0;
        sim.journal().clear();
        signIn();
        sim.state().expireAllAccessTokens();
        c.arrange(sim);
        auto failure = failureOf(client->get("/users/me"));
        ASSERT_TRUE(failure) << c.name;
        EXPECT_EQ(failure->statusCode(), 401) << c.name;
        EXPECT_EQ(signOuts, 1) << c.name;
        EXPECT_EQ(sim.journal().matching("POST", "/v1/mobile/access-tokens").size(), 1) << c.name;
        // One entry only: with no new token there is nothing to repeat the request with, so the
        // caller gets the original 401.
        EXPECT_EQ(sim.journal().matching("GET", "/v1/mobile/users/me").size(), 1) << c.name;
    }
}

TEST_F(HttpFixture, UnansweredRenewalFailsTheCallButKeepsTheSession) {
    const auto issued = signIn();
    sim.state().expireAllAccessTokens();
    sim.injectFault("POST", "/access-tokens", Fault::Hang);
    auto failure = failureOf(client->get("/users/me"));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->statusCode(), 401);
    // No answer is treated differently from a bad one: a 500 to the renewal signs the user out,
    // whereas silence leaves the session and the stored token as they were.
    EXPECT_EQ(signOuts, 0);
    EXPECT_EQ(storedAccessToken().toStdString(), issued.accessToken);
    // The token request is not re-sent blindly after a time-out: it may have arrived.
    EXPECT_EQ(sim.journal().matching("POST", "/v1/mobile/access-tokens").size(), 1);

    // The next call renews normally.
    EXPECT_EQ(runTask(client->get("/users/me")).data["id"], 1);
    // Only the second renewal counts, as the first was never answered.
    EXPECT_EQ(sim.state().renewals(), 1);
}

TEST_F(HttpFixture, A401ToSignInStartsNoRenewal) {
    signIn();
    sim.injectFault("POST", "/access-tokens", Fault::Reply, SimReply::message(401, "unauthorized"));
    auto failure = failureOf(
        client->post("/access-tokens", {.body = Json{{"username", "demo@quorvel.test"}, {"password", "x"}}}));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->statusCode(), 401);
    // The refused POST is the only entry; a renewal would have added another to the same path.
    EXPECT_EQ(sim.journal().size(), 1);
    EXPECT_EQ(signOuts, 0);
}

TEST_F(HttpFixture, A401AfterSignOutStartsNoRenewal) {
    signIn();
    sim.state().expireAllAccessTokens();
    // The token is copied into the header before clearTokens(), since it must come from the store
    // while it is still there. The request then meets a 401 with no session left to renew.
    HttpHeaders carried;
    carried.set("authorization", "Bearer " + storedAccessToken().toUtf8());
    runTask(tokens->clearTokens());
    auto failure = failureOf(client->get("/users/me", {.headers = carried}));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->statusCode(), 401);
    EXPECT_EQ(sim.journal().size(), 1);
    EXPECT_EQ(signOuts, 0);
}

} // namespace
