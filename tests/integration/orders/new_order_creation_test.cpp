/*
 * Drives a new order's store through sending, cancelling and paying against a simulated server,
 * then checks the sim's journal of requests, its stored orders and the recorded prints and toasts.
 * A plain send runs as POST, UpdateOrderStatus, UpdatePaymentStatus and then the print; the
 * failure tests break one of those requests with an injected fault. The store remembers how far a
 * broken creation got, so a later call on the same store carries on from there. For this reason a
 * test keeps one store for the failure and the retry, and counts POSTs to see whether the order
 * was created again.
 */
#include "order_store_fixture.h"

#include "store/new_order_state/new_order_state.h"
#include "store/payment_validation_state/payment_validation_state.h"

// Creating a new order against the sim: the requests of each road, their
// bodies and prints, and exactly one order whatever fails on the way.
class NewOrderCreation : public OrderStoreFixture {
protected:
    // Product 1 is chosen twice on purpose: the same dish joins its existing line, so three
    // selections give two lines.
    std::unique_ptr<NewOrderState> newStore(OrderType type = OrderType::PickUp, bool readyMode = false) {
        auto store = std::make_unique<NewOrderState>(std::nullopt, type, readyMode, services());
        store->onMenuDishSelect(simProduct(1));
        store->onMenuDishSelect(simProduct(4));
        store->onMenuDishSelect(simProduct(1));
        return store;
    }
    qsizetype orders() { return static_cast<qsizetype>(sim.state().orders.size()); }
    qsizetype posts() { return count("POST", "/orders"); }
    qsizetype statusPuts() { return count("PUT", "/orders/UpdateOrderStatus"); }
    qsizetype paymentPuts() { return count("PUT", "/orders/UpdatePaymentStatus"); }
    // Passes only when the send throws a std::exception, which the optional check can then
    // inspect. FAIL() returns from this helper alone, so the calling test still runs on after a
    // send that wrongly succeeded.
    void failsWith(NewOrderState& store, std::function<void(const std::exception&)> check = {}) {
        try {
            runTask(store.sendOrder({.minutes = 15}));
            FAIL() << "the send succeeded";
        } catch (const std::exception& e) {
            if (check)
                check(e);
        }
    }
};

TEST_F(NewOrderCreation, NormalRoadCreatesSetsStatusAndPaymentThenPrints) {
    auto store = newStore();
    ASSERT_EQ(store->order().orderProducts.size(), 2u);
    // Two of product 1 at 9.5 and one of product 4 at 2.8: 19.0 + 2.8 = 21.8.
    EXPECT_DOUBLE_EQ(store->order().totalPrice, 21.8);

    runTask(store->sendOrder({.minutes = 15}));

    // Exactly three entries means that the plain road reads nothing back from the server. The
    // ASSERT also protects the indexing below, where the position of an entry proves the order of
    // the requests.
    ASSERT_EQ(sim.journal().size(), 3);
    const auto post = sim.journal().entries()[0];
    EXPECT_EQ(post.target, "/v1/mobile/orders?uniqueId=terminal-1");
    const Json body = post.json();
    EXPECT_EQ(body["orderStatus"], "InPreparation");
    EXPECT_EQ(body["paymentStatus"], "UnPaid");
    EXPECT_EQ(body["cookingTime"], 15);
    EXPECT_EQ(body["businessEntityId"], 1);
    EXPECT_EQ(body["orderProducts"].size(), 2u);
    // The sim appends what it creates, so the last order is the new one.
    const auto id = sim.state().orders.back()["id"].get<std::int64_t>();
    EXPECT_EQ(sim.journal().entries()[1].target,
              QStringLiteral(
                  "/v1/mobile/orders/UpdateOrderStatus?orderId=%1&orderStatus=InPreparation&sendSocket=true")
                  .arg(id)
                  .toUtf8());
    // Checked by position: paymentStatus has to be the second item of the query.
    EXPECT_EQ(sim.journal().entries()[2].queryItems()[1],
              qMakePair(QStringLiteral("paymentStatus"), QStringLiteral("UnPaid")));
    // The unpaid counter order prints the kitchen receipt and the bill.
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].order.id, id);
    EXPECT_TRUE(prints[0].customer);
    EXPECT_TRUE(prints[0].kitchen);
    // The order on screen stays unsent and editable.
    EXPECT_EQ(store->order().orderStatus, OrderStatus::None);
    EXPECT_FALSE(store->isLocked());
}

TEST_F(NewOrderCreation, DeliveryRoadSendsOnePaymentEntryAndNoPaymentStatus) {
    auto store = std::make_unique<NewOrderState>(std::nullopt, OrderType::Delivery, false, services());
    store->onMenuDishSelect(simProduct(3));
    // Validation comes before any request. The first send lacks a zone, the second has the zone
    // but no address, and the journal is still empty after both.
    EXPECT_THROW(runTask(store->sendOrder()), OrderValidationError);
    store->setSelectedZone(store->deliveryZones().front());
    EXPECT_THROW(runTask(store->sendOrder()), OrderValidationError);
    store->onAddDelivery("2", "", "Narva mnt 5");
    EXPECT_EQ(sim.journal().size(), 0);

    runTask(store->sendOrder());

    EXPECT_EQ(posts(), 1);
    EXPECT_EQ(statusPuts(), 1);
    EXPECT_EQ(paymentPuts(), 0);
    const Json payments = sim.journal().entries()[0].json()["orderPaymentMethods"];
    ASSERT_EQ(payments.size(), 1u);
    // The branch's first method: the card, which the branch lists first.
    EXPECT_EQ(payments[0]["paymentMethodId"], 2);
    // One entry carries the whole 6.0; it is not split into 3.5 and 2.5.
    EXPECT_DOUBLE_EQ(payments[0]["amount"].get<double>(), 3.5 + 2.5);
}

TEST_F(NewOrderCreation, ReadyModeCreatesAQuickOrderAndKeepsIt) {
    auto store = newStore(OrderType::PickUp, true);
    runTask(store->sendOrder());

    EXPECT_EQ(count("POST", "/orders/QuickOrder"), 1);
    // Both statuses travel in the body of this single request, so no status or payment PUT follows
    // as it does on the normal road.
    EXPECT_EQ(sim.journal().size(), 1);
    EXPECT_EQ(sim.journal().entries()[0].json()["orderStatus"], "Ready");
    EXPECT_EQ(sim.journal().entries()[0].json()["paymentStatus"], "UnPaid");
    EXPECT_EQ(store->order().orderStatus, OrderStatus::Ready);
    EXPECT_EQ(store->order().id, sim.state().orders.back()["id"].get<std::int64_t>());
    // The store takes over the created order together with its id, where the normal road leaves an
    // unsent order on screen. tmpOrder() has to move along with order().
    EXPECT_EQ(store->tmpOrder(), store->order());
    EXPECT_FALSE(store->isEditingProducts());
    // Unpaid: no customer receipt, never a kitchen receipt here.
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_FALSE(prints[0].customer);
    EXPECT_FALSE(prints[0].kitchen);
}

TEST_F(NewOrderCreation, DoubleTapSendsOneCreate) {
    auto store = newStore();
    // The first task is held without being waited for, so the second call meets a send already in
    // progress and is refused. Only then is the first one run to its end.
    auto first = store->sendOrder({.minutes = 10});
    EXPECT_THROW(runTask(store->sendOrder({.minutes = 10})), OrderStepRefused);
    runTask(std::move(first));
    EXPECT_EQ(posts(), 1);
    EXPECT_EQ(orders(), 1);
}

TEST_F(NewOrderCreation, FailedStatusRequestIsRetriedWithoutASecondCreate) {
    auto store = newStore();
    // The fault answers one request and is then spent, so the retry below gets through without
    // clearing it. It strikes the second step, when the POST has already made the order.
    sim.injectFault("PUT", "/orders/UpdateOrderStatus", RestServer::Fault::Reply,
                    SimReply::message(500, "down"));
    failsWith(*store);
    // The order now exists on the server but is unfinished, so the store stays locked, and nothing
    // is printed until the remaining steps are through.
    EXPECT_TRUE(store->isLocked());
    EXPECT_TRUE(prints.empty());

    // Edits wait for the order to be finished.
    store->onMenuDishSelect(simProduct(2));
    EXPECT_EQ(store->order().orderProducts.size(), 2u);
    EXPECT_EQ(toasts.size(), 1u);

    runTask(store->sendOrder({.minutes = 45}));
    EXPECT_EQ(posts(), 1);
    // One refused and one repeated status request; the payment step was not reached the first
    // time, so it runs once in all.
    EXPECT_EQ(statusPuts(), 2);
    EXPECT_EQ(paymentPuts(), 1);
    EXPECT_EQ(orders(), 1);
    // The first attempt's values: 15 minutes, not the retry's 45.
    EXPECT_EQ(sim.state().orders.back()["cookingTime"], 15);
    EXPECT_EQ(sim.state().orders.back()["orderStatus"], "InPreparation");
    EXPECT_EQ(prints.size(), 1u);
    EXPECT_FALSE(store->isLocked());
}

TEST_F(NewOrderCreation, LostAnswerAdoptsTheOrderTheHubReports) {
    auto store = newStore();
    // The sim does the work and then drops the connection: the order exists, but the store never
    // sees its id. The creation is neither done nor refused, which is what isUnresolved() reports.
    sim.injectFault("POST", "/orders", RestServer::Fault::HandleThenDrop);
    failsWith(*store);
    EXPECT_TRUE(store->creation().isUnresolved());
    EXPECT_EQ(orders(), 1);

    // With the hub on, the retry learns of the created order from there and goes straight on to
    // its status, so the POST count stays at 1.
    runTask(store->sendOrder({.minutes = 15}));
    EXPECT_EQ(posts(), 1);
    EXPECT_EQ(orders(), 1);
    EXPECT_EQ(statusPuts(), 1);
    EXPECT_EQ(sim.state().orders.back()["orderStatus"], "InPreparation");
    EXPECT_EQ(sim.state().orders.back()["paymentStatus"], "UnPaid");
    EXPECT_EQ(prints.size(), 1u);
}

TEST_F(NewOrderCreation, AnswerOf5xxAfterTheWorkIsUnresolvedToo) {
    auto store = newStore();
    // The sim handles the POST before the 502 goes out, so an error status here does not prove
    // that no order was made. Treating it as a refusal would create a second one.
    sim.injectFault("POST", "/orders", RestServer::Fault::HandleThenReply, SimReply::message(502, "gateway"));
    failsWith(*store);
    runTask(store->sendOrder({.minutes = 15}));
    EXPECT_EQ(posts(), 1);
    EXPECT_EQ(orders(), 1);
}

TEST_F(NewOrderCreation, LostAnswerWithoutHubWaitsThenReloadsTheBoard) {
    // Without the hub no event can name the created order, so the store has to find it by reading
    // the board.
    hubOn = false;
    auto store = newStore();
    sim.injectFault("POST", "/orders", RestServer::Fault::HandleThenDrop);
    failsWith(*store);

    // Too early to tell: refused, nothing sent.
    const auto sent = sim.journal().size();
    failsWith(*store, [](const std::exception& e) { EXPECT_STREQ(e.what(), "errors.orderOutcomeUnknown"); });
    EXPECT_EQ(sim.journal().size(), sent);

    const auto wait = OrderCreation::reloadAfter;
    // The waiting time is shared by all creations, so it is cut to zero for this send only and put
    // back afterwards. At zero the retry may reload the board at once and find the order there.
    OrderCreation::reloadAfter = std::chrono::milliseconds(0);
    runTask(store->sendOrder({.minutes = 15}));
    OrderCreation::reloadAfter = wait;
    EXPECT_EQ(posts(), 1);
    EXPECT_EQ(orders(), 1);
    EXPECT_GE(count("GET", "/orders"), 1);
    EXPECT_EQ(sim.state().orders.back()["orderStatus"], "InPreparation");
}

TEST_F(NewOrderCreation, RefusedCreateIsSentAgain) {
    auto store = newStore();
    // Fault::Reply answers in place of the sim's own work, so no order exists after the 400. The
    // store therefore unlocks, and the next send may POST again: two POSTs, one order.
    sim.injectFault("POST", "/orders", RestServer::Fault::Reply, SimReply::message(400, "bad_request"));
    failsWith(*store);
    EXPECT_FALSE(store->isLocked());
    EXPECT_EQ(orders(), 0);

    runTask(store->sendOrder({.minutes = 15}));
    EXPECT_EQ(posts(), 2);
    EXPECT_EQ(orders(), 1);
}

TEST_F(NewOrderCreation, CancelOfAPendingCreationCancelsTheCreatedOrder) {
    auto store = newStore();
    // Failing the third request leaves an order that is created and has its status, but whose
    // creation is still pending.
    sim.injectFault("PUT", "/orders/UpdatePaymentStatus", RestServer::Fault::Reply,
                    SimReply::message(500, "down"));
    failsWith(*store);
    const auto id = sim.state().orders.back()["id"].get<std::int64_t>();

    // The cancel must reach the order already on the server. Dropping only the local draft would
    // leave that order alive there.
    runTask(store->cancelOrder());
    EXPECT_EQ(sim.state().orders.back()["orderStatus"], "Canceled");
    EXPECT_EQ(removed, std::vector<std::int64_t>{id});
    EXPECT_FALSE(store->isLocked());
}

TEST_F(NewOrderCreation, CompletionWithoutPaymentOfANewOrderCompletesTheCreatedOrder) {
    auto store = newStore();
    // Completing without payment also has to create the order first; this fault stops it at the
    // status step, after the POST.
    sim.injectFault("PUT", "/orders/UpdateOrderStatus", RestServer::Fault::Reply,
                    SimReply::message(500, "down"), 0, 1);
    EXPECT_THROW(runTask(store->onPay(false, true, QString())), ApiException);
    // The retry finishes the same order: its status, payment status and completion.
    runTask(store->onPay(false, true, QString()));
    EXPECT_EQ(posts(), 1);
    EXPECT_EQ(orders(), 1);
    const auto id = sim.state().orders.back()["id"].get<std::int64_t>();
    EXPECT_EQ(sim.state().orders.back()["orderStatus"], "CompletedUnpaid");
    EXPECT_EQ(sim.state().orders.back()["reason"], "");
    EXPECT_EQ(store->order().id, id);
    EXPECT_EQ(store->order().orderStatus, OrderStatus::CompletedUnpaid);
    EXPECT_EQ(store->tmpOrder(), store->order());
}

// Paying an unsent order in cash hands the drawer to the companion application once, whatever
// the DRAWER print setting says (that setting is the printers' own).
TEST_F(NewOrderCreation, CashOnAnUnsentOrderOpensTheDrawerOnceWithoutTheSetting) {
    for (const bool setting : {false, true}) {
        SCOPED_TRACE(setting ? "DRAWER on" : "DRAWER off");
        drawerOn = setting;
        // The counters belong to the fixture and outlive one pass, so each setting starts again
        // from zero.
        companionDrawers = drawerKicks = 0;
        auto store = newStore();
        const auto methods = store->paymentMethods();
        // The store is handed raw pointers, so this vector owns the blocks and keeps them alive
        // until the payment is done.
        std::vector<std::unique_ptr<PaymentValidationState>> blocks;
        for (const auto& [key, due] : store->priceListByFiscals()) {
            auto block = std::make_unique<PaymentValidationState>(key, store->order(), store->toPay(key));
            // Each block gets its own due plus 1 in cash and zero for the other methods, so every
            // block is covered and has change to give.
            PaymentValidationState::EnteredAmounts typed;
            for (const auto& m : methods)
                typed.emplace_back(EnteredAmount{m, key, false},
                                   m.name == "Cash" ? store->toPay(key) + Decimal(1) : Decimal(0));
            block->setEnteredAmount(std::move(typed));
            store->addPaymentBlock(block.get());
            blocks.push_back(std::move(block));
        }
        // At least two blocks are needed to give the single drawer opening below a meaning: it is
        // once per payment, not once per block.
        ASSERT_GE(blocks.size(), 2u);
        ASSERT_TRUE(store->canPay());
        runTask(store->onPay());
        EXPECT_EQ(sim.journal().size(), 0);
        EXPECT_EQ(companionDrawers, 1);
        EXPECT_EQ(drawerKicks, 0);
    }
}
