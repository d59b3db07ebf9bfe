#include "order_store_fixture.h"

#include "store/order_store/order_pricing.h"
#include "store/pickup_order_state/pickup_order_state.h"

// A percentage typed on the Pay tab is taken of the lines the order holds, also when another
// device changed them after it was typed.
class TypedPercentSim : public OrderStoreFixture {
protected:
    std::unique_ptr<CustomerState> customers =
        std::make_unique<CustomerState>(std::nullopt, std::nullopt, nullptr, nullptr);
};

TEST_F(TypedPercentSim, APercentageStaysAPercentageOfTheLinesAfterAnotherDeviceAddsADish) {
    // A burger (9.50) and a coffee (2.80).
    const auto saved = seedOrder(780, "PickUp",
                                 {{"orderStatus", "Ready"},
                                  {"totalPrice", 12.3},
                                  {"orderProducts", Json::array({simLine(1, 1), simLine(4, 1, 0, 1)})}});
    auto store = std::make_unique<PickupOrderState>(customers.get(), saved, services());
    store->setPercent(true);
    store->onChangedDiscount(QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(store->order().discount, 1.23);
    auto cash = cashBlocks(*store);

    // Another device adds a lemonade.
    Json& held = *findById(sim.state().orders, 780);
    held["orderProducts"].push_back(simLine(3, 1, 0, 2));
    held["totalPrice"] = OrderPricing::linesTotal(recordFromJson<OrderPostDto>(held)).toDouble();
    const Decimal lines = Decimal::fromDouble(held["totalPrice"].get<double>());

    try {
        runTask(store->onPay());
        FAIL() << "paid the old amount";
    } catch (const OrderStepRefused& refusal) {
        EXPECT_STREQ(refusal.what(), "toastMessage.amountDueChanged");
    }
    EXPECT_TRUE(findById(sim.state().orders, 780)->at("orderPaymentMethods").empty());
    // Field, discount and blocks follow the new lines.
    const Decimal discount = (lines * Decimal(10) / Decimal(100)).round(2);
    EXPECT_EQ(store->typedDiscount(), QStringLiteral("10"));
    EXPECT_EQ(Decimal::fromDouble(store->order().discount), discount);
    Decimal due;
    for (const auto& [key, amount] : store->priceListByFiscals())
        due += store->toPay(key);
    EXPECT_EQ(due, lines - discount);

    cash = cashBlocks(*store);
    runTask(store->onPay());
    ASSERT_TRUE(toasts.empty());
    const Json& paid = *findById(sim.state().orders, 780);
    Decimal payments;
    for (const auto& payment : paid["orderPaymentMethods"])
        payments += Decimal::fromDouble(payment["amount"].get<double>());
    EXPECT_EQ(payments, lines - discount);
    EXPECT_EQ(Decimal::fromDouble(paid["discount"].get<double>()), discount);
}
