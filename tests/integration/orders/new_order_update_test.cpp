/*
 * Opens a saved order in the store, changes, pays or cancels it, and compares three places: the
 * order on screen, the sim's copy and the calls recorded by the fixture. The tests that inject a
 * refusal check that the store did not run ahead of the server, and several then repeat the action
 * on the same store. Awaited calls such as sendOrder and onPay throw their error into the test,
 * while pay, cancel and attach return at once and report through a toast, so those need
 * waitForToast first. Lines must be marked with updateOrderProductStatuses before a send that adds
 * dishes.
 */
#include "order_store_fixture.h"

#include "store/new_order_state/new_order_state.h"
#include "store/payment_validation_state/payment_validation_state.h"

#include <QTest>

// Changing a saved order against the sim: the candidate is taken only once the
// server accepted it, lines are marked against what the server holds, and a
// refusal leaves the order and the board as they were.
class NewOrderUpdate : public OrderStoreFixture {
protected:
    // A saved counter order of one cheeseburger, as the sim holds it.
    OrderPostDto savedOrder(OrderStatus status = OrderStatus::InPreparation) {
        // The order goes straight into the sim's state, so the journal holds only what the test
        // itself causes. The returned record is read from the same JSON, so the screen and the
        // server start out equal. The id is fixed at 500; call this once per test.
        Json order = {{"id", 500},
                      {"type", "PickUp"},
                      {"branchId", 1},
                      {"businessEntityId", 1},
                      {"mode", "Offline"},
                      {"platformType", "Pos"},
                      {"orderStatus", enumName(status)},
                      {"paymentStatus", "UnPaid"},
                      {"cookingTime", 15},
                      {"totalPrice", 9.5},
                      {"discount", 0.0},
                      {"orderProducts", Json::array({{{"productId", 1},
                                                      {"quantity", 1},
                                                      {"groupIndex", 0},
                                                      {"productIndex", 0},
                                                      {"product", *findById(sim.state().products, 1)}}})},
                      {"orderPaymentMethods", Json::array()}};
        sim.state().orders.push_back(order);
        return recordFromJson<OrderPostDto>(order);
    }
    std::unique_ptr<NewOrderState> openStore(const OrderPostDto& order) {
        return std::make_unique<NewOrderState>(order, OrderType::PickUp, false, services());
    }
    ProductDto product(std::int64_t id) {
        return recordFromJson<ProductDto>(*findById(sim.state().products, id));
    }
    // Packs each line into one number, product id times 10 plus quantity: 41 is one of product 4,
    // and 42 is two of it. This stays readable only for quantities below 10.
    std::vector<std::int64_t> simLines() {
        std::vector<std::int64_t> ids;
        for (const auto& line : (*findById(sim.state().orders, 500))["orderProducts"])
            ids.push_back(line["productId"].get<std::int64_t>() * 10 + line["quantity"].get<std::int64_t>());
        return ids;
    }
    // Runs the event loop for up to 200 rounds of 5 ms, about one second, so that the started
    // action can finish. It does not fail when no toast comes; the caller has to check toasts
    // itself.
    void waitForToast() {
        for (int i = 0; i < 200 && toasts.empty(); ++i)
            QTest::qWait(5);
    }
};

TEST_F(NewOrderUpdate, UpdateSendsMarkedLinesThenTheStatusStep) {
    auto store = openStore(savedOrder());
    store->onMenuDishSelect(product(4));
    store->updateOrderProductStatuses();
    runTask(store->sendOrder());

    ASSERT_EQ(count("PATCH", "/orders/500"), 1);
    const Json body = sim.journal().matching("PATCH", "/v1/mobile/orders/500")[0].json();
    EXPECT_EQ(body["orderProducts"]["value"].size(), 2u);
    // Only the added line is marked as new; the sim already holds the first one.
    EXPECT_EQ(body["orderProducts"]["value"][1]["isNew"], true);
    // 9.5 for the saved line plus 2.8 for product 4 gives 12.3. Each changed field is wrapped in
    // an object with a "value" key.
    EXPECT_DOUBLE_EQ(body["totalPrice"]["value"].get<double>(), 12.3);
    EXPECT_EQ(simLines(), (std::vector<std::int64_t>{11, 41}));
    // The kitchen gets the changed lines; the unpaid counter order its bill.
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_TRUE(prints[0].kitchen);
    EXPECT_TRUE(prints[0].customer);
    ASSERT_EQ(statusSteps.size(), 1u);
    // An order in preparation moves on to READY after the update; the accepted one further down
    // moves to COOK.
    EXPECT_EQ(statusSteps[0].step, ButtonStatus::READY);
    EXPECT_EQ(folded, std::vector<std::int64_t>{500});
    EXPECT_EQ(closes, 0);
}

TEST_F(NewOrderUpdate, ASendBeforeTheEchoDoesNotAddTheLinesAgain) {
    auto store = openStore(savedOrder());
    store->onMenuDishSelect(product(4));
    store->updateOrderProductStatuses();
    // The status step is left out so that the order stays in preparation and can be sent again.
    runTask(store->sendOrder({.updateStatus = false}));
    ASSERT_EQ(simLines(), (std::vector<std::int64_t>{11, 41}));

    store->setNote("table by the window");
    // No echo has come yet, so the marking has to take the accepted send into account. Were
    // product 4 marked as new once more, the sim would add it a second time.
    store->updateOrderProductStatuses();
    runTask(store->sendOrder({.updateStatus = false}));
    EXPECT_EQ(simLines(), (std::vector<std::int64_t>{11, 41}));
    EXPECT_EQ((*findById(sim.state().orders, 500))["note"], "table by the window");
    // Nothing new for the kitchen the second time.
    EXPECT_EQ(prints.size(), 1u);

    // The echo becomes the saved copy; a further line is marked against it.
    publish(simOrder(500));
    store->onMenuDishSelect(product(4));
    store->updateOrderProductStatuses();
    runTask(store->sendOrder({.updateStatus = false}));
    // The second product 4 raises the quantity of its line, from 41 to 42, and adds no third line.
    EXPECT_EQ(simLines(), (std::vector<std::int64_t>{11, 42}));
}

TEST_F(NewOrderUpdate, RefusedUpdateKeepsTheOrderAndARetryAddsTheMinutesOnce) {
    const auto saved = savedOrder(OrderStatus::Accepted);
    auto store = openStore(saved);
    sim.injectFault("PATCH", "/orders/500", RestServer::Fault::Reply, SimReply::message(500, "down"));
    // The minutes are worked out from the order on screen: 15 + 10 = 25. Had the refused send
    // already stored 25, the same expression in the retry would give 35.
    EXPECT_THROW(runTask(store->sendOrder({.minutes = store->order().cookingTime + 10})), ApiException);
    EXPECT_EQ(store->order(), saved);
    EXPECT_TRUE(folded.empty());
    EXPECT_TRUE(statusSteps.empty());

    runTask(store->sendOrder({.minutes = store->order().cookingTime + 10}));
    EXPECT_EQ((*findById(sim.state().orders, 500))["cookingTime"], 25);
    EXPECT_EQ(store->order().cookingTime, 25);
    ASSERT_EQ(statusSteps.size(), 1u);
    EXPECT_EQ(statusSteps[0].step, ButtonStatus::COOK);
    EXPECT_EQ(closes, 1);
}

TEST_F(NewOrderUpdate, RefusedPaymentIsNotShownAsPaid) {
    auto order = savedOrder(OrderStatus::Ready);
    auto store = openStore(order);
    // The whole amount taken off on this screen, not saved yet.
    store->setDiscount(order.totalPrice);
    // The expected order carries the discount, because a refused payment undoes only the payment
    // and not the edit made before it.
    order.discount = order.totalPrice;
    // With the full 9.5 taken off nothing is due, so the order can be paid without any payment
    // block on screen.
    ASSERT_TRUE(store->canPay());
    sim.injectFault("PUT", "/orders/UpdatePaymentStatus", RestServer::Fault::Reply,
                    SimReply::message(500, "down"));
    store->pay(true);
    waitForToast();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(store->order(), order);
    EXPECT_EQ(store->labels()[2].status, OrderTabStatus::Pending);
    EXPECT_TRUE(prints.empty());
    EXPECT_EQ(closes, 0);

    runTask(store->onPay(true));
    EXPECT_EQ(store->order().paymentStatus, PaymentStatus::Paid);
    // The two sides name the end differently: PickedUp on screen, Completed in the sim.
    EXPECT_EQ(store->order().orderStatus, OrderStatus::PickedUp);
    ASSERT_EQ(store->order().orderPaymentMethods.size(), 1u);
    // A payment of nothing still leaves one payment line, with the amount 0.
    EXPECT_EQ(store->order().orderPaymentMethods[0].amount, 0);
    EXPECT_EQ((*findById(sim.state().orders, 500))["paymentStatus"], "Paid");
    EXPECT_EQ((*findById(sim.state().orders, 500))["orderStatus"], "Completed");
    EXPECT_EQ(store->tmpOrder(), store->order());
    EXPECT_EQ(store->labels()[2].status, OrderTabStatus::Done);
    EXPECT_EQ(prints.size(), 1u);
    EXPECT_EQ(closes, 1);
}

TEST_F(NewOrderUpdate, RefusedCancelPutsTheCardBackAndSaysSo) {
    auto store = openStore(savedOrder());
    sim.injectFault("PUT", "/orders/UpdateOrderStatus", RestServer::Fault::Reply,
                    SimReply::message(500, "down"));
    store->cancel();
    waitForToast();
    EXPECT_EQ(toasts.size(), 1u);
    // The card is taken off the board even though the server refuses, so the refetch is what
    // brings it back. Without it the order would live on the server but be gone from the board.
    EXPECT_EQ(removed, std::vector<std::int64_t>{500});
    EXPECT_EQ(refetched, std::vector<std::int64_t>{500});
    EXPECT_EQ(store->order().orderStatus, OrderStatus::InPreparation);
    EXPECT_EQ((*findById(sim.state().orders, 500))["orderStatus"], "InPreparation");
}

TEST_F(NewOrderUpdate, AttachSendsTheCustomerAndARefusalKeepsTheOrder) {
    const auto saved = savedOrder();
    auto store = openStore(saved);
    store->setSelectedCustomer(recordFromJson<CustomerUserModel>(sim.state().customers[0]));
    sim.injectFault("PATCH", "/orders/500", RestServer::Fault::Reply, SimReply::message(500, "down"));
    store->attach();
    waitForToast();
    EXPECT_EQ(toasts.size(), 1u);
    // Choosing a customer does not touch the order itself; the customer is written into it only
    // after the server accepts.
    EXPECT_EQ(store->order(), saved);
    EXPECT_EQ(store->labels()[1].status, OrderTabStatus::Pending);

    runTask(store->attachCustomer());
    // Both attempts are in the journal, so back() picks the accepted one. The body leaves out the
    // lines, so attaching a customer cannot change the dishes.
    const Json body = sim.journal().matching("PATCH", "/v1/mobile/orders/500").back().json();
    EXPECT_EQ(body["customerId"]["value"], 1);
    EXPECT_FALSE(body.contains("orderProducts"));
    EXPECT_EQ((*findById(sim.state().orders, 500))["customer"]["firstName"], "Liis");
    EXPECT_EQ(store->order().customerId, 1);
    EXPECT_EQ(store->labels()[1].status, OrderTabStatus::Done);
    EXPECT_TRUE(prints.empty());
    EXPECT_TRUE(statusSteps.empty());
}

TEST_F(NewOrderUpdate, PaymentBlocksOnScreenGateAndFillThePayment) {
    const auto order = savedOrder(OrderStatus::Ready);
    auto store = openStore(order);
    const auto methods = store->paymentMethods();
    // The typed helper below picks the methods by index, so their order is pinned first.
    ASSERT_EQ(methods[0].name, "Card");
    ASSERT_EQ(methods[1].name, "Cash");
    ASSERT_EQ(store->toPay(1), Decimal::parse("9.5"));
    const auto typed = [&](int cash) {
        return PaymentValidationState::EnteredAmounts{{EnteredAmount{methods[0], 1, false}, Decimal(0)},
                                                      {EnteredAmount{methods[1], 1, true}, Decimal(cash)}};
    };
    int changes = 0;
    QObject::connect(store.get(), &PayableOrderState::paymentChanged, [&] { ++changes; });
    {
        // A block that goes away no longer counts.
        PaymentValidationState gone(1, order, store->toPay(1));
        // 3 in cash does not cover the 9.5 due, so this block holds the payment back as long as it
        // exists.
        gone.setEnteredAmount(typed(3));
        store->addPaymentBlock(&gone);
        EXPECT_FALSE(store->canPay());
    }
    EXPECT_TRUE(store->blockAmounts().empty());

    PaymentValidationState block(1, order, store->toPay(1));
    block.setEnteredAmount(typed(5));
    store->addPaymentBlock(&block);
    EXPECT_FALSE(store->canPay());
    // Earlier steps may have signalled too; counting from zero shows that one typing gives exactly
    // one signal.
    changes = 0;
    block.setEnteredAmount(typed(20));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(store->canPay());
    // 20 handed over for 9.5 due leaves 10.5 in change.
    EXPECT_EQ(store->chargeAmount(), Decimal::parse("10.5"));

    runTask(store->onPay(true));
    const Json body = sim.journal().matching("PATCH", "/v1/mobile/orders/500").back().json();
    const Json lines = body["orderPaymentMethods"]["value"];
    // The card's zero amount is not sent, only the method that was really used.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["paymentMethodId"], 1);
    // The cash kept: what was handed over less the change.
    EXPECT_DOUBLE_EQ(lines[0]["amount"].get<double>(), 9.5);
    EXPECT_EQ(lines[0]["fiscalizationEntityId"], 1);
    EXPECT_EQ((*findById(sim.state().orders, 500))["paymentStatus"], "Paid");
    EXPECT_DOUBLE_EQ(store->order().change, 10.5);
}
