#include "extensions/date_time_extension.h"

bool DateTimeExtension::isToday(const DateTime& date) {
    const auto own = date.parts();
    const auto today = DateTime::now().toLocal().parts();
    return own.year == today.year && own.month == today.month && own.day == today.day;
}

QString DateTimeExtension::dayMonthTime(const DateTime& time) {
    const auto p = time.toLocal().parts();
    return QStringLiteral("%1/%2 %3:%4")
        .arg(p.day, 2, 10, QLatin1Char('0'))
        .arg(p.month, 2, 10, QLatin1Char('0'))
        .arg(p.hour, 2, 10, QLatin1Char('0'))
        .arg(p.minute, 2, 10, QLatin1Char('0'));
}
