/*
 * Checks that OrderHistoryPeriod::bounds turns a filter type and a current time into the local
 * midnight that opens the period and the one right after its last day. A table of cases covers
 * weeks, custom ranges and the two clock-change days. A second test covers a custom period that
 * lacks one of its days, which gives no bounds.
 */
#include "store/order_history_state/order_history_period.h"
#include "unit/store/order_history/order_history_fakes.h"

#include <gtest/gtest.h>

using historytest::local;

namespace {

struct PeriodCase {
    const char* name;
    DateTime now;
    ReceiptsFilterType type;
    std::string start;
    std::string end;
    // Filled in by the CUSTOM rows alone; the defaults let the other rows stop after the expected
    // end.
    std::optional<DateTime> customStart = std::nullopt;
    std::optional<DateTime> customEnd = std::nullopt;
};

// The tests run in Europe/Tallinn: 2024-03-31 has 23 hours, 2024-10-27 has 25.
TEST(OrderHistoryPeriod, BoundsAreLocalMidnightsOfCalendarDays) {
    // Days must be counted on the calendar, not as 24-hour steps: 24 hours after midnight on
    // 2024-03-31 is 01:00 on 1 April, and after midnight on 2024-10-27 it is 23:00 the same day.
    // Weeks run Monday to Monday, so Sunday 19 May still belongs to the week of the 13th.
    const PeriodCase cases[] = {
        {"Wednesday today", local(2024, 5, 15, 14, 30), ReceiptsFilterType::TODAY, "2024-05-15 00:00:00.000",
         "2024-05-16 00:00:00.000"},
        {"Wednesday yesterday", local(2024, 5, 15, 0, 5), ReceiptsFilterType::YESTERDAY,
         "2024-05-14 00:00:00.000", "2024-05-15 00:00:00.000"},
        {"Wednesday this week", local(2024, 5, 15, 14), ReceiptsFilterType::THIS_WEEK,
         "2024-05-13 00:00:00.000", "2024-05-20 00:00:00.000"},
        {"Wednesday last week", local(2024, 5, 15, 14), ReceiptsFilterType::LAST_WEEK,
         "2024-05-06 00:00:00.000", "2024-05-13 00:00:00.000"},
        {"Sunday this week", local(2024, 5, 19, 23, 59), ReceiptsFilterType::THIS_WEEK,
         "2024-05-13 00:00:00.000", "2024-05-20 00:00:00.000"},
        {"Monday this week", local(2024, 5, 20, 0, 0), ReceiptsFilterType::THIS_WEEK,
         "2024-05-20 00:00:00.000", "2024-05-27 00:00:00.000"},
        {"one-day custom range", local(2024, 5, 20, 9), ReceiptsFilterType::CUSTOM, "2024-05-03 00:00:00.000",
         "2024-05-04 00:00:00.000", local(2024, 5, 3), local(2024, 5, 3)},
        {"spring-forward today", local(2024, 3, 31, 12), ReceiptsFilterType::TODAY, "2024-03-31 00:00:00.000",
         "2024-04-01 00:00:00.000"},
        {"spring-forward this week", local(2024, 3, 31, 12), ReceiptsFilterType::THIS_WEEK,
         "2024-03-25 00:00:00.000", "2024-04-01 00:00:00.000"},
        {"spring-forward yesterday", local(2024, 4, 1, 8), ReceiptsFilterType::YESTERDAY,
         "2024-03-31 00:00:00.000", "2024-04-01 00:00:00.000"},
        {"fall-back today", local(2024, 10, 27, 12), ReceiptsFilterType::TODAY, "2024-10-27 00:00:00.000",
         "2024-10-28 00:00:00.000"},
        {"fall-back last week", local(2024, 11, 1, 12), ReceiptsFilterType::LAST_WEEK,
         "2024-10-21 00:00:00.000", "2024-10-28 00:00:00.000"},
        {"custom range over the change", local(2024, 11, 1), ReceiptsFilterType::CUSTOM,
         "2024-10-26 00:00:00.000", "2024-10-28 00:00:00.000", local(2024, 10, 26), local(2024, 10, 27)},
    };
    for (const auto& c : cases) {
        const auto bounds = OrderHistoryPeriod::bounds(c.type, c.now, c.customStart, c.customEnd);
        // Stops before the dereferences below when a period has no bounds; a mere mismatch lets
        // the later cases run.
        ASSERT_TRUE(bounds) << c.name;
        EXPECT_EQ(bounds->start.toLocal().toDisplayString(), c.start) << c.name;
        EXPECT_EQ(bounds->end.toLocal().toDisplayString(), c.end) << c.name;
    }
}

TEST(OrderHistoryPeriod, CustomWithoutBothDaysHasNoBounds) {
    // Each of the two days is left out in turn, since either one alone must not yield a range.
    EXPECT_FALSE(OrderHistoryPeriod::bounds(ReceiptsFilterType::CUSTOM, local(2024, 5, 1), local(2024, 4, 1),
                                            std::nullopt));
    EXPECT_FALSE(OrderHistoryPeriod::bounds(ReceiptsFilterType::CUSTOM, local(2024, 5, 1), std::nullopt,
                                            local(2024, 4, 1)));
}

} // namespace
