#pragma once

#include "utils/decimal.h"

#include <QLocale>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace NumExtension {
// The exact decimal of a number's shortest text: d(0.1) is exactly one tenth.
inline Decimal d(double v) { return Decimal::fromDouble(v); }
// Money with two decimals and the symbol, in the currency format of the format locale.
QString priceFormat(double v, const QString& symbol = QStringLiteral("€"));
} // namespace NumExtension

namespace DecimalHelper {
// Money with `decimalDigits` decimals and the current branch's currency ("€" when none).
QString toCurrency(const Decimal& v, int decimalDigits = 2);
// Formats `v` with `symbol` in the format locale; shared by priceFormat and toCurrency.
QString formatMoney(const Decimal& v, const QString& symbol, int decimalDigits);
// Where the branch currency comes from; the session store installs it.
void setCurrencySource(std::function<std::optional<QString>()> source);
} // namespace DecimalHelper

namespace ListDecimalHelper {
Decimal sum(const std::vector<Decimal>& values);
} // namespace ListDecimalHelper

// The locale whose number and currency conventions money follows: the
// operating system's, unless a test pins one.
namespace MoneyLocale {
QLocale current();
void set(std::optional<QLocale> locale);
} // namespace MoneyLocale
