/*
 * Turns one order history entry into display rows: status steps, product lines and the totals
 * block. Steps are completed first and the result is then passed to the timeline, which words them
 * by order type. Lines and totals both accept the order as it was charged; the same one must go to
 * both, or the subtotal will not match the lines above it. Money is converted from double to
 * Decimal before it is multiplied or summed. Data that was not fetched leaves its rows out, or
 * falls back to the record's own value for the subtotal.
 */
#include "pages/order_history_page/widgets/components/history_details_rules.h"

#include "extensions/num_extension.h"
#include "extensions/order_display_extension.h"
#include "extensions/order_model_extension.h"
#include "store/order_store/order_money.h"
#include "widget/charge_rows.h"
#include "widget/payment_wolt_delivery_discount.h"
#include "widget/printer_check_widget/customer_receipt.h"

namespace HistoryDetailsRules {

namespace {

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Converts to local time before splitting into parts, so the day can differ from the stored one
// near midnight. Day 5, month 3 at 9:07 reads 05/03, the year, then 09:07.
QString fullTime(const DateTime& time) {
    const auto p = time.toLocal().parts();
    return twoDigits(p.day) + QLatin1Char('/') + twoDigits(p.month) + QLatin1Char('/') +
           QString::number(p.year) + QLatin1Char(' ') + twoDigits(p.hour) + QLatin1Char(':') +
           twoDigits(p.minute);
}

// Statuses that end an order without success; they get the rejected marker in place of the check
// box.
bool isRejectedMarker(OrderStatus s) {
    return s == OrderStatus::Rejected || s == OrderStatus::Canceled || s == OrderStatus::CompletedUnpaid ||
           s == OrderStatus::NotDelivered;
}

TotalsLine row(QString label, Decimal amount, bool negative = false) {
    TotalsLine line;
    line.label = std::move(label);
    line.amount = amount;
    line.negative = negative;
    return line;
}

TotalsLine ofKind(TotalsLine::Kind kind, QString label = {}) {
    TotalsLine line;
    line.kind = kind;
    line.label = std::move(label);
    return line;
}

Decimal money(double value) {
    return Decimal::fromDouble(value);
}

// What the lines shown read: each line not deleted with its options. Lines not fetched show
// nothing, and the record's own value stands for them.
Decimal shownLinesValue(const OrderHistoryModel& entry) {
    if (!entry.orderHistoryProducts)
        return entry.linesValue();
    Decimal value;
    for (const auto& product : *entry.orderHistoryProducts) {
        if (product.isDeleted)
            continue;
        // The discounted price replaces the menu price when there is one. An option's quantity is
        // taken as it stands and not multiplied by the product's: 2 at 5.00 with one option at
        // 0.50 adds 10.50.
        value += Decimal(static_cast<long long>(product.quantity)) *
                 money(product.discountedPrice.value_or(product.price));
        if (product.options)
            for (const auto& option : *product.options)
                value += money(option.price) * Decimal(static_cast<long long>(option.quantity));
    }
    return value;
}

} // namespace

std::vector<ActionHistoryModel> completedSteps(const OrderHistoryModel& entry) {
    std::vector<ActionHistoryModel> steps;
    const auto& actions = entry.orderHistoryActions;
    // The list may be absent, empty or begin with a later status. The entry's creation time then
    // stands in for the New step, so the result is never empty.
    if (!actions || actions->empty() || actions->front().status != OrderStatus::New)
        steps.push_back(ActionHistoryModel{OrderStatus::New, entry.created, std::nullopt});
    // Each change of status once: a save that repeated the status it had is no step of its own.
    if (actions)
        for (const auto& step : *actions)
            if (steps.empty() || steps.back().status != step.status)
                steps.push_back(step);
    // Only neighbours are compared: New, New, Accepted, Accepted gives New, Accepted, while New,
    // Accepted, New keeps all three because the return to New is a real change.
    return steps;
}

// Expects the steps in the order they happened, since the first New found is treated as the
// order's arrival and later ones as something else.
std::vector<StepView> timeline(const std::vector<ActionHistoryModel>& steps, OrderType type) {
    std::optional<ActionHistoryModel> firstNew;
    for (const auto& step : steps)
        if (step.status == OrderStatus::New) {
            firstNew = step;
            break;
        }
    std::vector<StepView> views;
    for (const auto& step : steps) {
        StepView view;
        view.marker = isRejectedMarker(step.status) ? QStringLiteral("assets/icons/rejected.png")
                                                    : QStringLiteral("assets/icons/check_box.png");
        view.icon = OrderStatusExtension::icon(step.status).value_or(QString());
        view.labelKey = OrderStatusExtension::titleKey(step.status);
        // A New step that differs from the first one reads as ready for preparation. Dereferencing
        // is sound here: a step with status New means the loop above has found one.
        if (step.status == OrderStatus::New && !(step == *firstNew)) {
            view.labelKey = QStringLiteral("orderStatus.readyForPrepare");
        } else if (step.status == OrderStatus::Completed) {
            // Completion is worded by how the order left: delivered for a delivery, picked up for
            // dine-in and pick-up. Other types keep the general icon and title set above.
            if (type == OrderType::Delivery) {
                view.icon = QStringLiteral("assets/icons/delivered.png");
                view.labelKey = QStringLiteral("orderStatus.delivered");
            } else if (type == OrderType::DineIn || type == OrderType::PickUp) {
                view.icon = QStringLiteral("assets/icons/picked_up.png");
                view.labelKey = QStringLiteral("orderStatus.pickedUp");
            }
        } else if (step.status == OrderStatus::CompletedUnpaid && type == OrderType::Delivery) {
            view.labelKey = QStringLiteral("orderStatus.notDelivered");
        }
        view.timeText = fullTime(step.created);
        views.push_back(view);
    }
    return views;
}

namespace {

// Lines of the order as charged. The platform flags are worked out once and handed to the
// receipt's unit price, so the amounts here follow the same pricing as the receipt.
std::vector<LineView> chargedLines(const OrderPostDto& order, const std::string& languageCode) {
    std::vector<LineView> views;
    const bool bolt = OrderModelExtension::isPlatformBolt(order);
    const bool wolt = OrderModelExtension::isPlatformWolt(order);
    for (const auto& line : order.orderProducts) {
        if (line.isDeleted)
            continue;
        LineView view;
        view.quantity = line.quantity;
        // A line can lack its product; it still appears with quantity and amount, under an empty
        // name.
        view.name = line.product ? QString::fromStdString(line.product->name(languageCode)) : QString();
        view.amountText = DecimalHelper::toCurrency(CustomerReceipt::unitPrice(line, bolt, wolt) *
                                                    Decimal(static_cast<long long>(line.quantity)));
        // An option without a price counts as 0 and is still listed.
        for (const auto& option : line.options)
            view.options.push_back(
                {ProductOptionExtension::label(option, "et"),
                 DecimalHelper::toCurrency(money(option.price.value_or(0)) *
                                           Decimal(static_cast<long long>(option.quantity)))});
        views.push_back(std::move(view));
    }
    return views;
}

} // namespace

std::vector<LineView> lines(const OrderHistoryModel& entry, const std::string& languageCode,
                            const OrderPostDto* charged) {
    // The charged order replaces the entry's products entirely; the two sources are not mixed.
    if (charged)
        return chargedLines(*charged, languageCode);
    std::vector<LineView> views;
    if (!entry.orderHistoryProducts)
        return views;
    for (const auto& product : *entry.orderHistoryProducts) {
        if (product.isDeleted)
            continue;
        LineView view;
        view.quantity = product.quantity;
        view.name = QString::fromStdString(product.name(languageCode));
        // The line's amount excludes its options, which carry amounts of their own: 3 at a
        // discounted 4.50 reads 13.50 whatever the options cost. The subtotal adds both.
        view.amountText = DecimalHelper::toCurrency(Decimal(static_cast<long long>(product.quantity)) *
                                                    money(product.discountedPrice.value_or(product.price)));
        if (product.options)
            for (const auto& option : *product.options)
                view.options.push_back(
                    {QString::number(option.quantity) + QStringLiteral("x ") +
                         QString::fromStdString(option.name(languageCode)) + QStringLiteral(" (") +
                         QString::fromStdString(money(option.optionGroupQuantity).toString()) +
                         UnitsExtension::shownUnit(option.unit) + QLatin1Char(')'),
                     DecimalHelper::toCurrency(money(option.price) *
                                               Decimal(static_cast<long long>(option.quantity)))});
        views.push_back(std::move(view));
    }
    return views;
}

// Stops at the first match, so a second "Bonus" payment would not be counted. None means no such
// payment, which differs from a bonus of zero: a zero one still gets its row.
std::optional<Decimal> bonus(const OrderHistoryModel& entry) {
    if (entry.orderHistoryPaymentMethods)
        for (const auto& payment : *entry.orderHistoryPaymentMethods)
            if (payment.name == "Bonus")
                return money(payment.amount);
    return std::nullopt;
}

// The bonus is taken off here because it is a payment already made; a missing one subtracts
// nothing.
Decimal amountToPay(const OrderHistoryModel& entry) {
    return OrderMoney::amountDue(entry) - bonus(entry).value_or(Decimal(0LL));
}

// Builds the rows top to bottom, and their order in the vector is the order shown. The optional
// upper block must be computed before the total, since its rows have to add up to it.
std::vector<TotalsLine> amountLines(const OrderHistoryModel& entry, const OrderPostDto* charged) {
    std::vector<TotalsLine> out;
    const auto bonusAmount = bonus(entry);
    const bool online = entry.mode == OrderMode::Online;
    const auto& delivery = entry.orderHistoryDeliveryDetails;
    const Decimal discount = money(entry.discount);
    // The subtotal is the lines shown above it; the fee counts as it reads last (the Wolt Drive fee
    // after its discount, once that shows).
    const Decimal linesShown = charged ? ChargeRows::linesShown(*charged) : shownLinesValue(entry);
    // Both the percentage and the fee before discount are needed; with one of them missing the fee
    // is treated as not discounted.
    const bool discountedFee =
        entry.woltDriveDeliveryDiscountPercent && entry.woltDriveDeliveryWithoutDiscount;
    // Must equal what the fee rows leave the reader with. With a fee of 3, 5 before discount and a
    // percentage set, it is 3; without the percentage it is 5; with neither it is 3.
    const Decimal feeShown =
        !entry.deliveryFee
            ? Decimal(0LL)
            : money(discountedFee ? *entry.deliveryFee
                                  : entry.woltDriveDeliveryWithoutDiscount.value_or(*entry.deliveryFee));
    const auto difference = ChargeRows::differenceRow(
        amountToPay(entry), linesShown + feeShown - bonusAmount.value_or(Decimal(0LL)) - discount,
        OrderMoney::isPlatformOrder(entry));
    // As every totals block reads: subtotal, fee, bonus, discount, the difference to what was
    // charged, then the total, which already holds them; nothing is listed under it.
    if (entry.deliveryFee || bonusAmount || discount != Decimal(0LL) || difference) {
        // With no fee, bonus, discount or difference this block is skipped, as the subtotal would
        // just repeat the total.
        out.push_back(row(QStringLiteral("orderInfo.subtotal"), linesShown));
        if (entry.deliveryFee) {
            // Shows the fee before its discount where known, because the discount rows come right
            // after it. The detail prefers the address, then the zone name, then stays blank.
            TotalsLine fee = row(QStringLiteral("deliveryTab.deliveryFee"),
                                 money(entry.woltDriveDeliveryWithoutDiscount.value_or(*entry.deliveryFee)));
            if (delivery)
                fee.detail = QString::fromStdString(
                    delivery->deliveryAddress.value_or(delivery->deliveryZoneName.value_or("")));
            out.push_back(fee);
            for (auto& line : PaymentWoltDeliveryDiscount::lines(
                     WoltDriveDetails{*entry.deliveryFee, entry.woltDriveDeliveryDiscountPercent,
                                      entry.woltDriveDeliveryWithoutDiscount}))
                out.push_back(std::move(line));
        }
        if (bonusAmount) {
            TotalsLine cashback = row(QStringLiteral("Cashback"), *bonusAmount);
            // Marks the label as finished text; the other rows here carry translation keys.
            cashback.plainLabel = true;
            out.push_back(cashback);
        }
        if (discount != Decimal(0LL))
            out.push_back(row(QStringLiteral("orderInfo.discount"), discount, true));
        if (difference)
            out.push_back(*difference);
        out.push_back(ofKind(TotalsLine::Kind::Divider));
    }
    // The plain "total" wording is kept for orders that are neither discounted nor online; the
    // amount is the same either way.
    const bool plainTotal = discount == Decimal(0LL) && !online;
    TotalsLine toPay =
        row(plainTotal ? QStringLiteral("dataTable.total") : QStringLiteral("orderCustomFilter.toPay"),
            amountToPay(entry));
    toPay.bold = true;
    out.push_back(toPay);
    out.push_back(ofKind(TotalsLine::Kind::Divider));
    const auto& details = entry.orderHistoryDetails;
    // An entry without details is treated as unpaid.
    const PaymentStatus paymentStatus = details ? details->paymentStatus : PaymentStatus::UnPaid;
    // "Paid" heads the payments; an order that has none shows its payment status under a
    // heading that does not claim it was paid.
    out.push_back(ofKind(TotalsLine::Kind::Title, paymentStatus == PaymentStatus::Paid
                                                      ? QStringLiteral("orderInfo.paid")
                                                      : QStringLiteral("orderInfo.paymentStatus")));
    if (paymentStatus == PaymentStatus::Paid) {
        if (entry.orderHistoryPaymentMethods)
            for (const auto& payment : *entry.orderHistoryPaymentMethods) {
                // Payment names come from the data, hence the plain label. A bonus is listed here
                // too, although the amount to pay already excludes it.
                TotalsLine line = row(QString::fromStdString(payment.name), money(payment.amount));
                line.plainLabel = true;
                out.push_back(line);
            }
    } else {
        // With nothing paid, the whole amount to pay is shown against the payment status.
        out.push_back(row(PaymentStatusExtension::titleKey(paymentStatus), amountToPay(entry)));
        if (entry.orderStatus == OrderStatus::CompletedUnpaid) {
            out.push_back(ofKind(TotalsLine::Kind::Title, QStringLiteral("orderInfo.reason")));
            // The text box is added only for a reason that has text.
            if (details && details->reason && !details->reason->empty()) {
                TotalsLine reason = ofKind(TotalsLine::Kind::TextBox);
                reason.detail = QString::fromStdString(*details->reason);
                reason.positive = true;
                out.push_back(reason);
            }
        }
    }
    return out;
}

} // namespace HistoryDetailsRules
