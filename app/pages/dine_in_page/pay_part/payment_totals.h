#pragma once

#include "models/branch/branch_model.h"
#include "models/order/order_post_dto.h"
#include "widget/totals_line.h"

#include <optional>
#include <vector>

// The totals beside the bill of an order screen.
namespace PaymentTotals {

// New-order store: every bonus payment of the branch's online "Bonus" method
// summed (none when the sum is 0), the own delivery's fee added; the paid
// flag (given by the online information panel) adds the payments, the
// reason of an unpaid online order and a badge.
Decimal detailsToPay(const OrderPostDto& order, const BranchModel& branch);
std::vector<TotalsLine> paymentDetails(const OrderPostDto& order, const BranchModel& branch,
                                       std::optional<bool> paid);

// Dine-in and pickup stores: the first bonus payment only (0 kept), no fee.
std::optional<Decimal> leftTabBonus(const OrderPostDto& order, const BranchModel& branch);
Decimal leftTabToPay(const OrderPostDto& order, const BranchModel& branch);
std::vector<TotalsLine> paymentLeftTab(const OrderPostDto& order, const BranchModel& branch);

} // namespace PaymentTotals
