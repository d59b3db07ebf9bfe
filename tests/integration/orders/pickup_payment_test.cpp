#include "order_store_fixture.h"

#include "providers/translation/translate_key.h"
#include "store/order_store/order_write_gate.h"
#include "store/payment_validation_state/payment_validation_state.h"
#include "store/pickup_order_state/pickup_order_state.h"

#include <QElapsedTimer>
#include <QTest>

// Paying, discounting and changing the customer of a pickup order against
// the sim.
class PickupPayment : public OrderStoreFixture {
protected:
    // A burger (fiscal entity 1, 9.50) and a coffee (no entity, 2.80).
    OrderPostDto saved(OrderStatus status = OrderStatus::Ready, Json lines = nullptr, double total = 12.3) {
        if (lines.is_null())
            lines = Json::array({simLine(1, 1), simLine(4, 1, 1)});
        Json order = {{"id", 700},
                      {"type", "PickUp"},
                      {"branchId", 1},
                      {"businessEntityId", 1},
                      {"mode", "Offline"},
                      {"platformType", "Pos"},
                      {"orderStatus", enumName(status)},
                      {"paymentStatus", "UnPaid"},
                      {"cookingTime", 20},
                      {"totalPrice", total},
                      {"discount", 0.0},
                      {"shouldPrintKitchenReceipt", true},
                      {"shouldPrintCustomerReceipt", true},
                      {"orderProducts", std::move(lines)},
                      {"orderPaymentMethods", Json::array()}};
        sim.state().orders.push_back(order);
        return recordFromJson<OrderPostDto>(order);
    }
    std::unique_ptr<PickupOrderState> open(std::optional<OrderPostDto> order) {
        customers = std::make_unique<CustomerState>(std::nullopt, std::nullopt, nullptr, nullptr);
        auto store = std::make_unique<PickupOrderState>(customers.get(), std::move(order), services());
        if (store->order().orderProducts.empty()) {
            store->onMenuDishSelect(recordFromJson<ProductDto>(*findById(sim.state().products, 1)));
            store->addGroup(0);
            store->onMenuDishSelect(recordFromJson<ProductDto>(*findById(sim.state().products, 4)));
        }
        return store;
    }
    // One block per fiscal key with cash typed in it (and the card field at 0).
    void typeCash(PickupOrderState& store, std::vector<std::pair<std::int64_t, double>> cash) {
        store.clearPaymentBlocks();
        blocks.clear();
        for (const auto& [key, amount] : cash)
            addCashBlock(store, key, amount, store.toPay(key));
    }
    // A block of `key` made for an amount due of `toPay`, with cash typed in it.
    void addCashBlock(PickupOrderState& store, std::int64_t key, double amount, Decimal toPay) {
        auto block = std::make_unique<PaymentValidationState>(key, store.order(), toPay);
        PaymentValidationState::EnteredAmounts typed;
        for (const auto& m : store.paymentMethods())
            typed.emplace_back(EnteredAmount{m, key, false},
                               m.name == "Cash" ? Decimal::fromDouble(amount) : Decimal(0));
        block->setEnteredAmount(std::move(typed));
        store.addPaymentBlock(block.get());
        blocks.push_back(std::move(block));
    }
    Json simOrderJson() { return *findById(sim.state().orders, 700); }
    void waitForToast() {
        for (int i = 0; i < 200 && toasts.empty(); ++i)
            QTest::qWait(5);
    }

    std::unique_ptr<CustomerState> customers;
    std::vector<std::unique_ptr<PaymentValidationState>> blocks;
};

TEST_F(PickupPayment, PayingASavedOrderAndHandingItOut) {
    for (const bool drawer : {true, false}) {
        SCOPED_TRACE(drawer ? "DRAWER on" : "DRAWER off");
        drawerOn = drawer;
        drawerKicks = 0;
        prints.clear();
        closes = 0;
        sim.state().orders.clear();
        sim.journal().clear();
        auto store = open(saved());
        // Cash in both blocks, each with its own change.
        typeCash(*store, {{1, 10.0}, {-1, 5.0}});
        ASSERT_TRUE(store->canPay());
        EXPECT_EQ(store->chargeAmount(), Decimal::parse("2.7"));

        runTask(store->onPay(true));

        // The order read back, the payment, its status, the order read again before the hand-out
        // (a cancel that met the payment stays), the hand-out, then the order read back to check
        // its payments are the ones sent.
        ASSERT_EQ(sim.journal().size(), 6);
        EXPECT_FALSE(sim.journal().entries()[1].json().contains("orderStatus"))
            << "the payment sets no status";
        const Json patch = sim.journal().entries()[1].json();
        const Json payments = patch["orderPaymentMethods"]["value"];
        ASSERT_EQ(payments.size(), 2u);
        EXPECT_DOUBLE_EQ(payments[0]["amount"].get<double>(), 9.5);
        EXPECT_DOUBLE_EQ(payments[1]["amount"].get<double>(), 2.8);
        EXPECT_DOUBLE_EQ(patch["change"]["value"].get<double>(), 2.7);
        EXPECT_TRUE(sim.journal().entries()[2].target.contains("paymentStatus=Paid"));
        EXPECT_TRUE(sim.journal().entries()[4].target.contains("orderStatus=Completed"));
        EXPECT_EQ(simOrderJson()["orderStatus"], "Completed");
        // On screen the order is handed out; the server has it Completed.
        EXPECT_EQ(store->order().orderStatus, OrderStatus::PickedUp);
        EXPECT_EQ(store->order().paymentStatus, PaymentStatus::Paid);
        EXPECT_EQ(store->tmpOrder(), store->order());
        EXPECT_EQ(store->tabs()[2].status, OrderTabStatus::Done);
        EXPECT_EQ(drawerKicks, drawer ? 1 : 0);
        ASSERT_EQ(prints.size(), 1u);
        EXPECT_TRUE(prints[0].customer);
        EXPECT_EQ(prints[0].drawer, drawer);
        EXPECT_EQ(closes, 1);
    }
}

// Cash typed in three fiscal blocks is one payment: the drawer opens once, saved or not.
TEST_F(PickupPayment, CashOverThreeBlocksOpensTheDrawerOnce) {
    for (const bool unsent : {false, true}) {
        SCOPED_TRACE(unsent ? "unsent" : "saved");
        sim.state().orders.clear();
        prints.clear();
        drawerKicks = companionDrawers = 0;
        auto store = open(unsent ? std::nullopt
                                 : std::optional(saved(
                                       OrderStatus::Ready,
                                       Json::array({simLine(1, 1), simLine(3, 1), simLine(4, 1, 1)}), 15.8)));
        if (unsent)
            store->onMenuDishSelect(recordFromJson<ProductDto>(*findById(sim.state().products, 3)));
        typeCash(*store, {{1, 10.0}, {2, 5.0}, {-1, 5.0}});
        ASSERT_TRUE(store->canPay());
        runTask(store->onPay());
        EXPECT_TRUE(toasts.empty());
        EXPECT_EQ(store->order().orderPaymentMethods.size(), 3u);
        EXPECT_EQ(unsent ? companionDrawers : drawerKicks, 1);
        EXPECT_EQ(unsent ? drawerKicks : companionDrawers, 0);
        if (!unsent) {
            ASSERT_EQ(prints.size(), 1u);
            EXPECT_TRUE(prints[0].drawer);
        }
    }
}

// Cash on an order not sent yet: a connected printer opens the drawer, once; the companion only
// stands in for a terminal without one, and a toast says when neither could.
TEST_F(PickupPayment, APayFirstCashOrderOpensTheDrawerThroughAConnectedPrinter) {
    const struct {
        const char* why;
        bool printer;
        bool companionStarts;
        int kicks;
        int companion;
        bool toast;
    } cases[] = {
        {"LAN printer connected", true, true, 1, 0, false},
        {"no printer: the companion", false, true, 0, 1, false},
        {"no printer, no companion", false, false, 0, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        printerConnected = c.printer;
        companionStarts = c.companionStarts;
        drawerKicks = companionDrawers = 0;
        toasts.clear();
        lastingToasts.clear();
        auto store = open(std::nullopt);
        typeCash(*store, {{1, 10.0}, {-1, 5.0}});
        runTask(store->onPay());
        EXPECT_EQ(drawerKicks, c.kicks);
        EXPECT_EQ(companionDrawers, c.companion);
        EXPECT_EQ(toasts,
                  c.toast ? std::vector<QString>{translateKey(QStringLiteral("toastMessage.drawerNotOpened"))}
                          : std::vector<QString>{});
        // Staff facing the customer must not miss it: it stays until closed.
        EXPECT_EQ(lastingToasts, toasts);
    }
}

TEST_F(PickupPayment, PayingAnUnsavedOrderStaysOnTheTerminalUntilItIsCreated) {
    for (const bool drawer : {true, false}) {
        SCOPED_TRACE(drawer ? "DRAWER on" : "DRAWER off");
        drawerOn = drawer;
        companionDrawers = 0;
        prints.clear();
        sim.state().orders.clear();
        sim.journal().clear();
        auto store = open(std::nullopt);
        typeCash(*store, {{1, 10.0}, {-1, 5.0}});

        runTask(store->onPay());
        EXPECT_EQ(sim.journal().size(), 0);
        EXPECT_EQ(companionDrawers, drawer ? 1 : 0);
        EXPECT_EQ(store->order().orderPaymentMethods.size(), 2u);
        EXPECT_EQ(store->tabs()[2].status, OrderTabStatus::Done);

        runTask(store->sendOrder({.minutes = 5}));
        EXPECT_EQ(sim.journal().entries()[0].json()["paymentStatus"], "Paid");
        EXPECT_TRUE(sim.journal().entries()[2].target.contains("paymentStatus=Paid"));
        // Paid with the kitchen flag on: the customer's receipt too.
        ASSERT_EQ(prints.size(), 1u);
        EXPECT_TRUE(prints[0].customer);
        EXPECT_TRUE(prints[0].kitchen);
    }
}

TEST_F(PickupPayment, RefusedPaymentStatusLeavesTheOrderUnpaidAndTheScreenOpen) {
    const auto order = saved();
    auto store = open(order);
    typeCash(*store, {{1, 9.5}, {-1, 2.8}});
    sim.injectFault("PUT", "/orders/UpdatePaymentStatus", RestServer::Fault::Reply,
                    SimReply::message(500, "down"));
    store->pay(true);
    waitForToast();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(store->order(), order);
    EXPECT_NE(store->tabs()[2].status, OrderTabStatus::Done);
    EXPECT_TRUE(prints.empty());
    EXPECT_EQ(closes, 0);
}

// A silent backend: the Pay's read before paying gets no answer. Staff hear so after that one
// request's time-out, not after a re-send's as well, and the message lasts.
TEST_F(PickupPayment, APayAgainstASilentBackendSaysSoWithinOneTimeOut) {
    const auto order = saved();
    auto store = open(order);
    typeCash(*store, {{1, 9.5}, {-1, 2.8}});
    sim.journal().clear();
    sim.injectFault("GET", "/orders/700", RestServer::Fault::Hang, {}, 0, 5);
    QElapsedTimer clock;
    clock.start();
    store->pay(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.empty(); }, 5000));
    EXPECT_LT(clock.elapsed(), 700) << "one time-out of 400 ms";
    EXPECT_EQ(sim.journal().matching("GET", "/v1/mobile/orders/700").size(), 1);
    EXPECT_EQ(lastingToasts, toasts);
    EXPECT_EQ(simOrderJson()["paymentStatus"], "UnPaid");
    EXPECT_TRUE(prints.empty());
    EXPECT_EQ(closes, 0);
}

// The blocks a Pay books are the panel's for the order now: a block left over from an earlier
// panel is replaced by the new one of its key, and blocks that do not make the amount due
// (one made for an older amount) send nothing, are dropped to be made again, and say so.
TEST_F(PickupPayment, APaymentThatDoesNotAddUpNeverLeaves) {
    const struct {
        const char* why;
        Decimal burgerDue;
        bool secondCoffeeBlock;
        bool sent;
    } cases[] = {
        {"the coffee's block of an earlier panel still registered", Decimal::parse("9.5"), true, true},
        {"the burger's block made for an older amount due", Decimal::parse("5"), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        sim.state().orders.clear();
        toasts.clear();
        lastingToasts.clear();
        prints.clear();
        closes = 0;
        auto store = open(saved());
        store->clearPaymentBlocks();
        blocks.clear();
        addCashBlock(*store, -1, 2.8, store->toPay(-1));
        addCashBlock(*store, 1, c.burgerDue.toDouble(), c.burgerDue);
        if (c.secondCoffeeBlock)
            addCashBlock(*store, -1, 2.8, store->toPay(-1));
        ASSERT_TRUE(store->canPay());
        sim.journal().clear();

        store->pay(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.empty() || closes > 0; }, 5000));

        const Json server = simOrderJson();
        if (c.sent) {
            EXPECT_TRUE(toasts.empty());
            const auto patches = sim.journal().matching("PATCH", "/v1/mobile/orders/700");
            ASSERT_EQ(patches.size(), 1);
            double paid = 0;
            for (const auto& p : server["orderPaymentMethods"])
                paid += p["amount"].get<double>();
            EXPECT_EQ(server["orderPaymentMethods"].size(), 2u);
            EXPECT_NEAR(paid, 12.3, 0.001);
            EXPECT_EQ(server["paymentStatus"], "Paid");
            EXPECT_EQ(prints.size(), 1u);
            continue;
        }
        EXPECT_EQ(toasts,
                  std::vector<QString>{OrderWriteGate::aboutOrder(
                      store->order(), translateKey(QStringLiteral("toastMessage.paymentNotAddingUp")))});
        EXPECT_EQ(lastingToasts, toasts);
        EXPECT_TRUE(sim.journal().matching("PATCH", "/v1/mobile/orders/700").isEmpty());
        EXPECT_TRUE(sim.journal().matching("PUT", "/v1/mobile/orders/UpdatePaymentStatus").isEmpty());
        EXPECT_EQ(server["paymentStatus"], "UnPaid");
        EXPECT_TRUE(server["orderPaymentMethods"].empty());
        EXPECT_DOUBLE_EQ(server["totalPrice"].get<double>(), 12.3);
        EXPECT_TRUE(store->blockAmounts().empty());
        EXPECT_FALSE(store->canPay());
        EXPECT_TRUE(prints.empty());
        EXPECT_EQ(closes, 0);
    }
}

// A saved burger, Coffee added, Cook; the backend freezes: the save's read gets no answer, so the
// edit never leaves, and Pay ends with the time-out. The backend wakes, the pay tab makes its
// coffee block again, and one Pay books the order with its coffee once: 12.30 paid for 12.30.
TEST_F(PickupPayment, APayHeldByAFrozenBackendBooksTheEditedOrderOnce) {
    auto store = open(saved(OrderStatus::InPreparation, Json::array({simLine(1, 1)}), 9.5));
    store->setEditingProducts(true);
    store->onMenuDishSelect(simProduct(4));
    sim.journal().clear();
    sim.injectFault("GET", "/orders/700", RestServer::Fault::Hang, {}, 0, 100);
    runTask(store->confirmCooking(CookingTimeChoice::UnexpectedError));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.empty(); }, 5000));
    toasts.clear();
    lastingToasts.clear();
    typeCash(*store, {{1, 9.5}, {-1, 2.8}});
    store->pay(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.empty(); }, 5000));
    EXPECT_EQ(lastingToasts, toasts);
    EXPECT_TRUE(sim.journal().matching("PATCH", "/v1/mobile/orders/700").isEmpty());
    EXPECT_TRUE(prints.empty());

    sim.clearFaults();
    toasts.clear();
    addCashBlock(*store, -1, 2.8, store->toPay(-1));
    store->pay(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.empty() || closes > 0; }, 5000));
    EXPECT_TRUE(toasts.empty()) << toasts.front().toStdString();
    const Json server = simOrderJson();
    EXPECT_EQ(simQuantities(700), (std::map<std::int64_t, std::int64_t>{{1, 1}, {4, 1}}));
    EXPECT_DOUBLE_EQ(server["totalPrice"].get<double>(), 12.3);
    Decimal paid = -Decimal::fromDouble(server.value("change", 0.0));
    for (const auto& p : server["orderPaymentMethods"])
        paid += Decimal::fromDouble(p["amount"].get<double>());
    EXPECT_EQ(paid.round(2), Decimal::parse("12.3"));
    EXPECT_EQ(server["paymentStatus"], "Paid");
    EXPECT_EQ(sim.journal().matching("PATCH", "/v1/mobile/orders/700").size(), 1);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_TRUE(prints[0].customer);
}

TEST_F(PickupPayment, CompletingWithoutPayment) {
    auto store = open(saved());
    runTask(store->onPay(false, true, QStringLiteral("staff meal")));
    EXPECT_EQ(simOrderJson()["reason"], "staff meal");
    EXPECT_EQ(simOrderJson()["orderStatus"], "CompletedUnpaid");
    EXPECT_EQ(store->order().orderStatus, OrderStatus::CompletedUnpaid);
    EXPECT_EQ(closes, 0);
}

TEST_F(PickupPayment, MoneyTable) {
    auto store = open(saved(OrderStatus::InPreparation));
    // Burger 9.50 (entity 1), coffee 2.80 (no entity).
    struct Case {
        const char* name;
        bool percent;
        const char* text;
        const char* error;
        bool invalid;
        double discount;
        const char* toPay1;
        const char* toPayOther;
    };
    const Case cases[] = {
        {"10 %", true, "10", "", false, 1.23, "8.55", "2.52"},
        {"100 % accepted", true, "100", "", false, 12.3, "0", "0"},
        {"101 % refused", true, "101", "Can't be more than 100%", true, 0, "9.5", "2.8"},
        {"amount of 3", false, "3", "", false, 3, "7.18", "2.12"},
        {"the whole total", false, "12.3", "", false, 12.3, "0", "0"},
        {"a cent more", false, "12.31", "Can't be more than total price", true, 0, "9.5", "2.8"},
        {"empty", false, "", "", false, 0, "9.5", "2.8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store->setPercent(c.percent);
        EXPECT_EQ(store->onValidateDiscountPrice(QString::fromUtf8(c.text)), QString::fromUtf8(c.error));
        store->onChangedDiscount(QString::fromUtf8(c.text));
        EXPECT_EQ(store->invalidDiscount(), c.invalid);
        EXPECT_DOUBLE_EQ(store->order().discount, c.discount);
        EXPECT_EQ(store->toPay(1), Decimal::parse(c.toPay1));
        EXPECT_EQ(store->toPay(-1), Decimal::parse(c.toPayOther));
    }
    // What was typed is rescaled to its block's discounted amount: 50 for 9.50, then 10 %.
    store->onChangedDiscount(QString());
    typeCash(*store, {{1, 50.0}});
    store->setPercent(true);
    store->onChangedDiscount(QStringLiteral("10"));
    for (const auto& [key, amount] : blocks[0]->enteredAmount())
        EXPECT_EQ(amount, key.model.name == "Cash" ? Decimal::parse("8.55") : Decimal(0));
    EXPECT_DOUBLE_EQ(store->order().discount, 1.23);

    // Nothing typed pays only a fully discounted order.
    store->onChangedDiscount(QString());
    typeCash(*store, {{1, 0}, {-1, 0}});
    EXPECT_FALSE(store->canPay());
    store->onChangedDiscount(QStringLiteral("100"));
    // The panel gives each block its new amount due.
    for (const auto& block : blocks)
        block->setToPay(store->toPay(block->fiscalizationId()));
    EXPECT_TRUE(store->canPay());
}

TEST_F(PickupPayment, ABonusTakenPaysItsOwnBlockFirst) {
    auto order = saved(OrderStatus::InPreparation);
    order.orderPaymentMethods =
        ImmList<OrderPaymentModel>(std::vector{OrderPaymentModel{.paymentMethodId = 4, .amount = 2}});
    auto store = open(order);
    // The bonus taken without an entity pays the Other block's coffee first: never a share of both.
    EXPECT_EQ(store->toPay(1), Decimal::parse("9.5"));
    EXPECT_EQ(store->toPay(-1), Decimal::parse("0.8"));
}

TEST_F(PickupPayment, AttachingToAnUnsavedOrderChangesOnlyTheStore) {
    auto store = open(std::nullopt);
    const auto customer = recordFromJson<CustomerUserModel>(sim.state().customers[0]);
    customers->setSelectedCustomerUserModel(customer);
    runTask(store->attachCustomer());
    EXPECT_EQ(sim.journal().size(), 0);
    EXPECT_EQ(store->order().customerId, customer.id);
    EXPECT_EQ(store->order().clientName, customer.fullName());
    EXPECT_FALSE(store->canSetClientName());
    EXPECT_EQ(store->tabs()[1].status, OrderTabStatus::Done);

    runTask(store->detachCustomer());
    EXPECT_EQ(store->order().customerId, -1);
    EXPECT_FALSE(store->order().customer);
    EXPECT_EQ(store->order().clientName, "");
    EXPECT_TRUE(store->canSetClientName());
    EXPECT_EQ(store->tabs()[1].status, OrderTabStatus::InProgress);
}

TEST_F(PickupPayment, AttachingToASavedOrderSendsTheCustomerAndTheUnsentLine) {
    auto store = open(saved(OrderStatus::InPreparation));
    store->onMenuDishSelect(recordFromJson<ProductDto>(*findById(sim.state().products, 2)));
    store->setNote(QStringLiteral("no onions"));
    customers->setSelectedCustomerUserModel(recordFromJson<CustomerUserModel>(sim.state().customers[0]));

    // A refusal is told, and the order stays as it was, its lines included.
    sim.injectFault("PATCH", "/orders/700", RestServer::Fault::Reply, SimReply::message(500, "down"));
    const auto before = store->order();
    store->attach();
    waitForToast();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(store->order(), before);

    runTask(store->attachCustomer());
    const Json body = sim.journal().matching("PATCH", "/v1/mobile/orders/700").back().json();
    EXPECT_EQ(body["customerId"]["value"], 1);
    EXPECT_EQ(body["orderProducts"]["value"].size(), 3u);
    // The unsent note gives way to the saved one.
    EXPECT_FALSE(body.contains("note"));
    EXPECT_FALSE(store->order().note);
    EXPECT_EQ(store->order().orderProducts.size(), 3u);
    EXPECT_EQ(store->tmpOrder()->orderProducts.size(), 2u);
    EXPECT_TRUE(statusSteps.empty());
    EXPECT_TRUE(prints.empty());
}
