/*
 * Exercises a dine-in order store from amount due to payment, completion and customer change, with
 * the sim's request journal as the witness of what was sent. Order 900 is put into the sim and
 * parsed, a store is opened on it, and payment blocks with typed amounts are attached before
 * paying. Tasks are run to their end, after which the order, tabs, journal, prints and drawer
 * counters are compared. The store works with pointers to the customer state and blocks that the
 * fixture owns. Since the sim and counters last for a whole test, looped cases reset what they
 * compare.
 */
#include "order_store_fixture.h"

#include "hooks/toast_view.h"
#include "pages/dine_in_page/pay_part/pay_failure.h"

#include "extensions/order_display_extension.h"
#include "providers/translation/translate_key.h"
#include "providers/translation/translation_service.h"
#include "store/dinein_order_state/dinein_order_state.h"
#include "store/payment_validation_state/payment_validation_state.h"

#include <QScopeGuard>
#include <QTest>

// Pricing, paying and the customer of a dine-in order against the sim.
class DineinPayment : public OrderStoreFixture {
protected:
    // A burger (fiscal entity 1, 9.50) and a coffee (no entity, 2.80) at table 2 for two.
    Json savedJson(OrderStatus status = OrderStatus::Ready) {
        return {
            {"id", 900},
            {"type", "DineIn"},
            {"branchId", 1},
            {"businessEntityId", 1},
            {"mode", "Offline"},
            {"platformType", "Pos"},
            {"orderStatus", enumName(status)},
            {"paymentStatus", "UnPaid"},
            {"cookingTime", 20},
            {"totalPrice", 12.3},
            {"discount", 0.0},
            {"shouldPrintKitchenReceipt", true},
            {"shouldPrintCustomerReceipt", true},
            {"table", {{"tableId", 2}, {"busyGuestNumber", 2}, {"table", *findById(sim.state().tables, 2)}}},
            {"orderProducts", Json::array({simLine(1, 1), simLine(4, 1, 1)})},
            {"orderPaymentMethods", Json::array()}};
    }
    OrderPostDto saved(OrderStatus status = OrderStatus::Ready) {
        // The order has to be in the sim as well as in the store, because paying reads and patches
        // it by id. Parsing the stored entry back keeps the two equal.
        sim.state().orders.push_back(savedJson(status));
        return recordFromJson<OrderPostDto>(sim.state().orders.back());
    }
    std::unique_ptr<DineinOrderState> open(std::optional<OrderPostDto> order) {
        // The store is handed a plain pointer, so the fixture keeps the customer state alive
        // beyond the test's local store.
        customers = std::make_unique<CustomerState>(std::nullopt, std::nullopt, nullptr, nullptr);
        auto store = std::make_unique<DineinOrderState>(customers.get(), std::move(order), services());
        // A store without lines is filled with the same burger and coffee as the saved order, so
        // unsent and saved orders owe the same 12.30. This also applies to a saved order passed
        // with an empty list.
        if (store->order().orderProducts.empty()) {
            store->onMenuDishSelect(recordFromJson<ProductDto>(*findById(sim.state().products, 1)));
            store->addGroup(0);
            store->onMenuDishSelect(recordFromJson<ProductDto>(*findById(sim.state().products, 4)));
        }
        return store;
    }
    // One block per fiscal key with an amount typed for one method (the others at 0).
    void type(DineinOrderState& store, std::vector<std::pair<std::int64_t, double>> amounts,
              const std::string& method = "Cash") {
        const auto methods = store.paymentMethods();
        // The store lets go of its block pointers before the blocks themselves are destroyed on
        // the next line; the other way round it would hold dangling ones.
        store.clearPaymentBlocks();
        blocks.clear();
        for (const auto& [key, amount] : amounts) {
            // The amount due is read at this moment, so lines, prices and discounts that should
            // count must be set before typing.
            auto block = std::make_unique<PaymentValidationState>(key, store.order(), store.toPay(key));
            PaymentValidationState::EnteredAmounts typed;
            // Every method gets an entry, and the named one gets the amount. A name that matches
            // no method leaves the whole block at 0.
            for (const auto& m : methods)
                typed.emplace_back(EnteredAmount{m, key, false},
                                   m.name == method ? Decimal::fromDouble(amount) : Decimal(0));
            block->setEnteredAmount(std::move(typed));
            store.addPaymentBlock(block.get());
            // Moving the unique_ptr changes the owner but not the block's address, so the pointer
            // just given to the store stays valid.
            blocks.push_back(std::move(block));
        }
    }
    // Each request becomes its method and its path without the first ten characters, such as "GET
    // /orders/900". The journal's order is kept, so comparisons also check the sequence of calls.
    std::vector<QByteArray> targets() {
        std::vector<QByteArray> out;
        for (const auto& e : sim.journal().entries())
            out.push_back(e.method + " " + e.path().mid(10).toUtf8());
        return out;
    }

    std::unique_ptr<CustomerState> customers;
    std::vector<std::unique_ptr<PaymentValidationState>> blocks;
};

// For Pos, two burgers and one option make 2 × 9.50 + 1.00 = 20; counting the option per piece
// would give 21. Wolt puts the whole 22.80 on the entity's block and leaves 0 on the other. For
// Bolt, 22 less the option is 10.50 a burger, beside a coffee at 3.20.
TEST_F(DineinPayment, AmountDuePerBlockByPlatformWithOptionsOncePerLine) {
    struct Case {
        const char* platform;
        std::string burger;
        std::string coffee;
    };
    // The burger line carries an option of 1.00: it counts once for the line, on every platform.
    const Case cases[] = {{"Pos", "20", "2.8"}, {"Wolt", "22.8", "0"}, {"Bolt", "22", "3.2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        sim.state().orders.clear();
        Json order = savedJson();
        order["platformType"] = c.platform;
        order["orderProducts"][0]["quantity"] = 2;
        order["orderProducts"][0]["options"] = Json::array({{{"id", 1}, {"price", 1.0}, {"quantity", 1}}});
        sim.state().orders.push_back(order);
        auto store = open(recordFromJson<OrderPostDto>(order));
        const auto prices = store->priceListByFiscals();
        // Both blocks are listed even when one owes 0, as for Wolt. The entity's block comes first
        // and key -1, for lines without an entity, comes last.
        ASSERT_EQ(prices.size(), 2u);
        EXPECT_EQ(prices[0], std::pair(std::int64_t(1), Decimal::parse(c.burger)));
        EXPECT_EQ(prices[1], std::pair(std::int64_t(-1), Decimal::parse(c.coffee)));
    }
    // No lines: one block of 0.
    Json empty = savedJson();
    empty["orderProducts"] = Json::array();
    auto store = open(recordFromJson<OrderPostDto>(empty));
    // open() has filled the empty order with two lines, so both must be taken off again. Once the
    // burger is gone, the coffee is reached at the same indexes.
    store->onDishCountChange(-1, 0, 0);
    store->onDishCountChange(-1, 0, 0);
    ASSERT_EQ(store->priceListByFiscals().size(), 1u);
    EXPECT_EQ(store->toPay(-1), Decimal(0));
}

// The three payments add up to 8.00. Of that, 2.80 settles the block without an entity and the
// remaining 5.20 lowers 9.50 to 4.30, which is also 12.30 less 8.00.
TEST_F(DineinPayment, MoneyTakenWithoutAnEntityPaysOtherThenTheBlocksInOrder) {
    Json order = savedJson();
    order["orderPaymentMethods"] = Json::array({{{"paymentMethodId", 4}, {"amount", 2.0}},
                                                {{"paymentMethodId", 4}, {"amount", 1.0}},
                                                {{"paymentMethodId", 1}, {"amount", 5.0}}});
    auto store = open(recordFromJson<OrderPostDto>(order));
    // Two lines share method 4, with 2.00 and 1.00; the bonus amount is 2 and not their sum, while
    // the amounts due below count both.
    EXPECT_EQ(store->bonusAmount(), Decimal(2));
    // Every line on the order is money taken (the bonus too), none for an entity: it pays the
    // Other block's 2.80 first, and the rest of it comes off the kitchen's 9.50: 4.30 left, all the
    // kitchen's.
    EXPECT_EQ(store->toPay(1), Decimal::parse("4.3"));
    EXPECT_EQ(store->toPay(-1), Decimal(0));
}

TEST_F(DineinPayment, DiscountSparesManualPricesAndRescalesTypedAmounts) {
    auto store = open(saved());
    // The coffee at a manual 4.50: 9.50 discountable, 4.50 not.
    store->updateProductPrice(0, 1, 4.5);
    ASSERT_DOUBLE_EQ(store->order().totalPrice, 14.0);
    // As a percentage, 50 takes half of the discountable 9.50, which is 4.75. Half of the full
    // 14.00 would have been 7.00.
    store->setPercent(true);
    store->onChangedDiscount(QStringLiteral("50"));
    EXPECT_DOUBLE_EQ(store->order().discount, 4.75);

    // Amounts typed first follow the new amount due in their proportions.
    store->resetPayment();
    // The sevens deliberately match neither block, which owe 9.50 and 4.50. Card is the sole
    // method with an amount in each, so after the discount it must take that block's whole new
    // amount due.
    type(*store, {{1, 7.0}, {-1, 7.0}}, "Card");
    store->setPercent(true);
    store->onChangedDiscount(QStringLiteral("10"));
    // 10 % of the burger alone: its block owes 8.55, the hand-priced coffee's 4.50.
    for (const auto& block : blocks)
        for (const auto& [key, amount] : block->enteredAmount())
            EXPECT_EQ(amount, key.model.name != "Card"        ? Decimal(0)
                              : block->fiscalizationId() == 1 ? Decimal::parse("8.55")
                                                              : Decimal::parse("4.5"));
    // Ten percent of 9.50. Had the manual price counted, it would be 1.40.
    EXPECT_DOUBLE_EQ(store->order().discount, 0.95);

    // Over the limit: refused, no discount, no payment.
    store->onChangedDiscount(QStringLiteral("101"));
    EXPECT_TRUE(store->invalidDiscount());
    EXPECT_EQ(store->onValidateDiscountPrice(QStringLiteral("101")),
              QStringLiteral("Can't be more than 100%"));
    EXPECT_FALSE(store->canPay());
}

// Every block must be covered by itself, and a bonus payment must also fit the customer's balance.
// The order owes 12.30 in total, so a balance of 20 is enough and one of 5 is not, although both
// blocks are filled.
TEST_F(DineinPayment, CanPay) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::int64_t, double>> typed;
        std::string method;
        std::optional<double> customerBonus;
        bool payable;
    };
    const Case cases[] = {
        {"nothing typed", {}, "Cash", std::nullopt, false},
        {"both blocks covered", {{1, 9.5}, {-1, 2.8}}, "Card", std::nullopt, true},
        {"one block short", {{1, 9.0}, {-1, 2.8}}, "Card", std::nullopt, false},
        {"bonus within the balance", {{1, 9.5}, {-1, 2.8}}, "Bonus", 20.0, true},
        {"bonus beyond the balance", {{1, 9.5}, {-1, 2.8}}, "Bonus", 5.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim.state().orders.clear();
        auto order = saved();
        // The customer is needed for the bonus cases alone; the others run without one.
        if (c.customerBonus) {
            order.customerId = 1;
            order.customer = CustomerUserModel{.id = 1, .bonusAmount = c.customerBonus};
        }
        auto store = open(order);
        // An empty list adds no block at all, so "nothing typed" tests a store without blocks and
        // not one with zeros.
        type(*store, c.typed, c.method);
        EXPECT_EQ(store->canPay(), c.payable);
    }
    // Fully discounted: payable with nothing typed.
    auto store = open(saved());
    // Percent mode is not switched on, so 12.3 is an amount of money. It equals the total and
    // leaves nothing due.
    store->onChangedDiscount(QStringLiteral("12.3"));
    EXPECT_TRUE(store->canPay());
}

// A saved order is read back, patched, marked paid and read again, and picking it up adds a status
// change and another read. An unsent order takes the same money without any request and stays open
// and UnPaid.
TEST_F(DineinPayment, PayRoads) {
    struct Case {
        const char* name;
        bool unsent;
        bool pickedUp;
        std::vector<QByteArray> sent;
        OrderStatus shown;
        PaymentStatus paid;
        bool closes;
    };
    const Case cases[] = {
        {"saved",
         false,
         false,
         {"GET /orders/900", "PATCH /orders/900", "PUT /orders/UpdatePaymentStatus", "GET /orders/900"},
         OrderStatus::Ready,
         PaymentStatus::Paid,
         true},
        {"saved, picked up",
         false,
         true,
         {"GET /orders/900", "PATCH /orders/900", "PUT /orders/UpdatePaymentStatus", "GET /orders/900",
          "PUT /orders/UpdateOrderStatus", "GET /orders/900"},
         OrderStatus::PickedUp,
         PaymentStatus::Paid,
         true},
        {"not sent yet", true, false, {}, OrderStatus::None, PaymentStatus::UnPaid, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim.state().orders.clear();
        sim.journal().clear();
        prints.clear();
        // The counters belong to the fixture and would otherwise add up over the cases.
        closes = drawerKicks = companionDrawers = 0;
        auto store = open(c.unsent ? std::nullopt : std::optional(saved()));
        // Cash above the amount due in both blocks: 10.00 for 9.50 gives 0.50 back and 5.00 for
        // 2.80 gives 2.20, together the change of 2.70 expected below.
        type(*store, {{1, 10.0}, {-1, 5.0}});
        runTask(store->onPay(c.pickedUp));

        EXPECT_EQ(targets(), c.sent);
        EXPECT_EQ(store->order().orderStatus, c.shown);
        EXPECT_EQ(store->order().paymentStatus, c.paid);
        // Each block's cash less that block's change.
        ASSERT_EQ(store->order().orderPaymentMethods.size(), 2u);
        EXPECT_DOUBLE_EQ(store->order().orderPaymentMethods[0].amount, 9.5);
        EXPECT_DOUBLE_EQ(store->order().orderPaymentMethods[1].amount, 2.8);
        EXPECT_DOUBLE_EQ(store->order().change, 2.7);
        // The payment tab counts as done even for the unsent order, whose payment status is still
        // UnPaid.
        EXPECT_EQ(store->tabs()[2].status, OrderTabStatus::Done);
        EXPECT_EQ(closes, c.closes ? 1 : 0);
        // Cash in two blocks is one payment: one drawer kick.
        EXPECT_EQ(c.unsent ? companionDrawers : drawerKicks, 1);
        // An unsent order opens the drawer through the companion and has no receipt to check here;
        // a saved one gives a single customer print that carries the drawer flag.
        if (!c.unsent) {
            ASSERT_EQ(prints.size(), 1u);
            EXPECT_TRUE(prints[0].customer);
            EXPECT_TRUE(prints[0].drawer);
            EXPECT_EQ(prints[0].order.table->tableId, 2);
        }
    }
}

// Each case breaks one later step of onPay(), so the steps before it have already reached the sim.
// The message must tell how far it got, since that decides whether money may be asked for again.
TEST_F(DineinPayment, AFailedPayOrHandOutSaysWhatWasDoneAndNamesTheOrder) {
    struct Case {
        const char* name;
        bool pickedUp;
        const char* failing;
        const char* said;
    };
    const Case cases[] = {
        // Its update (lines and payment) was saved, only the payment status was not.
        {"pay, its status fails", false, "/orders/UpdatePaymentStatus", "errors.savedButStepFailed"},
        // Paid, the hand-out failed: staff must not take the money again.
        {"pay and complete, the hand-out fails", true, "/orders/UpdateOrderStatus",
         "toastMessage.paidNotHandedOut"},
    };
    // In English, as staff read it: the words name the order.
    TranslationService::instance().setLocale(QStringLiteral("en"), QStringLiteral("US"));
    // Unloads the language however the test ends, also when a fatal assertion returns early, so
    // later tests do not inherit English texts.
    const auto unload = qScopeGuard([] { TranslationService::instance().unload(); });
    const QString button = translateKey(QStringLiteral("orderStatus.payAndComplete"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim.state().orders.clear();
        prints.clear();
        closes = 0;
        auto store = open(saved());
        type(*store, {{1, 9.5}, {-1, 2.8}}, "Card");
        // The fault is tied to one PUT path, so the read and the PATCH before it still succeed.
        sim.injectFault("PUT", c.failing, RestServer::Fault::Reply, SimReply::message(500, "down"));
        // The exception is kept so that the test can first check that paying failed, and then hand
        // it on from inside a catch block.
        std::exception_ptr failure;
        try {
            runTask(store->onPay(c.pickedUp));
        } catch (...) {
            failure = std::current_exception();
        }
        // Lifted before going on, because the hand-out further down uses the very path that fails
        // in the second case.
        sim.clearFaults();
        ASSERT_TRUE(failure);
        // Said once, lasting, beside the order's name, as the pay tab reports it.
        auto& toast = ToastView::instance();
        // The toast view is shared by the whole process, and a message left from an earlier case
        // could pass for this one.
        toast.clearAll();
        try {
            // reportPayFailure() is not given the exception, so it has to be called while that
            // exception is being handled.
            std::rethrow_exception(failure);
        } catch (...) {
            reportPayFailure(store.get(), c.pickedUp ? button : QString());
        }
        ASSERT_TRUE(toast.isVisible());
        const QString said = toast.message();
        // The translated text contains placeholders, so the part before the first brace is
        // compared. The filled-in order name is checked separately below.
        EXPECT_TRUE(said.startsWith(translateKey(QLatin1String(c.said)).section(QLatin1Char('{'), 0, 0)))
            << said.toStdString();
        EXPECT_TRUE(said.contains(OrderNumberExtension::text(900, store->order().dailyNumber)))
            << said.toStdString();
        EXPECT_EQ(store->order().paymentStatus, PaymentStatus::UnPaid);
        // A failed run neither prints a receipt nor closes the page, even where the payment itself
        // went through.
        EXPECT_TRUE(prints.empty());
        EXPECT_EQ(closes, 0);
        if (c.pickedUp) {
            // Handed out with another button (the board's step): the words go with it.
            runTask(OrderWriteGate().status(900, OrderStatus::Completed));
            EXPECT_FALSE(toast.isVisible()) << toast.message().toStdString();
        }
        if (!c.pickedUp) {
            // The payment lines are taken back off the order, while the blocks keep what was
            // typed; that is why the store can still be payable.
            EXPECT_TRUE(store->order().orderPaymentMethods.empty());
            EXPECT_EQ(store->tabs()[2].status, OrderTabStatus::Pending);
            // The amounts stay typed for another try.
            EXPECT_TRUE(store->canPay());
        }
    }
}

TEST_F(DineinPayment, CompletingWithoutPayment) {
    auto store = open(saved());
    // The second flag chooses completion without payment. No blocks are attached and no payment
    // status is sent; the reason travels with the call.
    runTask(store->onPay(false, true, QStringLiteral("Staff meal")));
    // Read back first: an order paid or closed elsewhere is not completed over.
    EXPECT_EQ(targets(), (std::vector<QByteArray>{"GET /orders/900", "PATCH /orders/900",
                                                  "PUT /orders/UpdateOrderStatus", "GET /orders/900"}));
    // Entry 0 is the read, so entry 1 is the PATCH; the reason goes out with the update and not
    // with the status change after it.
    EXPECT_EQ(sim.journal().entries()[1].json()["reason"]["value"], "Staff meal");
    EXPECT_EQ(store->order().orderStatus, OrderStatus::CompletedUnpaid);
    // Lines unchanged: the customer receipt once.
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_TRUE(prints[0].customer);
    EXPECT_FALSE(prints[0].kitchen);
}

TEST_F(DineinPayment, AttachAndDetachTheCustomer) {
    const auto customer = recordFromJson<CustomerUserModel>(sim.state().customers[0]);
    // A new order: only the order on screen changes.
    auto fresh = open(std::nullopt);
    // attachCustomer() takes no argument: it uses the customer selected in the shared state, so
    // the selection must come first.
    customers->setSelectedCustomerUserModel(customer);
    runTask(fresh->attachCustomer());
    EXPECT_EQ(fresh->order().customerId, customer.id);
    EXPECT_EQ(fresh->order().clientName, customer.fullName());
    EXPECT_EQ(fresh->tabs()[1].status, OrderTabStatus::Done);
    EXPECT_EQ(sim.journal().size(), 0);

    // A saved order: the unsent note goes, the update carries the cleared customer.
    auto order = saved(OrderStatus::InPreparation);
    // Set on the record after saved(), so the store opens with a customer to remove.
    order.customerId = customer.id;
    order.customer = customer;
    auto store = open(order);
    store->setNote(QStringLiteral("by the window"));
    runTask(store->detachCustomer());
    ASSERT_EQ(targets(), (std::vector<QByteArray>{"GET /orders/900", "PATCH /orders/900"}));
    // The key must be present in the body even though the customer is gone; left out, the update
    // would not say that the customer was cleared.
    EXPECT_TRUE(sim.journal().entries()[1].json().contains("customerId"));
    // On the order, no customer is written as -1 and an empty name.
    EXPECT_EQ(store->order().customerId, -1);
    EXPECT_EQ(store->order().clientName, "");
    EXPECT_FALSE(store->order().note);
    // Detaching drops the note but must not touch the lines.
    EXPECT_EQ(store->order().orderProducts.size(), 2u);
    EXPECT_EQ(store->tabs()[1].status, OrderTabStatus::InProgress);
    // A customer change is no step of the order: its status does not move and nothing is printed.
    EXPECT_TRUE(statusSteps.empty());
    EXPECT_TRUE(prints.empty());
}
