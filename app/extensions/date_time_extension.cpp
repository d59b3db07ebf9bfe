#include "extensions/date_time_extension.h"

bool DateTimeExtension::isToday(const DateTime& date) {
    const auto own = date.parts();
    const auto today = DateTime::now().toLocal().parts();
    return own.year == today.year && own.month == today.month && own.day == today.day;
}
