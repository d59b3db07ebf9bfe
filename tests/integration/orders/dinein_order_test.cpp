/*
 * Drives the dine-in store through creating, editing, readying and cancelling an order, and checks
 * the requests it sends and the state it is left with. Most tests put order 800 into the sim with
 * savedOrder or oneBurger, hand the same record to open, act on the store, and then read the
 * journal through targets and patchBody. changeElsewhere plays the other terminal by editing the
 * sim's order and publishing it to the open store. Since savedOrder uses the same id each time,
 * tests that loop over cases empty the sim's orders between them.
 */
#include "order_store_fixture.h"

#include "store/dinein_order_state/dinein_order_state.h"
#include "store/order_store/order_write_gate.h"

#include <QSignalSpy>
#include <QTest>

// The dine-in order store against the sim: what each road sends, read back
// from the journal, and what the page's store holds afterwards.
class DineinOrder : public OrderStoreFixture {
protected:
    // The id must exist in the sim's products, since the result of the lookup is dereferenced
    // unchecked.
    ProductDto product(std::int64_t id) {
        return recordFromJson<ProductDto>(*findById(sim.state().products, id));
    }
    // A saved dine-in order at table `tableId` as the sim holds it.
    OrderPostDto savedOrder(OrderStatus status, Json lines, std::int64_t tableId = 1, int guests = 3) {
        // The total stays 9.5 whatever lines are passed in, so a test that compares totals has to
        // work from the lines' own prices.
        Json order = {{"id", 800},
                      {"type", "DineIn"},
                      {"branchId", 1},
                      {"businessEntityId", 1},
                      {"mode", "Offline"},
                      {"platformType", "Pos"},
                      {"orderStatus", enumName(status)},
                      {"paymentStatus", "UnPaid"},
                      {"cookingTime", 20},
                      {"totalPrice", 9.5},
                      {"discount", 0.0},
                      {"shouldPrintKitchenReceipt", true},
                      {"shouldPrintCustomerReceipt", true},
                      {"created", DateTime::now().addSeconds(-600).toIso8601()},
                      {"orderProducts", std::move(lines)},
                      {"orderPaymentMethods", Json::array()}};
        // A table unknown to the sim gives an order with a table id and guests but no table record
        // inside, which the opening test uses with id 42.
        if (const Json* table = findById(sim.state().tables, tableId))
            order["table"] = {{"tableId", tableId}, {"busyGuestNumber", guests}, {"table", *table}};
        else
            order["table"] = {{"tableId", tableId}, {"busyGuestNumber", guests}};
        // The order is appended without replacing an earlier 800. The sim's copy and the returned
        // record come from the same JSON, so store and server start out equal.
        sim.state().orders.push_back(order);
        return recordFromJson<OrderPostDto>(order);
    }
    // One line of product 1, quantity 1, first in course 0, at table 1 with three guests. Tests
    // that choose four guests rely on that three to make a real change.
    OrderPostDto oneBurger(OrderStatus status = OrderStatus::InPreparation) {
        return savedOrder(status, Json::array({simLine(1, 1, 0, 0)}));
    }
    std::unique_ptr<DineinOrderState> open(std::optional<OrderPostDto> order,
                                           std::optional<OrderStoreServices> with = std::nullopt) {
        // Built first because the store gets a plain pointer to it, and kept in the fixture so
        // that it outlives the stores a test holds. It also has to read the order's customer
        // before the order is moved into the store below. Each call replaces the object made by
        // the one before.
        customers = std::make_unique<CustomerState>(std::nullopt, order ? order->customer : std::nullopt,
                                                    nullptr, nullptr);
        return std::make_unique<DineinOrderState>(customers.get(), std::move(order),
                                                  with ? *with : services());
    }
    // Each tab adds a trailing space, so the expected texts end with one too.
    std::string tabs(const DineinOrderState& store) {
        std::string out;
        for (const auto& tab : store.tabs())
            out += enumName(tab.type) + std::string(":") + enumName(tab.status) + " ";
        return out;
    }
    std::vector<QByteArray> targets() {
        std::vector<QByteArray> out;
        // Dropping ten characters removes "/v1/mobile", so "/v1/mobile/orders/800" becomes
        // "/orders/800". Parameters after the path don't show up here; a test that needs them
        // looks at the entry's target.
        for (const auto& e : sim.journal().entries())
            out.push_back(e.method + " " + e.path().mid(10).toUtf8());
        return out;
    }
    // The body of the latest PATCH of order 800. There must be at least one, as back() on an empty
    // list is undefined. Each changed field holds its new content under "value".
    Json patchBody() { return sim.journal().matching("PATCH", "/v1/mobile/orders/800").back().json(); }
    // Another terminal changes the order: the sim's copy, and the board's refresh of it.
    void changeElsewhere(const std::function<void(Json&)>& change) {
        // The sim is changed before the refresh is published, so a store that reads the server in
        // response finds the same order it was told about.
        Json& order = *findById(sim.state().orders, 800);
        change(order);
        publish(recordFromJson<OrderPostDto>(order));
    }

    std::unique_ptr<CustomerState> customers;
};

TEST_F(DineinOrder, NewOrderStartsAtTheFirstTableWithOneGuest) {
    auto store = open(std::nullopt);
    const auto& o = store->order();
    // The id -1 stands for an order the server has not seen yet; it is still -1 after a successful
    // create.
    EXPECT_EQ(o.id, -1);
    EXPECT_EQ(o.type, OrderType::DineIn);
    EXPECT_EQ(o.orderStatus, OrderStatus::None);
    EXPECT_EQ(o.mode, OrderMode::Offline);
    EXPECT_EQ(o.platformType, "Pos");
    EXPECT_EQ(o.businessEntityId, 1);
    EXPECT_TRUE(o.shouldPrintKitchenReceipt && o.shouldPrintCustomerReceipt && o.finalized);
    ASSERT_TRUE(o.table);
    EXPECT_EQ(o.table->tableId, 1);
    EXPECT_EQ(o.table->busyGuestNumber, 1);
    EXPECT_EQ(store->selectedTable()->id, 1);
    EXPECT_EQ(store->selectedGuestNumber(), 1);
    // The choice depends on the table: four numbers for table 1, while the tests below get two for
    // table 2, six for table 3 and eight for table 5.
    EXPECT_EQ(store->guestNumbers(), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(store->tables().size(), 6u);
    EXPECT_FALSE(store->hasInitialProducts());
    EXPECT_FALSE(store->isEditedTable());
    EXPECT_EQ(tabs(*store), "RECEIPT:InProgress CUSTOMERS:InProgress PAY:Pending ");

    // Without tables no dine-in order can be started.
    auto bare = services();
    // A copy is emptied and captured by value, so the branch the other services see keeps its
    // tables.
    auto branch = *bare.currentBranch();
    branch.tables = {};
    bare.currentBranch = [branch] { return std::optional(branch); };
    EXPECT_EQ(DineinOrderState::refusalToStart(bare, OrderType::DineIn), "errors.unexpectedError");
    // An opened order needs no cash desk.
    bare = services();
    bare.sessionBusinessEntityId = [] { return std::optional<std::int64_t>(); };
    auto opened = open(oneBurger(), bare);
    EXPECT_EQ(opened->order().id, 800);
}

// The order's own table and guest count must win over the defaults of a new order, which are the
// first table and one guest.
TEST_F(DineinOrder, OpeningTakesTheTableAndGuestsFromTheOrder) {
    struct Case {
        std::int64_t tableId;
        int guests;
        std::optional<std::int64_t> selected;
        QList<int> offered;
    };
    const Case cases[] = {
        {3, 5, 3, {1, 2, 3, 4, 5, 6}},
        {2, 2, 2, {1, 2}},
        // A table the branch does not have: none selected, no table in the saved copy.
        {42, 2, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tableId);
        // Without this the second case would leave two orders with id 800 in the sim.
        sim.state().orders.clear();
        auto store = open(
            savedOrder(OrderStatus::InPreparation, Json::array({simLine(1, 1, 0, 0)}), c.tableId, c.guests));
        EXPECT_EQ(store->selectedTable() ? std::optional(store->selectedTable()->id) : std::nullopt,
                  c.selected);
        // Holds for the unknown table as well: the two guests are kept although no guest numbers
        // can be offered.
        EXPECT_EQ(store->selectedGuestNumber(), c.guests);
        EXPECT_EQ(store->guestNumbers(), c.offered);
        EXPECT_EQ(store->tmpOrder()->table.has_value(), c.selected.has_value());
        if (c.selected)
            EXPECT_EQ(store->tmpOrder()->table->busyGuestNumber, c.guests);
        EXPECT_TRUE(store->hasInitialProducts());
        // A saved order starts with its receipt tab done, where a new one starts with it in
        // progress.
        EXPECT_EQ(tabs(*store), "RECEIPT:Done CUSTOMERS:InProgress PAY:Pending ");
    }
}

TEST_F(DineinOrder, TableAndGuestChoosers) {
    auto store = open(savedOrder(OrderStatus::InPreparation, Json::array({simLine(1, 1, 0, 0)}), 1, 3));
    // The same table again keeps the guests seated there: nothing to save.
    store->chooseTable(1);
    EXPECT_EQ(store->order().table->busyGuestNumber, 3);
    EXPECT_FALSE(store->isEditedTable());
    // The table comes before the guests, because moving to another table sets the count back to
    // one; in the other order the seven would be lost.
    store->chooseTable(5);
    store->chooseGuests(7);
    EXPECT_EQ(store->order().table->tableId, 5);
    EXPECT_EQ(store->order().table->busyGuestNumber, 7);
    // The nested table record has to follow the id, or the order would carry table 5's id with
    // table 1's details.
    EXPECT_EQ(store->order().table->table->id, 5);
    EXPECT_EQ(store->guestNumbers().size(), 8);
    // The payment entry stays.
    EXPECT_EQ(tabs(*store), "RECEIPT:Done CUSTOMERS:InProgress PAY:Pending ");

    // An order without a table: only the guests change.
    Json bare = *findById(sim.state().orders, 800);
    // Works on a copy under its own id that is never added to the sim, so order 800 keeps its
    // table.
    bare.erase("table");
    bare["id"] = 801;
    auto tableless = open(recordFromJson<OrderPostDto>(bare));
    tableless->chooseGuests(2);
    EXPECT_EQ(tableless->selectedGuestNumber(), 2);
    EXPECT_FALSE(tableless->order().table);
}

TEST_F(DineinOrder, CreateSendsOnceAndPrintsTheChosenTable) {
    auto store = open(std::nullopt);
    store->chooseTable(3);
    store->chooseGuests(5);
    store->onMenuDishSelect(product(1));
    // Opens a second course after course 0, so product 4 lands in group 1, as the request body
    // confirms further down.
    store->addGroup(0);
    store->onMenuDishSelect(product(4));
    // A double tap: the second send is refused, one create goes out.
    auto first = store->sendOrder({.minutes = 15});
    EXPECT_THROW(runTask(store->sendOrder({.minutes = 15})), OrderStepRefused);
    runTask(std::move(first));

    // The order matters: the status and payment calls need the order that the create has made.
    ASSERT_EQ(targets(), (std::vector<QByteArray>{"POST /orders", "PUT /orders/UpdateOrderStatus",
                                                  "PUT /orders/UpdatePaymentStatus"}));
    const Json body = sim.journal().entries()[0].json();
    EXPECT_EQ(body["type"], "DineIn");
    EXPECT_EQ(body["cookingTime"], 15);
    EXPECT_EQ(body["table"]["tableId"], 3);
    EXPECT_EQ(body["table"]["busyGuestNumber"], 5);
    EXPECT_EQ(body["orderProducts"][1]["groupIndex"], 1);
    // This value travels in the address and not in a body, which is why the full target is
    // searched.
    EXPECT_TRUE(sim.journal().entries()[2].target.contains("paymentStatus=UnPaid"));
    // Only the kitchen gets a receipt at this step, although a new order has both print flags set.
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_TRUE(prints[0].kitchen);
    EXPECT_FALSE(prints[0].customer);
    EXPECT_EQ(prints[0].order.table->tableId, 3);
    EXPECT_EQ(prints[0].order.table->busyGuestNumber, 5);
    // The store keeps the unsent order; the page closes after the picker.
    EXPECT_EQ(store->order().id, -1);
}

// Both cases break off after the server has stored the order: either the status call that follows
// is refused, or the create is handled and its answer dropped. The retry must carry on with that
// order instead of making a second one.
TEST_F(DineinOrder, RetriesAfterAFailedStepOrALostAnswerMakeOneOrder) {
    struct Case {
        const char* name;
        QByteArray method;
        QString path;
        RestServer::Fault fault;
    };
    const Case cases[] = {
        {"status refused", "PUT", "/orders/UpdateOrderStatus", RestServer::Fault::Reply},
        {"answer lost", "POST", "/orders", RestServer::Fault::HandleThenDrop},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim.state().orders.clear();
        sim.journal().clear();
        prints.clear();
        // What OrderCreation remembers is not tied to a store, so it has to be dropped or the
        // second case would start with knowledge from the first.
        OrderCreation::forgetKnown();
        auto store = open(std::nullopt);
        store->onMenuDishSelect(product(1));
        // The fault strikes one request; the retry below succeeds without anything being lifted.
        sim.injectFault(c.method, c.path, c.fault, SimReply::message(500, "down"));
        EXPECT_ANY_THROW(runTask(store->sendOrder({.minutes = 10})));
        EXPECT_TRUE(prints.empty());

        runTask(store->sendOrder({.minutes = 10}));
        // The journal is not cleared between the two sends, so this single POST covers both
        // attempts.
        EXPECT_EQ(count("POST", "/orders"), 1);
        EXPECT_EQ(sim.state().orders.size(), 1u);
        EXPECT_EQ(sim.state().orders.back()["orderStatus"], "InPreparation");
        EXPECT_EQ(prints.size(), 1u);
    }
}

// Each line is compared with the saved order by product and course. A dish that moves to another
// course therefore counts as deleted in the old one and new in the other.
TEST_F(DineinOrder, RecookMarksLinesAgainstTheSavedOnes) {
    // Burger ×2 and lemonade in course 0, coffee in course 1.
    auto store =
        open(savedOrder(OrderStatus::InPreparation,
                        Json::array({simLine(1, 2, 0, 0), simLine(3, 1, 0, 1), simLine(4, 1, 1, 0)})));
    // Flips the editing state, so on an order that is not being edited it starts the edit.
    store->onCancelEditing();
    ASSERT_TRUE(store->isEditingProducts());
    // The arguments are the change in quantity, the position within the course and the course: the
    // burger goes from 2 to 3, and the lemonade at position 1 goes from 1 to 0.
    store->onDishCountChange(1, 0, 0);  // burger edited
    store->onDishCountChange(-1, 1, 0); // lemonade deleted
    store->onDishCountChange(-1, 0, 1); // coffee leaves course 1 …
    // A chosen dish goes into the selected course, so course 0 has to be selected before the
    // coffee is added again.
    store->orderProductsState()->selectGroup(0);
    store->onMenuDishSelect(product(4)); // … and comes back in course 0: a course move
    store->onMenuDishSelect(product(2)); // new

    store->updateOrderProductStatuses();
    runTask(store->sendOrder({.minutes = 30}));

    // The server's order is read before it is written, so an edit costs two requests.
    ASSERT_EQ(targets(), (std::vector<QByteArray>{"GET /orders/800", "PATCH /orders/800"}));
    const Json lines = patchBody()["orderProducts"]["value"];
    // Keyed by product and course because coffee appears twice, as {4, 1} deleted and {4, 0} new;
    // the product alone would let one overwrite the other.
    std::map<std::pair<int, int>, std::string> marks;
    for (const auto& l : lines) {
        const std::string mark = l.value("isNew", false)       ? "new"
                                 : l.value("isEdited", false)  ? "edited"
                                 : l.value("isDeleted", false) ? "deleted"
                                                               : "same";
        marks[{l["productId"].get<int>(), l["groupIndex"].get<int>()}] = mark;
    }
    EXPECT_EQ(
        marks,
        (std::map<std::pair<int, int>, std::string>{
            {{1, 0}, "edited"}, {{3, 0}, "deleted"}, {{4, 1}, "deleted"}, {{4, 0}, "new"}, {{2, 0}, "new"}}));
    EXPECT_EQ(patchBody()["cookingTime"]["value"], 30);
    // The cook step on the board, the kitchen receipt of the changes.
    ASSERT_EQ(statusSteps.size(), 1u);
    // The status step goes through the fixture's hook and so shows up here, not among the requests
    // in the journal.
    EXPECT_EQ(statusSteps[0].step, ButtonStatus::COOK);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_TRUE(prints[0].kitchen);
    EXPECT_EQ(prints[0].order.table->busyGuestNumber, 3);
    // The board's expanded card stays as it was.
    EXPECT_TRUE(folded.empty());
}

// What the ready button does depends on status and payment. In preparation it moves the order to
// ready, a ready order without payments leads to the payment tab, and a ready and paid one is
// picked up and closes the page. Unsaved changes are sent first in the cases that have them.
TEST_F(DineinOrder, ReadyStepByStatus) {
    struct Case {
        const char* name;
        OrderStatus status;
        bool guestsChanged;
        bool paid;
        std::vector<QByteArray> sent;
        std::optional<ButtonStatus> step;
        OrderStatus shown;
        bool showsPay;
        bool closes;
    };
    // In the second case the guests go from 3 to 4, so a GET and a PATCH come before the READY
    // step. The third sends the same pair but takes no step, because payment is still due.
    const Case cases[] = {
        {"in preparation",
         OrderStatus::InPreparation,
         false,
         false,
         {},
         ButtonStatus::READY,
         OrderStatus::Ready,
         false,
         false},
        {"in preparation, guests changed",
         OrderStatus::InPreparation,
         true,
         false,
         {"GET /orders/800", "PATCH /orders/800"},
         ButtonStatus::READY,
         OrderStatus::Ready,
         false,
         false},
        {"ready without payments",
         OrderStatus::Ready,
         true,
         false,
         {"GET /orders/800", "PATCH /orders/800"},
         std::nullopt,
         OrderStatus::Ready,
         true,
         false},
        {"ready and paid",
         OrderStatus::Ready,
         false,
         true,
         {},
         ButtonStatus::PICKED_UP,
         OrderStatus::Ready,
         false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim.state().orders.clear();
        sim.journal().clear();
        statusSteps.clear();
        closes = 0;
        auto order = oneBurger(c.status);
        // The payment is set on the record given to the store only, and its 9.5 equals the order's
        // total.
        if (c.paid) {
            order.paymentStatus = PaymentStatus::Paid;
            order.orderPaymentMethods = ImmList<OrderPaymentModel>(
                std::vector{OrderPaymentModel{.paymentMethodId = 1, .amount = 9.5}});
        }
        auto store = open(order);
        if (c.guestsChanged)
            store->chooseGuests(4);
        std::vector<OrderTabBarType> shownTabs;
        runTask(store->onReadyPressed([&](OrderTabBarType tab) { shownTabs.push_back(tab); }));

        EXPECT_EQ(targets(), c.sent);
        if (!c.sent.empty())
            EXPECT_EQ(patchBody()["table"]["value"]["busyGuestNumber"], 4);
        EXPECT_EQ(statusSteps.empty() ? std::nullopt : std::optional(statusSteps[0].step), c.step);
        EXPECT_EQ(store->order().orderStatus, c.shown);
        // Only whether a tab was asked for is checked, not which one.
        EXPECT_EQ(!shownTabs.empty(), c.showsPay);
        EXPECT_EQ(closes, c.closes ? 1 : 0);
        EXPECT_TRUE(prints.empty());
        EXPECT_FALSE(store->isBusy());
    }
}

// Picking the table the guests already sit at again keeps their count, on the screen and on the
// wire; another table starts from one guest.
TEST_F(DineinOrder, RePickingTheSameTableKeepsTheGuestCount) {
    auto store = open(oneBurger());
    store->chooseTable(1);
    EXPECT_EQ(store->order().table->busyGuestNumber, 3);
    // Gives the ready press something to save. If the PATCH also carries the table, the loop below
    // requires three guests in it, and the server's copy must show three either way.
    store->setNote(QStringLiteral("window seat"));
    runTask(store->onReadyPressed({}));
    EXPECT_EQ(store->order().orderStatus, OrderStatus::Ready);
    for (const auto& patch : sim.journal().matching("PATCH", "/v1/mobile/orders/800"))
        if (patch.json().contains("table"))
            EXPECT_EQ(patch.json()["table"]["value"]["busyGuestNumber"], 3);
    EXPECT_EQ((*findById(sim.state().orders, 800))["table"]["busyGuestNumber"], 3);

    store->chooseTable(5);
    EXPECT_EQ(store->order().table->busyGuestNumber, 1);
}

// The changed guest count has to be saved before the status step, so refusing that PATCH must stop
// the whole press: no step, status unchanged, and the store free for another try.
TEST_F(DineinOrder, FailedReadyLeavesTheOrderAndTellsWhy) {
    auto store = open(oneBurger());
    store->chooseGuests(4);
    sim.injectFault("PATCH", "/orders/800", RestServer::Fault::Reply,
                    SimReply::message(409, "order_is_locked"));
    // Unlike onReadyPressed, this call hands back no task, so the failure surfaces as a toast and
    // the test polls for it.
    store->readyPressed();
    QTRY_VERIFY_WITH_TIMEOUT(!toasts.empty(), 2000);
    EXPECT_EQ(toasts[0], OrderWriteGate::aboutOrder(store->order(), QStringLiteral("order_is_locked")));
    EXPECT_TRUE(statusSteps.empty());
    EXPECT_EQ(store->order().orderStatus, OrderStatus::InPreparation);
    EXPECT_FALSE(store->isBusy());
}

// The note is typed without entering product editing, so the ready press alone has to notice and
// save it.
TEST_F(DineinOrder, ReadySendsANoteTypedOnTheSavedOrder) {
    auto store = open(oneBurger());
    store->setNote(QStringLiteral("no onions"));
    runTask(store->onReadyPressed({}));
    EXPECT_EQ(findById(sim.state().orders, 800)->value("note", ""), "no onions");
    EXPECT_EQ(store->order().orderStatus, OrderStatus::Ready);
}

// Lines added by another terminal are missing from the order as this store opened it. They must
// not be taken for lines removed here, or sending the local edit would delete them on the server.
TEST_F(DineinOrder, ChangesOfAnotherDeviceSurviveLocalEditsAndReady) {
    auto store = open(oneBurger());
    // Another terminal adds a coffee while this one is not editing: the courses follow.
    changeElsewhere([&](Json& o) { o["orderProducts"].push_back(simLine(4, 1, 0, 1)); });
    EXPECT_EQ(store->orderProductsState()->orderProducts().size(), 2u);

    // Editing here, a lemonade arrives from elsewhere: it joins the local edit.
    store->onCancelEditing();
    store->onDishCountChange(1, 0, 0);
    changeElsewhere([&](Json& o) { o["orderProducts"].push_back(simLine(3, 1, 0, 2)); });
    EXPECT_EQ(store->orderProductsState()->orderProducts().size(), 3u);
    // The refresh brought quantity 1 for the burger, yet the local 2 stays while editing is on.
    EXPECT_EQ(store->order().orderProducts[0].quantity, 2);
    EXPECT_TRUE(store->isEditingProducts());

    store->updateOrderProductStatuses();
    runTask(store->sendOrder({.minutes = 25}));
    for (const auto& line : patchBody()["orderProducts"]["value"])
        EXPECT_FALSE(line.value("isDeleted", false)) << line.dump();

    // Reopened, a discount changed here re-sends the whole order on ready while a line arrives
    // from elsewhere: still nothing deleted.
    store = open(simOrder(800));
    changeElsewhere([&](Json& o) { o["orderProducts"].push_back(simLine(2, 1, 0, 3)); });
    EXPECT_EQ(store->orderProductsState()->orderProducts().size(), 4u);
    store->setDiscount(1);
    // Leaves only the ready press in the journal, so patchBody can't pick up the PATCH of the
    // earlier edit.
    sim.journal().clear();
    runTask(store->onReadyPressed({}));
    ASSERT_EQ(targets(), (std::vector<QByteArray>{"GET /orders/800", "PATCH /orders/800"}));
    const Json body = patchBody();
    EXPECT_TRUE(body.contains("discount"));
    // The lines may be left out of the PATCH altogether; the rule applies only when they are sent.
    if (body.contains("orderProducts"))
        for (const auto& line : body["orderProducts"]["value"])
            EXPECT_FALSE(line.value("isDeleted", false)) << line.dump();
}

TEST_F(DineinOrder, BoardRefreshMergeRules) {
    auto store = open(oneBurger());
    store->onChangedKitchenPrint(false);
    store->chooseGuests(2);

    // A refresh for order 801 reaches the same store and must be ignored, or its note would show
    // up here.
    auto other = store->order();
    other.id = 801;
    other.note = "other";
    publish(other);
    EXPECT_FALSE(store->order().note);

    changeElsewhere([](Json& o) {
        o["cookingTime"] = 35;
        o["discount"] = 1.0;
        o["table"]["busyGuestNumber"] = 4;
    });
    EXPECT_EQ(store->order().cookingTime, 35);
    // The refresh updates the order on screen but not the saved copy, which keeps the 20 minutes
    // it was opened with.
    EXPECT_EQ(store->tmpOrder()->cookingTime, 20);
    EXPECT_EQ(store->order().discount, 1.0);
    // The server's copy still says true; the print choice made on this screen wins over the
    // refresh.
    EXPECT_FALSE(store->order().shouldPrintKitchenReceipt);
    // The page's choosers are not touched.
    EXPECT_EQ(store->selectedGuestNumber(), 2);

    // A cancelled order leaves for the dashboard on its next refresh.
    changeElsewhere([](Json& o) { o["orderStatus"] = "Canceled"; });
    EXPECT_EQ(dashboardPops, 0);
    // Changes nothing and only publishes the cancelled order again, because the refresh that
    // brings the cancellation does not yet leave the page.
    changeElsewhere([](Json&) {});
    EXPECT_EQ(dashboardPops, 1);
}

TEST_F(DineinOrder, ProductDeletedFromTheMenuLeavesOneLineAtATime) {
    std::vector<std::function<void(std::int64_t)>> deleted;
    auto s = services();
    // Captures the store's handler so the test can report deleted products by hand. The
    // default-made connection refers to nothing.
    s.subscribeDeletedProducts = [&](QObject*, std::function<void(std::int64_t)> handler) {
        deleted.push_back(handler);
        return QMetaObject::Connection();
    };
    auto store =
        open(savedOrder(OrderStatus::InPreparation,
                        Json::array({simLine(1, 2, 0, 0), simLine(4, 1, 1, 0), simLine(1, 1, 2, 0)})),
             s);
    // Product 7 is not on the order, so nothing is removed and editing does not start.
    deleted[0](7);
    EXPECT_FALSE(store->isEditingProducts());
    // Product 1 stands in courses 0 and 2, and one call removes only the first of them. That
    // leaves the coffee and a single burger, 2.8 + 9.5 = 12.3; the second call takes the other
    // burger.
    deleted[0](1);
    EXPECT_EQ(store->order().orderProducts.size(), 2u);
    EXPECT_EQ(store->order().orderProducts[0].productId, 4);
    EXPECT_DOUBLE_EQ(store->order().totalPrice, 2.8 + 9.5);
    EXPECT_TRUE(store->isEditingProducts());
    deleted[0](1);
    EXPECT_EQ(store->order().orderProducts.size(), 1u);
    store->dispose();
}

// The page must stay open while the server still has the order active. A failed cancel shows a
// toast and asks for order 800 to be fetched again; only the second, accepted cancel closes the
// page.
TEST_F(DineinOrder, CancelClosesOnlyOnceTheServerCancelled) {
    auto store = open(oneBurger());
    sim.injectFault("PUT", "/orders/UpdateOrderStatus", RestServer::Fault::Reply,
                    SimReply::message(500, "down"));
    store->cancelAndClose();
    QTRY_VERIFY_WITH_TIMEOUT(!toasts.empty(), 2000);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(refetched, std::vector<std::int64_t>{800});

    store->cancelAndClose();
    QTRY_COMPARE_WITH_TIMEOUT(closes, 1, 2000);
    EXPECT_EQ(simOrder(800).orderStatus, OrderStatus::Canceled);
}

TEST_F(DineinOrder, EditButtonAndEditing) {
    struct Case {
        OrderStatus status;
        PaymentStatus payment;
        bool shown;
    };
    // Editing is offered only while the order is in preparation or ready and not yet paid.
    const Case cases[] = {
        {OrderStatus::New, PaymentStatus::UnPaid, false},
        {OrderStatus::Accepted, PaymentStatus::UnPaid, false},
        {OrderStatus::InPreparation, PaymentStatus::UnPaid, true},
        {OrderStatus::Ready, PaymentStatus::UnPaid, true},
        {OrderStatus::Ready, PaymentStatus::Paid, false},
        {OrderStatus::Completed, PaymentStatus::UnPaid, false},
    };
    for (const auto& c : cases) {
        auto order = oneBurger(c.status);
        // Changes only the record passed to the store; the sim's order stays unpaid.
        order.paymentStatus = c.payment;
        EXPECT_EQ(open(order)->showEditButton(), c.shown) << enumName(c.status) << enumName(c.payment);
        sim.state().orders.clear();
    }
    // A dish on an order in the kitchen starts editing; taking it off again ends it.
    auto store = open(oneBurger());
    store->onMenuDishSelect(product(2));
    EXPECT_TRUE(store->isEditingProducts());
    // The added dish sits at position 1 behind the burger. With it gone the lines equal the saved
    // ones again, so there is nothing left to edit.
    store->onDishCountChange(-1, 1, 0);
    EXPECT_FALSE(store->isEditingProducts());
    // The edit button restores the saved order, and flips editing.
    store->setNote(QStringLiteral("no onions"));
    // Editing is off at this point, so the flip turns it on, and the unsaved note is dropped with
    // the restore.
    store->onCancelEditing();
    EXPECT_FALSE(store->order().note);
    EXPECT_TRUE(store->isEditingProducts());
}

TEST_F(DineinOrder, TextFormListsEveryValueInOrder) {
    auto store = open(oneBurger());
    const QString text = store->toString();
    // The text is compared character by character, including the line breaks and the four spaces
    // at the end, so a new or renamed value near either end breaks the test.
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("paymentValidationState: {},\nselectedTab: RECEIPT,\norder: ")));
    EXPECT_TRUE(text.endsWith(QStringLiteral(",\nselectedProductCategory: null,\nshowEditButton: true,\n"
                                             "products: []\n    ")));
    EXPECT_TRUE(text.contains(QStringLiteral(",\nselectedGuestNumber: 3,\nisCookPressed: false,")));
    EXPECT_TRUE(text.contains(QStringLiteral(",\nisEditedTable: false,\n")));
}

TEST_F(DineinOrder, MenuCategoryAndItsNamedProducts) {
    // Adds to each category a copy of its first product with id 99 and no name, which products()
    // must leave out. The id list can't be empty, because its first entry is read.
    auto category = [this](std::optional<std::int64_t> id, std::vector<std::int64_t> productIds) {
        ProductCategoryDto c;
        c.id = id;
        std::vector<ProductDto> products;
        for (auto productId : productIds)
            products.push_back(product(productId));
        ProductDto nameless = product(productIds.front());
        nameless.id = 99;
        nameless.nameTranslations = {};
        products.push_back(nameless);
        c.products = ImmList<ProductDto>(products);
        return c;
    };
    struct Case {
        const char* what;
        std::vector<ProductCategoryDto> menu;
        std::optional<std::int64_t> chosen;
        std::vector<std::int64_t> products;
    };
    // A category without an id wins even when it comes second; otherwise the first one is taken.
    const Case cases[] = {
        {"no categories", {}, std::nullopt, {}},
        {"none without id: the first", {category(4, {1, 2}), category(5, {3})}, 4, {1, 2}},
        {"the one without id", {category(4, {1}), category(std::nullopt, {3, 4})}, std::nullopt, {3, 4}},
    };
    for (const auto& c : cases) {
        auto s = services();
        s.menuCategories = [menu = c.menu] { return menu; };
        auto store = open(oneBurger(), s);
        const auto chosen = store->selectedProductCategory();
        EXPECT_EQ(chosen.has_value(), !c.menu.empty()) << c.what;
        // With an empty menu there is no category to compare, so that row's chosen value is not
        // used.
        if (chosen)
            EXPECT_EQ(chosen->id, c.chosen) << c.what;
        std::vector<std::int64_t> ids;
        for (const auto& p : store->products())
            ids.push_back(p.id.value_or(0));
        EXPECT_EQ(ids, c.products) << c.what << ": a product without a name is left out";
        EXPECT_EQ(store->toString().contains(QStringLiteral("selectedProductCategory: null")), c.menu.empty())
            << c.what;
        sim.state().orders.clear();
    }
}

// The PATCH's lines in screen order with the removed lines last: [p1 edited, p3 new, p2 deleted].
TEST_F(DineinOrder, UpdateSendsLinesInScreenOrderWithTheRemovedLast) {
    auto store =
        open(savedOrder(OrderStatus::InPreparation, Json::array({simLine(1, 1, 0, 0), simLine(3, 1, 0, 1)})));
    store->onCancelEditing();
    // Product 1 goes from 1 to 2 and product 3 from 1 to 0, then product 2 is added. Product 3
    // must come last in the PATCH although it stood before product 2 on the screen.
    store->onDishCountChange(1, 0, 0);
    store->onDishCountChange(-1, 1, 0);
    store->onMenuDishSelect(product(2));
    runTask(store->sendOrder({.minutes = 30}));

    // Compared as a list, so the sequence counts here, unlike in the recook test, which looks the
    // marks up by product and course.
    EXPECT_EQ(marksOf(patchBody()["orderProducts"]["value"]),
              (std::vector<std::pair<int, std::string>>{{1, "edited"}, {2, "new"}, {3, "deleted"}}));
}
