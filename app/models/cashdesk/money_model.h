#pragma once

#include "models/core/decimal_traits.h"
#include "models/core/record.h"

#include <cstdint>

// One denomination row of the cash-counting dialog; never leaves the terminal.
struct MoneyModel {
    Decimal value;
    std::int64_t count = 0;
    bool hasDigits = false;

    // The row's sum, exact.
    Decimal currency() const { return value * Decimal(static_cast<long long>(count)); }

    QV_RECORD(MoneyModel)
    static auto fields() {
        using X = MoneyModel;
        return std::make_tuple(field("value", &X::value, NotInJson), field("count", &X::count, NotInJson),
                               field("hasDigits", &X::hasDigits, NotInJson));
    }
};
