/*
 * Takes PickupOrderState through creation, updates, status steps, changes arriving from the board,
 * cooking time, printing and the lock on a paid order. A helper puts order 600 into the simulated
 * server and returns the same order as a record; open() builds a store from such a record or from
 * nothing, and the tests call the store's methods as the screen would. Results are read from the
 * request journal, from the store and from what the base fixture records, such as prints,
 * statusSteps and closes. Saved orders share id 600, which is why several loops empty the
 * simulator's orders between passes.
 */
#include "order_store_fixture.h"

#include "store/order_store/order_creation.h"
#include "store/payment_validation_state/payment_validation_state.h"
#include "store/pickup_order_state/pickup_order_state.h"

#include <QTest>

// The pickup order store against the sim: what each road sends, read back
// from the journal, and what the screen's store holds afterwards.
class PickupOrder : public OrderStoreFixture {
protected:
    // The product comes from the simulator's own list, so its price matches the server's. The id
    // must exist there, since findById's result is dereferenced.
    ProductDto product(std::int64_t id) {
        return recordFromJson<ProductDto>(*findById(sim.state().products, id));
    }

    // A saved pickup order as the sim holds it.
    OrderPostDto savedOrder(OrderStatus status, Json lines, PaymentStatus payment = PaymentStatus::UnPaid) {
        // The total is 9.50, one cheeseburger, whatever lines are passed in. The order was created
        // ten minutes ago with 20 minutes to cook.
        Json order = {{"id", 600},
                      {"type", "PickUp"},
                      {"branchId", 1},
                      {"businessEntityId", 1},
                      {"mode", "Offline"},
                      {"platformType", "Pos"},
                      {"orderStatus", enumName(status)},
                      {"paymentStatus", enumName(payment)},
                      {"cookingTime", 20},
                      {"totalPrice", 9.5},
                      {"discount", 0.0},
                      {"shouldPrintKitchenReceipt", true},
                      {"shouldPrintCustomerReceipt", true},
                      {"created", DateTime::now().addSeconds(-600).toIso8601()},
                      {"orderProducts", std::move(lines)},
                      {"orderPaymentMethods", Json::array()}};
        sim.state().orders.push_back(order);
        return recordFromJson<OrderPostDto>(order);
    }
    OrderPostDto oneBurger(OrderStatus status = OrderStatus::InPreparation) {
        return savedOrder(status, Json::array({simLine(1, 1, 0, 0)}));
    }
    // The store gets a plain pointer to customers, and each call replaces that object, so a store
    // from an earlier open() must not be used after the next one. The customer is read from the
    // order before the order is moved into the store.
    std::unique_ptr<PickupOrderState> open(std::optional<OrderPostDto> order) {
        customers = std::make_unique<CustomerState>(std::nullopt, order ? order->customer : std::nullopt,
                                                    nullptr, nullptr);
        return std::make_unique<PickupOrderState>(customers.get(), std::move(order), services());
    }
    // Each tab adds its type, a colon, its status and a space, so the expected strings end in a
    // space.
    std::string tabs(const PickupOrderState& store) {
        std::string out;
        for (const auto& tab : store.tabs())
            out += enumName(tab.type) + std::string(":") + enumName(tab.status) + " ";
        return out;
    }
    // Takes the last PATCH, so at least one must have been sent. The test that needs the first of
    // several reads front() itself.
    Json patchBody() { return sim.journal().matching("PATCH", "/v1/mobile/orders/600").back().json(); }
    // mid(10) cuts the ten characters of /v1/mobile, so /v1/mobile/orders becomes /orders. Reads
    // are not filtered out, so an unexpected GET makes a comparison fail.
    std::vector<QByteArray> targets() {
        std::vector<QByteArray> out;
        for (const auto& e : sim.journal().entries())
            out.push_back(e.method + " " + e.path().mid(10).toUtf8());
        return out;
    }

    std::unique_ptr<CustomerState> customers;
};

TEST_F(PickupOrder, NewOrderTemplateAndTabStatuses) {
    auto store = open(std::nullopt);
    const auto& o = store->order();
    EXPECT_EQ(o.id, -1);
    EXPECT_EQ(o.type, OrderType::PickUp);
    EXPECT_EQ(o.orderStatus, OrderStatus::None);
    EXPECT_EQ(o.mode, OrderMode::Offline);
    EXPECT_EQ(o.paymentStatus, PaymentStatus::UnPaid);
    EXPECT_EQ(o.platformType, "Pos");
    EXPECT_EQ(o.branchId, 1);
    EXPECT_EQ(o.businessEntityId, 1);
    EXPECT_EQ(o.cookingTime, 0);
    EXPECT_TRUE(o.shouldPrintKitchenReceipt && o.shouldPrintCustomerReceipt && o.finalized);
    EXPECT_FALSE(o.isReadyMode);
    // A new order has no saved copy to compare with or go back to, so tmpOrder() is empty and the
    // order does not count as an edit.
    EXPECT_FALSE(store->tmpOrder());
    EXPECT_FALSE(store->isEdit());
    EXPECT_EQ(store->time(), 0);
    EXPECT_EQ(tabs(*store), "RECEIPT:InProgress CUSTOMERS:InProgress PAY:Pending ");
    EXPECT_EQ(store->selectedTab(), OrderTabBarType::RECEIPT);

    // Choosing a tab changes no status; a payment reset makes PAY InProgress.
    store->setTabActiveIndex(QStringLiteral("PAY"));
    EXPECT_EQ(store->selectedTab(), OrderTabBarType::PAY);
    EXPECT_EQ(tabs(*store), "RECEIPT:InProgress CUSTOMERS:InProgress PAY:Pending ");
    store->onMenuDishSelect(product(1));
    EXPECT_EQ(tabs(*store), "RECEIPT:InProgress CUSTOMERS:InProgress PAY:InProgress ");

    auto paid = oneBurger();
    paid.paymentStatus = PaymentStatus::Paid;
    paid.customerId = 1;
    EXPECT_EQ(tabs(*open(paid)), "RECEIPT:Done CUSTOMERS:Done PAY:Done ");
    // Without a branch the order cannot be created, before any request.
    auto noDesk = services();
    // Here the session has no business entity. refusalToStart() is static and answers with a
    // translation key, so the refusal is known without building a store.
    noDesk.sessionBusinessEntityId = [] { return std::optional<std::int64_t>(); };
    EXPECT_EQ(PickupOrderState::refusalToStart(noDesk, OrderType::PickUp), "errors.unexpectedError");
}

TEST_F(PickupOrder, CreateSendsCoursesThenStatusAndPaymentStatusThenPrints) {
    auto store = open(std::nullopt);
    // Two picks of product 1 merge into one line of 2. addGroup(0) opens the next course, where
    // product 1 and product 4 become lines of their own.
    store->onMenuDishSelect(product(1));
    store->onMenuDishSelect(product(1));
    store->addGroup(0);
    store->onMenuDishSelect(product(1));
    store->onMenuDishSelect(product(4));
    // Three cheeseburgers at 9.50 make 28.50, and product 4 adds the other 2.80.
    EXPECT_DOUBLE_EQ(store->order().totalPrice, 31.3);

    runTask(store->sendOrder({.minutes = 15}));

    // Comparing the whole list fixes the order and also catches an extra request. It is fatal
    // because the entries are indexed below.
    ASSERT_EQ(targets(), (std::vector<QByteArray>{"POST /orders", "PUT /orders/UpdateOrderStatus",
                                                  "PUT /orders/UpdatePaymentStatus"}));
    const Json body = sim.journal().entries()[0].json();
    EXPECT_EQ(body["orderStatus"], "InPreparation");
    EXPECT_EQ(body["paymentStatus"], "UnPaid");
    EXPECT_EQ(body["cookingTime"], 15);
    ASSERT_EQ(body["orderProducts"].size(), 3u);
    // The same product in two courses is two lines.
    EXPECT_EQ(body["orderProducts"][0]["quantity"], 2);
    EXPECT_EQ(body["orderProducts"][0]["groupIndex"], 0);
    EXPECT_EQ(body["orderProducts"][1]["productId"], 1);
    EXPECT_EQ(body["orderProducts"][1]["groupIndex"], 1);
    EXPECT_EQ(body["orderProducts"][2]["productIndex"], 1);
    EXPECT_TRUE(sim.journal().entries()[2].target.contains("paymentStatus=UnPaid"));
    // Unpaid: the kitchen only.
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_TRUE(prints[0].kitchen);
    EXPECT_FALSE(prints[0].customer);
    EXPECT_EQ(prints[0].order.orderProducts.size(), 3u);
    // The store does not take over the id the server gave the order.
    EXPECT_EQ(store->order().id, -1);
}

TEST_F(PickupOrder, FailedStatusAfterCreateIsFinishedWithoutASecondCreate) {
    auto store = open(std::nullopt);
    store->onMenuDishSelect(product(1));
    // The order is created and its status set; only the last of the three requests fails. Nothing
    // may print until all three have gone through.
    sim.injectFault("PUT", "/orders/UpdatePaymentStatus", RestServer::Fault::Reply,
                    SimReply::message(500, "down"));
    EXPECT_THROW(runTask(store->sendOrder({.minutes = 15})), ApiException);
    EXPECT_TRUE(prints.empty());

    // The second send resumes at the step that failed: the counts stay at one POST and one status
    // request, while the payment status is sent twice. Other minutes do not turn it into a new
    // order.
    runTask(store->sendOrder({.minutes = 16}));
    EXPECT_EQ(count("POST", "/orders"), 1);
    EXPECT_EQ(count("PUT", "/orders/UpdateOrderStatus"), 1);
    EXPECT_EQ(count("PUT", "/orders/UpdatePaymentStatus"), 2);
    EXPECT_EQ(sim.state().orders.size(), 1u);
    EXPECT_EQ(prints.size(), 1u);
}

TEST_F(PickupOrder, UpdateMarksLinesOneToOneWithinTheirCourse) {
    // Two lines of one product in one course, and one in the next course.
    auto saved = savedOrder(OrderStatus::Accepted,
                            Json::array({simLine(1, 2, 0, 0), simLine(1, 1, 0, 1), simLine(1, 1, 1, 0)}));
    auto store = open(saved);
    // The arguments are the change in quantity, the line's position in its course, and the course.
    // The second line of course 0 goes from 1 to 3, and the one line of course 1 goes from 1 to 0.
    store->onDishCountChange(2, 1, 0);
    store->onDishCountChange(-1, 0, 1);

    runTask(store->sendOrder({.minutes = store->order().cookingTime + 10}));

    // The update's own body (a total the sim's merge makes right follows it).
    const Json update = sim.journal().matching("PATCH", "/v1/mobile/orders/600").front().json();
    const Json lines = update["orderProducts"]["value"];
    ASSERT_EQ(lines.size(), 3u);
    // All three lines carry product 1, so matching by product alone could mark the wrong one. The
    // untouched line must stay unedited beside the changed one.
    EXPECT_EQ(lines[0]["quantity"], 2);
    EXPECT_EQ(lines[0]["isEdited"], false);
    EXPECT_EQ(lines[1]["quantity"], 3);
    EXPECT_EQ(lines[1]["isEdited"], true);
    EXPECT_EQ(lines[2]["groupIndex"], 1);
    // A removed line is still sent, marked as deleted and with its saved quantity of 1, not 0.
    EXPECT_EQ(lines[2]["isDeleted"], true);
    EXPECT_EQ(lines[2]["quantity"], 1);
    // The saved 20 minutes plus the 10 added in the call.
    EXPECT_EQ(update["cookingTime"]["value"], 30);
    // Moved on with the cook step; an Accepted order's screen closes.
    ASSERT_EQ(statusSteps.size(), 1u);
    EXPECT_EQ(statusSteps[0].step, ButtonStatus::COOK);
    EXPECT_EQ(closes, 1);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_TRUE(prints[0].kitchen);
    EXPECT_FALSE(prints[0].customer);
}

TEST_F(PickupOrder, StatusStepClosesTheScreenOnlyForCookPickedUpAndPay) {
    struct Case {
        OrderStatus status;
        PaymentStatus payment;
        ButtonStatus sent;
        bool closes;
    };
    // The step follows from status and payment together: a Ready order goes to PAY while unpaid
    // and to PICKED_UP once paid.
    const Case cases[] = {
        {OrderStatus::New, PaymentStatus::UnPaid, ButtonStatus::APPROVE, false},
        {OrderStatus::Accepted, PaymentStatus::UnPaid, ButtonStatus::COOK, true},
        {OrderStatus::InPreparation, PaymentStatus::UnPaid, ButtonStatus::READY, false},
        {OrderStatus::Ready, PaymentStatus::UnPaid, ButtonStatus::PAY, true},
        {OrderStatus::Ready, PaymentStatus::Paid, ButtonStatus::PICKED_UP, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(enumName(c.status) + std::string(" ") + enumName(c.payment));
        // These records belong to the fixture and would otherwise carry over from the case before.
        statusSteps.clear();
        closes = 0;
        auto order = oneBurger(c.status);
        order.paymentStatus = c.payment;
        auto store = open(order);
        runTask(store->updateOrderStatus());
        ASSERT_EQ(statusSteps.size(), 1u);
        EXPECT_EQ(statusSteps[0].step, c.sent);
        EXPECT_EQ(closes, c.closes ? 1 : 0);
        sim.state().orders.clear();
    }
}

TEST_F(PickupOrder, BoardUpdatesReplaceTheOrderButKeepTheScreensChoices) {
    auto saved = oneBurger();
    auto store = open(saved);
    // A choice made on the screen and not yet saved; it has to outlast the update published below.
    store->onChangedKitchenPrint(false);

    auto other = saved;
    other.id = 601;
    other.note = "other";
    // An update with another id must leave this store alone, so its note does not appear.
    publish(other);
    EXPECT_FALSE(store->order().note);

    auto arriving = saved;
    arriving.cookingTime = 35;
    arriving.shouldPrintCustomerReceipt = true;
    arriving.orderProducts =
        ImmList<OrderProductModel>(std::vector{recordFromJson<OrderProductModel>(simLine(2, 1, 0, 0)),
                                               recordFromJson<OrderProductModel>(simLine(1, 1, 1, 0))});
    publish(arriving);
    // The order on screen takes the arriving 35 minutes while tmpOrder() keeps 20. The kitchen
    // print choice is off in both, although the arriving order has it on.
    EXPECT_EQ(store->order().cookingTime, 35);
    EXPECT_EQ(store->tmpOrder()->cookingTime, 20);
    EXPECT_FALSE(store->order().shouldPrintKitchenReceipt);
    EXPECT_FALSE(store->tmpOrder()->shouldPrintKitchenReceipt);
    EXPECT_EQ(store->orderProductsState()->groupCount(), 2);

    // A cancelled order leaves for the board on its next update, not the first.
    auto cancelled = saved;
    cancelled.orderStatus = OrderStatus::Canceled;
    publish(cancelled);
    EXPECT_EQ(dashboardPops, 0);
    publish(cancelled);
    EXPECT_EQ(dashboardPops, 1);
}

TEST_F(PickupOrder, ProductDeletedFromTheMenuLeavesItsFirstLine) {
    std::vector<std::function<void(std::int64_t)>> deleted;
    auto s = services();
    // Keeps the handler instead of making a real subscription, so the test can announce a deleted
    // product itself.
    s.subscribeDeletedProducts = [&](QObject*, std::function<void(std::int64_t)> handler) {
        deleted.push_back(handler);
        return QMetaObject::Connection();
    };
    for (const auto status : {OrderStatus::Accepted, OrderStatus::InPreparation}) {
        SCOPED_TRACE(enumName(status));
        // Handlers from the pass before belong to a store that no longer exists. Once they are
        // cleared, deleted[0] is the first one the new store registers while it is constructed.
        deleted.clear();
        auto saved = savedOrder(status, Json::array({simLine(1, 2, 0, 0), simLine(1, 1, 1, 0)}));
        CustomerState customerState(std::nullopt, std::nullopt, nullptr, nullptr);
        PickupOrderState store(&customerState, saved, s);
        // Product 7 is on no line, so editing does not start. Product 1 is on both lines; its
        // deletion leaves one line in course 0, a total of 9.50, and the order in editing.
        deleted[0](7);
        EXPECT_FALSE(store.isEditingProducts());
        deleted[0](1);
        ASSERT_EQ(store.order().orderProducts.size(), 1u);
        EXPECT_EQ(store.order().orderProducts[0].groupIndex, 0);
        EXPECT_DOUBLE_EQ(store.order().totalPrice, 9.5);
        EXPECT_TRUE(store.isEditingProducts());
        sim.state().orders.clear();
    }
}

TEST_F(PickupOrder, EditingFollowsTheComparisonWithTheSavedCopyInTheKitchen) {
    // Both statuses go through the same steps and differ in one result: with the dish taken off
    // again, an InPreparation order is no longer being edited, while an Accepted one still is.
    for (const auto status : {OrderStatus::Accepted, OrderStatus::InPreparation}) {
        SCOPED_TRACE(enumName(status));
        auto store = open(oneBurger(status));
        store->onMenuDishSelect(product(1));
        EXPECT_TRUE(store->isEditingProducts());
        // Back to the saved lines: only an order in the kitchen is compared.
        store->onDishCountChange(-1, 0, 0);
        EXPECT_EQ(store->isEditingProducts(), status == OrderStatus::Accepted);
        // The edit button starts editing on the saved copy, and drops unsent changes.
        store->setNote(QStringLiteral("extra napkins"));
        store->onCancelEditing();
        EXPECT_FALSE(store->order().note);
        sim.state().orders.clear();
    }
}

TEST_F(PickupOrder, TimeLeftToCook) {
    const auto now = DateTime::now();
    // Stops the shared clock so that minutes come out exact. It is put back at the end of the
    // test; a fatal check in between would return early and leave the clock stopped for later
    // tests.
    DateTime::setClock([us = now.microsecondsSinceEpoch()] { return us; });
    struct Case {
        OrderStatus status;
        int createdMinutesAgo;
        int cookingTime;
        int expected;
    };
    // New gives 0 and Accepted the full cooking time. After that it is cooking time less minutes
    // since creation: 25 - 10 = 15, 25 - 40 = -15, 20 - 95 = -75. A late order goes below zero and
    // is not held at 0.
    const Case cases[] = {
        {OrderStatus::New, 10, 25, 0},
        {OrderStatus::Accepted, 10, 25, 25},
        {OrderStatus::InPreparation, 10, 25, 15},
        {OrderStatus::InPreparation, 40, 25, -15},
        {OrderStatus::Ready, 95, 20, -75},
    };
    for (const auto& c : cases) {
        auto order = oneBurger(c.status);
        order.created = now.addSeconds(-60LL * c.createdMinutesAgo);
        order.cookingTime = c.cookingTime;
        EXPECT_EQ(open(order)->time(), c.expected) << enumName(c.status) << " " << c.createdMinutesAgo;
    }
    // Without a start time there is nothing to count from.
    auto order = oneBurger(OrderStatus::InPreparation);
    order.created.reset();
    EXPECT_EQ(open(order)->time(), 0);
    DateTime::setClock(nullptr);
}

// The PATCH's lines in screen order with the removed lines last: [p1 edited, p3 new, p2 deleted].
TEST_F(PickupOrder, UpdateSendsLinesInScreenOrderWithTheRemovedLast) {
    auto store =
        open(savedOrder(OrderStatus::InPreparation, Json::array({simLine(1, 1, 0, 0), simLine(3, 1, 0, 1)})));
    // Product 1 goes from 1 to 2, product 3 from 1 to 0, and product 2 is added. Product 3 was on
    // the order before product 2, yet it is sent after it because it was removed.
    store->onDishCountChange(1, 0, 0);
    store->onDishCountChange(-1, 1, 0);
    store->onMenuDishSelect(product(2));
    runTask(store->sendOrder({.minutes = 30}));

    EXPECT_EQ(marksOf(patchBody()["orderProducts"]["value"]),
              (std::vector<std::pair<int, std::string>>{{1, "edited"}, {2, "new"}, {3, "deleted"}}));
}

// Both print flags off: no receipt job, unless the drawer is to open; then a job that asks for
// the drawer alone.
TEST_F(PickupOrder, ADrawerOnlyJobWhenBothPrintFlagsAreOff) {
    auto store = open(oneBurger(OrderStatus::Ready));
    auto order = store->order();
    // The flags are cleared on a copy, and it is this copy that printReceipt() is given.
    order.shouldPrintCustomerReceipt = order.shouldPrintKitchenReceipt = false;
    // The two calls differ only in the third argument, which asks for the drawer: without it there
    // is no job, with it there is one job with both receipts off.
    store->printReceipt(order, true, false, true);
    EXPECT_TRUE(prints.empty());
    store->printReceipt(order, true, true, true);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_TRUE(prints[0].drawer);
    EXPECT_FALSE(prints[0].customer);
    EXPECT_FALSE(prints[0].kitchen);
}

// A pickup paid first and then sent, opened with View: no Edit, and no control changes its lines
// (the menu, a line's "+", a swipe, a price, a new course); each refusal says why and nothing is
// sent. A change made before another device's payment landed is not saved, and says why; closing
// asks to discard it.
TEST_F(PickupOrder, APaidOrderTakesNoLineChangeThroughAnyControl) {
    // The order below has one line of 2, so the "+" would make it 3 and the swipe of -2 would
    // remove it if either were let through.
    const std::vector<LockedControl<PickupOrderState>> controls = {
        {"the menu", [this](PickupOrderState& s) { s.onMenuDishSelect(product(1)); }},
        {"a line's +", [](PickupOrderState& s) { s.onDishCountChange(1, 0, 0); }},
        {"a swipe", [](PickupOrderState& s) { s.onDishCountChange(-2, 0, 0); }},
        {"a price", [](PickupOrderState& s) { s.updateProductPrice(0, 0, 1.0); }},
        {"a new course", [](PickupOrderState& s) { s.addGroup(0); }},
    };
    auto paid =
        savedOrder(OrderStatus::InPreparation, Json::array({simLine(1, 2, 0, 0)}), PaymentStatus::Paid);
    auto store = open(paid);
    EXPECT_TRUE(store->isReadOnly());
    EXPECT_FALSE(store->showEditButton());
    expectEveryControlRefused(*store, controls);
    EXPECT_FALSE(store->asksBeforeClose());
    EXPECT_TRUE(sim.journal().matching("PATCH", "/v1/mobile/orders/600").isEmpty());

    // Paid on another device while a dish was being added: the dish is not saved, and staff are told.
    store.reset();
    // The first store is already gone, because open() replaces the customer state it points to.
    // The old row goes as well, since oneBurger() adds order 600 again.
    sim.state().orders.clear();
    auto unpaid = oneBurger();
    store = open(unpaid);
    store->onMenuDishSelect(product(1));
    ASSERT_TRUE(store->isEditingProducts());
    auto paidElsewhere = unpaid;
    paidElsewhere.paymentStatus = PaymentStatus::Paid;
    paidElsewhere.updated = DateTime::now();
    publish(paidElsewhere);
    EXPECT_TRUE(store->isReadOnly());
    EXPECT_FALSE(store->showEditButton());
    // The dish added before the payment arrived is still unsaved here, so closing has to ask. The
    // untouched paid order above closes without a question.
    EXPECT_TRUE(store->asksBeforeClose());
    EXPECT_EQ(store->closeQuestion(), QStringLiteral("discard"));
    // Caught by hand because the reason is checked as well as the type: what() carries the
    // translation key of the message for staff. Reaching the line after sendOrder() means nothing
    // was refused.
    try {
        runTask(store->sendOrder({}));
        ADD_FAILURE() << "a change of a paid order's dishes was sent";
    } catch (const OrderStepRefused& refused) {
        EXPECT_STREQ(refused.what(), "toastMessage.paidOrderChangeNotSaved");
    }
    EXPECT_TRUE(sim.journal().matching("PATCH", "/v1/mobile/orders/600").isEmpty());
}
