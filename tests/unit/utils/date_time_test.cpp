/*
 * Pins down how DateTime reads, writes and compares times. A value is an instant plus a UTC flag:
 * text with Z or an offset becomes UTC, text without a zone is local. Expectations on local times
 * rely on the test process running in the Europe/Tallinn zone.
 */
#include "extensions/date_time_extension.h"
#include "utils/date_time.h"

#include <gtest/gtest.h>

TEST(DateTimeText, RoundTripsKeepZoneAndPrecision) {
    // Offsets are subtracted to reach UTC: 01:05 at -0130 becomes 02:35Z. Digits past microseconds
    // are cut, not rounded, so .1234567 gives .123456. Output has three fraction digits, or six
    // when microseconds are present.
    struct Case {
        const char* in;
        const char* out;
        bool utc;
    } cases[] = {
        {"2024-01-31T18:05:00.000Z", "2024-01-31T18:05:00.000Z", true},
        {"2024-01-31T18:05:00.000", "2024-01-31T18:05:00.000", false},
        {"2024-01-31 18:05", "2024-01-31T18:05:00.000", false},
        {"2024-01-31", "2024-01-31T00:00:00.000", false},
        {"2024-01-31T18:05:00.123456Z", "2024-01-31T18:05:00.123456Z", true},
        {"2024-01-31T18:05:00.1234567Z", "2024-01-31T18:05:00.123456Z", true},
        {"2024-01-31T18:05:00+02:00", "2024-01-31T16:05:00.000Z", true},
        {"2024-01-31T01:05:00-0130", "2024-01-31T02:35:00.000Z", true},
        {"2024-07-01T12:00:00.5", "2024-07-01T12:00:00.500", false}, // summer time locally
        {"2024-01-31T24:00", "2024-02-01T00:00:00.000", false},      // the end of the day
        {"2024-01-31T10:00+05", "2024-01-31T05:00:00.000Z", true},
    };
    for (const auto& c : cases) {
        auto dt = DateTime::tryParse(c.in);
        ASSERT_TRUE(dt.has_value()) << c.in;
        EXPECT_EQ(dt->toIso8601(), c.out) << c.in;
        EXPECT_EQ(dt->isUtc(), c.utc) << c.in;
    }
    // Impossible dates are refused rather than rolled over, and hour 24 is valid only as exactly
    // 24:00. Offsets need two-digit hours below 24 and, after a colon, two-digit minutes below 60.
    for (const char* bad :
         {"", "2024-13-01", "2024-02-30", "31.01.2024", "2024-01-31T25:00", "2024-01-31Tx",
          "2024-01-31T24:59", "2024-01-31T24:00:01", "2024-01-31T24:00:00.5", "2024-01-31T10:00+99:99",
          "2024-01-31T10:00+24:00", "2024-01-31T10:00-02:60", "2024-01-31T10:00+02:", "2024-01-31T10:00+2"})
        EXPECT_FALSE(DateTime::tryParse(bad).has_value()) << bad;
}

TEST(DateTimeZone, LocalIsTheSystemZone) {
    // Tests run in Europe/Tallinn: UTC+2 in winter.
    const auto local = *DateTime::tryParse("2024-01-31T18:05:00");
    const auto utc = *DateTime::tryParse("2024-01-31T16:05:00Z");
    // 18:05 local less two hours is 16:05Z, so the epoch values agree. Code that wants to compare
    // instants must use them, as == also looks at the flag.
    EXPECT_EQ(local.microsecondsSinceEpoch(), utc.microsecondsSinceEpoch());
    EXPECT_NE(local, utc); // same instant, different flag
    EXPECT_EQ(local, utc.toLocal());
    EXPECT_EQ(utc.toLocal().toDisplayString(), "2024-01-31 18:05:00.000");
}

TEST(DateTimeExtension, IsTodayComparesOwnCalendarDate) {
    const auto noon = *DateTime::tryParse("2024-03-10T12:00:00");
    DateTime::setClock([&] { return noon.microsecondsSinceEpoch(); });
    EXPECT_TRUE(DateTimeExtension::isToday(*DateTime::tryParse("2024-03-10T00:00:00")));
    // Only 12 hours and one minute before the clock's noon, but on the previous date: elapsed time
    // does not matter.
    EXPECT_FALSE(DateTimeExtension::isToday(*DateTime::tryParse("2024-03-09T23:59:00")));
    // A UTC time is judged by its own UTC date, without conversion.
    EXPECT_TRUE(DateTimeExtension::isToday(*DateTime::tryParse("2024-03-10T23:30:00Z")));
    // The clock is shared and its lambda refers to the local noon, so it must be removed before
    // this test returns. An ASSERT added above could leave early and skip this.
    DateTime::setClock(nullptr);
}
