/*
 * Checks the order history store end to end: the requests it sends, its paging, the entries that
 * hub events add, and its silence once destroyed. The fixture seeds past orders and clears the
 * journal, and a test creates the store with startHistory(), which returns once the first page has
 * loaded. Tests that need live events call start() before it. Order changes go through
 * OrdersRepository, so the new entry has to come back by way of the sim and its hub. The expected
 * addresses are compared as raw bytes, so parameter order and escaping count too.
 */
#include "http/repositories/orders_repository.h"
#include "integration/orders/orders_board_fixture.h"
#include "rest/history_seed.h"
#include "rest/order_seed.h"
#include "store/order_history_state/order_history_cells.h"
#include "store/order_history_state/order_history_state.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// One parameter holding a comma-separated list, with each comma escaped as %2C. The literal is
// split inside one of these escapes; the compiler joins the halves again.
const QByteArray fields = "fields=orderHistoryProducts.Options%2CorderHistoryDeliveryDetails%"
                          "2CorderHistoryCustomerDetails%2CorderHistoryDetails";

// The history store over the application's repositories and hub, against the sim's demo branch
// with its board and its past orders.
class OrderHistorySimTest : public OrdersBoardFixture {
protected:
    void SetUp() override {
        OrdersBoardFixture::SetUp();
        seedDemoHistory(sim.state());
        sim.journal().clear();
    }
    void TearDown() override {
        // The store goes first, while the hub and the services it uses still exist. The clock is
        // global, so a fixed time left in place would leak into the next test.
        history.reset();
        DateTime::setClock(nullptr);
        OrdersBoardFixture::TearDown();
    }

    void startHistory() {
        history = std::make_unique<OrderHistoryState>();
        history->start();
        ASSERT_TRUE(waitUntil([&] { return !history->loadingState()->isLoading(); }));
    }
    QList<QByteArray> historyTargets() {
        QList<QByteArray> out;
        for (const auto& e : sim.journal().matching("GET", QStringLiteral("/v1/mobile/order-history")))
            out << e.target;
        return out;
    }
    // Counts requests for single entries. The trailing slash leaves out the list request, whose
    // path ends at "order-history".
    int entryRequests() {
        int n = 0;
        for (const auto& e : sim.journal().entries())
            n += e.path().startsWith(QStringLiteral("/v1/mobile/order-history/"));
        return n;
    }

    // Held by pointer so that a test can destroy the store midway, as closing the page does.
    std::unique_ptr<OrderHistoryState> history;
};

TEST_F(OrderHistorySimTest, TheFirstRequestAsksForTodayWithTheAppliedFilters) {
    // Fixes the time at 14:00 on 15 May 2024, so "today" runs from 15 May 00:00 to 16 May 00:00
    // and the expected address can be written out.
    DateTime::setClock([] {
        return DateTime::fromParts({2024, 5, 15, 14, 0, 0, 0}, false).microsecondsSinceEpoch();
    });
    startHistory();
    const QByteArray today = "/v1/mobile/"
                             "order-history?branchId=1&startDate=2024-05-15%2000%3A00%3A00.000&endDate=2024-"
                             "05-16%2000%3A00%3A00.000";
    ASSERT_EQ(historyTargets(), QList<QByteArray>{today + "&offset=0&limit=20&" + fields});

    EmployeeModel kalle;
    kalle.id = 4;
    kalle.firstName = "Kalle";
    history->applyFilters(OrderMode::Online, kalle, OrderStatus::Completed);
    history->reload();
    ASSERT_TRUE(waitUntil([&] { return !history->loadingState()->isLoading(); }));
    // Setting the filters and reloading adds one request in total, not one for each call.
    ASSERT_EQ(historyTargets().size(), 2);
    EXPECT_EQ(historyTargets()[1],
              today + "&orderStatus=Completed&createdUserId=4&mode=Online&offset=0&limit=20&" + fields);
}

TEST_F(OrderHistorySimTest, TodaysOrdersComeNewestFirstInTwoPages) {
    startHistory();
    EXPECT_EQ(history->ordersHistory()->count(), 20);
    // More than the 20 loaded, so there is a second page to ask for.
    EXPECT_GT(history->meta().itemsCount, 20);
    history->loadNextPage();
    ASSERT_TRUE(waitUntil([&] { return !history->nextPageLoading()->isLoading(); }));
    const auto& entries = history->ordersHistory()->entries();
    // Two pages of 20 must hold everything, so this also needs the seed to give at most 40 entries
    // for today.
    EXPECT_EQ(static_cast<std::int64_t>(entries.size()), history->meta().itemsCount);
    const auto bounds = history->filterBounds();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The start belongs to the day and the end does not: an order created exactly at midnight
        // counts for the day that begins.
        EXPECT_FALSE(entries[i].created.isBefore(bounds->start));
        EXPECT_TRUE(entries[i].created.isBefore(bounds->end));
        EXPECT_TRUE(entries[i].orderHistoryProducts) << "a listed entry has its lines, for the total";
        EXPECT_FALSE(entries[i].orderHistoryPaymentMethods) << "and no other one-to-many part";
        EXPECT_TRUE(entries[i].orderHistoryDetails);
        // Each entry is compared with the one before it; equal times are allowed.
        if (i > 0)
            EXPECT_FALSE(entries[i].created.isAfter(entries[i - 1].created));
    }
}

TEST_F(OrderHistorySimTest, AnOrderCompletedOnTheBoardAppearsAtTheTop) {
    // Created just now: seeded 40 minutes ago, it would belong to yesterday's page shortly after
    // midnight.
    const auto now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
    for (auto& order : sim.state().orders)
        if (order.value("id", std::int64_t{0}) == 113) {
            order["created"] = now;
            order["updated"] = now;
        }
    start();
    startHistory();
    // Taken after the first page has loaded, so the one extra entry can come only from the
    // completed order. No reload is called: the hub's event has to bring it.
    const int before = history->ordersHistory()->count();
    waitForTask(OrdersRepository::updateOrderStatus(113, OrderStatus::Completed));
    ASSERT_TRUE(waitUntil([&] { return history->ordersHistory()->count() == before + 1; }));
    const auto& top = history->ordersHistory()->entries().front();
    EXPECT_EQ(top.orderId, 113);
    EXPECT_EQ(top.orderStatus, OrderStatus::Completed);
    ASSERT_TRUE(top.orderHistoryDeliveryDetails);
    EXPECT_EQ(top.orderHistoryDeliveryDetails->courierName, "Kalle");
    ASSERT_TRUE(top.orderHistoryActions);
    EXPECT_EQ(top.orderHistoryActions->items().back().status, OrderStatus::Completed);
}

// A Bolt order has no creating employee: its entry names the client Bolt sent and the employee
// who handled it here; a status sent again (an edit saved in the same status) is no second step.
TEST_F(OrderHistorySimTest, ARejectedPlatformOrderNamesItsClientAndWhoRejectedIt) {
    start();
    const auto id = announceOnlineOrder(sim.state(), "Bolt", "delivery");
    ASSERT_TRUE(id);
    waitForTask(OrdersRepository::updateOrderStatus(*id, OrderStatus::Accepted));
    // The repeated status must leave no trace: three updates are sent, but two steps are expected
    // at the end.
    waitForTask(OrdersRepository::updateOrderStatus(*id, OrderStatus::Accepted));
    waitForTask(OrdersRepository::updateOrderStatus(*id, OrderStatus::Rejected));
    // Stays 0 if the sim recorded no entry for the order. An entry has an id of its own, so it is
    // looked up by its order id.
    std::int64_t historyId = 0;
    for (const auto& e : sim.state().orderHistory)
        if (e.value("orderId", std::int64_t{0}) == *id)
            historyId = e["id"].get<std::int64_t>();
    ASSERT_NE(historyId, 0);

    const OrderHistoryModel entry = waitForTask(OrdersRepository::getOrderHystoryById(historyId));
    // The space at the end is part of the text the cell gives, so the comparison includes it.
    EXPECT_EQ(OrderHistoryCells::customerText(entry), QStringLiteral("Maarja K. "));
    ASSERT_TRUE(entry.orderHistoryCustomerDetails);
    EXPECT_EQ(entry.orderHistoryCustomerDetails->phone, "+37255566666");
    // User 1 is the one signed in, so the rejection is recorded under that name.
    const Json* manager = sim.state().findUser(1);
    EXPECT_EQ(OrderHistoryCells::employeeText(entry),
              QString::fromStdString((*manager)["firstName"].get<std::string>() + " " +
                                     (*manager)["lastName"].get<std::string>()));
    EXPECT_EQ(entry.createdUserId, 1);
    std::vector<OrderStatus> steps;
    for (const auto& step : *entry.orderHistoryActions)
        steps.push_back(step.status);
    EXPECT_EQ(steps, (std::vector<OrderStatus>{OrderStatus::Accepted, OrderStatus::Rejected}));
}

TEST_F(OrderHistorySimTest, NoHandlerRunsAfterThePageIsGone) {
    start();
    startHistory();
    // Shows that the handler was registered at all; without this, its absence after the reset
    // would prove nothing.
    ASSERT_TRUE(socketHas("order_history_updated"));
    history.reset();
    EXPECT_FALSE(socketHas("order_history_updated"));
    sim.journal().clear();
    waitForTask(OrdersRepository::updateOrderStatus(113, OrderStatus::Completed));
    // The condition never holds, so this simply runs the event loop for 200 ms, time enough for a
    // leftover handler to ask for the entry.
    waitUntil([] { return false; }, 200);
    EXPECT_EQ(entryRequests(), 0);
}

} // namespace
