/*
 * Drives OrderHistoryState through paging, period tabs, filters, hub messages, sorting and
 * failures, with a fake backend and a fake hub behind its services. While the backend is held,
 * requests collect in its call list and a test answers them by index, in whatever order it wants
 * to prove; otherwise the test just waits for the answers. A hub message carries only an entry id,
 * so the store fetches that entry before deciding whether to list it. The clock is fixed, which
 * makes the dates in each query predictable.
 */
#include "hooks/toast_view.h"
#include "store/order_history_state/order_history_state.h"
#include "store/orders_custom_filter_state/orders_custom_filter_state.h"
#include "unit/store/order_history/order_history_fakes.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace historytest;

namespace {

class OrderHistoryStateTest : public ::testing::Test {
protected:
    // The clock has to be fixed before a test starts the store, because the default period is
    // today and its bounds come from the current time.
    void SetUp() override {
        // A Wednesday afternoon.
        DateTime::setClock([] { return local(2024, 5, 15, 14).microsecondsSinceEpoch(); });
        backend->created = local(2024, 5, 15, 10);
        store = std::make_unique<OrderHistoryState>(services(backend, hub));
    }
    void TearDown() override {
        // The store goes first, so it never lives on after the fixed clock has been taken away.
        store.reset();
        DateTime::setClock(nullptr);
    }

    // The assertion leaves only this helper: on a timeout the failure is recorded, but the calling
    // test carries on.
    void startAndWait() {
        store->start();
        ASSERT_TRUE(waitUntil([&] { return !store->loadingState()->isLoading(); }));
    }
    // Reads the filtered list, the one on show, which can be a different object from
    // ordersHistory() while a custom range is still being picked.
    std::vector<std::int64_t> shownIds() {
        std::vector<std::int64_t> ids;
        for (const auto& e : store->ordersHistoryFiltered()->entries())
            ids.push_back(e.id);
        return ids;
    }
    static std::string text(const DateTime& t) { return t.toLocal().toDisplayString(); }
    // The id is encoded twice: the hub delivers an array whose first element is a string, and that
    // string is itself JSON text. Id 7 travels as ["{\"historyId\":7}"].
    void sendHistoryId(std::int64_t id) { hub.send(Json::array({Json{{"historyId", id}}.dump()})); }

    std::shared_ptr<FakeHistoryBackend> backend = std::make_shared<FakeHistoryBackend>();
    // Declared before the store so that it is destroyed after it; the store takes its handler off
    // the hub when it goes.
    FakeHistoryHub hub;
    std::unique_ptr<OrderHistoryState> store;
};

TEST_F(OrderHistoryStateTest, StartSubscribesAndLoadsTodaysFirstPageWhileBusy) {
    // Holding the answer keeps the store in its loading state, so the query and the busy flag can
    // be examined before any data arrives.
    backend->held = true;
    store->start();
    ASSERT_EQ(hub.handlers.size(), 1u);
    EXPECT_EQ(hub.handlers.begin()->second.first, QStringLiteral("order_history_updated"));
    ASSERT_EQ(backend->calls.size(), 1u);
    EXPECT_TRUE(store->loadingState()->isLoading());
    const auto& q = backend->calls[0]->query;
    EXPECT_EQ(q.branchId, 1);
    EXPECT_EQ(text(q.startDate), "2024-05-15 00:00:00.000");
    EXPECT_EQ(text(q.endDate), "2024-05-16 00:00:00.000");
    EXPECT_EQ(q.meta.offset, 0);
    EXPECT_EQ(q.meta.limit, 20);
    EXPECT_FALSE(q.status || q.employee || q.mode);

    backend->release(0);
    ASSERT_TRUE(waitUntil([&] { return !store->loadingState()->isLoading(); }));
    // With no custom range pending, both accessors hand out the same list.
    EXPECT_EQ(store->ordersHistoryFiltered(), store->ordersHistory());
    EXPECT_EQ(store->ordersHistory()->count(), 5);
    EXPECT_EQ(store->meta().page, 1);
    EXPECT_EQ(store->meta().offset, 0);
    EXPECT_EQ(store->meta().itemsCount, 5);
}

TEST_F(OrderHistoryStateTest, NextPageIsRequestedOnceAndOnlyWhileOneExists) {
    // The page size is 20, so 21 entries leave one for a second page at offset 20, while 20
    // entries fill the first page exactly and must not cause a request for an empty one.
    for (const std::int64_t count : {21, 20}) {
        backend = std::make_shared<FakeHistoryBackend>();
        backend->count = count;
        // The new store is built before the old one is destroyed, and it uses the backend of this
        // round, whose call list starts empty.
        store = std::make_unique<OrderHistoryState>(services(backend, hub));
        startAndWait();
        // Held only now: the first page has to arrive freely, and the next one has to stay pending
        // while the scrolling repeats.
        backend->held = true;
        for (int scroll = 0; scroll < 4; ++scroll)
            store->loadNextPage();
        if (count == 20) {
            EXPECT_EQ(backend->calls.size(), 1u) << "no page beyond 20 of 20";
            continue;
        }
        ASSERT_EQ(backend->calls.size(), 2u) << "one request however often the user scrolls";
        EXPECT_EQ(backend->calls[1]->query.meta.offset, 20);
        EXPECT_TRUE(store->nextPageLoading()->isLoading());
        EXPECT_FALSE(store->loadingState()->isLoading()) << "the table stays visible";
        backend->release(1);
        ASSERT_TRUE(waitUntil([&] { return !store->nextPageLoading()->isLoading(); }));
        EXPECT_EQ(store->ordersHistory()->count(), 21);
        EXPECT_FALSE(store->hasNextPage());
        // All 21 entries are loaded, so a further scroll must not add a call.
        store->loadNextPage();
        EXPECT_EQ(backend->calls.size(), 2u);
    }
}

TEST_F(OrderHistoryStateTest, LateAnswersOfAnOldPeriodAreDropped) {
    backend->held = true;
    store->start();
    // Called directly because tapPeriod ignores the tabs while the first page loads. This is how a
    // second request gets started with the first still open.
    store->onTapFilter(ReceiptsFilterType::YESTERDAY);
    ASSERT_EQ(backend->calls.size(), 2u);
    EXPECT_EQ(text(backend->calls[1]->query.startDate), "2024-05-14 00:00:00.000");

    // Answers arrive in reverse order: yesterday's request is call 1 and is answered before
    // today's call 0.
    backend->release(1);
    ASSERT_TRUE(waitUntil([&] { return store->ordersHistory()->count() == 5; }));
    EXPECT_FALSE(store->loadingState()->isLoading());
    backend->release(0);
    QCoreApplication::processEvents();
    // The condition never holds, so this is a plain pause. It gives a wrongly accepted answer time
    // to show up before the checks below.
    waitUntil([] { return false; }, 30);
    // The answer to call 1 begins with id 101, which tells the two answers apart even though each
    // could fill the list with five entries.
    EXPECT_EQ(shownIds().front(), 101) << "today's late answer is not merged into yesterday";
    EXPECT_EQ(store->ordersHistory()->count(), 5);
    EXPECT_EQ(store->meta().page, 1);
}

TEST_F(OrderHistoryStateTest, AnOldAnswerLeavesTheBusyFlagToTheCurrentRequest) {
    backend->held = true;
    store->start();
    OrdersCustomFilterState panel;
    panel.setHistoryState(store.get());
    panel.setStatus(QStringLiteral("Rejected"));
    // Applying the filter starts call 1 while call 0 is still open, which makes the first answer
    // outdated although the period has not changed.
    panel.apply();
    ASSERT_EQ(backend->calls.size(), 2u);
    EXPECT_EQ(backend->calls[1]->query.status, OrderStatus::Rejected);
    backend->release(0);
    waitUntil([] { return false; }, 30);
    // The outdated answer may neither fill the list nor end the loading state, as the request the
    // user is waiting for is still open.
    EXPECT_TRUE(store->loadingState()->isLoading());
    EXPECT_EQ(store->ordersHistory()->count(), 0);
    backend->release(1);
    ASSERT_TRUE(waitUntil([&] { return !store->loadingState()->isLoading(); }));
    EXPECT_EQ(shownIds().front(), 101);
}

TEST_F(OrderHistoryStateTest, APullDownDuringANextPageAppendsThePageOnce) {
    backend->count = 45;
    startAndWait();
    backend->held = true;
    store->loadNextPage();
    // A refresh while the second page is pending asks for that same page again, so calls 1 and 2
    // both carry offset 20.
    store->refresh();
    ASSERT_EQ(backend->calls.size(), 3u);
    EXPECT_EQ(backend->calls[2]->query.meta.offset, 20);
    // Both copies are answered, the newer one first. Only one may count: 20 + 20 gives 40 entries,
    // while appending both would give 60 and move the page number too far.
    backend->release(2);
    backend->release(1);
    ASSERT_TRUE(waitUntil([&] { return !store->nextPageLoading()->isLoading(); }));
    waitUntil([] { return false; }, 30);
    EXPECT_EQ(store->ordersHistory()->count(), 40);
    EXPECT_EQ(store->meta().page, 2);
}

TEST_F(OrderHistoryStateTest, HubAdditionsInsideThePeriodGoToTheTopOnce) {
    startAndWait();
    // Of these four only entry 7 counts as inside today. Entries 8 and 9 sit exactly on the
    // opening and closing midnights and entry 10 lies a minute before the period, so none of them
    // is listed.
    backend->entries[7] = entry(7, local(2024, 5, 15, 13));
    backend->entries[8] = entry(8, local(2024, 5, 15, 0, 0));
    backend->entries[9] = entry(9, local(2024, 5, 16, 0, 0));
    backend->entries[10] = entry(10, local(2024, 5, 14, 23, 59));
    // Id 7 comes last and twice, so it must end up on top and its repeat must add nothing.
    for (const std::int64_t id : {8, 9, 10, 7, 7})
        sendHistoryId(id);
    // Waits for all five answers instead of for the count, so that rejected entries have been
    // handled too; 5 loaded plus 1 added makes 6.
    ASSERT_TRUE(waitUntil([&] { return backend->entryAnswers == 5; }));
    EXPECT_EQ(store->ordersHistory()->count(), 6);
    EXPECT_EQ(shownIds().front(), 7);
}

TEST_F(OrderHistoryStateTest, HubAdditionsPassTheAppliedFilters) {
    EmployeeModel kalle;
    kalle.id = 4;
    kalle.firstName = "Kalle";
    // An empty optional means that filter is not applied. The store has to test a fetched entry
    // against the filters itself, since the entry is asked for by id and not through the filtered
    // query.
    struct Case {
        const char* name;
        std::optional<OrderMode> mode;
        std::optional<EmployeeModel> courier;
        std::optional<OrderStatus> status;
        OrderHistoryModel announced;
        bool added;
    };
    const DateTime noon = local(2024, 5, 15, 12);
    const Case cases[] = {
        {"mode differs", OrderMode::Online, {}, {}, entry(1, noon), false},
        {"mode matches",
         OrderMode::Online,
         {},
         {},
         entry(1, noon, OrderStatus::Completed, OrderMode::Online),
         true},
        {"courier by first name",
         {},
         kalle,
         {},
         entry(1, noon, OrderStatus::Completed, OrderMode::Offline, "Kalle"),
         true},
        {"other courier",
         {},
         kalle,
         {},
         entry(1, noon, OrderStatus::Completed, OrderMode::Offline, "Mari"),
         false},
        {"no delivery details", {}, kalle, {}, entry(1, noon), false},
        {"status differs", {}, {}, OrderStatus::Canceled, entry(1, noon), false},
        {"status matches", {}, {}, OrderStatus::Canceled, entry(1, noon, OrderStatus::Canceled), true},
    };
    for (const auto& c : cases) {
        backend = std::make_shared<FakeHistoryBackend>();
        // An empty history means that the announced entry is the only thing that can appear in the
        // list.
        backend->count = 0;
        store = std::make_unique<OrderHistoryState>(services(backend, hub));
        startAndWait();
        store->applyFilters(c.mode, c.courier, c.status);
        backend->entries[1] = c.announced;
        sendHistoryId(1);
        ASSERT_TRUE(waitUntil([&] { return !backend->entryRequests.empty(); }));
        // A rejected entry leaves nothing to wait for, so a short pause follows the request before
        // the count is read.
        waitUntil([] { return false; }, 20);
        EXPECT_EQ(store->ordersHistory()->count(), c.added ? 1 : 0) << c.name;
    }
}

TEST_F(OrderHistoryStateTest, MalformedHubPayloadsAreIgnored) {
    startAndWait();
    backend->entries[7] = entry(7, local(2024, 5, 15, 13));
    // Each payload fails at a different point: no element, a null, text that is not JSON, JSON
    // that is not an object, an id that is a string or a fraction, a missing key, an object not
    // wrapped in text, and a payload that is not an array.
    const Json payloads[] = {
        Json::array(),
        Json::array({nullptr}),
        Json::array({"not json"}),
        Json::array({"[7]"}),
        Json::array({R"({"historyId":"7"})"}),
        Json::array({R"({"historyId":7.5})"}),
        Json::array({R"({"id":7})"}),
        Json::array({Json{{"historyId", 7}}}),
        Json::object(),
    };
    for (const auto& p : payloads)
        hub.send(p);
    waitUntil([] { return false; }, 20);
    // Bad payloads have to be dropped before any fetch, not merely kept out of the list.
    EXPECT_TRUE(backend->entryRequests.empty());
    // A valid message afterwards shows that the bad ones did not break the subscription.
    sendHistoryId(7);
    ASSERT_TRUE(waitUntil([&] { return store->ordersHistory()->count() == 6; }));
}

TEST_F(OrderHistoryStateTest, NoHandlerRunsOnceTheStoreIsGone) {
    startAndWait();
    backend->entries[7] = entry(7, local(2024, 5, 15, 13));
    sendHistoryId(7); // its fetch is under way when the store goes
    store.reset();
    EXPECT_TRUE(hub.handlers.empty());
    // Leaves time for the pending fetch to be answered; its handler must not touch the destroyed
    // store.
    waitUntil([] { return false; }, 30);
    EXPECT_EQ(backend->entryRequests.size(), 1u);
}

TEST_F(OrderHistoryStateTest, SortingFlipsBetweenOldestAndNewestFirst) {
    // Gives unsorted hours with a duplicate: for i from 0 to 4, (i * 5) % 4 is 0, 1, 2, 3, 0,
    // hence 8, 9, 10, 11, 8.
    backend->createdAt = [](std::int64_t i) { return local(2024, 5, 15, 8 + static_cast<int>((i * 5) % 4)); };
    startAndWait();
    const auto created = [&] {
        std::vector<int> hours;
        for (const auto& e : store->ordersHistoryFiltered()->entries())
            hours.push_back(e.created.parts().hour);
        return hours;
    };
    EXPECT_EQ(created(), (std::vector<int>{8, 9, 10, 11, 8})) << "the backend's order until the first flip";
    store->filterByDate();
    EXPECT_EQ(created(), (std::vector<int>{8, 8, 9, 10, 11}));
    store->filterByDate();
    EXPECT_EQ(created(), (std::vector<int>{11, 10, 9, 8, 8}));
    // The flag starts false, turns true with the first flip, which puts the oldest first, and is
    // false again once the newest lead.
    EXPECT_FALSE(store->isFilterByHighToLow());
}

TEST_F(OrderHistoryStateTest, CustomPeriodDismissedFallsBackToThePreviousPeriod) {
    startAndWait();
    store->tapPeriod(QStringLiteral("YESTERDAY"));
    // The tabs do nothing during loading, so the CUSTOM tap below would be lost without this wait.
    ASSERT_TRUE(waitUntil([&] { return !store->loadingState()->isLoading(); }));
    QSignalSpy picker(store.get(), &OrderHistoryState::pickerRequested);
    store->tapPeriod(QStringLiteral("CUSTOM"));
    EXPECT_EQ(picker.count(), 1);
    EXPECT_TRUE(store->isCalenderSelected());
    // Until a range is chosen the view shows a separate empty list and nothing is fetched; the
    // loaded entries stay in ordersHistory().
    EXPECT_NE(store->ordersHistoryFiltered(), store->ordersHistory());
    EXPECT_EQ(store->ordersHistoryFiltered()->count(), 0);
    EXPECT_EQ(backend->calls.size(), 2u);

    // Closing without a range returns to the period that was active before CUSTOM and requests it
    // again, as the third call.
    store->pickerClosed();
    EXPECT_FALSE(store->isCalenderSelected());
    EXPECT_EQ(store->receiptsFilterType(), ReceiptsFilterType::YESTERDAY);
    ASSERT_EQ(backend->calls.size(), 3u);
    EXPECT_EQ(text(backend->calls[2]->query.startDate), "2024-05-14 00:00:00.000");
    ASSERT_TRUE(waitUntil([&] { return store->ordersHistoryFiltered()->count() == 5; }));
}

TEST_F(OrderHistoryStateTest, AppliedRangeIsFetchedAndKept) {
    startAndWait();
    store->tapPeriod(QStringLiteral("CUSTOM"));
    // The range must be applied before the picker reports that it closed; in the other order the
    // close would fall back to the previous period.
    store->applyCalendarRange(local(2024, 5, 3), local(2024, 5, 9));
    store->pickerClosed();
    EXPECT_EQ(store->receiptsFilterType(), ReceiptsFilterType::CUSTOM);
    EXPECT_EQ(store->oldReceiptsFilterType(), ReceiptsFilterType::TODAY);
    EXPECT_EQ(store->customRangeText(), QStringLiteral("03.05 - 09.05"));
    // One request for the range and none for the close. The last day is included, so 9 May ends at
    // midnight on the 10th.
    ASSERT_EQ(backend->calls.size(), 2u);
    EXPECT_EQ(text(backend->calls[1]->query.startDate), "2024-05-03 00:00:00.000");
    EXPECT_EQ(text(backend->calls[1]->query.endDate), "2024-05-10 00:00:00.000");
    ASSERT_TRUE(waitUntil([&] { return store->ordersHistoryFiltered() == store->ordersHistory(); }));
}

TEST_F(OrderHistoryStateTest, PeriodTabsAreIgnoredWhileTheFirstPageLoads) {
    backend->held = true;
    store->start();
    store->tapPeriod(QStringLiteral("YESTERDAY"));
    store->filterByDate();
    EXPECT_EQ(backend->calls.size(), 1u);
    EXPECT_EQ(store->receiptsFilterType(), ReceiptsFilterType::TODAY);
    EXPECT_TRUE(store->isFilterByHighToLow()) << "the sort toggle stays live";
    backend->release(0);
}

TEST_F(OrderHistoryStateTest, FilterPanelSeedsClearsAndApplies) {
    startAndWait();
    auto panel = std::make_unique<OrdersCustomFilterState>();
    panel->setHistoryState(store.get());
    panel->setStatus(QStringLiteral("Completed"));
    panel->setMode(QStringLiteral("Online"));
    panel->selectCourier(0);
    // Closing throws the choices away with the panel, so the next panel has to start from the
    // filters held by the store.
    panel->close();
    EXPECT_FALSE(store->isUsedFilters()) << "choices are not applied by closing";

    panel = std::make_unique<OrdersCustomFilterState>();
    panel->setHistoryState(store.get());
    EXPECT_TRUE(panel->statusFilterTypeName().isEmpty()) << "a new opening seeds from the store";
    panel->setStatus(QStringLiteral("Completed"));
    panel->setMode(QStringLiteral("Online"));
    panel->selectCourier(0);
    store->setIsOptionalFilterOpen(true);
    panel->apply();
    EXPECT_FALSE(store->isOptionalFilterOpen());
    EXPECT_TRUE(store->isUsedFilters());
    ASSERT_EQ(backend->calls.size(), 2u);
    const auto& q = backend->calls[1]->query;
    EXPECT_EQ(q.status, OrderStatus::Completed);
    EXPECT_EQ(q.mode, OrderMode::Online);
    ASSERT_TRUE(q.employee);
    EXPECT_EQ(q.employee->id, 4);
    // Changed filters start again at the first page, because offsets into the old result no longer
    // apply.
    EXPECT_EQ(q.meta.offset, 0);
    ASSERT_TRUE(waitUntil([&] { return !store->loadingState()->isLoading(); }));

    panel = std::make_unique<OrdersCustomFilterState>();
    panel->setHistoryState(store.get());
    EXPECT_EQ(panel->statusFilterTypeName(), QStringLiteral("Completed"));
    EXPECT_EQ(panel->selectedCourierName(), QStringLiteral("Kalle Kuller"));
    // Empties only the panel's own choices; the store keeps its filters, and no request goes out,
    // until apply.
    panel->cleareAll();
    EXPECT_TRUE(store->isUsedFilters()) << "clearing touches the store only on apply";
    panel->apply();
    EXPECT_FALSE(store->isUsedFilters());
    ASSERT_EQ(backend->calls.size(), 3u);
    EXPECT_FALSE(backend->calls[2]->query.status || backend->calls[2]->query.mode ||
                 backend->calls[2]->query.employee);
}

TEST_F(OrderHistoryStateTest, ApplyIsDisabledForACustomPeriodWithoutItsRange) {
    startAndWait();
    store->tapPeriod(QStringLiteral("CUSTOM"));
    OrdersCustomFilterState panel;
    panel.setHistoryState(store.get());
    EXPECT_TRUE(panel.isDisabledButton());
    panel.setStatus(QStringLiteral("Rejected"));
    // With CUSTOM chosen but no range there is no period to query, so apply has no effect: no
    // filter is stored and the call count stays at 1.
    panel.apply();
    EXPECT_FALSE(store->isUsedFilters());
    EXPECT_EQ(backend->calls.size(), 1u);
    store->applyCalendarRange(local(2024, 5, 3), local(2024, 5, 9));
    EXPECT_FALSE(panel.isDisabledButton());
}

TEST_F(OrderHistoryStateTest, FailedRequestsClearTheirBusyFlagAndKeepTheList) {
    backend->count = 30;
    startAndWait();
    backend->held = true;
    store->loadNextPage();
    // The second argument makes the answer a failure. The busy flag must still clear, or
    // loadNextPage would stay blocked.
    backend->release(1, true);
    ASSERT_TRUE(waitUntil([&] { return !store->nextPageLoading()->isLoading(); }));
    EXPECT_EQ(store->ordersHistory()->count(), 20);
    EXPECT_EQ(ToastView::instance().message(), QStringLiteral("errors.unexpectedError"));

    // A failed reload keeps the 20 entries already shown, and since the total is 30 the next page
    // remains available.
    store->reload();
    backend->release(2, true);
    ASSERT_TRUE(waitUntil([&] { return !store->loadingState()->isLoading(); }));
    EXPECT_EQ(store->ordersHistory()->count(), 20);
    EXPECT_TRUE(store->hasNextPage()) << "the failed page can be asked for again";
}

} // namespace
