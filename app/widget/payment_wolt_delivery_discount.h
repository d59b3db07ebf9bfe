#pragma once

#include "models/order/platform_order_details.h"
#include "widget/totals_line.h"

#include <optional>
#include <vector>

namespace PaymentWoltDeliveryDiscount {
// The Wolt Drive discount lines: the percentage, then the discounted fee when
// the undiscounted one is known; nothing without a percentage.
std::vector<TotalsLine> lines(const std::optional<WoltDriveDetails>& details);
} // namespace PaymentWoltDeliveryDiscount
