/*
 * Small stateless checks that keep hours and minutes from adding up to zero.
 */
#include "pages/split_order_dialog/cooking_time_rules.h"

bool CookingTimeRules::disableMinusMinutes(int hours, int minutes) {
    return minutes == 0 || (minutes == 1 && hours == 0);
}

QString CookingTimeRules::minutesForBlank(const QString& hoursText) {
    bool ok = false;
    const int hours = hoursText.toInt(&ok);
    // Text that is no number counts as 0 hours, so "2" gives "0".
    return (ok ? hours : 0) < 1 ? QStringLiteral("1") : QStringLiteral("0");
}

QString CookingTimeRules::minutesAfterBlankHours(const QString& minutesText) {
    return minutesText == QStringLiteral("0") ? QStringLiteral("1") : minutesText;
}
