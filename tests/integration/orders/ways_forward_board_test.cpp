// Where a board press leads when the order's money does not match, when its step would go back, or
// when it sets the payment status itself: the press finishes the order with what was paid equal to
// what it costs, or says the difference, and a press of its own is never told as another device's.
#include "integration/orders/orders_board_fixture.h"
#include "integration/orders/second_device.h"

#include "pages/menu_page/order_card_rules.h"
#include "providers/translation/translate_key.h"

#include <QTest>

using B = ButtonStatus;
using namespace seconddevice;

namespace {

class WaysForwardBoard : public OrdersBoardFixture {
protected:
    void SetUp() override {
        OrdersBoardFixture::SetUp();
        start();
    }

    // A fresh order of two dishes (`extra` laid over) on the sim and on the board.
    std::int64_t seed(const char* type, const char* status, Json extra = Json::object()) {
        const std::int64_t id = ++m_nextId;
        extra["orderStatus"] = status;
        extra["orderProducts"] =
            Json::array({simjson::line(sim.state(), 1, 1, 0, 0), simjson::line(sim.state(), 2, 1, 0, 1)});
        Json order = simjson::order(id, type, extra);
        total(order);
        sim.state().orders.push_back(order);
        store().refetchOrder(id);
        EXPECT_TRUE(waitUntil([&] { return store().findOrder(id).has_value(); })) << id;
        return id;
    }
    Json& simOrder(std::int64_t id) { return *findById(sim.state().orders, id); }
    Decimal due(std::int64_t id) { return OrderWriteGate::amountDue(record(simOrder(id))); }
    Decimal paid(std::int64_t id) { return OrderWriteGate::paidFor(record(simOrder(id))); }
    // Payment lines of `amounts` in methods 1 (cash) and 2 (card) by turns.
    static Json lines(std::initializer_list<double> amounts) {
        Json out = Json::array();
        int method = 1;
        for (const double amount : amounts) {
            out.push_back({{"paymentMethodId", method}, {"amount", amount}, {"fiscalizationEntityId", 1}});
            method = method == 1 ? 2 : 1;
        }
        return out;
    }
    void waitForPress(std::int64_t id) {
        EXPECT_TRUE(waitUntil([&] {
            const auto& loading = store().loadingOrderIds();
            return std::find(loading.begin(), loading.end(), id) == loading.end();
        }));
        QTest::qWait(30);
    }
    bool saidStartingWith(const char* key) {
        const QString start = translateKey(QString::fromLatin1(key)).left(12);
        return std::any_of(errors->begin(), errors->end(),
                           [&](const QString& e) { return e.startsWith(start); });
    }

    std::int64_t m_nextId = 8100;
};

// A Reject of a web-shop order sets Paid itself (a finalized online payment): with nothing done
// elsewhere, nothing is said, whether the server held the payment as paid or not.
TEST_F(WaysForwardBoard, ARejectThatSetsPaidItselfSaysNothing) {
    for (const bool onlinePaymentHeld : {false, true}) {
        SCOPED_TRACE(onlinePaymentHeld ? "its online payment on the order" : "no payment on the order");
        Json extra = {{"mode", "Online"}, {"platformType", "Shop"}, {"finalized", true}};
        const std::int64_t id = seed("PickUp", "New", extra);
        if (onlinePaymentHeld) {
            simOrder(id)["orderPaymentMethods"] = lines({due(id).toDouble()});
            store().refetchOrder(id);
            ASSERT_TRUE(waitUntil([&] { return !store().findOrder(id)->orderPaymentMethods.empty(); }));
        }
        errors->clear();
        OrderPostDto rejected = *store().findOrder(id);
        rejected.orderStatus = OrderStatus::Rejected;
        rejected.reason = "out of stock";
        hubtest::failureOf(store().rejectOrder(rejected));
        EXPECT_EQ(simOrder(id)["orderStatus"], "Rejected");
        EXPECT_EQ(simOrder(id)["paymentStatus"], "Paid");
        EXPECT_TRUE(errors->empty()) << errors->front().toStdString();
    }
}

// A step chosen on a card that showed another status than the server holds, and aiming behind it,
// is refused as done already: nothing is sent or printed. Chosen on the server's status, Cook of a
// Ready order sends it back to the kitchen (a guest wants a dish again), printing nothing.
TEST_F(WaysForwardBoard, OnlyAStepChosenOnAStaleCopyIsRefusedGoingBack) {
    struct Case {
        const char* shown;
        const char* held;
        B action;
    };
    const Case stale[] = {{"Accepted", "Ready", B::COOK},
                          {"Accepted", "InDelivery", B::COOK},
                          {"New", "Ready", B::APPROVE},
                          {"InPreparation", "InDelivery", B::READY}};
    for (const auto& c : stale) {
        const std::int64_t id = seed("PickUp", c.shown);
        SCOPED_TRACE(std::string(c.shown) + " on the card, " + c.held + " held, " + enumName(c.action));
        // Another device's step the board has not heard of yet.
        simOrder(id)["orderStatus"] = c.held;
        prints->receipts.clear();
        errors->clear();
        sim.journal().clear();
        store().changeOrderStatus(*store().findOrder(id), c.action);
        waitForPress(id);
        EXPECT_EQ(simOrder(id)["orderStatus"], c.held);
        EXPECT_EQ(statusRequestsFor(id), 0);
        EXPECT_TRUE(prints->receipts.empty());
        ASSERT_EQ(errors->size(), 1u);
        EXPECT_TRUE(saidStartingWith("toastMessage.stepDoneAlready")) << errors->front().toStdString();
        EXPECT_EQ(store().findOrder(id)->orderStatus, *enumFromName<OrderStatus>(c.held));
    }
    const std::int64_t id = seed("DineIn", "Ready");
    prints->receipts.clear();
    errors->clear();
    sim.journal().clear();
    store().changeOrderStatus(*store().findOrder(id), B::COOK);
    waitForPress(id);
    EXPECT_EQ(simOrder(id)["orderStatus"], "InPreparation");
    EXPECT_EQ(statusRequestsFor(id), 1);
    EXPECT_TRUE(prints->receipts.empty());
    EXPECT_TRUE(errors->empty()) << errors->front().toStdString();
}

// A delivery booked paid for more than it now costs is finished by Delivered, and staff are told
// what to give back; one booked paid for less collects the rest on its payment's last line; a
// plan of two lines that no longer makes the amount keeps both methods. Every way ends Completed
// with what was paid equal to what it costs, or the difference said.
TEST_F(WaysForwardBoard, DeliveredFinishesEveryPaidDeliveryAndSaysTheDifference) {
    struct Case {
        const char* name;
        bool paid;
        // The plan, against an order that costs `due`.
        std::function<Json(double due)> plan;
        const char* said;
        // The methods left on the order, in order.
        std::vector<int> methods;
        // What was paid at the end: the amount due, or the plan as it was.
        bool paidIsDue;
    };
    const Case cases[] = {
        {"paid, a dish taken off since",
         true,
         [](double d) { return lines({d + 3.5}); },
         "toastMessage.completedOverpaid",
         {1},
         false},
        {"paid, a dish added since",
         true,
         [](double d) { return lines({d - 3.5}); },
         "toastMessage.paidShortCollected",
         {1},
         true},
        {"unpaid, two lines short",
         false,
         [](double d) {
             return lines({10.0, d - 13.9});
         },
         "toastMessage.deliveredPaymentSetToDue",
         {1, 2},
         true},
        {"unpaid, two lines over, the last taken whole",
         false,
         [](double d) {
             return lines({d + 1.0, 2.0});
         },
         "toastMessage.deliveredPaymentSetToDue",
         {1},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t id = seed("Delivery", "InDelivery");
        const double d = due(id).toDouble();
        simOrder(id)["orderPaymentMethods"] = c.plan(d);
        simOrder(id)["paymentStatus"] = c.paid ? "Paid" : "UnPaid";
        const Decimal planned = paid(id);
        store().refetchOrder(id);
        ASSERT_TRUE(waitUntil([&] { return !store().findOrder(id)->orderPaymentMethods.empty(); }));
        errors->clear();
        store().onOrderDelivered(id);
        waitForPress(id);
        EXPECT_EQ(simOrder(id)["orderStatus"], "Completed");
        EXPECT_EQ(simOrder(id)["paymentStatus"], "Paid");
        EXPECT_EQ(paid(id), c.paidIsDue ? due(id) : planned);
        std::vector<int> methods;
        for (const auto& line : simOrder(id)["orderPaymentMethods"])
            methods.push_back(line["paymentMethodId"].get<int>());
        EXPECT_EQ(methods, c.methods) << "each line keeps its method";
        ASSERT_EQ(errors->size(), 1u);
        EXPECT_TRUE(saidStartingWith(c.said)) << errors->front().toStdString();
    }
}

// Not delivered on a delivery booked paid says what was booked and that it goes back; a hand-out
// of an order booked paid for less than it costs collects the rest, and one paid over says it.
TEST_F(WaysForwardBoard, EndingAnOrderWithMoneyOnItSaysTheMoney) {
    const std::int64_t delivery = seed("Delivery", "InDelivery", {{"paymentStatus", "Paid"}});
    simOrder(delivery)["orderPaymentMethods"] = lines({due(delivery).toDouble()});
    store().refetchOrder(delivery);
    ASSERT_TRUE(waitUntil([&] { return !store().findOrder(delivery)->orderPaymentMethods.empty(); }));
    errors->clear();
    store().changeOrderStatus(*store().findOrder(delivery), B::NOT_DELIVERED);
    waitForPress(delivery);
    EXPECT_EQ(simOrder(delivery)["orderStatus"], "CompletedUnpaid");
    ASSERT_EQ(errors->size(), 1u);
    EXPECT_TRUE(saidStartingWith("toastMessage.moneyBookedGoesBack")) << errors->front().toStdString();

    for (const double off : {-3.9, 2.0}) {
        SCOPED_TRACE(off < 0 ? "paid short" : "paid over");
        const std::int64_t pickup = seed("PickUp", "Ready", {{"paymentStatus", "Paid"}});
        simOrder(pickup)["orderPaymentMethods"] = lines({due(pickup).toDouble() + off});
        store().refetchOrder(pickup);
        ASSERT_TRUE(waitUntil([&] { return !store().findOrder(pickup)->orderPaymentMethods.empty(); }));
        const auto card = *store().findOrder(pickup);
        // The card says what is unpaid instead of "Paid".
        EXPECT_EQ(OrderCardRules::unpaidRest(card).has_value(), off < 0);
        errors->clear();
        store().changeOrderStatus(card, B::PICKED_UP);
        waitForPress(pickup);
        EXPECT_EQ(simOrder(pickup)["orderStatus"], "Completed");
        if (off < 0)
            EXPECT_EQ(paid(pickup), due(pickup)) << "the rest was collected";
        ASSERT_EQ(errors->size(), 1u);
        EXPECT_TRUE(
            saidStartingWith(off < 0 ? "toastMessage.paidShortCollected" : "toastMessage.completedOverpaid"))
            << errors->front().toStdString();
    }
}

} // namespace
