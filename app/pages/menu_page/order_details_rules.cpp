/*
 * Builds the rows of the money summary as a flat list that is read from top to bottom. summary
 * first works out the bonus, discount, subtotal and fee, then adds the breakdown if there is
 * anything to break down, then the amount to pay, and last the payments made. bonusAmount feeds
 * both the breakdown and toPay, so the bonus row and the final amount rest on the same figure.
 */
#include "pages/menu_page/order_details_rules.h"

#include "extensions/num_extension.h"
#include "pages/menu_page/order_card_rules.h"
#include "store/order_store/order_pricing.h"
#include "widget/charge_rows.h"
#include "widget/payment_wolt_delivery_discount.h"

namespace OrderDetailsRules {

namespace {
TotalsLine row(const QString& label, const Decimal& amount, bool bold = false) {
    TotalsLine line;
    line.label = label;
    line.amount = amount;
    line.bold = bold;
    return line;
}
TotalsLine divider() {
    TotalsLine line;
    line.kind = TotalsLine::Kind::Divider;
    return line;
}
} // namespace

std::optional<Decimal> bonusAmount(const OrderPostDto& order, const std::optional<BranchModel>& branch) {
    if (!branch)
        return std::nullopt;
    for (const auto& method : branch->onlinePaymentMethods()) {
        if (method.name != "Bonus")
            continue;
        for (const auto& payment : order.orderPaymentMethods)
            if (payment.paymentMethodId == method.id)
                return NumExtension::d(payment.amount);
        return std::nullopt;
    }
    return std::nullopt;
}

Decimal toPay(const OrderPostDto& order, const std::optional<BranchModel>& branch) {
    return ChargeRows::toPay(order, bonusAmount(order, branch));
}

bool showPaid(const OrderPostDto& order, const std::optional<BranchModel>& branch) {
    return order.paymentStatus == PaymentStatus::Paid ||
           (OrderCardRules::isOnlinePayment(order, branch) && order.finalized);
}

std::vector<TotalsLine> summary(const OrderPostDto& order, const std::optional<BranchModel>& branch) {
    std::vector<TotalsLine> lines;
    const auto bonus = bonusAmount(order, branch);
    const Decimal discount = NumExtension::d(order.discount);
    // The subtotal is the bill's rows above it, priced as the bill prices them.
    const Decimal total = ChargeRows::linesShown(order);
    const Decimal fee = OrderPricing::deliveryFee(order);
    // The second argument is what the rows add up to. With a subtotal of 50, a fee of 5, a bonus
    // of 10 and a discount of 3 it is 42.
    const auto difference =
        ChargeRows::differenceRow(order, total + fee - bonus.value_or(Decimal()) - discount, bonus);
    // As every totals block reads: subtotal, fee, bonus, discount, the difference to what was
    // charged, then the amount that holds them.
    if (order.deliveryDetails || order.woltDriveDetails || bonus || !(discount == Decimal()) || difference) {
        lines.push_back(row(QStringLiteral("orderInfo.subtotal"), total, true));
        if (const auto& details = order.deliveryDetails) {
            // This inner fee is a row and hides the outer amount of the same name, which serves
            // the difference alone. A delivery without a fee shows zero rather than losing its
            // row.
            TotalsLine fee = row(QStringLiteral("deliveryTab.deliveryFee"),
                                 details->deliveryFee ? NumExtension::d(*details->deliveryFee) : Decimal());
            if (branch && details->deliveryZoneId)
                for (const auto& zone : branch->deliveryZones)
                    if (zone.id == details->deliveryZoneId)
                        fee.detail = QString::fromStdString(zone.name);
            lines.push_back(fee);
        }
        // Skipped when delivery details exist, so the fee is not listed twice. It shows the price
        // before the discount, because the discount gets its own lines below: 8 reduced to 6 shows
        // 8, and 6 appears only when no undiscounted price is known.
        if (const auto& drive = order.woltDriveDetails; drive && !order.deliveryDetails)
            lines.push_back(row(QStringLiteral("deliveryTab.deliveryFee"),
                                NumExtension::d(drive->priceWithoutDiscount.value_or(drive->price))));
        for (const auto& line : PaymentWoltDeliveryDiscount::lines(order.woltDriveDetails))
            lines.push_back(line);
        if (bonus)
            lines.push_back(row(QStringLiteral("orderInfo.bonus"), *bonus, true));
        if (!(discount == Decimal())) {
            TotalsLine off = row(QStringLiteral("orderInfo.discount"), discount);
            // The amount stays as stored; the flag alone marks it as a deduction.
            off.negative = true;
            lines.push_back(off);
        }
        if (difference)
            lines.push_back(*difference);
        lines.push_back(divider());
    }
    // Only the discount and the mode pick the label. An offline order with a delivery fee or a
    // bonus but no discount still reads as a total, and an online one reads as an amount to pay.
    const bool plainTotal = discount == Decimal() && order.mode == OrderMode::Offline;
    lines.push_back(
        row(plainTotal ? QStringLiteral("dataTable.total") : QStringLiteral("orderCustomFilter.toPay"),
            toPay(order, branch), true));
    if (showPaid(order, branch)) {
        lines.push_back(divider());
        TotalsLine heading;
        heading.kind = TotalsLine::Kind::Title;
        heading.label = QStringLiteral("orderInfo.paid");
        lines.push_back(heading);
        for (const auto& payment : order.orderPaymentMethods) {
            // Here the bonus is recognised by the payment's own method name, not by the branch's
            // method id as in bonusAmount. A payment without a method is kept, with an empty
            // label.
            if (payment.paymentMethod && payment.paymentMethod->name == "Bonus")
                continue;
            TotalsLine paid =
                row(payment.paymentMethod ? QString::fromStdString(payment.paymentMethod->name) : QString(),
                    NumExtension::d(payment.amount));
            paid.plainLabel = true;
            lines.push_back(paid);
        }
    }
    return lines;
}

} // namespace OrderDetailsRules
