/*
 * Drives the board store through its order steps against the simulated server and compares the
 * card's listed status, the requests in the sim's journal, and the receipts or errors logged by
 * the fakes. start() loads the board and empties the journal before each test, so request counts
 * begin at zero. A press returns before its request is answered, so tests wait for a condition
 * before reading the board, and call settle() before counting requests that must not repeat.
 * Injected faults play a server that refuses or stays silent.
 */
#include "integration/orders/orders_board_fixture.h"
#include "providers/translation/json_translator.h"
#include "providers/translation/translate_key.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QTest>

using B = ButtonStatus;
using S = OrderStatus;

namespace {

// Goes past the store with raw text, since a value outside OrderStatus could not be sent through
// changeOrderStatus.
QCoro::Task<> putStatus(std::int64_t orderId, const char* status) {
    auto request = ApiClient::instance().put("/orders/UpdateOrderStatus",
                                             {.query = Json{{"orderId", orderId}, {"orderStatus", status}}});
    co_await request;
}

class OrderStatusAgainstSim : public OrdersBoardFixture {
protected:
    void SetUp() override {
        OrdersBoardFixture::SetUp();
        start();
    }
    // Waits for the hub echo of a sent status, so the next case starts from a quiet board.
    void settle() { QTest::qWait(120); }
};

TEST_F(OrderStatusAgainstSim, ActionsSendTheStatusThenMoveTheBoardAndPrintWhatTheTransitionAsks) {
    // Each row names a different order, so a card moved or taken off by one row leaves the later
    // rows their starting state.
    struct Case {
        const char* name;
        std::int64_t orderId;
        B action;
        std::optional<S> listedAfter; // none: off the board
        // Also gives the exact number of status requests expected: 1 when true, 0 when false. It
        // decides too whether the board is read after a wait or straight after the press.
        bool sendsStatus;
        std::vector<std::string> receipts;
        std::function<void(OrdersState&)> before = {};
    } cases[] = {
        {"APPROVE of an online order without deadline cooks at once",
         101,
         B::APPROVE,
         S::InPreparation,
         true,
         {}},
        {"APPROVE of a Wolt pre-order schedules it; any action on an auto-update order prints the kitchen",
         103,
         B::APPROVE,
         S::Accepted,
         true,
         {"kitchen #103"}},
        {"REJECT of an auto-update order still prints the kitchen",
         102,
         B::REJECT,
         std::nullopt,
         true,
         {"kitchen #102"}},
        {"COOK of a scheduled order prints the kitchen",
         105,
         B::COOK,
         S::InPreparation,
         true,
         {"kitchen #105"}},
        {"CANCEL of a scheduled order prints no kitchen receipt", 104, B::CANCEL, std::nullopt, true, {}},
        {"PAY of a ready online pickup paid online: the board only, the customer receipt",
         110,
         B::PAY,
         S::Ready,
         false,
         {"customer #110"}},
        {"PICKED_UP of a ready delivery sends it out with the customer receipt",
         111,
         B::PICKED_UP,
         S::InDelivery,
         true,
         {"customer #111"}},
        {"PAY of a paid delivery on its way does nothing at all", 113, B::PAY, S::InDelivery, false, {}},
        {"READY of a Wolt Drive web-shop order prints the customer receipt",
         108,
         B::READY,
         S::Ready,
         true,
         {"customer #108"}},
        {"READY of a table prints nothing", 106, B::READY, S::Ready, true, {}},
        {"a ready order paid online prints nothing without the kitchen flag",
         112,
         B::ATTACH_DELIVERY_DETAILS,
         S::Ready,
         false,
         {},
         [](OrdersState& s) { s.updateOrderKitchenPrintStatus(112, false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs ahead of the clearing below, so nothing it prints or sends is counted for the
        // press.
        if (c.before)
            c.before(store());
        prints->receipts.clear();
        sim.journal().clear();
        const auto listed = store().findOrder(c.orderId);
        ASSERT_TRUE(listed);
        store().changeOrderStatus(*listed, c.action);
        // A step that sends a status moves the card once the server took it; one that sends
        // nothing at once.
        if (c.sendsStatus)
            EXPECT_TRUE(waitUntil(
                [&] { return statusRequestsFor(c.orderId) == 1 && store().loadingOrderIds().empty(); }));
        EXPECT_EQ(listedStatus(c.orderId), c.listedAfter);
        EXPECT_EQ(prints->receipts, c.receipts);
        // The count is taken after this wait: a sending row has already seen 1 and the echo must
        // not raise it to 2, while a silent row must still be at 0.
        settle();
        EXPECT_EQ(statusRequestsFor(c.orderId), c.sendsStatus ? 1 : 0);
        EXPECT_TRUE(sim.journal().matching("PUT", "/v1/mobile/orders/UpdatePaymentStatus").isEmpty());
    }
    EXPECT_EQ(store().findOrder(110)->paymentStatus, PaymentStatus::Paid);
}

TEST_F(OrderStatusAgainstSim, AnAutoUpdateOrderRestartsItsCounterFromNow) {
    const auto before = DateTime::now();
    store().changeOrderStatus(*store().findOrder(103), B::APPROVE);
    ASSERT_TRUE(waitUntil([&] { return listedStatus(103) == S::Accepted; }));
    const auto changed = store().findOrder(103);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->timeElapsedInSeconds, 0);
    // One second of slack: with a start of 12:00:05, a stamp of 12:00:04 still passes.
    EXPECT_FALSE(changed->updated->isBefore(before.addSeconds(-1)));
}

// A refused or unanswered step puts the server's copy back and says so: the press never ends
// silently.
TEST_F(OrderStatusAgainstSim, ARefusedStatusPutsTheServersCopyBack) {
    sim.injectFault("PUT", "/orders/UpdateOrderStatus", RestServer::Fault::Reply,
                    SimReply::message(400, "status_not_allowed"));
    store().changeOrderStatus(*store().findOrder(106), B::READY);
    ASSERT_TRUE(waitUntil([&] { return !errors->empty() && store().loadingOrderIds().empty(); }));
    EXPECT_EQ(listedStatus(106), S::InPreparation);
    // The gate's read, then the refetch of the refused order.
    ASSERT_TRUE(waitUntil([&] { return getsOf(106) == 2; }));
    EXPECT_EQ(*errors, std::vector<QString>{QStringLiteral("errors.unexpectedError")});

    settle();
    // Without this the wait below would end at once on the first refusal's message, and the size
    // check would count two.
    errors->clear();
    // Read in English: the words name the order as staff see it.
    JsonTranslator english;
    ASSERT_TRUE(english.loadJson(QStringLiteral(QV_FIXTURES_DIR "/../../assets/translations/en-US.json")));
    QCoreApplication::installTranslator(&english);
    // Declared after the translator, so it runs first on leaving the scope, also when an ASSERT
    // returns early; the tests that follow do not read English.
    const auto restore = qScopeGuard([&] { QCoreApplication::removeTranslator(&english); });
    sim.injectFault("PUT", "/orders/UpdateOrderStatus", RestServer::Fault::Hang, {}, 0, 2);
    store().changeOrderStatus(*store().findOrder(106), B::READY);
    ASSERT_TRUE(waitUntil([&] { return !errors->empty(); }));
    // Lasting, it names its order: it ends once a press of that order goes through.
    ASSERT_EQ(errors->size(), 1u);
    EXPECT_TRUE(errors->front().startsWith(translateKey(QStringLiteral("errors.changeOutcomeUnknown"))))
        << errors->front().toStdString();
    EXPECT_TRUE(errors->front().endsWith(QStringLiteral("(order 106 - 6)"))) << errors->front().toStdString();
}

TEST_F(OrderStatusAgainstSim, TheSimRefusesAnUnknownStatus) {
    EXPECT_NE(hubtest::failureOf(putStatus(106, "Eaten")), "");
    EXPECT_EQ((*findById(sim.state().orders, 106))["orderStatus"], "InPreparation");
}

TEST_F(OrderStatusAgainstSim, DeliveredMarksPaidThenCompletesAndAFailedPaymentFreesTheCard) {
    // The courier's delivery planned paid in card, not booked yet (one booked paid is only completed).
    (*findById(sim.state().orders, 113))["paymentStatus"] = "UnPaid";
    // The line above changed only the sim; the store keeps its own copy until this refetch, and
    // that copy is what the presses below pass on.
    store().refetchOrder(113);
    ASSERT_TRUE(waitUntil([&] { return store().findOrder(113)->paymentStatus == PaymentStatus::UnPaid; }));
    // Covers one request only: the second press below gets the normal answer without the fault
    // being lifted.
    sim.injectFault("PUT", "/orders/UpdatePaymentStatus", RestServer::Fault::Reply,
                    SimReply::message(500, "x"));
    EXPECT_NE(hubtest::failureOf(store().onOrderDelivered(*store().findOrder(113))), "");
    EXPECT_TRUE(store().loadingOrderIds().empty()) << "the card takes the tap again";
    EXPECT_EQ(listedStatus(113), S::InDelivery);
    // The payment comes first, so its failure ends the step before any status is sent; the count
    // of 1 at the end therefore belongs to the second press alone.
    EXPECT_EQ(statusRequestsFor(113), 0);

    EXPECT_EQ(hubtest::failureOf(store().onOrderDelivered(*store().findOrder(113))), "");
    EXPECT_FALSE(listedStatus(113));
    EXPECT_TRUE(store().loadingOrderIds().empty());
    const auto payment = queries("PUT", "/v1/mobile/orders/UpdatePaymentStatus").last();
    EXPECT_EQ(payment.queryItemValue("sendSocket"), "false");
    settle();
    EXPECT_EQ(statusRequestsFor(113), 1);
}

TEST_F(OrderStatusAgainstSim, RejectionRunsItsRequestsInTurnAndStopsAtAFailure) {
    // A copy: the new status and reason stay off the board until rejectOrder takes them.
    auto rejected = *store().findOrder(101);
    rejected.orderStatus = S::Rejected;
    rejected.reason = "Köök suletud";
    EXPECT_EQ(hubtest::failureOf(store().rejectOrder(rejected)), "");
    EXPECT_FALSE(listedStatus(101));
    QStringList sent;
    // Reads are left out because only the sequence of writes is compared: the order, then its
    // payment, then its status.
    for (const auto& entry : sim.journal().entries())
        if (entry.method != "GET")
            sent << QString::fromLatin1(entry.method) + ' ' + entry.path();
    EXPECT_EQ(sent, (QStringList{"PATCH /v1/mobile/orders/101", "PUT /v1/mobile/orders/UpdatePaymentStatus",
                                 "PUT /v1/mobile/orders/UpdateOrderStatus"}))
        << "a paid web-shop order is marked paid before it is rejected";

    // Its last step refused: the order is back as the server holds it, and staff are told what it is.
    sim.journal().clear();
    errors->clear();
    sim.injectFault("PUT", "/orders/UpdateOrderStatus", RestServer::Fault::Reply,
                    SimReply::message(500, "x"));
    auto other = *store().findOrder(104);
    other.orderStatus = S::Rejected;
    EXPECT_NE(hubtest::failureOf(store().rejectOrder(other)), "");
    // The sim still holds Accepted because the status request was refused, while the copy passed
    // in said Rejected.
    ASSERT_TRUE(waitUntil([&] { return listedStatus(104) == S::Accepted; })) << "the server's copy is back";
    ASSERT_TRUE(waitUntil([&] { return !errors->empty(); }));
    // No translator is installed in this test, so the text starts with the bare key.
    EXPECT_TRUE(errors->back().startsWith(QStringLiteral("toastMessage.rejectNotFinished")));
}

TEST_F(OrderStatusAgainstSim, ASectionResultAfterAPlacementKeepsTheOrderInOneSectionAndActionable) {
    // A hub placement made before the in-preparation request left: the server's answer wins,
    // and the order is never listed twice (which would leave its card without actions).
    auto ready = *store().findOrder(106);
    // Only the board's copy becomes Ready while the sim keeps InPreparation, so the load below
    // answers with an order the board lists under another status.
    ready.orderStatus = S::Ready;
    store().addOrReplaceOrder(ready);
    waitForTask(store().getInPrepOrders(false));
    ASSERT_TRUE(store().findOrder(106));
    EXPECT_EQ(store().findOrder(106)->orderStatus, S::InPreparation);
    store().changeOrderStatus(*store().findOrder(106), B::READY);
    settle();
    // Exactly one request: 0 would mean a card that lost its action, 2 a repeated send.
    EXPECT_EQ(statusRequestsFor(106), 1);
}

} // namespace
