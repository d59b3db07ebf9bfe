/*
 * Takes a discounted pickup order from the discount field to the server's payments, with a pay
 * tab, a block for each fiscal entity and the discount model all working on one store. The
 * discount is typed after the blocks have started, so they have to follow the store's new amounts.
 * Pay is then run once on the tab, and the server's payments are compared with the amounts the
 * blocks showed, entity by entity.
 */
#include "order_store_fixture.h"

#include "extensions/num_extension.h"
#include "pages/dine_in_page/pay_part/discount_model.h"
#include "pages/dine_in_page/pay_part/pay_tab_model.h"
#include "pages/dine_in_page/pay_part/payment_block_model.h"
#include "providers/service_locator.h"
#include "store/auth/auth_state.h"
#include "store/pickup_order_state/pickup_order_state.h"

#include <QVariantMap>

#include <map>

// A discount on a pickup order over two fiscal entities, through the pay tab
// as the screen shows it, paid against the sim.
class PickupDiscountSim : public OrderStoreFixture {
protected:
    void SetUp() override {
        OrderStoreFixture::SetUp();
        auto& locator = ServiceLocator::instance();
        // The locator is shared by the whole process, so an AuthState already in it gives way to
        // this one, which gets its branch before it is registered.
        if (locator.isRegistered<AuthState>())
            locator.unregister(&locator.get<AuthState>());
        auth = new AuthState;
        auth->setCurrentBranch(branch());
        locator.registerSingleton<AuthState>(auth);
    }
    void TearDown() override {
        ServiceLocator::instance().unregister(auth);
        OrderStoreFixture::TearDown();
    }

    AuthState* auth = nullptr;
};

TEST_F(PickupDiscountSim, TenPercentOverTwoEntitiesIsPaidAsEachBlockShowsIt) {
    // Entity 1: a cheeseburger, three chocolate cakes and an ice cream priced 4.50 by hand;
    // entity 2: a cappuccino and a tea. 36.60 in all, 32.10 of it without a hand price.
    Json iceCream = simLine(13, 1, 0, 2);
    // The hand price keeps this line out of the discount, so 10 percent is taken from 32.10 and
    // not from 36.60.
    iceCream["manualPrice"] = 4.5;
    const auto saved =
        seedOrder(710, "PickUp",
                  {{"totalPrice", 36.6},
                   {"orderProducts", Json::array({simLine(1, 1, 0, 0), simLine(11, 3, 0, 1), iceCream,
                                                  simLine(18, 1, 0, 3), simLine(19, 1, 0, 4)})}});
    CustomerState customers(std::nullopt, std::nullopt, nullptr, nullptr);
    PickupOrderState store(&customers, saved, services());
    PayTabModel tab;
    tab.setStore(&store);
    tab.start();
    std::vector<std::unique_ptr<PaymentBlockModel>> blocks;
    for (const auto& [key, price] : store.priceListByFiscals()) {
        blocks.push_back(std::make_unique<PaymentBlockModel>());
        blocks.back()->setStore(&store);
        blocks.back()->setFiscalId(key);
        blocks.back()->start();
    }
    ASSERT_EQ(blocks.size(), 2u);
    DiscountModel discount;
    discount.setStore(&store);
    discount.start();

    // The segment is chosen before the text is typed, so the 10 is read as a percentage and comes
    // to 3.21.
    discount.selectSegment(1);
    discount.textEdited("10");

    EXPECT_DOUBLE_EQ(store.order().discount, 3.21);
    std::map<std::int64_t, Decimal> shown;
    for (const auto& block : blocks) {
        const Decimal due = block->block()->toPay();
        shown[block->fiscalId()] = due;
        EXPECT_EQ(block->amountToPayText(), DecimalHelper::toCurrency(due));
        EXPECT_EQ(block->fields()[0].toMap()["text"].toString(),
                  QString::fromStdString(due.toStringAsFixed(2)))
            << "Cash is pre-filled with the block's amount due";
        EXPECT_EQ(block->changeText(), "");
    }
    // 26.00 less 2.60, plus the hand-priced 4.50, is 27.90; 6.10 less 0.61 is 5.49.
    EXPECT_EQ(shown,
              (std::map<std::int64_t, Decimal>{{1, Decimal::parse("27.90")}, {2, Decimal::parse("5.49")}}));
    ASSERT_FALSE(tab.payDisabled());

    runTask(tab.runPay(false));

    const Json order = *findById(sim.state().orders, 710);
    EXPECT_EQ(order["paymentStatus"], "Paid");
    EXPECT_DOUBLE_EQ(order["discount"].get<double>(), 3.21);
    // A payment with no entity id is filed under -1, a key the blocks do not have, so the
    // comparison would fail.
    std::map<std::int64_t, Decimal> paid;
    for (const auto& payment : order["orderPaymentMethods"])
        paid[payment.value("fiscalizationEntityId", std::int64_t{-1})] +=
            Decimal::fromDouble(payment["amount"].get<double>());
    EXPECT_EQ(paid, shown);
}
