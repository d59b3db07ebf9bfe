// Where an order screen's press leads after another device's change or its own unknown outcome:
// a press after its own lost answer takes the first press's checks, a completion elsewhere is never
// taken as the screen's own, and a save that changes what a paid order costs says the money.
#include "store/order_store/order_money.h"
#include "order_store_fixture.h"

#include "integration/orders/second_device.h"
#include "providers/translation/translate_key.h"
#include "store/delivery_order_state/delivery_order_state.h"
#include "store/pickup_order_state/pickup_order_state.h"
#include "support/wait_until.h"

#include <QTest>

using namespace seconddevice;

namespace {

class WaysForwardScreen : public OrderStoreFixture {
protected:
    void SetUp() override {
        OrderStoreFixture::SetUp();
        OrderWriteGate::forgetOwnSteps();
        OrderEdit::readBackAfter = std::chrono::milliseconds(200);
    }
    void TearDown() override {
        disarm(sim);
        OrderStoreFixture::TearDown();
    }

    std::unique_ptr<PickupOrderState> open(std::int64_t id, Json extra = Json::object()) {
        extra["orderStatus"] = extra.value("orderStatus", "Ready");
        extra["orderProducts"] = Json::array({simLine(1, 1, 0, 0), simLine(2, 1, 0, 1)});
        seedOrder(id, "PickUp", extra);
        total(held(id));
        customers.push_back(std::make_unique<CustomerState>(std::nullopt, std::nullopt, nullptr, nullptr));
        return std::make_unique<PickupOrderState>(customers.back().get(), simOrder(id), services());
    }
    Json& held(std::int64_t id) { return *findById(sim.state().orders, id); }
    // Runs a press; what it said when it did not go through.
    static QString refusalOf(QCoro::Task<>&& press) {
        try {
            runTask(std::move(press));
        } catch (const OrderStepRefused& refused) {
            return refused.text();
        } catch (const std::exception& failed) {
            return QString::fromUtf8(failed.what());
        }
        return {};
    }
    int statusStepsSent(std::int64_t id) {
        int n = 0;
        for (const auto& entry : sim.journal().matching("PUT", "/v1/mobile/orders/UpdateOrderStatus"))
            for (const auto& [key, value] : entry.queryItems())
                n += key == QStringLiteral("orderId") && value == QString::number(id);
        return n;
    }
    std::vector<std::unique_ptr<CustomerState>> customers;
};

// A Pay whose update landed with its answer lost, while another device cancelled the order: the
// next press reads the cancel with the screen's own payment on it and sends nothing over it; it
// says what was booked on the cancelled order.
TEST_F(WaysForwardScreen, APayAfterItsOwnLostAnswerNeverReopensACancelledOrder) {
    const std::int64_t id = 8301;
    auto store = open(id);
    const auto blocks = cashBlocks(*store);
    sim.injectFault("PATCH", QStringLiteral("/orders/%1").arg(id), RestServer::Fault::HandleThenDrop);
    sim.afterHandling = [&](const SimRequest& r) {
        if (r.method == "PATCH" && r.path == QStringLiteral("/orders/%1").arg(id)) {
            held(id)["orderStatus"] = "Canceled";
            sim.afterHandling = nullptr;
        }
    };
    EXPECT_FALSE(refusalOf(store->onPay(false)).isEmpty());
    ASSERT_EQ(held(id)["orderStatus"], "Canceled");
    ASSERT_TRUE(waitUntil([&] { return OrderEdit::terminalWait(id).count() == 0; }, 3000));

    prints.clear();
    drawerKicks = 0;
    sim.journal().clear();
    const QString again = refusalOf(store->onPay(false));
    EXPECT_FALSE(again.isEmpty()) << "refused";
    EXPECT_EQ(held(id)["orderStatus"], "Canceled") << "the cancel stays";
    EXPECT_EQ(writesSent(sim.journal(), id), 0) << "nothing sent over the cancel";
    EXPECT_TRUE(prints.empty());
    EXPECT_EQ(drawerKicks, 0);
    if (moneyOnUnsoldOrder(held(id)))
        EXPECT_TRUE(again.startsWith(
            translateKey(QStringLiteral("toastMessage.orderEndedWithMoney"), {QString(), QString()})
                .left(10)))
            << again.toStdString();
}

// A completion without payment stopped because another device completed the order while it was
// on its way: the next press does not take that completion as its own, and prints nothing.
TEST_F(WaysForwardScreen, ACompletionElsewhereIsNeverTakenAsTheScreensOwn) {
    const std::int64_t id = 8302;
    auto store = open(id);
    arm(sim, id, Moment::InWrite, [&] { apply(sim.state(), held(id), Change::CompleteUnpaid, "", ""); });
    const QString first = refusalOf(store->onPay(false, true, QStringLiteral("staff meal")));
    disarm(sim);
    prints.clear();
    const QString second = refusalOf(store->onPay(false, true, QStringLiteral("staff meal")));
    EXPECT_FALSE(first.isEmpty() && second.isEmpty()) << "the completion elsewhere is said";
    EXPECT_TRUE(prints.empty()) << "no receipt for another device's completion";
}

// A completion without payment whose order grew on another device while its step was on its way
// writes off what staff did not see: that is said, and nothing is printed.
TEST_F(WaysForwardScreen, ACompletionThatWritesOffAnotherAmountSaysIt) {
    const std::int64_t id = 8303;
    auto store = open(id);
    sim.beforeHandling = [&](const SimRequest& r) {
        if (r.method == "PUT" && r.queryInt(QStringLiteral("orderId")) == id) {
            apply(sim.state(), held(id), Change::DishAdded, "", "");
            sim.beforeHandling = nullptr;
        }
    };
    prints.clear();
    const QString refusal = refusalOf(store->onPay(false, true, QStringLiteral("staff meal")));
    disarm(sim);
    EXPECT_EQ(held(id)["orderStatus"], "CompletedUnpaid");
    EXPECT_TRUE(refusal.startsWith(translateKey(QStringLiteral("toastMessage.writtenOffOtherThanSeen"),
                                                {QString(), QString(), QString()})
                                       .left(10)))
        << refusal.toStdString();
    EXPECT_TRUE(prints.empty());
}

// A dish saved onto a delivery booked paid makes it cost more than was paid: the save says what is
// now unpaid, lasting, and how it is collected.
TEST_F(WaysForwardScreen, ASaveThatChangesWhatAPaidDeliveryCostsSaysTheMoney) {
    const std::int64_t id = 8304;
    Json extra = {{"paymentStatus", "Paid"},
                  {"orderStatus", "InPreparation"},
                  {"orderProducts", Json::array({simLine(1, 1, 0, 0)})},
                  {"deliveryDetails",
                   {{"id", 31}, {"deliveryZoneId", 1}, {"deliveryAddress", "Pikk 5"}, {"deliveryFee", 2.5}}}};
    seedOrder(id, "Delivery", extra);
    total(held(id));
    held(id)["orderPaymentMethods"] =
        Json::array({{{"paymentMethodId", 1},
                      {"amount", OrderMoney::amountDue(record(held(id))).toDouble()},
                      {"fiscalizationEntityId", 1}}});
    customers.push_back(std::make_unique<CustomerState>(std::nullopt, std::nullopt, nullptr, nullptr));
    DeliveryOrderState store(customers.back().get(), simOrder(id), services());
    store.onDishCountChange(1, 0, 0);
    EXPECT_TRUE(refusalOf(store.sendOrder(SendOptions{std::nullopt, true, true, false})).isEmpty());
    EXPECT_EQ(held(id)["paymentStatus"], "Paid");
    ASSERT_EQ(lastingToasts.size(), 1u) << (toasts.empty() ? "" : toasts[0].toStdString());
    EXPECT_TRUE(lastingToasts[0].startsWith(
        translateKey(QStringLiteral("toastMessage.savedPaidOrderUnpaid"), {QString(), QString(), QString()})
            .left(10)))
        << lastingToasts[0].toStdString();
}

} // namespace
