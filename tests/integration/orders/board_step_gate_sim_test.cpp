#include "integration/orders/orders_board_fixture.h"
#include "integration/orders/sim_order_json.h"

#include "store/order_store/order_pricing.h"

#include <QTest>

#include <cmath>

using B = ButtonStatus;
using S = OrderStatus;

namespace {

// The board's steps against the sim while another device changes the same order on the server
// (the board has not heard of it yet, unless the case says so).
class BoardStepGate : public OrdersBoardFixture {
protected:
    void SetUp() override {
        OrdersBoardFixture::SetUp();
        start();
    }

    Json& simOrder(std::int64_t id) { return *findById(sim.state().orders, id); }
    static long cents(double amount) { return std::lround(amount * 100); }
    // What the sim's order costs and what was paid for it, in cents.
    long due(std::int64_t id) {
        Decimal sum(0);
        const auto record = recordFromJson<OrderPostDto>(simOrder(id));
        for (const auto& [key, amount] :
             OrderPricing::amountsDue(record, OrderPricing::priceListByFiscals(record)))
            sum += amount;
        return cents(sum.toDouble());
    }
    long paid(std::int64_t id) {
        long sum = 0;
        for (const auto& p : simOrder(id)["orderPaymentMethods"])
            sum += cents(p["amount"].get<double>());
        return sum - cents(simOrder(id).value("change", 0.0));
    }

    // Another device's changes, as its client leaves them on the server.
    std::function<void(Json&)> paid() {
        return [this](Json& o) {
            o["paymentStatus"] = "Paid";
            o["orderPaymentMethods"] = Json::array(
                {{{"paymentMethodId", 1}, {"amount", o["totalPrice"]}, {"fiscalizationEntityId", 1}}});
        };
    }
    std::function<void(Json&)> paidAndCompleted() {
        return [this](Json& o) {
            paid()(o);
            o["orderStatus"] = "Completed";
        };
    }
    static void cancelled(Json& o) { o["orderStatus"] = "Canceled"; }
    std::function<void(Json&)> dishAdded() {
        return [this](Json& o) {
            o["orderProducts"].push_back(simjson::line(sim.state(), 1, 1, 0, 9));
            o["totalPrice"] = OrderPricing::linesTotal(recordFromJson<OrderPostDto>(o)).toDouble();
        };
    }
    void elsewhere(std::int64_t id, const std::function<void(Json&)>& change) {
        if (!change)
            return;
        Json& o = simOrder(id);
        change(o);
        o["updated"] = DateTime::now().toIso8601();
    }
    bool waitForStep(std::int64_t id) {
        return waitUntil([&] {
            const auto& loading = store().loadingOrderIds();
            return std::find(loading.begin(), loading.end(), id) == loading.end();
        });
    }
};

TEST_F(BoardStepGate, AStepChecksTheServersCopyAndRefusesWhatNoLongerMeansWhatStaffSaw) {
    struct Case {
        const char* name;
        std::int64_t orderId;
        B action;
        std::function<void(Json&)> change;
        const char* statusAfter;
        const char* paymentAfter;
        // The step went out; else it was refused with a message and the board shows the server.
        bool sent;
        std::vector<std::string> receipts;
    };
    // Each case has its own order of the demo board.
    const Case cases[] = {
        {"cancel of an order paid elsewhere", 104, B::CANCEL, paid(), "Accepted", "Paid", false, {}},
        {"cancel of an order paid and completed elsewhere",
         107,
         B::CANCEL,
         paidAndCompleted(),
         "Completed",
         "Paid",
         false,
         {}},
        {"cook of a pre-order cancelled elsewhere", 115, B::COOK, cancelled, "Canceled", "Paid", false, {}},
        {"ready of a table cancelled elsewhere", 106, B::READY, cancelled, "Canceled", "UnPaid", false, {}},
        {"ready of a table paid and completed elsewhere",
         109,
         B::READY,
         paidAndCompleted(),
         "Completed",
         "Paid",
         false,
         {}},
        {"picked up of a delivery cancelled elsewhere",
         111,
         B::PICKED_UP,
         cancelled,
         "Canceled",
         "UnPaid",
         false,
         {}},
        {"delivered of a delivery cancelled elsewhere",
         114,
         B::DELIVERED,
         cancelled,
         "Canceled",
         "UnPaid",
         false,
         {}},
        {"not delivered of a paid delivery completed elsewhere",
         113,
         B::NOT_DELIVERED,
         paidAndCompleted(),
         "Completed",
         "Paid",
         false,
         {}},
        {"cook of an order with a dish added elsewhere goes to the kitchen with it",
         105,
         B::COOK,
         dishAdded(),
         "InPreparation",
         "Paid",
         true,
         {"kitchen #105"}},
        {"ready with nothing elsewhere", 108, B::READY, {}, "Ready", "Paid", true, {"customer #108"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(store().findOrder(c.orderId));
        const auto listed = *store().findOrder(c.orderId);
        prints->receipts.clear();
        errors->clear();
        sim.journal().clear();
        elsewhere(c.orderId, c.change);

        if (c.action == B::DELIVERED)
            store().onOrderDelivered(c.orderId);
        else
            store().changeOrderStatus(listed, c.action);
        ASSERT_TRUE(waitForStep(c.orderId));
        QTest::qWait(50);

        EXPECT_EQ(simOrder(c.orderId)["orderStatus"], c.statusAfter);
        EXPECT_EQ(simOrder(c.orderId)["paymentStatus"], c.paymentAfter);
        EXPECT_EQ(prints->receipts, c.receipts);
        if (c.sent) {
            // One read back, then the step (the board's fetch after the hub's echo comes later).
            QStringList sent;
            for (const auto& entry : sim.journal().entries())
                if (entry.path() == QStringLiteral("/v1/mobile/orders/%1").arg(c.orderId) ||
                    entry.path().endsWith(QStringLiteral("UpdateOrderStatus")))
                    sent << QString::fromLatin1(entry.method) + ' ' + entry.path();
            ASSERT_GE(sent.size(), 2);
            EXPECT_EQ(sent.mid(0, 2), (QStringList{QStringLiteral("GET /v1/mobile/orders/%1").arg(c.orderId),
                                                   "PUT /v1/mobile/orders/UpdateOrderStatus"}));
            EXPECT_EQ(statusRequestsFor(c.orderId), 1);
            EXPECT_TRUE(errors->empty()) << (errors->empty() ? "" : errors->front().toStdString());
            continue;
        }
        EXPECT_EQ(getsOf(c.orderId), 1) << "one read back";
        EXPECT_EQ(statusRequestsFor(c.orderId), 0);
        EXPECT_TRUE(sim.journal().matching("PUT", "/v1/mobile/orders/UpdatePaymentStatus").isEmpty());
        EXPECT_EQ(errors->size(), 1u) << "staff are told why";
        // The board shows the server's copy: an ended order leaves it, an open one shows its state.
        const auto shown = store().findOrder(c.orderId);
        const std::string status = c.statusAfter;
        if (status == "Completed" || status == "Canceled")
            EXPECT_FALSE(shown);
        else
            EXPECT_EQ(shown ? std::optional(shown->paymentStatus) : std::nullopt, PaymentStatus::Paid);
    }
}

// Delivered books Paid on the payment planned when the order was taken: it pays what the order
// costs on the server, or is refused when staff saw another amount.
TEST_F(BoardStepGate, DeliveredPaysWhatTheOrderCosts) {
    Json& o = simOrder(114);
    o["orderPaymentMethods"] =
        Json::array({{{"paymentMethodId", 1}, {"amount", due(114) / 100.0}, {"fiscalizationEntityId", 1}}});
    store().refetchOrder(114);
    ASSERT_TRUE(waitUntil([&] { return store().findOrder(114)->orderPaymentMethods.size() == 1; }));

    // Another device adds a dish; the board has not heard: the card's amount is not the order's.
    elsewhere(114, dishAdded());
    store().onOrderDelivered(114);
    ASSERT_TRUE(waitForStep(114));
    EXPECT_EQ(simOrder(114)["orderStatus"], "InDelivery");
    EXPECT_EQ(simOrder(114)["paymentStatus"], "UnPaid");
    ASSERT_EQ(errors->size(), 1u);

    // Now the card shows the order's amount: the planned payment is raised to it, then booked Paid.
    errors->clear();
    ASSERT_TRUE(
        waitUntil([&] { return cents(store().findOrder(114)->totalPrice) == cents(o["totalPrice"]); }));
    store().onOrderDelivered(114);
    ASSERT_TRUE(waitForStep(114));
    QTest::qWait(50);
    EXPECT_TRUE(errors->empty()) << (errors->empty() ? "" : errors->front().toStdString());
    EXPECT_EQ(simOrder(114)["orderStatus"], "Completed");
    EXPECT_EQ(simOrder(114)["paymentStatus"], "Paid");
    EXPECT_EQ(paid(114), due(114));
}

} // namespace
