#pragma once

#include "models/order/entered_amount.h"
#include "utils/decimal.h"

#include <cstdint>
#include <utility>
#include <vector>

// What an order store reads and writes of one payment block of its payment
// panel: the typed amount per payment field, the change and the coverage.
class PaymentBlock {
public:
    using EnteredAmounts = std::vector<std::pair<EnteredAmount, Decimal>>;

    virtual ~PaymentBlock() = default;
    virtual std::int64_t fiscalizationId() const = 0;
    virtual EnteredAmounts enteredAmounts() const = 0;
    // The discount rescales the amounts in place.
    virtual void setEnteredAmounts(EnteredAmounts amounts) = 0;
    virtual Decimal blockChargeAmount() const = 0;
    virtual bool blockCanPay() const = 0;
};
