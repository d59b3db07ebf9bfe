/*
 * Tests the customer form's phone, email and birthday texts by pattern, and converts birthdays
 * between text and DateTime. isPastBirthday checks the strict pattern first and only then uses the
 * lenient reader.
 */
#include "store/add_customer_state/customer_field_rules.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>

namespace customer_field_rules {
namespace {

// Anchored at the first character, not searched: unanchored, the phone
// pattern's last branch would take "abc123". `\z`, not `$`: `$` also matches
// before a final line break.
bool matchesFromStart(const QRegularExpression& pattern, const QString& text) {
    return pattern
        .match(text, 0, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption)
        .hasMatch();
}

} // namespace

bool isValidPhoneNumber(const QString& text) {
    // Accepts an empty text, "+" with digits, or digits alone; spaces and dashes fail.
    static const QRegularExpression pattern(QStringLiteral(R"(^\z|^[+][0-9]+\z|[0-9]+\z)"));
    return matchesFromStart(pattern, text);
}

bool isValidEmail(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(R"(^([\w.\-]+@([\w-]+\.)+[\w-]{2,4}\z))"));
    return matchesFromStart(pattern, text);
}

bool isValidBirthday(const QString& text) {
    // The day may drop its leading zero, the month may not: "1/02/1990" passes, "1/2/1990" fails.
    // Years run from 1900 to 2099, and the day is not checked against the month.
    static const QRegularExpression pattern(
        QStringLiteral(R"((^(0[1-9]|1[0-9]|2[0-9]|3[0-1]|[1-9])/(0[1-9]|1[0-2])/((19|20)\d\d))\z)"));
    return matchesFromStart(pattern, text);
}

std::optional<DateTime> readBirthday(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return std::nullopt;
    bool dayOk = false, monthOk = false, yearOk = false;
    const int day = parts[0].toInt(&dayOk);
    const int month = parts[1].toInt(&monthOk);
    const int year = parts[2].toInt(&yearOk);
    if (!dayOk || !monthOk || !yearOk || month < 1 || month > 12 || day < 1)
        return std::nullopt;
    // QDate refuses 31/02; the form's reading rolls it over into March.
    const QDate date = QDate(year, month, 1).addDays(day - 1);
    // 31/02/2023 becomes 1 February plus 30 days, 3 March 2023. Year 0 is invalid for QDate and
    // ends here.
    if (!date.isValid())
        return std::nullopt;
    return DateTime::fromParts({date.year(), date.month(), date.day()}, false);
}

bool isPastBirthday(const QString& text) {
    if (!isValidBirthday(text))
        return false;
    const auto date = readBirthday(text);
    return date && date->isBefore(DateTime::now());
}

// Pads to the form isValidBirthday accepts: day 5, month 3, 1990 gives "05/03/1990".
QString formatBirthday(const DateTime& date) {
    const auto p = date.parts();
    return QStringLiteral("%1/%2/%3")
        .arg(p.day, 2, 10, QLatin1Char('0'))
        .arg(p.month, 2, 10, QLatin1Char('0'))
        .arg(p.year, 4, 10, QLatin1Char('0'));
}

} // namespace customer_field_rules
