/*
 * Flattens a totals line into the map a view reads, with any amount already formatted as text.
 */
#include "widget/totals_line.h"

#include "extensions/num_extension.h"

QVariantMap TotalsLine::toVariant() const {
    // Indexed by the enum's value, so the order here must follow TotalsLine::Kind.
    static const char* const kinds[] = {"row", "divider", "title", "textBox", "badge"};
    QString text = value;
    // The minus sign goes only before an amount; a plain value ignores negative.
    if (amount)
        text = (negative ? QStringLiteral("-") : QString()) + DecimalHelper::toCurrency(*amount);
    return {{QStringLiteral("kind"), QString::fromLatin1(kinds[static_cast<int>(kind)])},
            {QStringLiteral("label"), label},
            {QStringLiteral("plainLabel"), plainLabel},
            {QStringLiteral("detail"), detail},
            {QStringLiteral("value"), text},
            {QStringLiteral("bold"), bold},
            {QStringLiteral("positive"), positive}};
}
