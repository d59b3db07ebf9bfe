#pragma once

#include <QString>

namespace DoubleExtension {
// A number in its shortest form with at least one decimal, as the backend and
// the screens write plain numbers: 10 reads "10.0", 12.5 "12.5".
QString plainText(double v);
// A count as slips and screens show it: a whole number without decimals ("1", not "1.0"), a
// fraction as it is ("0.5").
QString countText(double v);
} // namespace DoubleExtension
