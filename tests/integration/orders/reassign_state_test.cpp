/*
 * Runs the reassignment store against the simulated server and checks it from three sides: the
 * requests in the journal, the orders the sim holds afterwards, and the toasts shown. A store
 * fetches its employees once constructed, so sim users must be set up before that. A press then
 * needs a selected employee and an order id, and its task answers whether the order was
 * reassigned. The avatar test at the end uses neither fixture nor sim.
 */
#include "order_store_fixture.h"

#include "providers/translation/translate_key.h"
#include "store/reassign_state/reassign_state.h"

#include <QTest>

// The reassign dialog's store against the sim: who is offered, and what a
// reassignment sends and answers.
class Reassign : public OrderStoreFixture {
protected:
    // Loading must already be running when the constructor returns. qWaitFor keeps the Qt event
    // loop turning, so the reply can arrive, for at most five seconds. The checks are EXPECT_
    // because ASSERT_ cannot be used in a function that returns a value.
    std::unique_ptr<ReassignState> loadedStore() {
        auto store = std::make_unique<ReassignState>(services());
        EXPECT_TRUE(store->isEmployeesLoading());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !store->isEmployeesLoading(); }, 5000));
        return store;
    }
    std::vector<std::int64_t> ids(const ReassignState& store) {
        std::vector<std::int64_t> v;
        for (const auto& e : store.employeesList())
            v.push_back(e.id.value_or(0));
        return v;
    }
    // Each call appends another order 700, so a test that calls it repeatedly must clear the sim's
    // orders first. User 1 and entity 1 differ from the employee picked in these tests (3, entity
    // 2), which makes a reassignment visible in both fields.
    std::int64_t seededOrderId() {
        sim.state().orders.push_back({{"id", 700},
                                      {"type", "DineIn"},
                                      {"branchId", 1},
                                      {"businessEntityId", 1},
                                      {"orderStatus", "InPreparation"},
                                      {"updatedUser", {{"id", 1}}}});
        return 700;
    }
};

TEST_F(Reassign, OffersTheBranchsSessionManagersButNeverTheActingUser) {
    auto store = loadedStore();
    const auto gets = sim.journal().matching("GET", "/v1/mobile/users");
    ASSERT_EQ(gets.size(), 1);
    EXPECT_TRUE(
        gets[0].target.startsWith("/v1/mobile/users?filter.branchId=1&filter.permissionName=m.possessions"
                                  "&filter.getSameBranchWithBEUsers=true&"))
        << gets[0].target.toStdString();
    // The acting user (1) manages sessions too; the head waiter belongs to the branch through his
    // entity; the other waiter may not manage sessions.
    EXPECT_EQ(ids(*store), (std::vector<std::int64_t>{3}));
    EXPECT_TRUE(store->isButtonDisabled());
}

TEST_F(Reassign, OnlyTheActingUserPermittedLeavesTheListEmpty) {
    // Done before the store exists, because its list is fetched on construction. User 1 keeps the
    // permission but is the acting user, so nobody is left to offer.
    for (auto& user : sim.state().users)
        if (user["id"] != 1)
            user["permissions"] = Json::array();
    auto store = loadedStore();
    EXPECT_TRUE(store->employeesList().empty());
}

TEST_F(Reassign, AssignSendsOnePutAndMovesTheOrder) {
    auto store = loadedStore();
    const auto juhan = store->employeesList()[0];
    EXPECT_EQ(store->selectEmployee(juhan).id, 3);
    EXPECT_FALSE(store->isButtonDisabled());
    const auto orderId = seededOrderId();
    std::vector<std::string> announced;
    sim.state().hubEvents = [&](const SocketEventDto& event) { announced.push_back(event.type); };

    EXPECT_TRUE(runTask(store->reassignOrder(orderId)));

    const auto puts = sim.journal().matching("PUT", "/v1/mobile/orders/ReassignOrder");
    ASSERT_EQ(puts.size(), 1);
    // The order was seeded with entity 1, so the 2 sent here cannot have been taken from the
    // order.
    EXPECT_EQ(puts[0].target,
              QStringLiteral("/v1/mobile/orders/ReassignOrder?orderId=%1&userId=3&businessEntityId=2")
                  .arg(orderId)
                  .toUtf8());
    const Json& order = *findById(sim.state().orders, orderId);
    EXPECT_EQ(order["updatedUser"]["id"], 3);
    EXPECT_EQ(order["businessEntityId"], 2);
    // The board hears of it, so that the order leaves "my orders".
    EXPECT_EQ(announced, std::vector<std::string>{"ORDER_UPDATED"});
    EXPECT_FALSE(store->isLoading());
    EXPECT_TRUE(toasts.empty());
}

TEST_F(Reassign, ARefusedReassignmentIsShownAndAnswersFalse) {
    auto store = loadedStore();
    store->selectEmployee(store->employeesList()[0]);
    // Fault paths leave out the /v1/mobile prefix that journal lookups carry.
    sim.injectFault("PUT", "/orders/ReassignOrder", RestServer::Fault::Reply, SimReply::message(500, "boom"));

    EXPECT_FALSE(runTask(store->reassignOrder(seededOrderId())));

    EXPECT_FALSE(store->isLoading());
    // The selection survives the failure, so the button stays enabled for another press.
    EXPECT_FALSE(store->isButtonDisabled());
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], translateKey("errors.unexpectedError"));
}

// An order that ended on another terminal keeps its waiter: nothing is sent and staff are told.
TEST_F(Reassign, AnOrderEndedElsewhereIsNotReassigned) {
    for (const char* status : {"Completed", "Canceled", "Rejected"}) {
        SCOPED_TRACE(status);
        sim.state().orders.clear();
        sim.journal().clear();
        toasts.clear();
        lastingToasts.clear();
        auto store = loadedStore();
        store->selectEmployee(store->employeesList()[0]);
        const auto orderId = seededOrderId();
        (*findById(sim.state().orders, orderId))["orderStatus"] = status;

        // Only the id is passed, and the status changed after the store loaded, so the refusal
        // must rest on what the server holds at the press.
        EXPECT_FALSE(runTask(store->reassignOrder(orderId)));

        EXPECT_TRUE(sim.journal().matching("PUT", "/v1/mobile/orders/ReassignOrder").empty());
        EXPECT_EQ((*findById(sim.state().orders, orderId))["updatedUser"]["id"], 1);
        EXPECT_EQ(lastingToasts, std::vector<QString>{translateKey("toastMessage.orderEndedElsewhere")});
        EXPECT_FALSE(store->isLoading());
    }
}

// The index is the sum modulo 4, and the joining space counts even without a last name. Summing
// UTF-8 bytes would fail the last check: "Õ" is 195 + 149, giving 442 → 2 instead of 3.
TEST(ReassignAvatar, ColourFollowsTheCodeUnitSumOfTheFullName) {
    const auto index = [](const char* first, const char* last) {
        EmployeeModel e;
        e.firstName = first;
        if (last)
            e.lastName = last;
        return ReassignState::avatarColorIndex(e);
    };
    // "A B": 65 + 32 + 66 = 163 → 3; "B B": 164 → 0; "Mari " (no last name): 77+97+114+105+32 = 425 → 1.
    EXPECT_EQ(index("A", "B"), 3);
    EXPECT_EQ(index("B", "B"), 0);
    EXPECT_EQ(index("Mari", nullptr), 1);
    // "Õ" is one UTF-16 unit (213): "Õ B" = 213 + 32 + 66 = 311 → 3, the same as "A B".
    EXPECT_EQ(index("Õ", "B"), index("A", "B"));
}
