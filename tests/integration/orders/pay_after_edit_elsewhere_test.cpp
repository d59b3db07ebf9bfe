// An order edited on one screen and paid on another, both opened from the board of this
// terminal: the payment covers the total with the edit, as the sim holds it.
#include "integration/orders/orders_board_fixture.h"
#include "integration/orders/sim_order_json.h"
#include "support/cash_blocks.h"

#include "store/customer_state/customer_state.h"
#include "store/order_store/order_pricing.h"
#include "store/pickup_order_state/pickup_order_state.h"
#include "store/quick_order_state/quick_order_state.h"

#include <QTest>

namespace {

class PayAfterEditElsewhere : public OrdersBoardFixture {
protected:
    void SetUp() override {
        OrdersBoardFixture::SetUp();
        OrderCreation::forgetKnown();
        OrderEdit::forgetUnanswered();
    }
    void TearDown() override {
        OrdersState::refetchPause = keptRefetchPause;
        OrderEdit::readBackAfter = keptReadBackAfter;
        OrdersBoardFixture::TearDown();
    }

    // A pickup order with one soup, listed in preparation (quick: ready, in ready mode), changed
    // a minute ago.
    void seed(std::int64_t id, bool quick) {
        Json order = simjson::order(id, "PickUp",
                                    {{"orderStatus", quick ? "Ready" : "InPreparation"},
                                     {"isReadyMode", quick},
                                     {"cookingTime", quick ? 0 : 20},
                                     {"created", DateTime::now().addSeconds(-600).toIso8601()},
                                     {"updated", DateTime::now().addSeconds(-60).toIso8601()},
                                     {"updatedUser", {{"id", 1}, {"firstName", "Mari"}}},
                                     {"orderProducts", Json::array({simjson::line(sim.state(), 1)})}});
        order["totalPrice"] = OrderPricing::linesTotal(recordFromJson<OrderPostDto>(order)).toDouble();
        sim.state().orders.push_back(order);
    }

    template <class Store> std::unique_ptr<Store> openFromBoard(std::int64_t id) {
        const auto listed = store().findOrder(id);
        EXPECT_TRUE(listed);
        return std::make_unique<Store>(&customers, listed.value_or(OrderPostDto{}), screenServices());
    }

    // The edit: a bread added, sent as the screen sends it.
    static void editPickup(PickupOrderState& screen, const ProductDto& bread) {
        screen.onMenuDishSelect(bread);
        waitForTask(screen.sendOrder({.minutes = 20, .updateStatus = false}));
    }
    static void editQuick(QuickOrderState& screen, const ProductDto& bread) {
        waitForTask(screen.onReadyPressed());
        screen.onMenuDishSelect(bread);
        waitForTask(screen.onReadyPressed());
    }

    // The order edited on one screen opened from the board; the paying screen opened from the
    // board too, before the edit was saved or at once after.
    template <class Store>
    std::unique_ptr<PayableOrderState> editThenOpenPayer(std::int64_t id, bool openedBefore,
                                                         void (*edit)(Store&, const ProductDto&),
                                                         const ProductDto& bread) {
        std::unique_ptr<PayableOrderState> payer;
        if (openedBefore)
            payer = openFromBoard<Store>(id);
        auto editor = openFromBoard<Store>(id);
        edit(*editor, bread);
        editor->dispose();
        if (!openedBefore)
            payer = openFromBoard<Store>(id);
        return payer;
    }

    // Pays what the blocks show in cash; a payment refused because the amount due changed is
    // typed again from the amounts then shown. Returns how many presses were refused.
    static int payInCash(PayableOrderState& screen) {
        int refused = 0;
        for (int press = 0; press < 2; ++press) {
            const auto blocks = cashBlocks(screen);
            try {
                waitForTask(screen.onPay(true));
                return refused;
            } catch (const OrderStepRefused& refusal) {
                EXPECT_STREQ(refusal.what(), "toastMessage.amountDueChanged");
                ++refused;
            }
        }
        ADD_FAILURE() << "the payment was refused twice";
        return refused;
    }

    double paidOnSim(std::int64_t id) {
        double paid = 0;
        for (const auto& p : findById(sim.state().orders, id)->at("orderPaymentMethods"))
            paid += p["amount"].get<double>();
        return paid;
    }

    CustomerState customers{std::nullopt, std::nullopt, nullptr, nullptr};
    const std::chrono::milliseconds keptRefetchPause = OrdersState::refetchPause;
    const std::chrono::milliseconds keptReadBackAfter = OrderEdit::readBackAfter;
};

TEST_F(PayAfterEditElsewhere, ThePaymentCoversTheTotalWithTheEdit) {
    struct Case {
        const char* name;
        bool quick;
        // The paying screen was opened before the edit was saved, not after.
        bool openedBefore;
    };
    const Case cases[] = {
        {"pickup, opened at once after the save", false, false},
        {"pickup, opened before the save", false, true},
        {"quick, opened at once after the save", true, false},
        {"quick, opened before the save", true, true},
    };
    std::int64_t id = 950;
    for (const auto& c : cases)
        seed(++id, c.quick);
    start();
    const auto bread = recordFromJson<ProductDto>(*findById(sim.state().products, 2));
    id = 950;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        const double before = findById(sim.state().orders, id)->at("totalPrice").get<double>();
        auto payer = c.quick ? editThenOpenPayer<QuickOrderState>(id, c.openedBefore, editQuick, bread)
                             : editThenOpenPayer<PickupOrderState>(id, c.openedBefore, editPickup, bread);
        const int refused = payInCash(*payer);
        payer->dispose();

        const Json& held = *findById(sim.state().orders, id);
        const double total = held.at("totalPrice").get<double>();
        EXPECT_GT(total, before + 0.001) << "the edit's total";
        EXPECT_NEAR(paidOnSim(id), total, 0.001);
        EXPECT_EQ(held["paymentStatus"], "Paid");
        EXPECT_EQ(held.at("orderProducts").size(), 2u);
        // A screen opened after the save shows the saved order at once; one opened before it
        // learns of the change when Pay is pressed, and staff see the new amount first.
        EXPECT_LE(refused, c.openedBefore ? 1 : 0);
    }
}

// The edit's answer was lost and its screen closed after the error; the board's fetch of the
// changed order failed, so the board still lists the copy before the edit. A till opened from it
// reads the order back at Pay: while the edit may still be on its way the press is refused as on
// the edit screen; then the first press shows the new amount, the second pays it.
TEST_F(PayAfterEditElsewhere, APayAfterAnEditWhoseAnswerWasLostAndWhoseBoardFetchFailedPaysTheEdit) {
    OrderEdit::readBackAfter = std::chrono::milliseconds(1500);
    const std::int64_t id = 970;
    seed(id, false);
    start();
    // The board tries again only after the till has paid.
    OrdersState::refetchPause = std::chrono::minutes(1);
    const auto bread = recordFromJson<ProductDto>(*findById(sim.state().products, 2));
    const double before = findById(sim.state().orders, id)->at("totalPrice").get<double>();
    {
        auto editor = openFromBoard<PickupOrderState>(id);
        // The editor's own read-back before its update goes through; the board's fetch after it fails.
        sim.injectFault("GET", QStringLiteral("/orders/%1").arg(id), RestServer::Fault::Delay, {}, 0);
        sim.injectFault("GET", QStringLiteral("/orders/%1").arg(id), RestServer::Fault::Reply,
                        SimReply::message(503, "busy"));
        sim.injectFault("PATCH", QStringLiteral("/orders/%1").arg(id), RestServer::Fault::HandleThenDrop);
        EXPECT_THROW(editPickup(*editor, bread), std::exception);
        editor->dispose();
    }
    ASSERT_TRUE(waitUntil([&] { return getsOf(id) == 2; }));
    EXPECT_NEAR(store().findOrder(id)->totalPrice, before, 0.001);

    auto till = openFromBoard<PickupOrderState>(id);
    {
        const auto blocks = cashBlocks(*till);
        try {
            waitForTask(till->onPay(true));
            ADD_FAILURE() << "paid while the edit could still land";
        } catch (const OrderStepRefused& refusal) {
            EXPECT_STREQ(refusal.what(), "errors.changeOutcomeUnknown");
        }
        EXPECT_NEAR(paidOnSim(id), 0, 0.001);
    }
    QTest::qWait(1600);
    EXPECT_EQ(payInCash(*till), 1);
    till->dispose();
    const Json& held = *findById(sim.state().orders, id);
    const double total = held.at("totalPrice").get<double>();
    EXPECT_NEAR(total, OrderPricing::linesTotal(recordFromJson<OrderPostDto>(held)).toDouble(), 0.001);
    EXPECT_GT(total, before + 0.001);
    EXPECT_NEAR(paidOnSim(id), total, 0.001);
    EXPECT_EQ(held.at("orderProducts").size(), 2u);
}

} // namespace
