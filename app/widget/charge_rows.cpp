/*
 * Compares what an order costs with the sum of the rows shown and yields one labelled row for the
 * gap, if there is one. The order overload of differenceRow takes its amount from toPay, then
 * hands over to the other overload, which settles rounding, label and sign.
 */
#include "widget/charge_rows.h"

#include "extensions/num_extension.h"
#include "extensions/order_model_extension.h"
#include "store/order_store/order_money.h"
#include "widget/printer_check_widget/customer_receipt.h"

namespace ChargeRows {

Decimal toPay(const OrderPostDto& order, const std::optional<Decimal>& bonus) {
    return OrderMoney::amountDue(order) - bonus.value_or(Decimal());
}

Decimal linesShown(const OrderPostDto& order) {
    const bool bolt = OrderModelExtension::isPlatformBolt(order);
    const bool wolt = OrderModelExtension::isPlatformWolt(order);
    Decimal total;
    for (const auto& line : order.orderProducts) {
        if (line.isDeleted)
            continue;
        total +=
            CustomerReceipt::unitPrice(line, bolt, wolt) * Decimal(static_cast<long long>(line.quantity));
        // Option quantities are not multiplied by the line's: 2 at 5.00 with one option at 0.50
        // adds 10.50.
        for (const auto& option : line.options)
            total +=
                NumExtension::d(option.price.value_or(0)) * Decimal(static_cast<long long>(option.quantity));
    }
    return total;
}

std::optional<TotalsLine> differenceRow(const OrderPostDto& order, const Decimal& shown,
                                        const std::optional<Decimal>& bonus) {
    return differenceRow(toPay(order, bonus), shown, OrderMoney::isPlatformOrder(order));
}

std::optional<TotalsLine> differenceRow(const Decimal& toPay, const Decimal& shown, bool platform) {
    // Paying 12.00 against 12.50 shown gives a negative row of 0.50; a gap of 0.004 rounds to zero
    // and gives none.
    const Decimal difference = (toPay - shown).round(2);
    if (difference.isZero())
        return std::nullopt;
    TotalsLine row;
    row.label = platform ? QStringLiteral("orderInfo.platformPrice") : QStringLiteral("orderInfo.shopPrice");
    row.negative = difference.isNegative();
    row.amount = difference.abs();
    return row;
}

} // namespace ChargeRows
