#pragma once

#include "models/order/order_post_dto.h"
#include "utils/decimal.h"

#include <optional>

// An order's money, in one place for the gate and every surface: what it costs, what its payment
// lines book, what of that is money taken, and the rest to take or the money to give back.
namespace OrderMoney {

// What the order costs, from known prices; with a line of unknown price, or for a web-shop order
// (the shop charged it), the server's stored total and fee.
Decimal amountDue(const OrderPostDto& order);
// What the order's payment lines book.
Decimal paidFor(const OrderPostDto& order);
// What the order costs less what its lines book, never below 0.
Decimal unpaid(const OrderPostDto& order);

// Whether the order's payment lines are money taken: the lines of an order booked Paid, and those
// of an offline pickup, dine-in or quick order (a Pay sent them, or they were paid before the first
// send). An unpaid delivery's lines are the courier's plan, an unpaid web-shop order's the shop's.
bool holdsTaken(const OrderPostDto& order);
// The lines of money taken; none when the order holds none.
ImmList<OrderPaymentModel> takenLines(const OrderPostDto& order);
// The rest to take of an order holding money taken that costs more than was taken; none otherwise,
// and none for a Wolt or Bolt order (paid to the platform, at its prices).
std::optional<Decimal> rest(const OrderPostDto& order);
// What was taken above what the order costs; none when nothing was.
std::optional<Decimal> over(const OrderPostDto& order);

} // namespace OrderMoney
