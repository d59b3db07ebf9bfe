#pragma once

#include "utils/date_time.h"

#include <QString>

namespace DateTimeExtension {
// The date's own year-month-day (UTC or local, as stored, no conversion)
// equals today's local date.
bool isToday(const DateTime& date);
// "dd/MM HH:mm" in local time, as the board and its dialogs show a time.
QString dayMonthTime(const DateTime& time);
} // namespace DateTimeExtension
