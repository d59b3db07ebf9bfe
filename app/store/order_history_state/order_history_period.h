#pragma once

#include "constants/filter_enums.h"
#include "utils/date_time.h"

#include <optional>

// The bounds of the history's periods. Every step is a calendar day (local
// midnight of the date n days on), so a daylight-saving day still ends at
// midnight. The end lies one day beyond the period's last day.
namespace OrderHistoryPeriod {

struct Bounds {
    DateTime start;
    DateTime end;
};

// Local midnight of the date `days` after the local date of `time`.
DateTime midnightAfterDays(const DateTime& time, int days);
// Local midnight of the day of `now`.
DateTime today(const DateTime& now);
// Midnight of this week's Monday and of next week's Monday.
DateTime weekStartDate(const DateTime& now);
DateTime weekEndDate(const DateTime& now);

// None for CUSTOM while either end of the range is missing.
std::optional<Bounds> bounds(ReceiptsFilterType type, const DateTime& now,
                             const std::optional<DateTime>& customStart,
                             const std::optional<DateTime>& customEnd);

} // namespace OrderHistoryPeriod
