#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The selection of one calendar picker (a single date or a range) and the
// months it shows. Days are local midnights; days after now cannot be
// picked; a range always has its start on or before its end.
class CalendarPickerState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isRange READ isRange WRITE setIsRange NOTIFY selectionChanged)
    Q_PROPERTY(QDateTime startDate READ startDate NOTIFY selectionChanged)
    Q_PROPERTY(QDateTime endDate READ endDate NOTIFY selectionChanged)
    Q_PROPERTY(QDateTime startMonth READ startMonth NOTIFY monthsChanged)
    Q_PROPERTY(QDateTime endMonth READ endMonth NOTIFY monthsChanged)
    Q_PROPERTY(bool isDateSelectedInCalendar READ isDateSelectedInCalendar NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY selectionChanged)
    Q_PROPERTY(QString startMonthName READ startMonthName NOTIFY monthsChanged)
    Q_PROPERTY(QString endMonthName READ endMonthName NOTIFY monthsChanged)
public:
    using QObject::QObject;

    bool isRange() const { return m_isRange; }
    // Fixed at creation: later calls change nothing.
    void setIsRange(bool value);
    QDateTime startDate() const { return m_startDate; }
    QDateTime endDate() const { return m_endDate; }
    QDateTime startMonth() const { return m_startMonth; }
    QDateTime endMonth() const { return m_endMonth; }
    bool isDateSelectedInCalendar() const;
    // "dd/MM/yyyy" (single) or "dd.MM - dd.MM" (complete range); empty otherwise.
    QString selectedText() const;
    QString startMonthName() const { return monthName(m_startMonth); }
    QString endMonthName() const { return monthName(m_endMonth); }

    // The caller's initial values, taken after each build of the picker.
    Q_INVOKABLE void applyInitial(const QDateTime& start, const QDateTime& end = {});
    // A tapped day: the single picker takes it; the range picker starts a new
    // range, or ends the open one (an earlier day becomes the start).
    Q_INVOKABLE void selectDay(const QDate& day);
    Q_INVOKABLE void setVisibleRange(const QDate& first, const QDate& last);
    Q_INVOKABLE bool isSelectable(const QDate& day) const;
    // The range picker's day cell: "end", "today", "between" or "".
    Q_INVOKABLE QString dayKind(const QDate& day) const;
    // The first month shown: today's (single) or that of 30 days ago (range).
    Q_INVOKABLE QDate firstShownMonth() const;
    // Monday first, short names in the interface language.
    Q_INVOKABLE QStringList weekdayNames() const;
    // The full month name in the interface language, first letter upper case; empty for none.
    Q_INVOKABLE QString monthName(const QDateTime& date) const;

    Q_INVOKABLE QString toString() const;

signals:
    void selectionChanged();
    void monthsChanged();

private:
    static QDateTime midnight(const QDate& day);
    static QDate today();
    QLocale interfaceLocale() const;

    bool m_isRange = false;
    bool m_rangeFixed = false;
    QDateTime m_startDate;
    QDateTime m_endDate;
    QDateTime m_startMonth;
    QDateTime m_endMonth;
};
