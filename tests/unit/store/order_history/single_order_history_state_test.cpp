/*
 * Tests the detail view of one history entry: loading it by id, completing its list of steps,
 * reading amounts for delivery platform orders and reprinting. The store first fetches the entry
 * and may then fetch the order behind it, which is order 507 for entry 7. Print jobs land in a
 * vector owned by the fixture, and failures show up as a toast and cleared busy flags.
 */
#include "hooks/toast_view.h"
#include "store/single_order_history_state/single_order_history_state.h"
#include "unit/store/order_history/order_history_fakes.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace historytest;

namespace {

class SingleOrderHistoryStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        OrderHistoryModel e = entry(7, local(2024, 5, 15, 10));
        // The recorded steps start at Accepted, so the New step expected by the loading test has
        // to come from the store.
        e.orderHistoryActions = ImmList<ActionHistoryModel>(
            {ActionHistoryModel{OrderStatus::Accepted, local(2024, 5, 15, 10, 1), 1},
             ActionHistoryModel{OrderStatus::Completed, local(2024, 5, 15, 10, 40), 1}});
        backend->entries[7] = e;
        store = std::make_unique<SingleOrderHistoryState>(services(backend, hub, &printed));
    }

    std::shared_ptr<FakeHistoryBackend> backend = std::make_shared<FakeHistoryBackend>();
    FakeHistoryHub hub;
    // The services get a pointer to this vector, so it is declared before the store and outlives
    // it.
    std::vector<OrderPostDto> printed;
    std::unique_ptr<SingleOrderHistoryState> store;
};

TEST_F(SingleOrderHistoryStateTest, LoadsTheEntryWithAFirstNewStep) {
    store->setEntryId(7);
    EXPECT_TRUE(store->loadingState()->isLoading());
    ASSERT_TRUE(waitUntil([&] { return store->loaded(); }));
    EXPECT_FALSE(store->loadingState()->isLoading());
    const auto& steps = *store->orderHistoryModel()->orderHistoryActions;
    // Two recorded steps plus one the store puts in front, dated with the entry's creation time
    // and carrying no branch.
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].status, OrderStatus::New);
    EXPECT_EQ(steps[0].created, local(2024, 5, 15, 10));
    EXPECT_FALSE(steps[0].branchId);
    EXPECT_EQ(steps[1].status, OrderStatus::Accepted);
}

TEST_F(SingleOrderHistoryStateTest, ReprintFetchesTheLiveOrderAndQueuesItsCustomerReceipt) {
    store->setEntryId(7);
    ASSERT_TRUE(waitUntil([&] { return store->loaded(); }));
    store->printOrder();
    EXPECT_TRUE(store->printLoadingState()->isLoading());
    store->printOrder(); // no second job while the first is being prepared
    ASSERT_TRUE(waitUntil([&] { return !store->printLoadingState()->isLoading(); }));
    // Comparing the whole vector also proves that the second print call did not read the order
    // again.
    EXPECT_EQ(backend->orderRequests, std::vector<std::int64_t>{507});
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].id, 507);
}

// A Bolt or Wolt entry keeps menu prices only: its order is read once for what it charged. An
// order that cannot be read leaves the record's rows; the details still show.
TEST_F(SingleOrderHistoryStateTest, APlatformEntryReadsItsOrderForWhatItCharged) {
    for (const bool orderReadFails : {false, true}) {
        SCOPED_TRACE(orderReadFails);
        backend->entries[7].platformType = "Bolt";
        backend->failOrder = orderReadFails;
        backend->orderRequests.clear();
        // A new store for each pass, because both the changed entry and the failure switch have to
        // be in place before loading.
        store = std::make_unique<SingleOrderHistoryState>(services(backend, hub, &printed));
        store->setEntryId(7);
        ASSERT_TRUE(waitUntil([&] { return store->loaded(); }));
        EXPECT_EQ(backend->orderRequests, std::vector<std::int64_t>{507});
        EXPECT_FALSE(store->amountLines().isEmpty());
    }
    backend->entries[7].platformType = "Pos";
    backend->orderRequests.clear();
    store = std::make_unique<SingleOrderHistoryState>(services(backend, hub, &printed));
    store->setEntryId(7);
    ASSERT_TRUE(waitUntil([&] { return store->loaded(); }));
    // An unwanted order read would start without any visible sign, so the test waits a moment
    // before checking that there was none.
    QTest::qWait(20);
    EXPECT_TRUE(backend->orderRequests.empty()) << "an offline order's record is what it charged";
}

TEST_F(SingleOrderHistoryStateTest, FailuresClearTheBusyFlagsAndTellTheUser) {
    backend->failEntry = true;
    QSignalSpy closing(store.get(), &SingleOrderHistoryState::closeRequested);
    store->setEntryId(7);
    ASSERT_TRUE(waitUntil([&] { return !store->loadingState()->isLoading(); }));
    // With no entry to show, a failed load also asks for the view to be closed.
    EXPECT_EQ(closing.count(), 1);
    EXPECT_EQ(ToastView::instance().message(), QStringLiteral("errors.unexpectedError"));

    backend->failEntry = false;
    store = std::make_unique<SingleOrderHistoryState>(services(backend, hub, &printed));
    store->setEntryId(7);
    ASSERT_TRUE(waitUntil([&] { return store->loaded(); }));
    backend->failOrder = true;
    // The toast is a shared instance that still holds the message from the failed load; without
    // this reset the last check would pass even if printing reported nothing.
    ToastView::instance().show(QString(), ToastMessageType::WARNING);
    store->printOrder();
    ASSERT_TRUE(waitUntil([&] { return !store->printLoadingState()->isLoading(); }));
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(ToastView::instance().message(), QStringLiteral("errors.unexpectedError"));
}

} // namespace
