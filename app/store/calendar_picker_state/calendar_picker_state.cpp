/*
 * Keeps a picker's chosen dates and visible months and derives from them the texts and day marks a
 * view shows. Selection changes arrive through applyInitial and selectDay, month changes through
 * setVisibleRange, and the two groups have separate signals. The range mode must be set before
 * initial values or months arrive, because a single picker stores neither an end date nor an end
 * month. Names are looked up in the interface language at each call.
 */
#include "store/calendar_picker_state/calendar_picker_state.h"

#include "providers/translation/translation_service.h"
#include "utils/date_time.h"

#include <QLocale>

void CalendarPickerState::setIsRange(bool value) {
    if (m_rangeFixed)
        return;
    // The first call settles the mode, even when it passes the default false; a later one returns
    // before the signal.
    m_rangeFixed = true;
    m_isRange = value;
    emit selectionChanged();
}

bool CalendarPickerState::isDateSelectedInCalendar() const {
    // A range with only its start does not count as selected, so selectedText stays empty until
    // the second tap.
    return m_startDate.isValid() && (!m_isRange || m_endDate.isValid());
}

QString CalendarPickerState::selectedText() const {
    if (!isDateSelectedInCalendar())
        return QString();
    if (!m_isRange)
        return m_startDate.toString(QStringLiteral("dd/MM/yyyy"));
    return m_startDate.toString(QStringLiteral("dd.MM")) + QStringLiteral(" - ") +
           m_endDate.toString(QStringLiteral("dd.MM"));
}

QDateTime CalendarPickerState::midnight(const QDate& day) {
    return day.isValid() ? QDateTime(day, QTime(0, 0)) : QDateTime();
}

QDate CalendarPickerState::today() {
    const auto p = DateTime::now().parts();
    return QDate(p.year, p.month, p.day);
}

void CalendarPickerState::applyInitial(const QDateTime& start, const QDateTime& end) {
    m_startDate = start.isValid() ? start : QDateTime();
    m_endDate = m_isRange && end.isValid() ? end : QDateTime();
    emit selectionChanged();
}

void CalendarPickerState::selectDay(const QDate& day) {
    if (!isSelectable(day))
        return;
    const QDateTime picked = midnight(day);
    if (!m_isRange) {
        m_startDate = picked;
    } else if (!m_startDate.isValid() || m_endDate.isValid()) {
        m_startDate = picked;
        m_endDate = QDateTime();
    } else if (picked < m_startDate) {
        // A tap before the open start turns that start into the end: start 10 May, tap 5 May gives
        // 5 to 10 May. A tap on the start day at midnight takes the last branch and makes a
        // one-day range.
        m_endDate = m_startDate;
        m_startDate = picked;
    } else {
        m_endDate = picked;
    }
    emit selectionChanged();
}

void CalendarPickerState::setVisibleRange(const QDate& first, const QDate& last) {
    m_startMonth = midnight(first);
    m_endMonth = m_isRange ? midnight(last) : QDateTime();
    emit monthsChanged();
}

bool CalendarPickerState::isSelectable(const QDate& day) const {
    return day.isValid() && day <= today();
}

QString CalendarPickerState::dayKind(const QDate& day) const {
    // The order of the checks decides: with 3 to 9 May chosen and today the 9th, the 9th reads
    // "end", not "today", and the 5th "between". Comparing dates only lets initial values that
    // carry a time of day match their day.
    if ((m_startDate.isValid() && m_startDate.date() == day) ||
        (m_endDate.isValid() && m_endDate.date() == day))
        return QStringLiteral("end");
    if (day == today())
        return QStringLiteral("today");
    if (m_startDate.isValid() && m_endDate.isValid() && day > m_startDate.date() && day < m_endDate.date())
        return QStringLiteral("between");
    return QString();
}

QDate CalendarPickerState::firstShownMonth() const {
    // On 15 May this gives 15 April, so 1 April is returned; on 31 May it gives 1 May, so the
    // current month comes first.
    const QDate day = m_isRange ? today().addDays(-30) : today();
    return QDate(day.year(), day.month(), 1);
}

QLocale CalendarPickerState::interfaceLocale() const {
    return QLocale(
        TranslationService::instance().currentLocale().replace(QLatin1Char('-'), QLatin1Char('_')));
}

QStringList CalendarPickerState::weekdayNames() const {
    const QLocale locale = interfaceLocale();
    QStringList names;
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        names << locale.standaloneDayName(day, QLocale::ShortFormat);
    return names;
}

QString CalendarPickerState::monthName(const QDateTime& date) const {
    if (!date.isValid())
        return QString();
    QString name = interfaceLocale().standaloneMonthName(date.date().month(), QLocale::LongFormat);
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

QString CalendarPickerState::toString() const {
    const auto text = [](const QDateTime& d) {
        return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("null");
    };
    return QStringLiteral(
               "startDate: %1\nendDate: %2\nstartMonth: %3\nendMonth: %4\nisDateSelectedInCalendar: %5")
        .arg(text(m_startDate), text(m_endDate), text(m_startMonth), text(m_endMonth),
             isDateSelectedInCalendar() ? QStringLiteral("true") : QStringLiteral("false"));
}
