/*
 * Compares what an order still costs after the bonus with the sum shown, and gives a labelled row
 * for any gap.
 */
#include "pages/menu_page/charge_rows.h"

#include "store/order_store/order_money.h"

namespace ChargeRows {

Decimal toPay(const OrderPostDto& order, const std::optional<Decimal>& bonus) {
    return OrderMoney::amountDue(order) - bonus.value_or(Decimal());
}

std::optional<TotalsLine> differenceRow(const OrderPostDto& order, const Decimal& shown,
                                        const std::optional<Decimal>& bonus) {
    // Rounding comes before the zero test, so a gap of 0.004 adds no row. With 20.00 due, a bonus
    // of 2.00 and 19.50 shown, the result is -1.50: negative is set and the amount is 1.50.
    const Decimal difference = (toPay(order, bonus) - shown).round(2);
    if (difference.isZero())
        return std::nullopt;
    TotalsLine row;
    row.label = OrderMoney::isPlatformOrder(order) ? QStringLiteral("orderInfo.platformPrice")
                                                   : QStringLiteral("orderInfo.shopPrice");
    row.negative = difference.isNegative();
    row.amount = difference.abs();
    return row;
}

} // namespace ChargeRows
