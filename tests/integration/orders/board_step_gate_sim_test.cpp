#include "integration/orders/orders_board_fixture.h"
#include "integration/orders/sim_order_json.h"

#include "hooks/toast_view.h"
#include "http/api_exception.h"
#include "providers/translation/translate_key.h"
#include "providers/translation/translation_service.h"
#include "store/order_store/order_edit.h"
#include "store/order_store/order_pricing.h"
#include "store/order_store/order_write_gate.h"

#include <QScopeGuard>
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
        OrderEdit::forgetUnanswered();
        start();
    }
    void TearDown() override {
        OrderEdit::readBackAfter = keptReadBackAfter;
        OrdersBoardFixture::TearDown();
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
    // This terminal's own update of the order, as an order screen sends it: one more burger (9.50).
    QCoro::Task<> addBurger(std::int64_t id) {
        const OrderPostDto seen = *store().findOrder(id);
        auto burger = recordFromJson<OrderProductModel>(simjson::line(sim.state(), 1));
        burger.isNew = true;
        UpdateOrderDto update;
        update.orderProducts = ImmList<OrderProductModel>(std::vector{burger});
        update.totalPrice = seen.totalPrice + 9.5;
        try {
            co_await OrderWriteGate{}.update(seen, update);
        } catch (const ApiException&) {
            // No answer: the outcome is unknown, which is the case.
        }
    }
    const std::chrono::milliseconds keptReadBackAfter = OrderEdit::readBackAfter;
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
        // On its way (set below), unpaid on the board: ended unpaid over a payment it never saw.
        {"not delivered of a delivery paid elsewhere",
         125,
         B::NOT_DELIVERED,
         paid(),
         "InDelivery",
         "Paid",
         false,
         {}},
    };
    simOrder(125)["orderStatus"] = "InDelivery";
    store().refetchOrder(125);
    ASSERT_TRUE(waitUntil([&] { return listedStatus(125) == S::InDelivery; }));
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
    // The planned payment was for the order before the dish: it is set to what it costs now, and said.
    ASSERT_EQ(errors->size(), 1u);
    EXPECT_TRUE(errors->front().startsWith(QStringLiteral("toastMessage.deliveredPaymentSetToDue")))
        << errors->front().toStdString();
    EXPECT_EQ(simOrder(114)["orderStatus"], "Completed");
    EXPECT_EQ(simOrder(114)["paymentStatus"], "Paid");
    EXPECT_EQ(paid(114), due(114));
}

// A step pressed while this terminal's own update of the same order has no answer does not go
// out before that outcome is known: it is refused, and pressed again once the update answered or
// its wait ran out, it goes out over the order as it then is, which stays consistent.
TEST_F(BoardStepGate, AStepWaitsForThisTerminalsOwnUpdateOfTheOrder) {
    OrderEdit::readBackAfter = std::chrono::milliseconds(300);
    struct Case {
        const char* name;
        std::int64_t orderId;
        B action;
        RestServer::Fault fault;
        const char* statusAfter;
    };
    const Case cases[] = {
        {"cook, the update held", 105, B::COOK, RestServer::Fault::HoldThenHandle, "InPreparation"},
        {"ready, the update held", 108, B::READY, RestServer::Fault::HoldThenHandle, "Ready"},
        {"cancel, the update held", 104, B::CANCEL, RestServer::Fault::HoldThenHandle, "Canceled"},
        {"delivered, the update held", 114, B::DELIVERED, RestServer::Fault::HoldThenHandle, "Completed"},
        {"not delivered, the update held", 113, B::NOT_DELIVERED, RestServer::Fault::HoldThenHandle,
         "CompletedUnpaid"},
        {"delivered, the update's answer lost", 118, B::DELIVERED, RestServer::Fault::HandleThenDrop,
         "Completed"},
    };
    // The deliveries carry the payment planned when they were taken.
    for (const std::int64_t id : {114, 118}) {
        Json& o = simOrder(id);
        o["orderStatus"] = "InDelivery";
        o["orderPaymentMethods"] = Json::array(
            {{{"paymentMethodId", 1}, {"amount", due(id) / 100.0}, {"fiscalizationEntityId", 1}}});
        store().refetchOrder(id);
        ASSERT_TRUE(waitUntil([&] { return listedStatus(id) == S::InDelivery; }));
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool wasPaid = simOrder(c.orderId)["paymentStatus"] == "Paid";
        const long totalBefore = cents(simOrder(c.orderId)["totalPrice"].get<double>());
        errors->clear();
        sim.journal().clear();
        const auto press = [&] {
            if (c.action == B::DELIVERED)
                store().onOrderDelivered(c.orderId);
            else
                store().changeOrderStatus(*store().findOrder(c.orderId), c.action);
            return waitForStep(c.orderId);
        };
        const auto stepRequests = [&] {
            return statusRequestsFor(c.orderId) +
                   sim.journal().matching("PUT", "/v1/mobile/orders/UpdatePaymentStatus").size();
        };

        // Held within the client's wait, or applied and its answer lost.
        sim.injectFault("PATCH", QStringLiteral("/orders/%1").arg(c.orderId), c.fault, {}, 400);
        auto own = addBurger(c.orderId);
        QTest::qWait(50);
        ASSERT_TRUE(press());
        EXPECT_EQ(stepRequests(), 0) << "nothing sent before the update's outcome is known";
        // Held, the update is still on its way; its answer lost, it may still land.
        EXPECT_EQ(*errors,
                  std::vector<QString>{translateKey(QString::fromLatin1(
                      c.fault == RestServer::Fault::HoldThenHandle ? "errors.requestOnItsWay"
                                                                   : "errors.changeOutcomeUnknown"))});
        waitForTask(own);

        // The update landed; the board hears of it, and the next press goes out over it.
        ASSERT_TRUE(waitUntil([&] {
            const auto listed = store().findOrder(c.orderId);
            return listed && cents(listed->totalPrice) == totalBefore + 950;
        }));
        // A lost answer's update may still land for a while: the next press waits that out.
        ASSERT_TRUE(waitUntil([&] { return OrderEdit::terminalWait(c.orderId).count() == 0; }));
        errors->clear();
        ASSERT_TRUE(press());
        QTest::qWait(50);
        // Delivered sets the planned payment to what the order now costs, and says so; Not delivered
        // of a delivery booked paid says what goes back to the customer.
        std::erase_if(*errors, [&](const QString& e) {
            return e.startsWith(
                       translateKey(QStringLiteral("toastMessage.deliveredPaymentSetToDue")).left(20)) ||
                   (wasPaid &&
                    e.startsWith(translateKey(QStringLiteral("toastMessage.moneyBookedGoesBack")).left(20)));
        });
        EXPECT_TRUE(errors->empty()) << (errors->empty() ? "" : errors->front().toStdString());
        EXPECT_EQ(simOrder(c.orderId)["orderStatus"], c.statusAfter);
        EXPECT_EQ(cents(simOrder(c.orderId)["totalPrice"].get<double>()), totalBefore + 950);
        const std::string payment = simOrder(c.orderId)["paymentStatus"];
        if (payment == "Paid") {
            EXPECT_FALSE(simOrder(c.orderId)["orderPaymentMethods"].empty());
            if (!wasPaid)
                EXPECT_EQ(paid(c.orderId), due(c.orderId)) << "booked Paid for what the order costs";
        }
        EXPECT_LE(paid(c.orderId), due(c.orderId)) << "no payment over the order";
    }
}

// A status step whose request got no answer may still land: until it can no longer, another step
// of the order is not sent over it (a Delivered booked Paid under a Cancel that lands after it).
TEST_F(BoardStepGate, AStepWaitsForThisTerminalsUnansweredStatusStep) {
    OrderEdit::readBackAfter = std::chrono::milliseconds(2000);
    Json& o = simOrder(114);
    o["orderPaymentMethods"] =
        Json::array({{{"paymentMethodId", 1}, {"amount", due(114) / 100.0}, {"fiscalizationEntityId", 1}}});
    store().refetchOrder(114);
    ASSERT_TRUE(waitUntil([&] { return store().findOrder(114)->orderPaymentMethods.size() == 1; }));

    // The Cancel is held past the client's wait; it lands on the server later.
    sim.injectFault("PUT", "/orders/UpdateOrderStatus", RestServer::Fault::HoldThenHandle, {}, 1500);
    store().changeOrderStatus(*store().findOrder(114), B::CANCEL);
    ASSERT_TRUE(waitForStep(114));
    ASSERT_EQ(errors->size(), 1u) << "the Cancel got no answer";
    errors->clear();
    sim.journal().clear();
    store().onOrderDelivered(114);
    ASSERT_TRUE(waitForStep(114));
    EXPECT_EQ(*errors, std::vector<QString>{translateKey(QStringLiteral("errors.changeOutcomeUnknown"))});
    EXPECT_EQ(getsOf(114), 0);
    EXPECT_EQ(statusRequestsFor(114), 0);

    // Once the Cancel could have landed, Delivered meets the server's copy: the order was cancelled.
    ASSERT_TRUE(waitUntil([&] { return simOrder(114)["orderStatus"] == "Canceled"; }));
    ASSERT_TRUE(waitUntil([] { return OrderEdit::terminalWait(114).count() == 0; }));
    errors->clear();
    if (store().findOrder(114)) {
        store().onOrderDelivered(114);
        ASSERT_TRUE(waitForStep(114));
    }
    EXPECT_EQ(simOrder(114)["orderStatus"], "Canceled");
    EXPECT_EQ(simOrder(114)["paymentStatus"], "UnPaid");
    EXPECT_TRUE(sim.journal().matching("PUT", "/v1/mobile/orders/UpdatePaymentStatus").isEmpty());
}

// A lasting message about a press stays until its trouble is over: a press of another order leaves
// it, a later press of its own order that goes through ends it, and so does the order ending.
TEST_F(BoardStepGate, APressMessageEndsWithTheNextPressOfItsOrderThatGoesThroughOrItsEnd) {
    // Worded as staff read them: a message is known by the words it was made of.
    auto& language = TranslationService::instance();
    const QString before = language.currentLocale();
    language.setLocale(QStringLiteral("en"), QStringLiteral("US"));
    const auto restore = qScopeGuard([&] {
        language.setLocale(before.section(QLatin1Char('-'), 0, 0), before.section(QLatin1Char('-'), 1, 1));
        ToastView::instance().clearAll();
    });
    auto& toast = ToastView::instance();
    toast.clearAll();
    // As the application's board shows a refusal: lasting, naming its order.
    const auto refuse = [&](std::int64_t id, B action) {
        errors->clear();
        store().changeOrderStatus(*store().findOrder(id), action);
        EXPECT_TRUE(waitForStep(id));
        EXPECT_EQ(errors->size(), 1u);
        if (!errors->empty())
            toast.showLasting(errors->back(), ToastMessageType::ERROR);
        return errors->empty() ? QString() : errors->back();
    };

    elsewhere(104, paid());
    const QString refused = refuse(104, B::CANCEL);
    ASSERT_TRUE(toast.isLasting());
    ASSERT_EQ(toast.message(), refused);
    store().changeOrderStatus(*store().findOrder(108), B::READY);
    ASSERT_TRUE(waitForStep(108));
    ASSERT_EQ(simOrder(108)["orderStatus"], "Ready");
    EXPECT_EQ(toast.message(), refused) << "another order's press";
    store().changeOrderStatus(*store().findOrder(104), B::COOK);
    ASSERT_TRUE(waitForStep(104));
    ASSERT_EQ(simOrder(104)["orderStatus"], "InPreparation");
    EXPECT_FALSE(toast.isVisible()) << toast.message().toStdString();

    elsewhere(106, paid());
    refuse(106, B::READY);
    ASSERT_TRUE(toast.isLasting());
    elsewhere(106, [](Json& o) { o["orderStatus"] = "Completed"; });
    store().refetchOrder(106);
    ASSERT_TRUE(waitUntil([&] { return !store().findOrder(106); }));
    EXPECT_FALSE(toast.isVisible()) << toast.message().toStdString();
}

} // namespace
