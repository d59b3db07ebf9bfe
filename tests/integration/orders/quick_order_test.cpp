#include "order_store_fixture.h"

#include "pages/single_offline_order_page/widgets/edit_menu_entries.h"
#include "store/order_store/order_write_gate.h"
#include "store/payment_validation_state/payment_validation_state.h"
#include "store/quick_order_state/quick_order_state.h"

#include <QTest>

// The quick order store against the sim: what each road sends, read back
// from the journal, and which order the counter shows afterwards.
class QuickOrder : public OrderStoreFixture {
protected:
    ProductDto product(std::int64_t id) {
        return recordFromJson<ProductDto>(*findById(sim.state().products, id));
    }
    // A quick order in Ready as the sim holds it, last changed by `userId`.
    OrderPostDto saved(std::int64_t id, PaymentStatus payment = PaymentStatus::UnPaid,
                       std::int64_t userId = 1) {
        Json order = {{"id", id},
                      {"type", "PickUp"},
                      {"branchId", 1},
                      {"businessEntityId", 1},
                      {"mode", "Offline"},
                      {"platformType", "Pos"},
                      {"isReadyMode", true},
                      {"orderStatus", "Ready"},
                      {"paymentStatus", enumName(payment)},
                      {"cookingTime", 0},
                      {"totalPrice", 9.5},
                      {"discount", 0.0},
                      {"dailyNumber", 7},
                      {"clientName", "Mari"},
                      {"note", "kiiresti"},
                      {"shouldPrintKitchenReceipt", true},
                      {"shouldPrintCustomerReceipt", true},
                      {"updatedUser", {{"id", userId}, {"firstName", "A"}, {"lastName", "B"}}},
                      {"orderProducts", Json::array({simLine(1, 1)})},
                      {"orderPaymentMethods", Json::array()}};
        if (payment == PaymentStatus::Paid)
            order["orderPaymentMethods"] = Json::array({{{"paymentMethodId", 1}, {"amount", 9.5}}});
        sim.state().orders.push_back(order);
        return recordFromJson<OrderPostDto>(order);
    }
    std::unique_ptr<QuickOrderState> open(std::optional<OrderPostDto> order) {
        customers = std::make_unique<CustomerState>(std::nullopt, std::nullopt, nullptr, nullptr);
        auto s = services();
        s.readyOrders = [this] { return board; };
        return std::make_unique<QuickOrderState>(customers.get(), std::move(order), s);
    }
    // One block with cash typed in it.
    void typeCash(QuickOrderState& store, double amount) {
        const auto methods = store.paymentMethods();
        store.clearPaymentBlocks();
        const std::int64_t key = store.priceListByFiscals().front().first;
        block = std::make_unique<PaymentValidationState>(key, store.order(), store.toPay(key));
        PaymentValidationState::EnteredAmounts typed;
        for (const auto& m : methods)
            typed.emplace_back(EnteredAmount{m, key, false},
                               m.name == "Cash" ? Decimal::fromDouble(amount) : Decimal(0));
        block->setEnteredAmount(std::move(typed));
        store.addPaymentBlock(block.get());
    }
    std::vector<QByteArray> targets() {
        std::vector<QByteArray> out;
        for (const auto& e : sim.journal().entries())
            out.push_back(e.method + " " + e.path().mid(10).toUtf8());
        return out;
    }
    void waitFor(const std::function<bool()>& done) {
        for (int i = 0; i < 400 && !done(); ++i)
            QTest::qWait(5);
    }

    std::unique_ptr<CustomerState> customers;
    std::unique_ptr<PaymentValidationState> block;
    std::vector<OrderPostDto> board;
};

TEST_F(QuickOrder, QuickOrdersAndTheDropDownOfTheSignedInUser) {
    const auto mine = saved(801);
    const auto theirs = saved(802, PaymentStatus::UnPaid, 2);
    auto pickup = saved(803);
    pickup.isReadyMode = false;
    board = {mine, theirs, pickup};
    auto store = open(std::nullopt);

    const auto quick = store->quickOrders();
    ASSERT_EQ(quick.size(), 3u);
    EXPECT_EQ(quick[0], store->newOrderModel());
    EXPECT_EQ(quick[1].id, 801);
    EXPECT_EQ(quick[2].id, 802);
    // The drop-down: the template, then the user's own orders.
    auto choices = store->orderChoices();
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[1].id, 801);

    // The order on screen leaves the list; the template is always listed.
    store->chooseOrder(1);
    EXPECT_EQ(store->order().id, 801);
    choices = store->orderChoices();
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].id, -1);
    board.clear();
    EXPECT_EQ(store->quickOrders().size(), 1u);
}

TEST_F(QuickOrder, ChangingOrdersResetsTheScreenToTheShownOrder) {
    auto store = open(std::nullopt);
    const OrderPostDto* templ = &store->newOrderModel();
    EXPECT_TRUE(templ->isReadyMode);
    EXPECT_EQ(templ->type, OrderType::PickUp);
    EXPECT_EQ(store->order(), *templ);
    store->onMenuDishSelect(product(1));
    typeCash(*store, 20);

    auto atTable = saved(810);
    atTable.type = OrderType::DineIn;
    const auto table = branch().tables[1];
    atTable.table = TablePostModel{table.id, 3, table};
    store->onChangeOrder(atTable);
    // The payment blocks are dropped, the lines are the shown order's, editing is off.
    EXPECT_TRUE(block->enteredAmount().empty());
    EXPECT_TRUE(store->blockAmounts().empty());
    EXPECT_EQ(store->tmpOrder(), atTable);
    EXPECT_EQ(store->orderProductsState()->orderProducts().size(), 1u);
    EXPECT_FALSE(store->isEditingProducts());
    EXPECT_EQ(store->tabStrip().tabs()[0].status, OrderTabStatus::Done);
    // The table control shows the order's own table.
    EXPECT_EQ(store->selectedTable(), table);
    EXPECT_EQ(store->selectedGuestNumber(), 3);
    EXPECT_TRUE(store->isTableAttached());

    // Back to a new order: the same template, empty.
    store->onChangeOrder();
    EXPECT_EQ(&store->newOrderModel(), templ);
    EXPECT_EQ(store->order(), *templ);
    EXPECT_EQ(store->tmpOrder(), *templ);
    EXPECT_TRUE(store->orderProductsState()->orderProducts().empty());
    EXPECT_TRUE(store->isEditingProducts());
    EXPECT_EQ(store->tabStrip().tabs()[0].status, OrderTabStatus::InProgress);
}

// A copy older than the newest one seen is left out, but only among copies of the order shown:
// the drop-down's next order starts from its own time.
TEST_F(QuickOrder, SwitchingOrdersComparesCopiesWithTheShownOrdersOwnTime) {
    const auto now = DateTime::now();
    auto first = saved(820);
    first.updated = now;
    auto second = saved(821);
    second.updated = now.addSeconds(-600);
    auto store = open(first);
    publish(first);

    store->onChangeOrder(second);
    auto changed = second;
    changed.updated = now.addSeconds(-300);
    changed.note = "changed elsewhere";
    publish(changed);
    EXPECT_EQ(store->order().note, "changed elsewhere");
    // An older copy of the order shown now is still left out.
    publish(second);
    EXPECT_EQ(store->order().note, "changed elsewhere");
}

TEST_F(QuickOrder, ACreateIsOneQuickPostAndTakesOnlyTheServersState) {
    for (const bool paid : {false, true}) {
        SCOPED_TRACE(paid ? "paid at the counter" : "unpaid");
        sim.journal().clear();
        prints.clear();
        auto store = open(std::nullopt);
        store->onMenuDishSelect(product(1));
        store->setNote(QStringLiteral("ilma sibulata"));
        if (paid) {
            typeCash(*store, 20);
            runTask(store->onPay());
        }
        runTask(store->onReadyPressed());

        ASSERT_EQ(targets(), std::vector<QByteArray>{"POST /orders/QuickOrder"});
        const Json body = sim.journal().entries()[0].json();
        EXPECT_EQ(body["orderStatus"], "Ready");
        EXPECT_EQ(body["cookingTime"], 0);
        EXPECT_EQ(body["paymentStatus"], paid ? "Paid" : "UnPaid");
        EXPECT_EQ(body["isReadyMode"], true);
        EXPECT_TRUE(prints.empty());
        // The server's id and status; the rest stays the screen's own.
        const auto& o = store->order();
        EXPECT_NE(o.id, -1);
        EXPECT_EQ(o.orderStatus, OrderStatus::Ready);
        EXPECT_TRUE(o.created.has_value());
        EXPECT_EQ(o.note, "ilma sibulata");
        EXPECT_EQ(store->tmpOrder(), o);
        EXPECT_FALSE(store->isEditingProducts());
        EXPECT_EQ(store->readyLabel(), paid ? "orderStatus.pickedUp" : "keywords.back");
    }
}

TEST_F(QuickOrder, ServerAndSplitTakeOversChangeOnlyTheirFields) {
    auto store = open(saved(820));
    const auto before = store->order();
    OrderPostDto server = before;
    server.id = 821;
    server.orderStatus = OrderStatus::Completed;
    server.paymentStatus = PaymentStatus::Paid;
    server.created = DateTime::now();
    server.updated = DateTime::now();
    server.totalPrice = 99;
    server.note = "server";
    server.orderProducts = ImmList<OrderProductModel>(std::vector<OrderProductModel>{});
    store->setEditingProducts(true);
    store->updateOrderModel(server);
    OrderPostDto expected = before;
    expected.id = 821;
    expected.orderStatus = OrderStatus::Completed;
    expected.paymentStatus = PaymentStatus::Paid;
    expected.created = server.created;
    expected.updated = server.updated;
    EXPECT_EQ(store->order(), expected);
    EXPECT_EQ(store->tmpOrder(), expected);
    EXPECT_FALSE(store->isEditingProducts());

    // A split also takes the total and the lines; nothing is sent.
    store->setEditingProducts(true);
    store->updateSplitOrderModel(server);
    expected.totalPrice = 99;
    expected.orderProducts = server.orderProducts;
    EXPECT_EQ(store->order(), expected);
    EXPECT_EQ(store->order().note, "kiiresti");
    EXPECT_EQ(store->tmpOrder(), expected);
    EXPECT_FALSE(store->isEditingProducts());
    EXPECT_TRUE(store->orderProductsState()->orderProducts().empty());
    EXPECT_TRUE(sim.journal().entries().empty());
}

TEST_F(QuickOrder, TableAttachmentAndItsEditedState) {
    const auto tables = branch().tables;
    ASSERT_GE(tables.size(), 2u);
    auto unsent = open(std::nullopt);
    EXPECT_EQ(unsent->selectedTable(), tables[0]);
    // A guest number alone on an order without a table changes only the number.
    unsent->updateTable(std::nullopt, 3);
    EXPECT_EQ(unsent->selectedGuestNumber(), 3);
    EXPECT_EQ(unsent->order().type, OrderType::PickUp);
    unsent->chooseTable(tables[1].id);
    EXPECT_EQ(unsent->order().type, OrderType::DineIn);
    EXPECT_EQ(unsent->order().table, (TablePostModel{tables[1].id, 1, tables[1]}));
    EXPECT_TRUE(unsent->order().isReadyMode);
    EXPECT_FALSE(unsent->isEditedTable());

    auto store = open(saved(830));
    EXPECT_FALSE(store->isEditedTable());
    EXPECT_FALSE(store->isComposing());
    store->chooseTable(tables[1].id);
    EXPECT_TRUE(store->isEditedTable());
    EXPECT_TRUE(store->isComposing());
    EXPECT_EQ(store->readyLabel(), "keywords.ready");
    store->chooseGuestNumber(2);
    EXPECT_EQ(store->order().table->busyGuestNumber, 2);
    store->removeTable();
    EXPECT_FALSE(store->isEditedTable());
    EXPECT_EQ(store->selectedTable(), std::nullopt);
    EXPECT_EQ(store->order().type, OrderType::PickUp);

    auto atTable = saved(831);
    atTable.type = OrderType::DineIn;
    atTable.table = TablePostModel{tables[0].id, 2, tables[0]};
    auto seated = open(atTable);
    EXPECT_EQ(seated->selectedTable(), tables[0]);
    EXPECT_EQ(seated->selectedGuestNumber(), 2);
    // Picking the same table again keeps the guests sitting there.
    seated->chooseTable(tables[0].id);
    EXPECT_EQ(seated->order().table->busyGuestNumber, 2);
    EXPECT_FALSE(seated->isEditedTable());
    seated->chooseGuestNumber(4);
    EXPECT_TRUE(seated->isEditedTable());
    seated->removeTable();
    EXPECT_TRUE(seated->isEditedTable());
}

TEST_F(QuickOrder, ReadyButtonLabelsAndItsFourPaths) {
    // New order: Ready, sends (covered by the create test).
    auto fresh = open(std::nullopt);
    EXPECT_EQ(fresh->readyLabel(), "keywords.ready");
    EXPECT_EQ(fresh->readyColor(), "GREEN");
    EXPECT_EQ(fresh->readyPath(), QuickOrderState::ReadyPath::Send);

    // Saved, unpaid: Back opens the saved lines; Ready then sends the changes.
    auto store = open(saved(840));
    EXPECT_EQ(store->readyLabel(), "keywords.back");
    EXPECT_EQ(store->readyColor(), "BLUE");
    runTask(store->onReadyPressed());
    EXPECT_TRUE(sim.journal().entries().empty());
    EXPECT_TRUE(store->isEditingProducts());
    EXPECT_EQ(store->orderProductsState()->orderProducts().size(), 1u);
    EXPECT_EQ(store->readyLabel(), "keywords.ready");
    store->onMenuDishSelect(product(4));
    runTask(store->onReadyPressed());
    ASSERT_EQ(targets(), (std::vector<QByteArray>{"GET /orders/840", "PATCH /orders/840"}));
    const Json lines = sim.journal().entries()[1].json()["orderProducts"]["value"];
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["isNew"], true);
    EXPECT_EQ(findById(sim.state().orders, 840)->at("orderProducts").size(), 2u);
    EXPECT_EQ(folded, std::vector<std::int64_t>{840});
    EXPECT_FALSE(store->isEditingProducts());
    EXPECT_EQ(store->tmpOrder(), store->order());
    // The board's step for an unpaid Ready order; the screen stays and nothing prints.
    ASSERT_EQ(statusSteps.size(), 1u);
    EXPECT_EQ(statusSteps[0].step, ButtonStatus::PAY);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(prints.empty());

    // Saved, paid: hands out on the board and shows a new order.
    statusSteps.clear();
    auto paid = open(saved(841, PaymentStatus::Paid));
    EXPECT_EQ(paid->readyLabel(), "orderStatus.pickedUp");
    EXPECT_EQ(paid->readyColor(), "YELLOW");
    runTask(paid->onReadyPressed());
    ASSERT_EQ(statusSteps.size(), 1u);
    EXPECT_EQ(statusSteps[0].orderId, 841);
    EXPECT_EQ(statusSteps[0].step, ButtonStatus::PICKED_UP);
    EXPECT_EQ(paid->order(), paid->newOrderModel());
    EXPECT_EQ(closes, 0);
}

// While a saved order is edited, another device adds a line: Ready sends the user's edits and
// keeps the other device's line.
TEST_F(QuickOrder, EditsAndALineAddedElsewhereBothReachTheSim) {
    auto store = open(saved(870));
    runTask(store->onReadyPressed());
    ASSERT_TRUE(store->isEditingProducts());
    store->onMenuDishSelect(product(2));
    publish(addedElsewhere(870, 3));
    runTask(store->onReadyPressed());
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(simQuantities(870), (std::map<std::int64_t, std::int64_t>{{1, 1}, {2, 1}, {3, 1}}));
    EXPECT_FALSE(store->isEditingProducts());
}

TEST_F(QuickOrder, AFailedReadySendKeepsTheOrderAndToasts) {
    auto store = open(saved(850));
    runTask(store->onReadyPressed());
    store->onMenuDishSelect(product(4));
    const auto edited = store->order();
    sim.injectFault("PATCH", "/orders/850", RestServer::Fault::Reply, SimReply::message(500, "down"));
    store->pressReady();
    waitFor([&] { return !toasts.empty(); });
    ASSERT_EQ(toasts.size(), 1u);
    // The added line is still unsaved: said lasting, with the reason.
    EXPECT_EQ(toasts[0], OrderWriteGate::aboutOrder(edited, QStringLiteral("errors.changeNotSaved")));
    EXPECT_EQ(lastingToasts, toasts);
    EXPECT_EQ(store->order(), edited);
    EXPECT_NE(store->tmpOrder(), edited);
    EXPECT_TRUE(store->isEditingProducts());
    EXPECT_TRUE(statusSteps.empty());
    EXPECT_FALSE(store->isBusy());
}

TEST_F(QuickOrder, PayingAndHandingOutShowsTheNextOrder) {
    auto store = open(saved(860));
    typeCash(*store, 20);
    runTask(store->onPay(true));

    // The order is read again before it is handed out: a cancel that met the payment stays.
    EXPECT_EQ(targets(), (std::vector<QByteArray>{"GET /orders/860", "PATCH /orders/860",
                                                  "PUT /orders/UpdatePaymentStatus", "GET /orders/860",
                                                  "PUT /orders/UpdateOrderStatus", "GET /orders/860"}));
    EXPECT_TRUE(sim.journal().entries()[4].target.contains("orderStatus=Completed"));
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].order.id, 860);
    EXPECT_TRUE(prints[0].customer);
    EXPECT_TRUE(prints[0].kitchen);
    EXPECT_EQ(store->order(), store->newOrderModel());
    EXPECT_EQ(store->tmpOrder(), store->order());
    EXPECT_EQ(closes, 0);

    // Without hand-out the paid order stays on screen; the kitchen receipt
    // needs both print flags.
    prints.clear();
    auto kept = open(saved(861));
    kept->onChangedCustomerPrint(false);
    typeCash(*kept, 20);
    runTask(kept->onPay());
    EXPECT_EQ(kept->order().id, 861);
    EXPECT_EQ(kept->order().paymentStatus, PaymentStatus::Paid);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_FALSE(prints[0].customer);
    EXPECT_FALSE(prints[0].kitchen);
}

// A quick order whose cash line of 13.00 another device left UnPaid after it added an ice cream
// (16.90 now) is given a customer here: the update keeps the cash line, the panel asks only the
// 3.90 left, and the Pay that follows is this screen's own: it adds the rest after the cash line.
TEST_F(QuickOrder, ACustomerGivenHereKeepsTheMoneyTaken) {
    Json& order = *findById(sim.state().orders, *saved(870).id);
    order["orderProducts"] = Json::array({simLine(1, 1), simLine(15, 1), simLine(13, 1)});
    order["totalPrice"] = 16.9;
    order["orderPaymentMethods"] =
        Json::array({{{"paymentMethodId", 1}, {"amount", 13.0}, {"fiscalizationEntityId", 1}}});
    auto store = open(recordFromJson<OrderPostDto>(order));
    customers->setSelectedCustomerUserModel(recordFromJson<CustomerUserModel>(sim.state().customers[0]));
    runTask(store->attachCustomer());
    EXPECT_EQ(order["customerId"], 1);
    ASSERT_EQ(order["orderPaymentMethods"].size(), 1u) << "the cash line is kept";
    EXPECT_EQ(order["orderPaymentMethods"][0]["amount"].get<double>(), 13.0);
    EXPECT_EQ(order["paymentStatus"], "UnPaid");
    EXPECT_EQ(store->order().orderPaymentMethods.size(), 1u);
    EXPECT_EQ(store->toPay(store->priceListByFiscals().front().first), Decimal::parse("3.9"));

    typeCash(*store, 3.9);
    runTask(store->onPay());
    EXPECT_EQ(order["paymentStatus"], "Paid");
    ASSERT_EQ(order["orderPaymentMethods"].size(), 2u);
    EXPECT_EQ(order["orderPaymentMethods"][0]["amount"].get<double>(), 13.0);
    EXPECT_EQ(order["orderPaymentMethods"][1]["amount"].get<double>(), 3.9);
}

TEST_F(QuickOrder, CancelShowsANewOrderAndMenuEntriesFollowTheShownOrder) {
    auto fresh = open(std::nullopt);
    EXPECT_TRUE(quickEditMenuEntries(fresh->order()).empty());

    auto store = open(saved(870));
    const auto values = [](const std::vector<EditMenuEntry>& entries) {
        std::vector<int> out;
        for (const auto& e : entries)
            out.push_back(e.value);
        return out;
    };
    EXPECT_EQ(values(quickEditMenuEntries(store->order())), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(values(quickEditMenuEntries(saved(871, PaymentStatus::Paid))), (std::vector<int>{0, 2, 3}));

    // A refused cancel keeps the order on screen and says so.
    sim.injectFault("PUT", "/orders/UpdateOrderStatus", RestServer::Fault::Reply,
                    SimReply::message(500, "down"));
    store->cancelShown();
    QTRY_VERIFY_WITH_TIMEOUT(!toasts.empty(), 2000);
    EXPECT_EQ(store->order().id, 870);
    EXPECT_EQ(refetched, std::vector<std::int64_t>{870});
    sim.journal().clear();
    removed.clear();

    store->cancelShown();
    QTRY_VERIFY_WITH_TIMEOUT(store->order() == store->newOrderModel(), 2000);
    waitFor([&] { return !store->isBusy(); });
    EXPECT_EQ(removed, std::vector<std::int64_t>{870});
    // The cancel reads the server's copy first, and again after: a payment that met it is said.
    ASSERT_EQ(targets(), (std::vector<QByteArray>{"GET /orders/870", "PUT /orders/UpdateOrderStatus",
                                                  "GET /orders/870"}));
    EXPECT_TRUE(sim.journal().entries()[1].target.contains("orderId=870"));
    EXPECT_EQ(findById(sim.state().orders, 870)->at("orderStatus"), "Canceled");
}

// The counter's screen showing an order that ended elsewhere (after a refused edit) offers no step
// on its ready button; a paid order in Ready still offers its hand-out.
TEST_F(QuickOrder, AnEndedOrderOffersNoStepOnTheReadyButton) {
    auto ready = saved(852, PaymentStatus::Paid);
    EXPECT_TRUE(open(ready)->offersStep());
    for (const auto status : {OrderStatus::Completed, OrderStatus::Canceled}) {
        auto ended = ready;
        ended.orderStatus = status;
        EXPECT_FALSE(open(ended)->offersStep()) << enumName(status);
    }
}
