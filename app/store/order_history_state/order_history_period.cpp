/*
 * Computes the time range of a history period from a given moment. bounds() chooses the range by
 * type, and the ends it computes come from midnightAfterDays, which steps over calendar dates
 * rather than hours.
 */
#include "store/order_history_state/order_history_period.h"

#include <QDate>

namespace OrderHistoryPeriod {

DateTime midnightAfterDays(const DateTime& time, int days) {
    const auto p = time.toLocal().parts();
    // QDate carries over month and year ends: 31 January plus 1 is 1 February. Negative days go
    // back.
    const QDate date = QDate(p.year, p.month, p.day).addDays(days);
    DateTime::Parts midnight;
    midnight.year = date.year();
    midnight.month = date.month();
    midnight.day = date.day();
    return DateTime::fromParts(midnight, false);
}

DateTime today(const DateTime& now) {
    return midnightAfterDays(now, 0);
}

namespace {
// Monday = 1 … Sunday = 7.
int weekday(const DateTime& now) {
    const auto p = now.toLocal().parts();
    return QDate(p.year, p.month, p.day).dayOfWeek();
}
} // namespace

DateTime weekStartDate(const DateTime& now) {
    // On a Wednesday (3) this goes 1 - 3 = -2 days, to Monday; on a Sunday (7) it goes back 6, so
    // Sunday closes the week.
    return midnightAfterDays(now, 1 - weekday(now));
}

DateTime weekEndDate(const DateTime& now) {
    // Wednesday gives 8 - 3 = 5 days ahead, Sunday gives 1.
    return midnightAfterDays(now, 8 - weekday(now));
}

std::optional<Bounds> bounds(ReceiptsFilterType type, const DateTime& now,
                             const std::optional<DateTime>& customStart,
                             const std::optional<DateTime>& customEnd) {
    switch (type) {
    case ReceiptsFilterType::TODAY:
        return Bounds{today(now), midnightAfterDays(now, 1)};
    case ReceiptsFilterType::YESTERDAY:
        return Bounds{midnightAfterDays(now, -1), today(now)};
    case ReceiptsFilterType::THIS_WEEK:
        return Bounds{weekStartDate(now), weekEndDate(now)};
    case ReceiptsFilterType::LAST_WEEK: {
        const DateTime monday = weekStartDate(now);
        return Bounds{midnightAfterDays(monday, -7), monday};
    }
    case ReceiptsFilterType::CUSTOM:
        if (!customStart || !customEnd)
            return std::nullopt;
        // The start is used as given, so the caller must pass a local midnight. A range from the
        // 3rd to the 5th ends at midnight of the 6th, which keeps the 5th whole.
        return Bounds{*customStart, midnightAfterDays(*customEnd, 1)};
    }
    return std::nullopt;
}

} // namespace OrderHistoryPeriod
