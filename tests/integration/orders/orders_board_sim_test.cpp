/*
 * Runs the orders store against a simulated backend and hub and checks what its board lists
 * afterwards. Orders are changed in the simulator's state, then an event is announced or a fetch
 * is asked for, and the test polls until the store has caught up. Requests are counted from the
 * simulator's journal, which tells a skipped or repeated fetch from a right one. Faults have to be
 * set before the request they are meant for. The board is opened with start(), except in the
 * user-switch test, where two dashboards open it in turn.
 */
#include "hooks/toast_view.h"
#include "integration/orders/orders_board_fixture.h"
#include "providers/translation/translate_key.h"
#include "store/dashboard/dashboard_state.h"

using namespace std::chrono_literals;

using Section = OrdersState::Section;
using orderstest::ids;

namespace {

using OrdersBoardAgainstSim = OrdersBoardFixture;

TEST_F(OrdersBoardAgainstSim, EachSectionIsFetchedWithItsOwnQueryAndNewOrdersForEveryone) {
    start(BoardOrderType::MY_ORDERS);
    store().getAllOrders();
    // Both halves are needed: five requests sent does not mean five replies applied, and
    // hasLoading() alone says nothing about how many were sent.
    ASSERT_TRUE(
        waitUntil([&] { return queries("GET", "/v1/mobile/orders").size() == 5 && !store().hasLoading(); }));
    std::map<QString, QString> ownerByStatus;
    // Two requests for one status would collapse into one entry, so five requests and five
    // expected keys together show that each section was asked for once. A query without the owner
    // parameter reads as an empty string here.
    for (const auto& q : queries("GET", "/v1/mobile/orders"))
        ownerByStatus[q.queryItemValue("OrderStatuses")] = q.queryItemValue("boardOrderType");
    EXPECT_EQ(ownerByStatus, (std::map<QString, QString>{{"New", ""},
                                                         {"Accepted", "MY_ORDERS"},
                                                         {"InPreparation", "MY_ORDERS"},
                                                         {"Ready", "MY_ORDERS"},
                                                         {"InDelivery", "MY_ORDERS"}}));
    // The demo's orders of other employees (105, 109, 114) are not the manager's.
    EXPECT_EQ(ids(store().newOrders()), (std::vector<std::int64_t>{102, 103, 127, 101}))
        << "auto-update ones first";
    EXPECT_EQ(ids(store().scheduledOrders()), std::vector<std::int64_t>{104});
    EXPECT_EQ(ids(store().deliveryOrders()), std::vector<std::int64_t>{113});
    const auto delivery = store().findOrder(104);
    // The assertion guards the dereferences below; a missing zone ends the test instead of
    // crashing it.
    ASSERT_TRUE(delivery && delivery->deliveryDetails && delivery->deliveryDetails->deliveryZone);
    EXPECT_EQ(delivery->deliveryDetails->deliveryZone->name, "Kesklinn") << "the branch's own zone record";
    // A lower bound of 720 seconds, because the elapsed time goes on growing while the test runs.
    EXPECT_GE(store().findOrder(107)->timeElapsedInSeconds, 12 * 60);
    // The New orders 101 to 103 and the scheduled 104 start out expanded. The begin and end
    // iterators come from separate calls, so expandedOrderIds() has to hand out the same container
    // each time.
    for (auto id : {101, 102, 103, 104})
        EXPECT_NE(std::find(store().expandedOrderIds().begin(), store().expandedOrderIds().end(), id),
                  store().expandedOrderIds().end());

    // The choice is set first and then applied. Of 102, 103, 127 and 101 the shop filter leaves
    // 127 and 101, in the same order as before.
    store().ordersFilterState()->setPlatformFilterType(PlatformFilterType::SHOP);
    store().ordersFilterState()->applyChanges();
    ASSERT_TRUE(waitUntil([&] { return ids(store().newOrders()) == std::vector<std::int64_t>{127, 101}; }));
    EXPECT_EQ(queries("GET", "/v1/mobile/orders").last().queryItemValue("platformTypes"), "SHOP");
}

TEST_F(OrdersBoardAgainstSim, AFailedFetchKeepsTheListAndStopsItsLoading) {
    start();
    // Taken after start() and before the fault is set, so it holds the list of a successful load
    // to compare with.
    const auto before = ids(store().inPrepOrders());
    sim.injectFault("GET", "/orders", RestServer::Fault::Reply, SimReply::message(500, "boom"));
    // The error reaches the caller of the fetch; an empty text would mean that it succeeded.
    EXPECT_NE(hubtest::failureOf(store().getInPrepOrders(true)), "");
    EXPECT_FALSE(store().inPrepOrdersLoading()->isLoading());
    EXPECT_FALSE(store().hasLoading()) << "the owner filter can be switched again";
    EXPECT_EQ(ids(store().inPrepOrders()), before);
}

TEST_F(OrdersBoardAgainstSim, EveryOrderEventRefetchesTheOrderAndPlacesIt) {
    start();
    // One row is one change made on the simulator, the event that announces it and the status the
    // board should then list. The orders differ from row to row, so no count or placement carries
    // over from an earlier one.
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
        // The 2 is the id of another employee. The board is opened without the MY_ORDERS filter
        // here, so that does not take the order off it.
        changeElsewhere(c.orderId, c.field, c.value, 2, c.event);
        ASSERT_TRUE(waitUntil([&] { return getsOf(c.orderId) == 1; }));
        // A completed order belongs to no section, so the expected result is no listed status at
        // all: 113 leaves the delivery list and appears nowhere else.
        if (c.expected == OrderStatus::Completed)
            EXPECT_TRUE(waitUntil([&] { return !listedStatus(c.orderId); })) << "off the board";
        else
            EXPECT_TRUE(waitUntil([&] { return listedStatus(c.orderId) == c.expected; }));
    }
    // The event names only the order, and the changed fields come with the refetched copy, so
    // these values show that the copy itself was taken over and not just its status.
    EXPECT_EQ(store().findOrder(104)->note, "Uks on taga");
    EXPECT_EQ(store().findOrder(111)->paymentStatus, PaymentStatus::Paid);
    // The payment event also reaches the cash desk, which reloads that order's transactions.
    EXPECT_TRUE(waitUntil([&] {
        // The whole list is searched, so transaction requests for other orders, before or after,
        // do not matter.
        for (const auto& q : queries("GET", "/v1/mobile/transactions"))
            if (q.queryItemValue("filter.orderId") == "111")
                return true;
        return false;
    }));
}

// A refetch without an answer or with a server error is tried again after a short pause, so that
// the board does not list the order as it was until the next reload; a refusal is not.
TEST_F(OrdersBoardAgainstSim, AFailedRefetchIsTriedAgainUntilTheOrderIsListedAsChanged) {
    start();
    // The pause is static and outlives this test, so it is put back at the end. The loop uses
    // EXPECT only: a failing ASSERT would return before that and leave 20 ms to the tests that
    // follow.
    const auto keptPause = OrdersState::refetchPause;
    OrdersState::refetchPause = 20ms;
    // The fault answers two fetches. With 503 both fail and the third gets the order, hence 3 gets
    // and the new note; with 404 the first refusal ends it, hence 1 get and the old note.
    struct Case {
        const char* name;
        std::int64_t orderId;
        int status;
        int gets;
        bool listedAsChanged;
    } cases[] = {
        {"two 503s", 104, 503, 3, true},
        {"a 404", 106, 404, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the change is announced, since the event sets off the fetch at once.
        sim.injectFault("GET", QStringLiteral("/orders/%1").arg(c.orderId), RestServer::Fault::Reply,
                        SimReply::message(c.status, "down"), 0, 2);
        changeElsewhere(c.orderId, "note", "Uks on taga", 2, SocketEvents::ORDER_UPDATED);
        EXPECT_TRUE(waitUntil([&] { return getsOf(c.orderId) == c.gets; }));
        // Five times the shortened pause, long enough for a further retry to show up in the count
        // below.
        QTest::qWait(100);
        EXPECT_EQ(store().findOrder(c.orderId)->note == "Uks on taga", c.listedAsChanged);
        EXPECT_EQ(getsOf(c.orderId), c.gets) << "no fetch after the refusal or the answer";
        // The 404 row uses only one of its two faulty replies; the other must not stay behind.
        sim.clearFaults();
    }
    OrdersState::refetchPause = keptPause;
}

TEST_F(OrdersBoardAgainstSim,
       UnderMyOrdersAnOrderChangedByAnotherEmployeeLeavesTheBoardButReachesOpenScreens) {
    start(BoardOrderType::MY_ORDERS);
    // Records each published update in order of arrival, whether or not the board goes on listing
    // the order.
    std::vector<std::pair<std::int64_t, OrderStatus>> published;
    QObject listener;
    store().subscribeOrderUpdates(
        &listener, [&](const OrderPostDto& o) { published.emplace_back(*o.id, o.orderStatus); });

    // Moved on by another employee: gone from every list, also the one it came from, and an open
    // screen of it hears the change.
    changeElsewhere(106, "orderStatus", "Ready", 2, SocketEvents::ORDER_STATUS_CHANGED);
    ASSERT_TRUE(waitUntil([&] { return !store().findOrder(106); }));
    for (const auto& order : store().allOrders())
        EXPECT_NE(order.id, 106);
    // Paid by another employee: the open screen gets the paid copy, the board does not list it.
    changeElsewhere(104, "paymentStatus", "Paid", 2, SocketEvents::ORDER_PAYMENT_STATUS_CHANGED);
    // The first entry is 106, the second the payment of 104. Waiting for the count also makes sure
    // there is a latest update to dereference below.
    ASSERT_TRUE(waitUntil([&] { return published.size() == 2; }));
    EXPECT_FALSE(store().findOrder(104));
    EXPECT_EQ(store().latestOrderUpdate()->paymentStatus, PaymentStatus::Paid);
    // A New order stays for everyone; one changed by this employee stays too.
    changeElsewhere(101, "note", "Kahvlid kaasa", 2, SocketEvents::ORDER_UPDATED);
    // User 1 is this terminal's employee. This change and the one to 101 are sent without a wait
    // between them, so only their number and the resulting notes are checked, not which came
    // first.
    changeElsewhere(105, "note", "Helista enne", 1, SocketEvents::ORDER_UPDATED);
    ASSERT_TRUE(waitUntil([&] { return published.size() == 4; }));
    EXPECT_EQ(published[0], std::make_pair(std::int64_t{106}, OrderStatus::Ready));
    EXPECT_EQ(store().findOrder(101)->note, "Kahvlid kaasa");
    EXPECT_EQ(store().findOrder(105)->note, "Helista enne");
}

TEST_F(OrdersBoardAgainstSim, UpdatesArePublishedBeforeThePlacementAndReplayedToLateListeners) {
    start();
    QObject early;
    // Stays empty if the listener is never called for 110, so the comparison below also fails when
    // nothing was published.
    std::optional<OrderStatus> boardWhenPublished;
    store().subscribeOrderUpdates(&early, [&](const OrderPostDto& o) {
        if (o.id == 110)
            boardWhenPublished = listedStatus(110);
    });
    changeElsewhere(110, "orderStatus", "Completed", 1, SocketEvents::ORDER_STATUS_CHANGED);
    // Once 110 is off the board both steps are over, and the status captured in the callback shows
    // which came first: Ready means that the board had not yet moved it.
    ASSERT_TRUE(waitUntil([&] { return !listedStatus(110); }));
    EXPECT_EQ(boardWhenPublished, OrderStatus::Ready) << "the screens hear of it before the board moves it";

    QObject late;
    std::vector<std::pair<std::int64_t, OrderStatus>> replayed;
    auto connection = store().subscribeOrderUpdates(
        &late, [&](const OrderPostDto& o) { replayed.emplace_back(*o.id, o.orderStatus); });
    // Checked directly after subscribing, with no wait, so the replay has to happen inside the
    // subscribe call. It hands over the latest update alone.
    ASSERT_EQ(replayed.size(), 1u);
    EXPECT_EQ(replayed[0], std::make_pair(std::int64_t{110}, OrderStatus::Completed));
    QObject::disconnect(connection);
    changeElsewhere(104, "note", "x", 1, SocketEvents::ORDER_UPDATED);
    // Waits until the new update has been published; without that the unchanged count would prove
    // nothing.
    ASSERT_TRUE(waitUntil([&] { return store().latestOrderUpdate()->id == 104; }));
    EXPECT_EQ(replayed.size(), 1u) << "a disconnected listener hears nothing more";
}

TEST_F(OrdersBoardAgainstSim, ABadPayloadIsIgnoredAndTheNextEventStillWorks) {
    start();
    // Three malformed events: text that is not JSON, a null argument and no argument at all.
    hub->broadcastInvocation("order_updated", Json::array({"{not json"}));
    hub->broadcastInvocation("order_updated", Json::array({nullptr}));
    hub->broadcastInvocation("order_status_changed", Json::array());
    // Sent after the malformed ones, so its arrival on the board shows that the subscription
    // outlived them.
    changeElsewhere(104, "note", "pärast vigu", 1, SocketEvents::ORDER_UPDATED);
    ASSERT_TRUE(waitUntil([&] { return store().findOrder(104)->note == "pärast vigu"; }));
    EXPECT_EQ(sim.journal().matching("GET", "/v1/mobile/orders/104").size(), 1);
}

TEST_F(OrdersBoardAgainstSim, ACreatedOrderSoundsOnlyFromAnotherDeviceAndIsHandedOverOnlyOnThisOne) {
    start();
    std::vector<std::int64_t> createdHere;
    // Declared after createdHere and so destroyed before it, which breaks the connection while the
    // vector it writes to still exists.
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
    // The new owner filter reloads the board. That has to be over before the next orders are
    // announced, or its replies would mix with their placement.
    ASSERT_TRUE(waitUntil([&] { return !store().hasLoading(); }));
    // A copy, not a reference: it becomes a separate order, and adding to the list could move the
    // element it came from.
    Json mine = *findById(sim.state().orders, 104);
    mine["id"] = 5000;
    mine["orderStatus"] = "Accepted";
    mine["updatedUser"] = {{"id", 2}};
    sim.state().orders.push_back(mine);
    sim.state().announce(SocketEvents::ORDER_CREATED, 5000, deviceId().toStdString());
    // Announced after 5000 to give the board something to list, as 5000 itself is not expected to
    // appear. It also brings the expected plays to two, so a sound for 5000 would make three.
    const auto other = announceWebShopOrder(sim.state());
    ASSERT_TRUE(waitUntil([&] { return listedStatus(other) == OrderStatus::New; }));
    ASSERT_TRUE(waitUntil([&] { return createdHere.size() == 1; }));
    EXPECT_EQ(createdHere, std::vector<std::int64_t>{5000});
    EXPECT_EQ(countNewPlays(), 2) << "only the web shop's orders sound";
    EXPECT_FALSE(listedStatus(5000)) << "the board keeps to its owner filter";
}

TEST_F(OrdersBoardAgainstSim, AStaleSectionReplyAfterAMoveLeavesEachOrderInOneSectionWithWorkingActions) {
    start();
    // Counts an order over all sections: 2 means that it is listed twice, 0 that it was lost.
    // allOrders() is stored first so that both iterators belong to one list.
    const auto listings = [&](std::int64_t id) {
        const auto all = store().allOrders();
        return std::count_if(all.begin(), all.end(), [id](const OrderPostDto& o) { return o.id == id; });
    };
    const auto fetchesSent = [&] { return queries("GET", QStringLiteral("/v1/mobile/orders")).size(); };

    // A local move while the in-preparation list, read before it, is on its way.
    sim.injectFault("GET", QStringLiteral("/orders"), RestServer::Fault::Delay, {}, 300, 1);
    auto before = fetchesSent();
    auto stale = store().getInPrepOrders(false);
    // The request has to be on its way before the move, otherwise its reply would already contain
    // it and nothing would be stale.
    ASSERT_TRUE(waitUntil([&] { return fetchesSent() > before; }));
    store().changeOrderStatus(106, QStringLiteral("READY"));
    // The late reply still has 106 in preparation. Applied as it is, it would list the order a
    // second time next to its Ready copy.
    waitForTask(std::move(stale));
    EXPECT_EQ(listings(106), 1);
    EXPECT_EQ(listedStatus(106), OrderStatus::Ready);
    // Counted after the first move, so exactly one more request must come from the second press.
    const auto sent = statusRequestsFor(106);
    store().changeOrderStatus(106, QStringLiteral("PICKED_UP"));
    ASSERT_TRUE(waitUntil([&] { return statusRequestsFor(106) == sent + 1; })) << "the card's action works";

    // A hub move into a section whose older reply does not list the order yet.
    sim.injectFault("GET", QStringLiteral("/orders"), RestServer::Fault::Delay, {}, 400, 1);
    before = fetchesSent();
    stale = store().getReadyOrders(false);
    ASSERT_TRUE(waitUntil([&] { return fetchesSent() > before; }));
    changeElsewhere(107, "orderStatus", "Ready", 1, SocketEvents::ORDER_STATUS_CHANGED);
    // The hub move has to be listed before the 400 ms reply arrives. That reply lacks 107, and
    // replacing the section with it would drop the order.
    ASSERT_TRUE(waitUntil([&] { return listedStatus(107) == OrderStatus::Ready; }));
    waitForTask(std::move(stale));
    EXPECT_EQ(listings(107), 1);
    EXPECT_EQ(listedStatus(107), OrderStatus::Ready) << "the older reply does not take it off the board";

    // Without a move meanwhile, the reply's copy wins over an outdated listing elsewhere.
    (*findById(sim.state().orders, 109))["orderStatus"] = "Ready";
    // The simulator's record was changed without an event, so the board does not know of it yet.
    // The fetched Ready list then has to take 109 out of the in-preparation section as well as add
    // it.
    ASSERT_EQ(listedStatus(109), OrderStatus::InPreparation);
    waitForTask(store().getReadyOrders(false));
    EXPECT_EQ(listings(109), 1);
    EXPECT_EQ(listedStatus(109), OrderStatus::Ready);
}

TEST_F(OrdersBoardAgainstSim, AFetchThatLeftBeforeThisTerminalsSaveDoesNotPutTheOlderCopyBack) {
    start();
    sim.injectFault("GET", QStringLiteral("/orders/106"), RestServer::Fault::Delay, {}, 300, 1);
    auto older = store().refetchOrder(106);
    // The fetch must have left before the save, so that its delayed reply carries the older copy.
    ASSERT_TRUE(waitUntil([&] { return getsOf(106) == 1; }));
    // This terminal saves the order meanwhile: the answer of the save is listed at once.
    Json& held = *findById(sim.state().orders, 106);
    held["note"] = "saved here";
    // The saved copy gets a later change time than the one still on its way.
    held["updated"] = DateTime::now().toIso8601();
    store().takeSavedCopy(recordFromJson<OrderPostDto>(held));
    // No wait comes before this: takeSavedCopy() lists the copy before it returns.
    ASSERT_EQ(store().findOrder(106)->note, std::optional<std::string>("saved here"));

    waitForTask(std::move(older));
    EXPECT_EQ(store().findOrder(106)->note, std::optional<std::string>("saved here"));
}

} // namespace

namespace {

// The dashboard's calls on the registered orders store only.
DashboardCalls ordersOnlyCalls() {
    auto calls = DashboardCalls::fromLocator();
    // A coroutine that finishes at once. It captures nothing, so nothing it uses can go away while
    // its task is awaited.
    const auto none = []() -> QCoro::Task<> { co_return; };
    // The callback is dropped, so nothing that the dashboard would do after its own hub connection
    // runs here.
    calls.connectHub = [](std::function<void()>) {};
    calls.initMenu = calls.initOptions = calls.getSession = calls.initDevice = none;
    calls.initPrinters = [](DashboardCalls::OnConnectResult) -> QCoro::Task<> { co_return; };
    calls.initServiceStatus = calls.initCashDesk = [] {};
    return calls;
}

TEST_F(OrdersBoardAgainstSim, AfterASwitchOfUserTheNextDashboardsBoardStillSounds) {
    StorageUtils::setUserId(1);
    // An hour is far longer than the test takes, so nothing timed by it comes due; the test calls
    // tick() itself.
    auto first = std::make_unique<DashboardState>(ordersOnlyCalls(), DashboardState::Timings{1h, 1});
    waitForTask(first->initState({}));
    ASSERT_TRUE(waitUntil([&] { return hub->clientCount() == 1 && !store().hasLoading(); }));

    // Switch user: the next user's stores are registered before the old page goes away.
    auto& locator = ServiceLocator::instance();
    // The order is the point of the test: the new store is registered before the first dashboard
    // is disposed, so a clean-up that looked the store up again would hit the next user's.
    store().dispose();
    locator.unregister(&store());
    // A separate log, so that plays by the first user's store cannot be counted as the next one's.
    const auto nextSounds = std::make_shared<orderstest::SoundLog>();
    locator.registerSingleton<OrdersState>(new OrdersState(orderstest::fakeServices(prints, nextSounds)));
    first->dispose();
    first.reset();

    DashboardState next(ordersOnlyCalls(), DashboardState::Timings{1h, 1});
    waitForTask(next.initState({}));
    ASSERT_TRUE(waitUntil([&] { return !store().hasLoading(); }));
    const auto fromShop = announceWebShopOrder(sim.state());
    ASSERT_TRUE(waitUntil([&] { return listedStatus(fromShop) == OrderStatus::New; }));
    waitForTask(next.tick(1));
    EXPECT_TRUE(nextSounds->notificationPlaying) << "the looped alert plays for the next user";
    EXPECT_EQ(std::count(nextSounds->calls.begin(), nextSounds->calls.end(), "new play"), 1);
}

} // namespace

namespace {

// One order of the Ready column that the terminal cannot read (a total that is no number): the
// column still lists the others, staff are told once which order is left out, in a message that
// stays until closed or until the order reads again, and a press on another order of the column
// works.
TEST_F(OrdersBoardAgainstSim, AnUnreadableOrderIsSaidAndLeftOutTheRestOfItsColumnLoads) {
    auto& locator = ServiceLocator::instance();
    // Replaced before start(), so that the board is opened on the store that shows real messages
    // and not on the fixture's.
    locator.unregister(&locator.get<OrdersState>());
    // The board's own messages, as the application shows them.
    locator.registerSingleton<OrdersState>(new OrdersState());
    start();
    const auto readable = ids(store().readyOrders());
    // The first order serves as the pattern for the broken one, the second is pressed later.
    ASSERT_GE(readable.size(), 2u);
    Json broken = *findById(sim.state().orders, readable[0]);
    broken["id"] = 990;
    broken["dailyNumber"] = 77;
    broken["totalPrice"] = "twelve";
    sim.state().orders.push_back(broken);
    auto& toast = ToastView::instance();
    // The message names the order by id and daily number: 990 and 77 give "990 - 77".
    const QString said = translateKey(QStringLiteral("errors.orderUnreadable"), {QStringLiteral("990 - 77")});

    // The second round meets the same broken order again. A repeated message would wait behind the
    // lasting one and make heldCount() 1.
    for (int fetch = 0; fetch < 2; ++fetch) {
        SCOPED_TRACE(fetch);
        EXPECT_EQ(hubtest::failureOf(store().getReadyOrders(false)), "");
        EXPECT_EQ(ids(store().readyOrders()), readable);
        EXPECT_TRUE(toast.isLasting());
        EXPECT_EQ(toast.message(), said);
        EXPECT_EQ(toast.heldCount(), 0) << "said once";
    }

    const auto sent = queries("PUT", QStringLiteral("/v1/mobile/orders/UpdateOrderStatus")).size();
    store().changeOrderStatus(readable[1], QStringLiteral("PICKED_UP"));
    ASSERT_TRUE(waitUntil([&] {
        return queries("PUT", QStringLiteral("/v1/mobile/orders/UpdateOrderStatus")).size() == sent + 1;
    })) << "a press on another order works";
    // Lets the loading that follows the press finish first, so that the check below covers
    // whatever it might do to the message.
    ASSERT_TRUE(waitUntil([&] { return !store().hasLoading(); }));
    EXPECT_EQ(toast.message(), said);

    // It reads again: its message is over.
    (*findById(sim.state().orders, 990))["totalPrice"] = 12.0;
    EXPECT_EQ(hubtest::failureOf(store().getReadyOrders(false)), "");
    // A hidden toast may still hold its last text and a visible one may show another message, so
    // only both together mean that this one is still up.
    EXPECT_FALSE(toast.isVisible() && toast.message() == said);
    EXPECT_FALSE(toast.isLasting());
}

} // namespace
