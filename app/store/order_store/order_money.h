#pragma once

#include "models/order/order_post_dto.h"
#include "models/order_history/order_history_model.h"
#include "store/order_store/order_pricing.h"
#include "utils/decimal.h"

#include <optional>

// An order's money, in one place for the gate and every surface: what it costs, what its payment
// lines book, what of that is money taken, and the rest to take or the money to give back.
namespace OrderMoney {

// What the order costs: an order taken here from known prices; a web-shop order (or one with a line
// of unknown price) from its stored total less its discount, plus each line's options once and the
// fee; a Wolt or Bolt order as the platform charged it, its stored total less its discount.
Decimal amountDue(const OrderPostDto& order);
// What a recorded order cost, by the same rule on what the record keeps: a Wolt or Bolt order its
// stored total less its discount plus its fee; any other its stored total with each line's options
// once, less its discount, plus its fee (a courier's or Wolt Drive's).
Decimal amountDue(const OrderHistoryModel& entry);
// A Wolt or Bolt order: the platform settles its money, at its prices; nothing here asks a rest,
// a give-back or writes its payment lines.
bool isPlatformOrder(const OrderPostDto& order);
bool isPlatformOrder(const OrderHistoryModel& entry);
// What the order's payment lines book.
Decimal paidFor(const OrderPostDto& order);
// What this terminal said to give back of the money taken on the order (0 when nothing): it is no
// longer taken, so the rest counts it.
Decimal givenBack(const OrderPostDto& order);
// What the order costs less what its lines book and what was given back of it, never below 0.
Decimal unpaid(const OrderPostDto& order);

// Whether the order's payment lines are money taken: the lines of an order booked Paid, and those
// of an offline pickup, dine-in or quick order (a Pay sent them, or they were paid before the first
// send). An unpaid delivery's lines are the courier's plan, an unpaid web-shop order's the shop's.
bool holdsTaken(const OrderPostDto& order);
// The money taken covers what the order costs, whatever its payment status says: it is paid.
bool coversCost(const OrderPostDto& order);
// The lines of money taken; none when the order holds none.
ImmList<OrderPaymentModel> takenLines(const OrderPostDto& order);
// The rest to take of an order holding money taken that costs more than was taken (less what was
// given back); none otherwise, and none for a Wolt or Bolt order (paid to the platform, at its prices).
std::optional<Decimal> rest(const OrderPostDto& order);
// What each pay block of `prices` asks of an order holding money taken: what its entity's lines cost
// (brought to what the order costs when that is its stored total) less the lines taken with its
// `fiscalizationEntityId`, never below 0. A line taken for no block, and what a block holds above its
// cost, come off the other blocks in block order (the keys descending), so the blocks add up to the
// rest to the cent.
FiscalPrices restByBlocks(const OrderPostDto& order, const FiscalPrices& prices);
// What was taken above what the order costs; none when nothing was.
std::optional<Decimal> over(const OrderPostDto& order);

} // namespace OrderMoney
