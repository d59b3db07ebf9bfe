#pragma once

#include "models/order/order_post_dto.h"
#include "utils/decimal.h"
#include "widget/totals_line.h"

#include <optional>

// The totals under an order's lines, on every surface that shows them (the board's, the online
// dialogs', the history's, the printed bill), end with what the order costs as the order's money
// says (a Wolt or Bolt order the platform's charge, a web-shop order the shop's, Wolt Drive
// included), and every figure above it adds up to it to the cent.
namespace ChargeRows {

// What the order costs, less a bonus paid (which shows as a row of its own).
Decimal toPay(const OrderPostDto& order, const std::optional<Decimal>& bonus);
// The lines not removed as the bills price them (a Wolt or Bolt order at the platform's prices),
// each with its options: what a subtotal over the bill's rows reads.
Decimal linesShown(const OrderPostDto& order);
// The row that names where the rows shown (`shown`: the lines, the fee, the bonus and the discount,
// as they read) fall short of or go beyond that amount: "Platform price" for a Wolt or Bolt order,
// "Shop price" for any other. None when they add up.
std::optional<TotalsLine> differenceRow(const OrderPostDto& order, const Decimal& shown,
                                        const std::optional<Decimal>& bonus);
// The same for an amount to pay known otherwise (a recorded order's).
std::optional<TotalsLine> differenceRow(const Decimal& toPay, const Decimal& shown, bool platform);

} // namespace ChargeRows
