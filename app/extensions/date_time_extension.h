#pragma once

#include "utils/date_time.h"

namespace DateTimeExtension {
// The date's own year-month-day (UTC or local, as stored, no conversion)
// equals today's local date.
bool isToday(const DateTime& date);
} // namespace DateTimeExtension
