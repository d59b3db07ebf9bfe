/*
 * Exercises the order store through its public calls and compares three views of the result: the
 * section lists, the Qt list models and the log of the fake sound players. Orders enter by
 * addOrReplaceOrder, which files them by status; the models must follow with fine-grained row
 * signals instead of resets. The fixture builds a fresh store with fake services and a clock fixed
 * at noon for each test. Tests that count signals fill the store first and attach spies
 * afterwards, so that the setup itself is not counted.
 */
#include "store/orders/orders_state.h"
#include "support/coro_wait.h"
#include "support/empty_locator_fixture.h"
#include "unit/store/orders/orders_test_support.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace orderstest;
using Section = OrdersState::Section;

namespace {

class OrdersStateTest : public EmptyLocatorFixture {
protected:
    // The base fixture is set up before the store is built. The clock and both logs are members
    // and so exist already when SetUp runs.
    void SetUp() override {
        EmptyLocatorFixture::SetUp();
        store = std::make_unique<OrdersState>(fakeServices(prints, sounds));
    }

    // Every model of the store checked by Qt's tester, with its resets counted.
    void watchModels() {
        // Call this once the store is filled and no longer replaced: testers and spies are tied to
        // the models of the current store, and their counts start here. In Fatal mode a model that
        // breaks the row protocol ends the test program at once.
        for (auto* model : allModels()) {
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                model, QAbstractItemModelTester::FailureReportingMode::Fatal));
            resets.push_back(std::make_unique<QSignalSpy>(model, &QAbstractItemModel::modelReset));
        }
    }
    std::vector<OrdersListModel*> allModels() const {
        return {store->newOrdersModel(),   store->scheduledOrdersModel(), store->inPrepOrdersModel(),
                store->readyOrdersModel(), store->deliveryOrdersModel(),  store->listViewOrdersModel()};
    }
    // Sum over the watched models; it stays 0 when watchModels was not called, so a check against
    // 0 needs that call first.
    int resetCount() const {
        int n = 0;
        for (const auto& spy : resets)
            n += static_cast<int>(spy->count());
        return n;
    }
    // Reads the ids through data() and a role, as a view would, so it also catches a model that
    // lags behind the store's lists.
    std::vector<std::int64_t> modelIds(OrdersListModel* model) const {
        std::vector<std::int64_t> out;
        for (int i = 0; i < model->rowCount(); ++i)
            out.push_back(model->data(model->index(i), OrdersListModel::OrderIdRole).toLongLong());
        return out;
    }

    // Members are destroyed in reverse order: spies and testers go before the store whose models
    // they watch, and the fixed clock outlasts the store.
    FixedClock clock;
    std::shared_ptr<PrintLog> prints = std::make_shared<PrintLog>();
    std::shared_ptr<SoundLog> sounds = std::make_shared<SoundLog>();
    std::unique_ptr<OrdersState> store;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    std::vector<std::unique_ptr<QSignalSpy>> resets;
};

TEST_F(OrdersStateTest, PlacementPutsAnOrderIntoTheSectionOfItsStatusOnly) {
    struct Case {
        OrderStatus status;
        std::optional<Section> section;
    } cases[] = {{OrderStatus::New, Section::New},
                 {OrderStatus::Accepted, Section::Scheduled},
                 {OrderStatus::InPreparation, Section::InPrep},
                 {OrderStatus::Ready, Section::Ready},
                 {OrderStatus::InDelivery, Section::Delivery},
                 {OrderStatus::Completed, std::nullopt},
                 {OrderStatus::Rejected, std::nullopt},
                 {OrderStatus::Canceled, std::nullopt},
                 {OrderStatus::PickedUp, std::nullopt}};
    for (const auto& c : cases) {
        // A new store per status, so that an order left over from the previous case cannot blur
        // the result.
        store = std::make_unique<OrdersState>(fakeServices());
        store->addOrReplaceOrder(order(7, OrderStatus::InPreparation));
        store->addOrReplaceOrder(order(8, OrderStatus::Ready));
        // Order 7 already sits in InPrep, so this is a move, or a plain replacement when the
        // status is InPreparation again.
        store->addOrReplaceOrder(order(7, c.status));
        for (auto section :
             {Section::New, Section::Scheduled, Section::InPrep, Section::Ready, Section::Delivery}) {
            const auto listed = ids(store->orders(section));
            const bool has7 = std::find(listed.begin(), listed.end(), 7) != listed.end();
            // An empty optional equals no section, so for Completed, Rejected, Canceled and
            // PickedUp the order must be absent from the five sections.
            EXPECT_EQ(has7, c.section == section) << enumName(c.status) << " in section " << int(section);
        }
        EXPECT_TRUE(store->findOrder(8)) << "another order stays where it is";
    }
}

TEST_F(OrdersStateTest, ReplacingKeepsOneEntryAndExpandsNewAndScheduledCardsOnce) {
    auto first = order(5, OrderStatus::New);
    store->addOrReplaceOrder(first);
    first.note = "changed";
    store->addOrReplaceOrder(first);
    ASSERT_EQ(store->newOrders().size(), 1u);
    EXPECT_EQ(store->newOrders()[0].note, "changed");
    // Two adds, one id. If the second add had listed 5 again, the single toggle below would leave
    // one entry behind.
    EXPECT_EQ(store->expandedOrderIds(), std::vector<std::int64_t>{5});

    store->toggleExpandedOrder(5);
    EXPECT_TRUE(store->expandedOrderIds().empty()) << "one toggle collapses the card";
    store->addOrReplaceOrder(order(6, OrderStatus::InPreparation));
    EXPECT_TRUE(store->expandedOrderIds().empty()) << "cooking cards are not opened";
    // The move from New to Scheduled opens the card again even though it was collapsed by hand.
    store->addOrReplaceOrder(order(5, OrderStatus::Accepted));
    EXPECT_EQ(store->expandedOrderIds(), std::vector<std::int64_t>{5});
}

TEST_F(OrdersStateTest, RemoveOrderTouchesOnlyTheSectionOfTheGivenStatus) {
    store->addOrReplaceOrder(order(3, OrderStatus::InPreparation));
    // Order 3 is not in the Ready section, so nothing is found there and the InPrep entry stays.
    store->removeOrder(3, OrderStatus::Ready);
    EXPECT_EQ(ids(store->inPrepOrders()), std::vector<std::int64_t>{3});
    // Completed belongs to no section, so this call has nothing to remove from.
    store->removeOrder(3, OrderStatus::Completed);
    EXPECT_EQ(ids(store->inPrepOrders()), std::vector<std::int64_t>{3});
    store->removeOrder(3, OrderStatus::InPreparation);
    EXPECT_TRUE(store->inPrepOrders().empty());
}

TEST_F(OrdersStateTest, TickAdvancesEveryCounterByThreeWithoutReorderingOrRebuildingRows) {
    // 30 minutes against 5: the order with less time left leads, so the list starts as 2, 1
    // although 1 was added first.
    auto slow = order(1, OrderStatus::InPreparation);
    slow.cookingTime = 30;
    auto fast = order(2, OrderStatus::InPreparation);
    fast.cookingTime = 5;
    store->addOrReplaceOrder(slow);
    store->addOrReplaceOrder(fast);
    store->addOrReplaceOrder(order(3, OrderStatus::New));
    watchModels();
    // A counter grown far enough would sort 1 first; a tick must not re-sort.
    const auto before = ids(store->inPrepOrders());
    QSignalSpy changed(store->inPrepOrdersModel(), &QAbstractItemModel::dataChanged);
    QSignalSpy moved(store->inPrepOrdersModel(), &QAbstractItemModel::rowsMoved);
    // 200 ticks of 3 s give 600 s. The clock stands still meanwhile, so the counters grow by the
    // tick and not by reading the time.
    for (int i = 0; i < 200; ++i)
        store->updateData();
    EXPECT_EQ(ids(store->inPrepOrders()), before);
    for (const auto& o : store->inPrepOrders())
        EXPECT_EQ(o.timeElapsedInSeconds, 600);
    EXPECT_EQ(store->newOrders()[0].timeElapsedInSeconds, 600);
    EXPECT_EQ(moved.count(), 0);
    // One signal per row and tick: 2 rows * 200 ticks.
    ASSERT_EQ(changed.count(), 400);
    // Argument 2 of dataChanged is the list of roles. Naming the counter alone spares the views
    // from rereading the whole order each tick.
    for (const auto& args : changed)
        EXPECT_EQ(args.at(2).value<QList<int>>(), QList<int>{OrdersListModel::TimeElapsedInSecondsRole});
    EXPECT_EQ(resetCount(), 0);
}

TEST_F(OrdersStateTest, AHubMoveRemovesOneRowAndInsertsAnotherWithoutReset) {
    store->addOrReplaceOrder(order(1, OrderStatus::InPreparation));
    store->addOrReplaceOrder(order(2, OrderStatus::InPreparation));
    store->addOrReplaceOrder(order(3, OrderStatus::Ready));
    watchModels();
    QSignalSpy removed(store->inPrepOrdersModel(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(store->readyOrdersModel(), &QAbstractItemModel::rowsInserted);

    // Same id with a new status: the store has to take it out of InPrep and put it into Ready in
    // one call.
    auto ready = order(1, OrderStatus::Ready);
    ready.cookingTime = -10; // sorts first among the ready ones
    store->addOrReplaceOrder(ready);
    EXPECT_EQ(modelIds(store->inPrepOrdersModel()), std::vector<std::int64_t>{2});
    EXPECT_EQ(modelIds(store->readyOrdersModel()), (std::vector<std::int64_t>{1, 3}));
    // One removal and one insertion, so order 2 and order 3 keep their rows.
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(resetCount(), 0);
}

TEST_F(OrdersStateTest, AReorderMovesRowsAndNamesOnlyTheChangedRoles) {
    auto a = order(1, OrderStatus::InPreparation);
    a.cookingTime = 5;
    auto b = order(2, OrderStatus::InPreparation);
    b.cookingTime = 10;
    store->addOrReplaceOrder(a);
    store->addOrReplaceOrder(b);
    // Cooking cards start collapsed, so order 2 is opened by hand to see whether the flag follows
    // it to its new row.
    store->toggleExpandedOrder(2);
    watchModels();
    QSignalSpy changed(store->inPrepOrdersModel(), &QAbstractItemModel::dataChanged);
    QSignalSpy moved(store->inPrepOrdersModel(), &QAbstractItemModel::rowsMoved);

    // Order 1 goes from 5 to 20 minutes and now has more time left than order 2 with 10, which
    // swaps the rows.
    a.cookingTime = 20;
    store->addOrReplaceOrder(a);
    EXPECT_EQ(modelIds(store->inPrepOrdersModel()), (std::vector<std::int64_t>{2, 1}));
    EXPECT_EQ(moved.count(), 1);
    ASSERT_EQ(changed.count(), 1);
    // The elapsed time and the expanded flag did not change and must not be named. Order 2 merely
    // moves and sends no dataChanged, hence the count of 1.
    EXPECT_EQ(changed[0].at(2).value<QList<int>>(),
              (QList<int>{OrdersListModel::OrderRole, OrdersListModel::OrderRecordRole}));
    // Row 0 now holds order 2, which was in row 1 before the move.
    const auto row0 = store->inPrepOrdersModel()->index(0);
    EXPECT_TRUE(row0.data(OrdersListModel::IsExpandedRole).toBool());
    EXPECT_EQ(row0.data(OrdersListModel::OrderRole).toMap().value(QStringLiteral("id")).toLongLong(), 2);

    store->toggleExpandedOrder(2);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed[1].at(2).value<QList<int>>(), QList<int>{OrdersListModel::IsExpandedRole});
    EXPECT_EQ(resetCount(), 0);
}

TEST_F(OrdersStateTest, BoardFilterChangesOnlyWhenNothingLoadsAndTheValueIsNew) {
    // Loads the remembered choice into the filter; with nothing stored it ends up at MY_ORDERS.
    store->ordersFilterState()->getBoardFilterType();
    ASSERT_EQ(store->ordersFilterState()->filterModel().boardFilterType, BoardOrderType::MY_ORDERS);

    // One loading section is enough to block the change for the whole board.
    store->readyOrdersLoading()->startLoading();
    store->changeBoardFilter(BoardOrderType::ALL_ORDERS);
    EXPECT_EQ(store->ordersFilterState()->filterModel().boardFilterType, BoardOrderType::MY_ORDERS)
        << "ignored while a section loads";
    // The refused change must not reach the storage either, or the next start would pick it up.
    EXPECT_FALSE(StorageUtils::getBoardFilterType());

    store->readyOrdersLoading()->stopLoading();
    store->changeBoardFilter(BoardOrderType::ALL_ORDERS);
    EXPECT_EQ(store->ordersFilterState()->filterModel().boardFilterType, BoardOrderType::ALL_ORDERS);
    EXPECT_EQ(StorageUtils::getBoardFilterType(), QStringLiteral("ALL_ORDERS"));

    // A second store shares nothing with the first but the stored setting, so ALL_ORDERS can come
    // from there alone.
    OrdersState next(fakeServices());
    next.ordersFilterState()->getBoardFilterType();
    EXPECT_EQ(next.ordersFilterState()->filterModel().boardFilterType, BoardOrderType::ALL_ORDERS)
        << "remembered on the device";
    // A stored text that names no known board type falls back to MY_ORDERS.
    StorageUtils::setBoardFilterType(QStringLiteral("SOMEONE_ELSES"));
    OrdersState unknown(fakeServices());
    unknown.ordersFilterState()->getBoardFilterType();
    EXPECT_EQ(unknown.ordersFilterState()->filterModel().boardFilterType, BoardOrderType::MY_ORDERS);
}

TEST_F(OrdersStateTest, ListLayoutKeepsTheStationsLinesAndDropsOrdersWithoutLines) {
    auto kitchenAndBar = order(1, OrderStatus::InPreparation);
    // One line for station 1, one for station 2 and one without a product, which therefore has no
    // station.
    kitchenAndBar.orderProducts = {line(10, 1, 1), line(20, 1, 2), line(30, 1, std::nullopt)};
    auto barOnly = order(2, OrderStatus::Ready);
    barOnly.orderProducts = {line(20, 2, 2)};
    auto empty = order(3, OrderStatus::New);
    store->addOrReplaceOrder(kitchenAndBar);
    store->addOrReplaceOrder(barOnly);
    store->addOrReplaceOrder(empty);
    watchModels();

    EXPECT_EQ(ids(store->listViewOrders()), (std::vector<std::int64_t>{1, 2})) << "the order without lines";
    EXPECT_EQ(store->allOrders().size(), 3u);
    EXPECT_EQ(store->tabCount(QStringLiteral("All")), 2);
    // Order 3 is New but has no lines, so the tab count follows the list layout and not the
    // section.
    EXPECT_EQ(store->tabCount(QStringLiteral("NEW")), 0);

    // Order 1 is cut down to its station 1 line; the line without a product goes too. Order 2 has
    // no line for this station and drops out.
    store->updateStation(StationModel{1, "Köök"});
    const auto kitchen = store->listViewOrders();
    ASSERT_EQ(ids(kitchen), std::vector<std::int64_t>{1});
    ASSERT_EQ(kitchen[0].orderProducts.size(), 1u);
    EXPECT_EQ(kitchen[0].orderProducts[0].productId, 10);
    EXPECT_EQ(modelIds(store->listViewOrdersModel()), std::vector<std::int64_t>{1});

    // Station and status apply together: the one Ready order has no line for station 1.
    store->setSelectedDashboardStatus(DashboardStatus::READY);
    EXPECT_TRUE(store->listViewOrders().empty());
    // Order 1 has a station 2 line as well but is in preparation, so the Ready tab shows order 2
    // alone.
    store->updateStation(StationModel{2, "Baar"});
    EXPECT_EQ(modelIds(store->listViewOrdersModel()), std::vector<std::int64_t>{2});
    store->updateStation(StationModel{9, "Terrass"});
    EXPECT_EQ(store->tabCount(QStringLiteral("All")), 0) << "a station that no product uses";
    // Switching station and tab changed the rows several times, and still no model may fall back
    // to a reset.
    EXPECT_EQ(resetCount(), 0);
}

TEST_F(OrdersStateTest, ViewsGroupTheSectionsInBoardAndTabOrder) {
    // Added from the last section to the first, so the 1 to 5 order expected below must come from
    // the grouping and not from insertion.
    store->addOrReplaceOrder(order(5, OrderStatus::InDelivery));
    store->addOrReplaceOrder(order(4, OrderStatus::Ready));
    store->addOrReplaceOrder(order(3, OrderStatus::InPreparation));
    store->addOrReplaceOrder(order(2, OrderStatus::Accepted));
    store->addOrReplaceOrder(order(1, OrderStatus::New));
    // Three columns; the first stacks New over Scheduled, and the third has Delivery in second
    // place.
    const auto columns = store->ordersStatuses();
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0][0].first, DashboardStatus::NEW);
    EXPECT_EQ(columns[0][1].first, DashboardStatus::SCHEDULED);
    EXPECT_EQ(ids(columns[2][1].second), std::vector<std::int64_t>{5});
    const auto tabs = store->dashboardStatuses();
    ASSERT_EQ(tabs.size(), 6u);
    EXPECT_EQ(tabs[0].first, DashboardStatus::All);
    // These orders have no lines, yet they are listed: this view does not drop them as
    // listViewOrders does.
    EXPECT_EQ(ids(tabs[0].second), (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
}

TEST_F(OrdersStateTest, TallyCountsProductsAndOptionsOfOrdersInPreparation) {
    auto first = order(1, OrderStatus::InPreparation);
    auto burger = line(10, 2, 1, "Burger");
    burger.options = {option(7, 1, "Cheese")};
    first.orderProducts = {burger, line(20, 1, 2, "Cola")};
    auto second = order(2, OrderStatus::InPreparation);
    // Same product as in the first order, so it adds to that row: 2 + 3 = 5 burgers.
    auto more = line(10, 3, 1, "Burger");
    more.isDeleted = true;
    more.options = {option(7, 2, "Cheese"), option(8, 1, "Bacon")};
    second.orderProducts = {more};
    // Ready is outside the tally; counted, its 9 burgers would give 14.
    auto ready = order(3, OrderStatus::Ready);
    ready.orderProducts = {line(10, 9, 1)};
    store->addOrReplaceOrder(first);
    store->addOrReplaceOrder(second);
    store->addOrReplaceOrder(ready);

    std::vector<
        std::tuple<std::optional<std::int64_t>, std::optional<std::int64_t>, std::int64_t, std::string>>
        rows;
    for (const auto& row : store->productsIngredients())
        rows.emplace_back(row.productId, row.ingredientId, row.count, row.name("en"));
    using R = decltype(rows)::value_type;
    // Product rows come before option rows, and each row fills one of the two ids. Cheese is 1 + 2
    // = 3; multiplied by the line quantities it would be 1 * 2 + 2 * 3 = 8.
    EXPECT_EQ(rows, (decltype(rows){R{10, std::nullopt, 5, "Burger"}, R{20, std::nullopt, 1, "Cola"},
                                    R{std::nullopt, 7, 3, "Cheese"}, R{std::nullopt, 8, 1, "Bacon"}}))
        << "deleted lines count; a line's quantity does not multiply its options";
}

TEST_F(OrdersStateTest, SoundsLoopWhileNewOrdersWaitAndAFailedPlayerIsLeftOut) {
    sounds = std::make_shared<SoundLog>();
    auto services = fakeServices(prints, sounds);
    // Preparing the new-order sound throws, and initState must still finish with the notification
    // player in place.
    services.makeSoundPlayer = fakeSounds(sounds, {QStringLiteral("assets/audio/new_order_sound.wav")});
    store = std::make_unique<OrdersState>(services);
    waitForTask(store->initState());
    EXPECT_EQ(sounds->calls, std::vector<std::string>{"notification loaded looped"});

    // No New order waits yet, so this call must leave no entry in the log.
    store->soundPlayer();
    store->addOrReplaceOrder(order(1, OrderStatus::New));
    store->soundPlayer();
    // The sound already plays; repeated calls must not start it again.
    store->soundPlayer();
    // Its player could not be prepared, so the call passes without an entry.
    store->soundPlayerForCreatedOrder();
    store->addOrReplaceOrder(order(1, OrderStatus::InPreparation));
    // The last New order has left, so the loop is stopped here once, and the next call finds it
    // silent.
    store->soundPlayer();
    store->soundPlayer();
    EXPECT_EQ(sounds->calls, (std::vector<std::string>{"notification loaded looped", "notification play",
                                                       "notification stop"}));

    // A New order is waiting again, so without the dispose the next soundPlayer call would add a
    // play entry.
    store->addOrReplaceOrder(order(2, OrderStatus::New));
    store->dispose();
    store->soundPlayer();
    EXPECT_EQ(sounds->calls.size(), 3u) << "a disposed store plays nothing";
}

TEST_F(OrdersStateTest, ACreatedOrderCutsTheNewOrderSoundAndStartsItAgain) {
    waitForTask(store->initState());
    store->soundPlayerForCreatedOrder();
    // The fake keeps playing until it is stopped, so this second call meets a running sound and
    // has to stop it before playing again.
    store->soundPlayerForCreatedOrder();
    EXPECT_EQ(sounds->calls, (std::vector<std::string>{"notification loaded looped", "new loaded once",
                                                       "new play", "new stop", "new play"}));
}

} // namespace
