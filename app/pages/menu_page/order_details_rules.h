#pragma once

#include "models/branch/branch_model.h"
#include "models/order/order_post_dto.h"
#include "utils/decimal.h"
#include "widget/totals_line.h"

#include <optional>
#include <vector>

// The money summary under the bill of the list layout's order details.
namespace OrderDetailsRules {

// The amount of the first payment by the branch's first online method named "Bonus" (a bonus
// payment of 0 still counts); none without such a payment.
std::optional<Decimal> bonusAmount(const OrderPostDto& order, const std::optional<BranchModel>& branch);
// Total minus discount, minus the bonus, plus the delivery fee.
Decimal toPay(const OrderPostDto& order, const std::optional<BranchModel>& branch);
// Paid, or paid through the branch's single "Online" method and finalized.
bool showPaid(const OrderPostDto& order, const std::optional<BranchModel>& branch);
// Totals, delivery fee with its zone, Wolt Drive discount, bonus, discount, amount to pay and
// the payments made (bonus left out), in that order.
std::vector<TotalsLine> summary(const OrderPostDto& order, const std::optional<BranchModel>& branch);

} // namespace OrderDetailsRules
