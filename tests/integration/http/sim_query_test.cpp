/*
 * Checks how the simulated server treats what arrives in a request: which query keys it accepts,
 * what they do to the answer, how order changes alter its state, and what its journal records.
 * Most tests send through the client or a repository and then compare the answer or the
 * simulator's state. The last one writes raw HTTP on a socket, because there the exact bytes of
 * the target matter.
 */
#include "http_fixture.h"

#include "http/repositories/orders_repository.h"

#include <QTcpSocket>
#include <QTest>

namespace {

using Fault = RestServer::Fault;

TEST_F(HttpFixture, UnknownQueryKeyIsRefusedNamingItAndTheClientFails) {
    signIn();
    // The same key in its accepted spelling comes first, so the refusal of "filter.branchId" below
    // can only be due to its case.
    EXPECT_EQ(runTask(client->get("/stations", {.query = Json{{"filter.BranchId", 1}}})).data["item2"], 2);
    const struct {
        const char* path;
        Json query;
        const char* key;
    } cases[] = {
        {"/stations", {{"filter.branchId", 1}}, "filter.branchId"}, // wrong case
        {"/payment-methods", {{"BranchId", 1}, {"sort", "+id"}}, "sort"},
        {"/users/me", {{"fields", "Role"}}, "fields"}, // a route that takes no query
    };
    // Each query has one key its route doesn't know. "/payment-methods" is also given the valid
    // BranchId, and the message must still name "sort".
    for (const auto& c : cases) {
        auto failure = failureOf(client->get(c.path, {.query = c.query}));
        ASSERT_TRUE(failure) << c.path;
        EXPECT_EQ(failure->statusCode(), 400) << c.path;
        EXPECT_EQ(failure->kind(), ApiErrorKind::badResponse) << c.path;
        EXPECT_EQ(failure->body()["message"], std::string("unknown query key: ") + c.key);
    }
}

TEST_F(HttpFixture, QueryKeysThatNarrowOrOrderTheAnswerTakeEffect) {
    signIn();
    auto& state = sim.state();
    // These three changes give the filters something to drop: an inactive user, an inactive
    // product and a default payment method. For example, user 2 is missing from {1, 3} when
    // filter.isActive is sent and back in {1, 2, 3} when it isn't.
    state.users[1]["isActive"] = false;
    state.menu[0]["productCategories"][0]["products"][0]["status"] = "Inactive";
    state.paymentMethods.push_back({{"id", 9}, {"name", "Voucher"}, {"isDefault", true}});
    // Reduces a list to its ids in the order received, so one comparison covers both filtering and
    // sorting. An element without an id becomes 0 and shows up as a mismatch.
    const auto ids = [](const Json& list) {
        std::vector<std::int64_t> out;
        for (const auto& element : list)
            out.push_back(element.value("id", std::int64_t{0}));
        return out;
    };
    using Ids = std::vector<std::int64_t>;
    // The pick function exists because routes wrap their lists differently: some under "item1",
    // one under "products", others as the bare answer. Where a key appears in one row and not in
    // its neighbour, the difference in expected ids is that key's effect; GetDefaults, for
    // instance, adds payment method 9.
    const struct {
        const char* path;
        Json query;
        std::function<Json(const Json&)> pick;
        Ids expected;
    } cases[] = {
        {"/stations", {{"filter.BranchId", 2}}, [](const Json& d) { return d["item1"]; }, {}},
        {"/fiscalizationEntities", {{"branchId", 2}}, [](const Json& d) { return d["item1"]; }, {}},
        {"/menu", {{"filter.BranchId", 2}}, [](const Json& d) { return d; }, {}},
        {"/menu", {{"filter.BranchId", 1}}, [](const Json& d) { return d; }, {1}},
        {"/expense-categories",
         {{"filter.IsPOSActive", true}},
         [](const Json& d) { return d["item1"]; },
         {1, 2, 3, 4}},
        {"/expense-categories", Json::object(), [](const Json& d) { return d["item1"]; }, {1, 2, 3, 4, 5}},
        {"/payment-methods",
         {{"BranchId", 1}, {"sorting", "-id"}},
         [](const Json& d) { return d; },
         {4, 3, 2, 1}},
        {"/payment-methods",
         {{"BranchId", 1}, {"GetDefaults", true}, {"sorting", "+id"}},
         [](const Json& d) { return d; },
         {1, 2, 3, 4, 9}},
        {"/users",
         {{"filter.branchId", 1}, {"filter.permissionName", "v.possessions"}, {"filter.isActive", true}},
         [](const Json& d) { return d["item1"]; },
         {}},
        {"/users",
         {{"filter.branchId", 1},
          {"filter.permissionName", "v.possessions"},
          {"filter.getSameBranchWithBEUsers", true},
          {"filter.isActive", true}},
         [](const Json& d) { return d["item1"]; },
         {1, 3}},
        {"/users",
         {{"filter.branchId", 1},
          {"filter.permissionName", "v.possessions"},
          {"filter.getSameBranchWithBEUsers", true}},
         [](const Json& d) { return d["item1"]; },
         {1, 2, 3}},
        {"/product-categories/1",
         {{"getActiveProducts", true}},
         [](const Json& d) { return d["products"]; },
         {2, 5, 6}},
        {"/product-categories/1",
         Json::object(),
         [](const Json& d) { return d["products"]; },
         {1, 2, 5, 6, 7}},
    };
    for (const auto& c : cases) {
        const Json answer = runTask(client->get(c.path, {.query = c.query})).data;
        EXPECT_EQ(ids(c.pick(answer)), c.expected) << c.path << " " << c.query.dump();
    }
    // The sign is part of the sorting value: "-id" and "+id" are accepted above, a bare "id" gets
    // 400.
    auto failure =
        failureOf(client->get("/payment-methods", {.query = Json{{"BranchId", 1}, {"sorting", "id"}}}));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->statusCode(), 400);
}

TEST_F(HttpFixture, StatusChangeKeepsTheCookingTimeAndReassignNamesTheUser) {
    signIn();
    sim.state().orders.push_back({{"id", 77}, {"orderStatus", "New"}, {"cookingTime", 15}});
    // Looks the order up again and copies it on each call, so every check sees the state after the
    // latest request. The order must exist, since the result is dereferenced unchecked.
    const auto order = [this] { return *findById(sim.state().orders, 77); };

    runTask(OrdersRepository::updateOrderStatus(77, OrderStatus::Accepted, 25, false));
    EXPECT_EQ(order()["orderStatus"], "Accepted");
    EXPECT_EQ(order()["cookingTime"], 25);
    runTask(OrdersRepository::updateOrderStatus(77, OrderStatus::InPreparation, std::nullopt, false));
    EXPECT_EQ(order()["cookingTime"], 25) << "no cooking time sent, none changed";

    runTask(OrdersRepository::reassignOrder(2, 77, 3));
    EXPECT_EQ(order()["businessEntityId"], 2);
    EXPECT_EQ(order()["updatedUser"]["id"], 3);
    // User 99 is unknown, so the request ends in 404 and the order must still name user 3 from the
    // call before.
    auto failure = failureOf(OrdersRepository::reassignOrder(2, 77, 99));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->statusCode(), 404);
    EXPECT_EQ(order()["updatedUser"]["id"], 3);
}

// Requests written by hand on one connection, spellings a URL parser would
// normalise: the journal keeps each target byte for byte, bodies and all.
TEST(SimJournal, KeepsEveryTargetAsItArrived) {
    RestServer sim;
    ASSERT_NE(sim.start(), 0);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, sim.port());
    ASSERT_TRUE(socket.waitForConnected(3000));
    const QByteArray targets[] = {"/v1/mobile/customers?filter.Search=a%2bb%7E%2C",
                                  "/v1/mobile/access-tokens?x=%2B",
                                  "/v1/mobile/stations?filter.BranchId=%31"};
    // The second request's body arrives in two pieces.
    socket.write("GET " + targets[0] + " HTTP/1.1\r\nHost: h\r\n\r\n");
    // Waiting for the journal entry before writing on keeps the requests apart and the entries in
    // the order of the targets. The wait also runs the event loop, which the socket needs to send
    // its buffered data.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.journal().size() == 1; }, 3000));
    // Content-Length covers both pieces: 5 bytes here and 6 in the next write make 11. The flush
    // and the short wait push the first piece out on its own, so the server has to hold an
    // incomplete body.
    socket.write("POST " + targets[1] + " HTTP/1.1\r\nHost: h\r\nContent-Length: 11\r\n\r\n{\"a\":");
    socket.flush();
    QTest::qWait(20);
    socket.write("\"bcd\"}");
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.journal().size() == 2; }, 3000));
    socket.write("GET " + targets[2] + " HTTP/1.1\r\nHost: h\r\n\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.journal().size() == 3; }, 3000));

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sim.journal().entries()[i].target, targets[i]);
    EXPECT_EQ(sim.journal().entries()[1].body, "{\"a\":\"bcd\"}");
    // Decoding happens on reading, not on recording: %2b, %7E and %2C become "+", "~" and ","
    // here, while the stored target keeps its escapes.
    EXPECT_EQ(sim.journal().entries()[0].queryItems().constFirst().second, "a+b~,");
}

} // namespace
