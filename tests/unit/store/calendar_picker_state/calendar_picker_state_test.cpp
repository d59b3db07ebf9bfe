/*
 * Tests the selection logic of a calendar that picks one day or a range. Days arrive by selectDay
 * or, for values set beforehand, by applyInitial; the start, end, shown text and day kinds are
 * then read back. Dates near today are computed from the current date because days after today are
 * refused.
 */
#include "store/calendar_picker_state/calendar_picker_state.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

QDate today() {
    return QDate::currentDate();
}

// A tapped day is kept as its local midnight, so expected values are built the same way.
QDateTime midnight(const QDate& d) {
    return QDateTime(d, QTime(0, 0));
}

TEST(CalendarPickerStateTest, RangeIsCompleteOnlyWithBothEndsInOrder) {
    CalendarPickerState state;
    state.setIsRange(true);
    // The second call must have no effect: the mode cannot change once it is set.
    state.setIsRange(false); // fixed at creation
    ASSERT_TRUE(state.isRange());
    EXPECT_FALSE(state.isDateSelectedInCalendar());
    EXPECT_EQ(state.selectedText(), QString());

    const QDate a = today().addDays(-10), b = today().addDays(-3);
    // The later day is tapped first on purpose. One end alone leaves the range incomplete.
    state.selectDay(b);
    EXPECT_FALSE(state.isDateSelectedInCalendar());
    // An earlier second day becomes the start.
    state.selectDay(a);
    ASSERT_TRUE(state.isDateSelectedInCalendar());
    EXPECT_EQ(state.startDate(), midnight(a));
    EXPECT_EQ(state.endDate(), midnight(b));
    EXPECT_EQ(state.selectedText(), a.toString("dd.MM") + " - " + b.toString("dd.MM"));
    // The start day also has the kind "end": the word covers both ends of the range, and the days
    // strictly inside are "between".
    EXPECT_EQ(state.dayKind(a), "end");
    EXPECT_EQ(state.dayKind(a.addDays(1)), "between");
    EXPECT_EQ(state.dayKind(b.addDays(1)), "");
    EXPECT_EQ(state.dayKind(today()), "today");

    // A third tap starts a new range: incomplete again.
    state.selectDay(a.addDays(2));
    EXPECT_FALSE(state.isDateSelectedInCalendar());
    // The old end must be gone, otherwise the new start would form a range with it.
    EXPECT_FALSE(state.endDate().isValid());
}

TEST(CalendarPickerStateTest, FutureDaysAreRefused) {
    for (const bool range : {false, true}) {
        CalendarPickerState state;
        state.setIsRange(range);
        QSignalSpy changes(&state, &CalendarPickerState::selectionChanged);
        // Drops whatever setIsRange may have signalled, so the count below belongs to the refused
        // tap alone.
        changes.clear();
        EXPECT_TRUE(state.isSelectable(today()));
        EXPECT_FALSE(state.isSelectable(today().addDays(1)));
        state.selectDay(today().addDays(1));
        EXPECT_FALSE(state.startDate().isValid());
        EXPECT_EQ(changes.count(), 0);
        state.selectDay(today());
        EXPECT_EQ(state.startDate(), midnight(today()));
    }
}

TEST(CalendarPickerStateTest, InitialValuesComeBackUnchanged) {
    CalendarPickerState range;
    range.setIsRange(true);
    // Fixed dates, expected back as given whether they lie before or after the day on which the
    // test runs.
    const QDateTime start(QDate(2026, 11, 2), QTime(0, 0)), end(QDate(2026, 11, 9), QTime(0, 0));
    range.applyInitial(start, end);
    EXPECT_TRUE(range.isDateSelectedInCalendar());
    EXPECT_EQ(range.startDate(), start);
    EXPECT_EQ(range.endDate(), end);
    EXPECT_EQ(range.selectedText(), "02.11 - 09.11");

    // The single picker shows its initial date, apply enabled.
    CalendarPickerState single;
    const QDateTime now = QDateTime::currentDateTime();
    single.applyInitial(now);
    EXPECT_TRUE(single.isDateSelectedInCalendar());
    // The time of day is kept here, unlike a tapped day, which becomes midnight.
    EXPECT_EQ(single.startDate(), now);
    EXPECT_EQ(single.selectedText(), now.toString("dd/MM/yyyy"));
    EXPECT_FALSE(single.endDate().isValid());
}

TEST(CalendarPickerStateTest, ShownMonthsAndNames) {
    CalendarPickerState range;
    range.setIsRange(true);
    // The calendar opens on the first day of the month that holds the day 30 days ago. On 10 March
    // 2026 that day is 8 February, so the month shown first is February.
    const QDate monthAgo = today().addDays(-30);
    EXPECT_EQ(range.firstShownMonth(), QDate(monthAgo.year(), monthAgo.month(), 1));
    // Month names stay empty until the view has reported its visible range.
    EXPECT_TRUE(range.startMonthName().isEmpty());
    range.setVisibleRange(QDate(2026, 3, 1), QDate(2026, 4, 30));
    EXPECT_EQ(range.startMonthName(), "March");
    EXPECT_EQ(range.endMonthName(), "April");
    const QStringList days = range.weekdayNames();
    ASSERT_EQ(days.size(), 7);
    EXPECT_EQ(days.front(), "Mon");
    EXPECT_EQ(range.toString().count('\n'), 4);
}

} // namespace
