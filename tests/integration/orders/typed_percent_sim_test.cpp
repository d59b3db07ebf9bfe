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

// With 10 % off and amounts typed, another device changes the note: the amount due stays, so the
// amounts stay as typed, and the sim is paid them: the change given out of the cash, the card
// share as it was taken on the card terminal.
TEST_F(TypedPercentSim, ACopyThatLeavesTheAmountDueLeavesTheTypedAmounts) {
    struct Case {
        const char* name;
        Decimal cash;
        Decimal card;
        Decimal bookedCash; // what the sim holds
        Decimal change;
    };
    // Two burgers (9.50 and 8.90) of one fiscal key: 18.40, 16.56 due.
    const Case cases[] = {
        {"cash over the amount due", Decimal(50), Decimal(0), Decimal::parse("16.56"),
         Decimal::parse("33.44")},
        {"card and cash", Decimal(20), Decimal(5), Decimal::parse("11.56"), Decimal::parse("8.44")},
    };
    std::int64_t id = 790;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        const auto saved = seedOrder(id, "PickUp",
                                     {{"orderStatus", "Ready"},
                                      {"totalPrice", 18.4},
                                      {"orderProducts", Json::array({simLine(1, 1), simLine(2, 1, 0, 1)})}});
        auto store = std::make_unique<PickupOrderState>(customers.get(), saved, services());
        store->setPercent(true);
        store->onChangedDiscount(QStringLiteral("10"));
        // One block owes it all (the other, "Other", nothing); the amounts are typed there.
        std::vector<std::unique_ptr<PaymentValidationState>> blocks;
        PaymentValidationState::EnteredAmounts typed;
        for (const auto& [key, price] : store->priceListByFiscals()) {
            const bool owes = store->toPay(key) > Decimal(0);
            if (owes)
                ASSERT_EQ(store->toPay(key), Decimal::parse("16.56"));
            PaymentValidationState::EnteredAmounts entered;
            for (const auto& m : store->paymentMethods())
                entered.emplace_back(EnteredAmount{m, key, false}, !owes              ? Decimal(0)
                                                                   : m.name == "Cash" ? c.cash
                                                                   : m.name == "Card" ? c.card
                                                                                      : Decimal(0));
            if (owes)
                typed = entered;
            blocks.push_back(
                std::make_unique<PaymentValidationState>(key, store->order(), store->toPay(key)));
            blocks.back()->setEnteredAmount(std::move(entered));
            store->addPaymentBlock(blocks.back().get());
        }
        ASSERT_FALSE(typed.empty());
        const auto block = std::find_if(blocks.begin(), blocks.end(),
                                        [&](const auto& b) { return b->enteredAmount() == typed; });

        changeElsewhere(id, [](Json& o) { o["note"] = "ilma sibulata"; });
        EXPECT_EQ((*block)->enteredAmount(), typed);

        runTask(store->onPay());
        ASSERT_TRUE(toasts.empty());
        const Json& paid = *findById(sim.state().orders, id);
        std::map<std::int64_t, Decimal> booked;
        for (const auto& payment : paid["orderPaymentMethods"])
            booked[payment["paymentMethodId"].get<std::int64_t>()] +=
                Decimal::fromDouble(payment["amount"].get<double>());
        EXPECT_EQ(booked[1], c.bookedCash);
        EXPECT_EQ(booked[2], c.card);
        EXPECT_EQ(Decimal::fromDouble(paid.value("change", 0.0)), c.change);
        EXPECT_EQ(paid["note"], "ilma sibulata");
    }
}
