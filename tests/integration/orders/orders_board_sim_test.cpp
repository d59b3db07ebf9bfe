#include "integration/orders/orders_board_fixture.h"

using Section = OrdersState::Section;
using orderstest::ids;

namespace {

using OrdersBoardAgainstSim = OrdersBoardFixture;

TEST_F(OrdersBoardAgainstSim, EachSectionIsFetchedWithItsOwnQueryAndNewOrdersForEveryone) {
    start(BoardOrderType::MY_ORDERS);
    store().getAllOrders();
    ASSERT_TRUE(
        waitUntil([&] { return queries("GET", "/v1/mobile/orders").size() == 5 && !store().hasLoading(); }));
    std::map<QString, QString> ownerByStatus;
    for (const auto& q : queries("GET", "/v1/mobile/orders"))
        ownerByStatus[q.queryItemValue("OrderStatuses")] = q.queryItemValue("boardOrderType");
    EXPECT_EQ(ownerByStatus, (std::map<QString, QString>{{"New", ""},
                                                         {"Accepted", "MY_ORDERS"},
                                                         {"InPreparation", "MY_ORDERS"},
                                                         {"Ready", "MY_ORDERS"},
                                                         {"InDelivery", "MY_ORDERS"}}));
    // The demo's orders of other employees (105, 109, 114) are not the manager's.
    EXPECT_EQ(ids(store().newOrders()), (std::vector<std::int64_t>{102, 103, 101}))
        << "auto-update ones first";
    EXPECT_EQ(ids(store().scheduledOrders()), std::vector<std::int64_t>{104});
    EXPECT_EQ(ids(store().deliveryOrders()), std::vector<std::int64_t>{113});
    const auto delivery = store().findOrder(104);
    ASSERT_TRUE(delivery && delivery->deliveryDetails && delivery->deliveryDetails->deliveryZone);
    EXPECT_EQ(delivery->deliveryDetails->deliveryZone->name, "Kesklinn") << "the branch's own zone record";
    EXPECT_GE(store().findOrder(107)->timeElapsedInSeconds, 12 * 60);
    for (auto id : {101, 102, 103, 104})
        EXPECT_NE(std::find(store().expandedOrderIds().begin(), store().expandedOrderIds().end(), id),
                  store().expandedOrderIds().end());

    store().ordersFilterState()->setPlatformFilterType(PlatformFilterType::SHOP);
    store().ordersFilterState()->applyChanges();
    ASSERT_TRUE(waitUntil([&] { return ids(store().newOrders()) == std::vector<std::int64_t>{101}; }));
    EXPECT_EQ(queries("GET", "/v1/mobile/orders").last().queryItemValue("platformTypes"), "SHOP");
}

TEST_F(OrdersBoardAgainstSim, AFailedFetchKeepsTheListAndStopsItsLoading) {
    start();
    const auto before = ids(store().inPrepOrders());
    sim.injectFault("GET", "/orders", RestServer::Fault::Reply, SimReply::message(500, "boom"));
    EXPECT_NE(hubtest::failureOf(store().getInPrepOrders(true)), "");
    EXPECT_FALSE(store().inPrepOrdersLoading()->isLoading());
    EXPECT_FALSE(store().hasLoading()) << "the owner filter can be switched again";
    EXPECT_EQ(ids(store().inPrepOrders()), before);
}

TEST_F(OrdersBoardAgainstSim, EveryOrderEventRefetchesTheOrderAndPlacesIt) {
    start();
    struct Case {
        SocketEvents event;
        std::int64_t orderId;
        const char* field;
        Json value;
        OrderStatus expected;
    } cases[] = {
        {SocketEvents::ORDER_UPDATED, 104, "note", "Uks on taga", OrderStatus::Accepted},
        {SocketEvents::ORDER_STATUS_CHANGED, 106, "orderStatus", "Ready", OrderStatus::Ready},
        {SocketEvents::ORDER_PAYMENT_STATUS_CHANGED, 111, "paymentStatus", "Paid", OrderStatus::Ready},
        {SocketEvents::ORDER_STATUS_CHANGED, 113, "orderStatus", "Completed", OrderStatus::Completed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(enumName(c.event));
        changeElsewhere(c.orderId, c.field, c.value, 2, c.event);
        ASSERT_TRUE(waitUntil([&] { return getsOf(c.orderId) == 1; }));
        if (c.expected == OrderStatus::Completed)
            EXPECT_TRUE(waitUntil([&] { return !listedStatus(c.orderId); })) << "off the board";
        else
            EXPECT_TRUE(waitUntil([&] { return listedStatus(c.orderId) == c.expected; }));
    }
    EXPECT_EQ(store().findOrder(104)->note, "Uks on taga");
    EXPECT_EQ(store().findOrder(111)->paymentStatus, PaymentStatus::Paid);
    // The payment event also reaches the cash desk, which reloads that order's transactions.
    EXPECT_TRUE(waitUntil([&] {
        for (const auto& q : queries("GET", "/v1/mobile/transactions"))
            if (q.queryItemValue("filter.orderId") == "111")
                return true;
        return false;
    }));
}

TEST_F(OrdersBoardAgainstSim, UnderMyOrdersAnOrderChangedByAnotherEmployeeLeavesTheBoardUnpublished) {
    start(BoardOrderType::MY_ORDERS);
    std::vector<std::int64_t> published;
    QObject listener;
    store().subscribeOrderUpdates(&listener, [&](const OrderPostDto& o) { published.push_back(*o.id); });

    // Moved on by another employee: gone from every list, also the one it came from.
    changeElsewhere(106, "orderStatus", "Ready", 2, SocketEvents::ORDER_STATUS_CHANGED);
    ASSERT_TRUE(waitUntil([&] { return !store().findOrder(106); }));
    for (const auto& order : store().allOrders())
        EXPECT_NE(order.id, 106);
    // A New order stays for everyone; one changed by this employee is published.
    changeElsewhere(101, "note", "Kahvlid kaasa", 2, SocketEvents::ORDER_UPDATED);
    changeElsewhere(104, "note", "Helista enne", 1, SocketEvents::ORDER_UPDATED);
    ASSERT_TRUE(waitUntil([&] { return published.size() == 2; }));
    EXPECT_EQ(std::set<std::int64_t>(published.begin(), published.end()), (std::set<std::int64_t>{101, 104}));
    EXPECT_EQ(store().findOrder(101)->note, "Kahvlid kaasa");
}

TEST_F(OrdersBoardAgainstSim, UpdatesArePublishedBeforeThePlacementAndReplayedToLateListeners) {
    start();
    QObject early;
    std::optional<OrderStatus> boardWhenPublished;
    store().subscribeOrderUpdates(&early, [&](const OrderPostDto& o) {
        if (o.id == 110)
            boardWhenPublished = listedStatus(110);
    });
    changeElsewhere(110, "orderStatus", "Completed", 1, SocketEvents::ORDER_STATUS_CHANGED);
    ASSERT_TRUE(waitUntil([&] { return !listedStatus(110); }));
    EXPECT_EQ(boardWhenPublished, OrderStatus::Ready) << "the screens hear of it before the board moves it";

    QObject late;
    std::vector<std::pair<std::int64_t, OrderStatus>> replayed;
    auto connection = store().subscribeOrderUpdates(
        &late, [&](const OrderPostDto& o) { replayed.emplace_back(*o.id, o.orderStatus); });
    ASSERT_EQ(replayed.size(), 1u);
    EXPECT_EQ(replayed[0], std::make_pair(std::int64_t{110}, OrderStatus::Completed));
    QObject::disconnect(connection);
    changeElsewhere(104, "note", "x", 1, SocketEvents::ORDER_UPDATED);
    ASSERT_TRUE(waitUntil([&] { return store().latestOrderUpdate()->id == 104; }));
    EXPECT_EQ(replayed.size(), 1u) << "a disconnected listener hears nothing more";
}

TEST_F(OrdersBoardAgainstSim, ABadPayloadIsIgnoredAndTheNextEventStillWorks) {
    start();
    hub->broadcastInvocation("order_updated", Json::array({"{not json"}));
    hub->broadcastInvocation("order_updated", Json::array({nullptr}));
    hub->broadcastInvocation("order_status_changed", Json::array());
    changeElsewhere(104, "note", "pärast vigu", 1, SocketEvents::ORDER_UPDATED);
    ASSERT_TRUE(waitUntil([&] { return store().findOrder(104)->note == "pärast vigu"; }));
    EXPECT_EQ(sim.journal().matching("GET", "/v1/mobile/orders/104").size(), 1);
}

TEST_F(OrdersBoardAgainstSim, ACreatedOrderSoundsOnlyFromAnotherDeviceAndIsHandedOverOnlyOnThisOne) {
    start();
    std::vector<std::int64_t> createdHere;
    QObject listener;
    QObject::connect(&store(), &OrdersState::orderCreatedOnThisDevice, &listener,
                     [&](const OrderPostDto& o) { createdHere.push_back(*o.id); });
    const auto countNewPlays = [&] {
        return std::count(sounds->calls.begin(), sounds->calls.end(), "new play");
    };

    const auto fromShop = announceWebShopOrder(sim.state());
    ASSERT_TRUE(waitUntil([&] { return listedStatus(fromShop) == OrderStatus::New; }));
    EXPECT_EQ(countNewPlays(), 1);

    // An order created here, announced with this device's id, under MY_ORDERS and changed by
    // another employee: still handed over, with its zone mapped, and no sound.
    store().changeBoardFilter(BoardOrderType::MY_ORDERS);
    ASSERT_TRUE(waitUntil([&] { return !store().hasLoading(); }));
    Json mine = *findById(sim.state().orders, 104);
    mine["id"] = 5000;
    mine["orderStatus"] = "Accepted";
    mine["updatedUser"] = {{"id", 2}};
    sim.state().orders.push_back(mine);
    sim.state().announce(SocketEvents::ORDER_CREATED, 5000, deviceId().toStdString());
    const auto other = announceWebShopOrder(sim.state());
    ASSERT_TRUE(waitUntil([&] { return listedStatus(other) == OrderStatus::New; }));
    ASSERT_TRUE(waitUntil([&] { return createdHere.size() == 1; }));
    EXPECT_EQ(createdHere, std::vector<std::int64_t>{5000});
    EXPECT_EQ(countNewPlays(), 2) << "only the web shop's orders sound";
    EXPECT_FALSE(listedStatus(5000)) << "the board keeps to its owner filter";
}

} // namespace
