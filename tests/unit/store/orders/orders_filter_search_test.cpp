/*
 * Covers the two pieces of state behind narrowing the order list: the filter popup and the search
 * box. The filter holds an edited copy beside the applied model, and edits reach the applied one
 * through applyChanges, which also runs the callback. The search holds typed text back until it
 * has rested for the given delay, so its test needs a running event loop and real waiting time.
 */
#include "store/orders/orders_filter_state.h"
#include "store/orders/orders_search_state.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

TEST(OrdersFilterState, EditsStayInThePopupUntilAppliedAndKeepTheOwnerPart) {
    OrdersFilterState filter;
    int applied = 0;
    filter.setOnApplied([&] { ++applied; });
    QSignalSpy appliedChanges(&filter, &OrdersFilterState::filterModelChanged);

    filter.setPlatformFilterType(QStringLiteral("WOLT"));
    filter.setPaymentStatusFilterType(PaymentStatusFilterType::PAID);
    filter.setModeFilterType(QStringLiteral("NOT_A_MODE"));
    EXPECT_TRUE(filter.isEdited());
    EXPECT_EQ(filter.filterModel(), OrderFilterModel{}) << "nothing applied yet";
    EXPECT_EQ(appliedChanges.count(), 0);

    // Copies the applied model back over the edited one, so the three edits above are gone before
    // the next step.
    filter.discardChanges();
    EXPECT_FALSE(filter.isEdited());
    EXPECT_EQ(filter.editedFilterModel(), filter.filterModel());

    filter.setPlatformFilterType(PlatformFilterType::BOLT);
    filter.applyChanges();
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(filter.filterModel().platformFilterType, PlatformFilterType::BOLT);
    EXPECT_EQ(filter.filterModel().boardFilterType, BoardOrderType::MY_ORDERS);
    EXPECT_TRUE(filter.hasAppliedChoice());

    // The owner part is not the popup's: neither compared nor applied from the edited copy.
    filter.setBoardFilterType(BoardOrderType::ALL_ORDERS);
    EXPECT_FALSE(filter.isEdited());
    // The applied platform is still BOLT while the edited copy goes back to ALL, hence the state
    // counts as edited until applied.
    filter.clearFilters();
    EXPECT_TRUE(filter.isEdited());
    filter.applyChanges();
    EXPECT_EQ(filter.filterModel(), (OrderFilterModel{BoardOrderType::ALL_ORDERS, PlatformFilterType::ALL,
                                                      PaymentStatusFilterType::ALL, ModeFilterType::ALL}));
    EXPECT_EQ(applied, 2);
    EXPECT_FALSE(filter.hasAppliedChoice()) << "the owner part never shows the dot";
    EXPECT_EQ(filter.toString().toStdString().substr(0, 13), "filterModel: ");
}

TEST(OrdersSearchState, QuickQueriesGiveOneTextAfterTheyRestAndCancelWins) {
    OrdersSearchState search(40ms);
    QSignalSpy texts(&search, &OrdersSearchState::searchTextChanged);
    search.activateSearch();
    EXPECT_TRUE(search.isSearchActive());

    // Started after the last of the three texts, so the measured rest does not include the earlier
    // ones.
    QElapsedTimer sinceLast;
    search.updateQuery(QStringLiteral("b"));
    search.updateQuery(QStringLiteral("bo"));
    search.updateQuery(QStringLiteral("Bolt"));
    sinceLast.start();
    ASSERT_TRUE(texts.wait(1000));
    EXPECT_GE(sinceLast.elapsed(), 40);
    // Longer than the 40 ms delay, so a second announcement still pending for "b" or "bo" would
    // show up in the count.
    QTest::qWait(60);
    EXPECT_EQ(texts.count(), 1);
    EXPECT_EQ(search.searchText(), QStringLiteral("Bolt")) << "as typed; readers lower-case it";

    search.updateQuery(QStringLiteral("Bolt")); // the same text again: no change to announce
    QTest::qWait(60);
    EXPECT_EQ(texts.count(), 1);

    search.updateQuery(QStringLiteral("Wolt"));
    search.cancelSearch();
    EXPECT_FALSE(search.isSearchActive());
    EXPECT_EQ(search.searchText(), QString()) << "emptied at once";
    // Twice the delay. The count then goes from 1 to 2 for the emptying alone; a late "Wolt" would
    // make it 3.
    QTest::qWait(80);
    EXPECT_EQ(search.searchText(), QString()) << "the waiting text never arrives";
    EXPECT_EQ(texts.count(), 2);
}

} // namespace
