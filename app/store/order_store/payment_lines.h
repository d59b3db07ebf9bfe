#pragma once

#include "store/order_store/order_pricing.h"

#include <functional>
#include <optional>
#include <vector>

// Turning typed amounts into an order's payment lines, and spreading an
// online order's payments over its payment blocks.
namespace PaymentLines {

// One line per typed amount that is not 0, method by method in offer order;
// block -1's lines carry no fiscalization entity.
std::vector<OrderPaymentModel> pickedMethods(const ImmList<PaymentMethodsModel>& methods,
                                             const std::vector<BlockAmounts>& blocks);
bool isCashLine(const OrderPaymentModel& line, const ImmList<PaymentMethodsModel>& methods);

// A rest taken in one method, one line per block that asks something, each with its block's entity
// (block -1's with none), so every line books the company of the lines it pays.
std::vector<OrderPaymentModel> restLines(std::int64_t methodId, const FiscalPrices& restByBlocks);

// The payment lines recorded on the order: the picked lines, each cash line
// less the change of its own block (the cash kept); a fully discounted order
// gets one line of 0 under the first method. None when no line can be built
// (fully discounted and no method offered).
std::optional<ImmList<OrderPaymentModel>> orderPaymentLines(const OrderPostDto& order,
                                                            const std::vector<OrderPaymentModel>& picked,
                                                            const ImmList<PaymentMethodsModel>& methods,
                                                            const std::vector<BlockAmounts>& blocks);

// The payment may leave: every block is there once, and the picked lines less the change make
// the amount due to the cent. A block left over from an earlier panel, or one given another
// amount due, would book more or less than the order costs.
bool addsUp(const std::vector<OrderPaymentModel>& picked, const Decimal& change,
            const std::vector<BlockAmounts>& blocks, const FiscalPrices& due);

// A planned payment set to `due`, each line keeping its method (a courier's cash stays cash): a rise
// goes to the last line; a fall is taken from the last lines first, a line taken to 0 dropped.
// `takes` is the place of the line that took the difference, while it stays. None when nothing is
// planned.
struct PlanToDue {
    std::vector<OrderPaymentModel> lines;
    bool changed = false;
    std::optional<std::size_t> takes;
};
std::optional<PlanToDue> planToDue(const ImmList<OrderPaymentModel>& planned, const Decimal& due);

using ToPayFn = std::function<Decimal(std::int64_t key)>;
// An unpaid online order's payments, one per block. Where the spread has no
// defined result (no payment, no payment without an entity, nothing due) the
// lines stay as they are.
ImmList<OrderPaymentModel> onlinePaymentsByFiscals(const OrderPostDto& order, const FiscalPrices& prices,
                                                   const ToPayFn& toPay, const std::optional<Decimal>& bonus);

} // namespace PaymentLines
