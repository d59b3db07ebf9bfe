/*
 * Turns amounts typed per payment block into the payment lines of an order, checks them against
 * the amount due, and refits existing payment lines when the blocks or the amount due differ. The
 * typed path starts in `pickedMethods`, whose lines still hold the cash as handed over; `addsUp`
 * and `orderPaymentLines` both take those lines and account for the change themselves, so neither
 * may be fed lines that already had it removed. Nothing is stored between calls: each function
 * works on its arguments and returns new values. Blocks are keyed by number, while lines carry an
 * optional entity.
 */
#include "store/order_store/payment_lines.h"

#include "extensions/num_extension.h"
#include "extensions/order_model_extension.h"

#include <algorithm>
#include <iterator>

namespace PaymentLines {

namespace {

// The key for "other" becomes an empty entity on a line; `chargeOfBlock` maps it back with
// `value_or`, so both must use the same constant.
std::optional<std::int64_t> entityOf(std::int64_t key) {
    if (key == kOtherFiscalKey)
        return std::nullopt;
    return key;
}

// Matches the exact name and takes the first hit, so a second method with that name is not treated
// as cash.
std::optional<std::int64_t> firstCashId(const ImmList<PaymentMethodsModel>& methods) {
    for (const auto& method : methods)
        if (method.name == "Cash")
            return method.id;
    return std::nullopt;
}

// Change of the first block with this key, or 0 when no block has it.
Decimal chargeOfBlock(const std::vector<BlockAmounts>& blocks, const std::optional<std::int64_t>& entity) {
    const std::int64_t key = entity.value_or(kOtherFiscalKey);
    for (const auto& block : blocks)
        if (block.fiscalizationId == key)
            return block.chargeAmount;
    return 0;
}

} // namespace

// Lines come out grouped by method, in the order of `methods`, then by block. A typed amount whose
// method is not in `methods` yields no line.
std::vector<OrderPaymentModel> pickedMethods(const ImmList<PaymentMethodsModel>& methods,
                                             const std::vector<BlockAmounts>& blocks) {
    std::vector<OrderPaymentModel> picked;
    for (const auto& method : methods)
        for (const auto& block : blocks)
            for (const auto& [key, amount] : block.entered) {
                if (!(key.model == method) || amount.isZero())
                    continue;
                OrderPaymentModel line;
                line.paymentMethodId = method.id;
                line.amount = amount.toDouble();
                line.fiscalizationEntityId = entityOf(key.fiscalizationId);
                picked.push_back(line);
            }
    return picked;
}

bool isCashLine(const OrderPaymentModel& line, const ImmList<PaymentMethodsModel>& methods) {
    return firstCashId(methods) == line.paymentMethodId;
}

// What is left to pay goes on one method, one line per block; blocks with nothing left or a
// negative rest are skipped.
std::vector<OrderPaymentModel> restLines(std::int64_t methodId, const FiscalPrices& restByBlocks) {
    std::vector<OrderPaymentModel> lines;
    for (const auto& [key, amount] : restByBlocks) {
        if (!(amount > Decimal(0)))
            continue;
        OrderPaymentModel line;
        line.paymentMethodId = methodId;
        line.amount = amount.toDouble();
        line.fiscalizationEntityId = entityOf(key);
        lines.push_back(line);
    }
    return lines;
}

// An empty optional means that a line was needed and no method exists to carry it; an empty list
// means that nothing was picked.
std::optional<ImmList<OrderPaymentModel>> orderPaymentLines(const OrderPostDto& order,
                                                            const std::vector<OrderPaymentModel>& picked,
                                                            const ImmList<PaymentMethodsModel>& methods,
                                                            const std::vector<BlockAmounts>& blocks) {
    // Nothing typed for a fully discounted order: one line records it. What was typed is paid.
    if (picked.empty() && order.discount == order.totalPrice) {
        if (methods.empty())
            return std::nullopt;
        OrderPaymentModel line;
        line.paymentMethodId = methods.front().id;
        return ImmList<OrderPaymentModel>(std::vector<OrderPaymentModel>{line});
    }
    const auto cashId = firstCashId(methods);
    std::vector<OrderPaymentModel> lines;
    for (const auto& p : picked) {
        OrderPaymentModel line;
        line.paymentMethodId = p.paymentMethodId;
        line.fiscalizationEntityId = p.fiscalizationEntityId;
        line.amount = p.amount;
        // Change comes off the cash line of its own block: 50 typed in cash with 12.50 change is
        // booked as 37.50.
        if (cashId == p.paymentMethodId)
            line.amount =
                (NumExtension::d(p.amount) - chargeOfBlock(blocks, p.fiscalizationEntityId)).toDouble();
        lines.push_back(line);
    }
    return ImmList<OrderPaymentModel>(std::move(lines));
}

// Compares in cents: 30 by card and 20 in cash with 5 change fit a due of 45. Two blocks with the
// same key are refused first, because `chargeOfBlock` would find only the first one's change.
bool addsUp(const std::vector<OrderPaymentModel>& picked, const Decimal& change,
            const std::vector<BlockAmounts>& blocks, const FiscalPrices& due) {
    for (auto block = blocks.begin(); block != blocks.end(); ++block)
        if (std::any_of(std::next(block), blocks.end(),
                        [&](const BlockAmounts& b) { return b.fiscalizationId == block->fiscalizationId; }))
            return false;
    Decimal paid = -change;
    for (const auto& line : picked)
        paid += NumExtension::d(line.amount);
    Decimal total;
    for (const auto& [key, amount] : due)
        total += amount;
    return paid.round(2) == total.round(2);
}

ImmList<OrderPaymentModel> onlinePaymentsByFiscals(const OrderPostDto& order, const FiscalPrices& prices,
                                                   const ToPayFn& toPay,
                                                   const std::optional<Decimal>& bonus) {
    const auto& payments = order.orderPaymentMethods;
    std::vector<OrderPaymentModel> lines;
    // Without a bonus the first payment's method covers every block in full; the amounts and
    // methods of further payments are not used.
    if (!bonus) {
        if (payments.empty())
            return payments;
        const auto& first = payments.front();
        for (const auto& [key, price] : prices) {
            OrderPaymentModel line;
            line.paymentMethodId = first.paymentMethodId;
            line.paymentMethod = first.paymentMethod;
            line.amount = toPay(key).toDouble();
            line.fiscalizationEntityId = entityOf(key);
            lines.push_back(line);
        }
        return ImmList<OrderPaymentModel>(std::move(lines));
    }
    const double due = OrderModelExtension::toPay(order).toDouble();
    // The shares below divide by this amount.
    if (due == 0)
        return payments;
    // A single block without an entity keeps all lines, scaled: 30 and 10 on a due of 40 become 15
    // and 5 when the block is due 20.
    if (prices.size() == 1 && prices.front().first == kOtherFiscalKey) {
        const double other = toPay(kOtherFiscalKey).toDouble();
        for (auto line : payments) {
            line.amount = other * line.amount / due;
            lines.push_back(line);
        }
        return ImmList<OrderPaymentModel>(std::move(lines));
    }
    const auto without = std::find_if(payments.begin(), payments.end(),
                                      [](const OrderPaymentModel& p) { return !p.fiscalizationEntityId; });
    if (without == payments.end())
        return payments;
    // The payment without an entity is spread by each block's part of the due: 40 of a due of 50
    // gives 24 to a block due 30. A line already tied to the block goes in ahead of that share,
    // unchanged.
    for (const auto& [key, price] : prices) {
        const auto own = std::find_if(payments.begin(), payments.end(), [key](const OrderPaymentModel& p) {
            return p.fiscalizationEntityId == key;
        });
        if (own != payments.end())
            lines.push_back(*own);
        OrderPaymentModel line;
        line.paymentMethodId = without->paymentMethodId;
        line.paymentMethod = without->paymentMethod;
        line.amount = toPay(key).toDouble() * without->amount / due;
        line.fiscalizationEntityId = entityOf(key);
        lines.push_back(line);
    }
    return ImmList<OrderPaymentModel>(std::move(lines));
}

// Fits planned lines to `due`: a shortfall is added to the last line, an excess is taken from the
// last line backwards. `takes` is the index of the adjusted line that remains, and stays empty
// when no such line is left.
std::optional<PlanToDue> planToDue(const ImmList<OrderPaymentModel>& planned, const Decimal& due) {
    if (planned.empty())
        return std::nullopt;
    PlanToDue plan{planned.toVector(), false, std::nullopt};
    Decimal sum(0);
    for (const auto& line : plan.lines)
        sum += Decimal::fromDouble(line.amount);
    // Rounded, so a difference that rounds to zero cents leaves the plan unchanged.
    Decimal left = (due - sum).round(2);
    if (left == Decimal(0))
        return plan;
    plan.changed = true;
    std::size_t i = plan.lines.size() - 1;
    if (left > Decimal(0)) {
        plan.lines[i].amount = (Decimal::fromDouble(plan.lines[i].amount) + left).round(2).toDouble();
        plan.takes = i;
        return plan;
    }
    // Lines of 30 and 20 with a due of 25: the last gives its 20, the first gives 5 and stays at
    // 25. The stop at index 0 also keeps the unsigned `i` from wrapping.
    for (;; --i) {
        const Decimal amount = Decimal::fromDouble(plan.lines[i].amount).round(2);
        const Decimal taken = amount < -left ? amount : -left;
        plan.lines[i].amount = (amount - taken).toDouble();
        left += taken;
        if (left == Decimal(0) || i == 0)
            break;
    }
    // The lines after `i` were taken whole.
    plan.lines.erase(plan.lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, plan.lines.end());
    // A line emptied exactly is dropped (30 and 20 with a due of 30 leaves 30), but a sole line
    // stays even at 0, so the plan is never empty.
    if (plan.lines[i].amount != 0.0 || plan.lines.size() == 1)
        plan.takes = i;
    else
        plan.lines.pop_back();
    return plan;
}

} // namespace PaymentLines
