/*
 * Turns an order into the rows of text and money shown beside its bill. Small builders make single
 * rows, and two public functions string them together: paymentDetails for the fuller breakdown
 * with fee, payments and badge, and paymentLeftTab for the shorter one. Each has its own
 * amount-to-pay function and its own way of finding the bonus, so the two sets must not be mixed.
 * Nothing is stored between calls. The order of the push_back calls is the order of the rows.
 */
#include "pages/dine_in_page/pay_part/payment_totals.h"

#include "extensions/num_extension.h"
#include "extensions/order_model_extension.h"
#include "store/order_store/order_money.h"
#include "store/order_store/order_pricing.h"
#include "widget/charge_rows.h"
#include "widget/payment_wolt_delivery_discount.h"

#include <algorithm>

namespace PaymentTotals {

namespace {

using NumExtension::d;

// The key goes into label as it stands. The negative flag only marks the row: the amount itself
// keeps the sign it was given, so callers pass a discount as a positive number.
TotalsLine row(const char* key, Decimal amount, bool negative = false) {
    TotalsLine line;
    line.label = QString::fromLatin1(key);
    line.amount = std::move(amount);
    line.negative = negative;
    return line;
}

TotalsLine divider() {
    TotalsLine line;
    line.kind = TotalsLine::Kind::Divider;
    return line;
}

TotalsLine title(const char* key) {
    TotalsLine line;
    line.kind = TotalsLine::Kind::Title;
    line.label = QString::fromLatin1(key);
    return line;
}

// The flag ends up in the shared positive field, which the badge row also uses, there for paid in
// full. Here it tells a reason from an order note.
TotalsLine textBox(const std::string& text, bool isReason) {
    TotalsLine line;
    line.kind = TotalsLine::Kind::TextBox;
    line.detail = QString::fromStdString(text);
    line.positive = isReason;
    return line;
}

// The subtotal, then the discount taken off it; the amount to pay follows, so no label is read twice.
void discountLines(const OrderPostDto& order, const Decimal& subtotal, std::vector<TotalsLine>& out) {
    out.push_back(row("orderInfo.subtotal", subtotal));
    // The discount goes in unnegated; the true argument marks it as taken off.
    out.push_back(row("orderInfo.discount", d(order.discount), true));
}

// Adds nothing for a missing or empty note, so callers can call it unconditionally. It writes no
// divider itself; paymentDetails puts one in front under the same condition.
void noteLines(const OrderPostDto& order, std::vector<TotalsLine>& out) {
    if (!order.note || order.note->empty())
        return;
    out.push_back(title("keywords.noteWithPoints"));
    out.push_back(textBox(*order.note, false));
}

// Finds the method by its exact, case-sensitive name and returns nothing when the branch has none.
// The list is held in a local so that begin, end and the found iterator belong to one container.
std::optional<std::int64_t> bonusMethodId(const BranchModel& branch) {
    const auto online = branch.onlinePaymentMethods();
    const auto bonus =
        std::find_if(online.begin(), online.end(), [](const auto& m) { return m.name == "Bonus"; });
    return bonus == online.end() ? std::nullopt : std::optional(bonus->id);
}

// An order without a zone id, or with an id the branch does not list, gives an empty name, which
// leaves the fee row without detail.
QString zoneName(const DeliveryDetails& details, const BranchModel& branch) {
    for (const auto& zone : branch.deliveryZones)
        if (details.deliveryZoneId && zone.id == *details.deliveryZoneId)
            return QString::fromStdString(zone.name);
    return {};
}

} // namespace

// Takes the bonus from the same OrderPricing call as paymentDetails, so the bonus row and the
// amount due rest on one figure.
Decimal detailsToPay(const OrderPostDto& order, const BranchModel& branch) {
    return ChargeRows::toPay(order, OrderPricing::bonusAmount(order, branch));
}

std::vector<TotalsLine> paymentDetails(const OrderPostDto& order, const BranchModel& branch,
                                       std::optional<bool> paid) {
    std::vector<TotalsLine> out;
    const auto bonus = OrderPricing::bonusAmount(order, branch);
    const auto& delivery = order.deliveryDetails;
    const auto& wolt = order.woltDriveDetails;
    // The subtotal is the bill's rows beside it; where the rows, the fee, the bonus and the discount
    // do not make what the order costs, one row names the difference.
    const Decimal linesShown = ChargeRows::linesShown(order);
    // Delivery details without a fee show a fee of 0, as the amount due counts it; a Wolt Drive fee
    // reads as its discounted price once that shows under it.
    const double fee = delivery ? delivery->deliveryFee.value_or(0)
                       : wolt   ? wolt->priceWithoutDiscount.value_or(wolt->price)
                                : 0;
    // Own delivery details win over Wolt Drive ones. Both the percent and the undiscounted price
    // are needed here: with the undiscounted price alone, that price is the fee shown and also the
    // fee counted.
    const bool discountedFee = !delivery && wolt && wolt->discountPercent && wolt->priceWithoutDiscount;
    // The fee that counts in the sum, not always the one in the fee row. With an undiscounted
    // price of 10, a price of 7 and a percent set, the row reads 10 but 7 is counted.
    const Decimal feeShown = d(discountedFee ? wolt->price : fee);
    // Hands over what the rows add up to. Lines of 40, a counted fee of 7, a bonus of 5 and a
    // discount of 2 give 40 + 7 - 5 - 2 = 40. A missing bonus counts as 0.
    const auto difference = ChargeRows::differenceRow(
        order, linesShown + feeShown - bonus.value_or(Decimal(0)) - d(order.discount), bonus);
    // A difference forces the full breakdown even for an offline order, since its row would
    // otherwise have nowhere to appear. Without one, only online orders with a delivery, bonus or
    // Wolt Drive part get it.
    if ((order.mode == OrderMode::Online && (delivery || bonus || wolt)) || difference) {
        out.push_back(row("orderInfo.subtotal", linesShown));
        if (delivery || wolt) {
            auto line = row("deliveryTab.deliveryFee", d(fee));
            if (delivery)
                line.detail = zoneName(*delivery, branch);
            out.push_back(line);
        }
        for (auto& line : PaymentWoltDeliveryDiscount::lines(wolt))
            out.push_back(std::move(line));
        if (bonus)
            out.push_back(row("orderInfo.bonus", *bonus));
        if (order.discount != 0)
            out.push_back(row("orderInfo.discount", d(order.discount), true));
        if (difference)
            out.push_back(*difference);
        out.push_back(divider());
    } else if (order.discount != 0) {
        // The short form: subtotal and discount, with no divider before the amount to pay. An
        // order with neither breakdown nor discount shows the amount alone.
        discountLines(order, linesShown, out);
    }
    // The plain total label is kept for offline orders without a discount; a discount or another
    // mode switches to the to-pay label.
    auto amount = row(order.discount != 0 || order.mode != OrderMode::Offline ? "orderCustomFilter.toPay"
                                                                              : "dataTable.total",
                      detailsToPay(order, branch));
    amount.bold = true;
    out.push_back(amount);
    // Tests whether the flag was given, not its value: false still lists the payments and adds the
    // badge, while an absent flag skips the whole block.
    if (paid) {
        out.push_back(divider());
        out.push_back(title("orderInfo.paid"));
        for (const auto& payment : order.orderPaymentMethods) {
            auto line = row("", d(payment.amount));
            line.label =
                payment.paymentMethod ? QString::fromStdString(payment.paymentMethod->name) : QString();
            // The label is now a method name rather than a key, which this flag tells the view. A
            // payment without a method keeps an empty label.
            line.plainLabel = true;
            out.push_back(line);
        }
        // The reason needs both the order's own status and the caller's flag to say unpaid, so a
        // caller passing true hides it.
        if (order.paymentStatus == PaymentStatus::UnPaid && order.mode == OrderMode::Online && !*paid &&
            order.reason) {
            out.push_back(title("orderInfo.reason"));
            out.push_back(textBox(*order.reason, true));
        }
        TotalsLine badge;
        badge.kind = TotalsLine::Kind::Badge;
        // A rest still to take is no paid order, whatever its payment status says.
        const bool paidInFull = *paid && !OrderMoney::rest(order);
        badge.label =
            paidInFull ? QStringLiteral("orderInfo.paidOrder") : QStringLiteral("orderInfo.unpaidOrder");
        badge.positive = paidInFull;
        out.push_back(badge);
    }
    if (order.note && !order.note->empty())
        out.push_back(divider());
    noteLines(order, out);
    return out;
}

// Stops at the first payment made with the bonus method. No such method in the branch or no such
// payment gives nothing, which differs from a payment of 0: that one still gets its row.
std::optional<Decimal> leftTabBonus(const OrderPostDto& order, const BranchModel& branch) {
    const auto id = bonusMethodId(branch);
    if (!id)
        return std::nullopt;
    const auto first = std::find_if(order.orderPaymentMethods.begin(), order.orderPaymentMethods.end(),
                                    [&](const auto& p) { return p.paymentMethodId == *id; });
    return first == order.orderPaymentMethods.end() ? std::nullopt : std::optional(d(first->amount));
}

// Only the first bonus is taken off: from 30, with bonus payments of 5 and 3, this leaves 25.
Decimal leftTabToPay(const OrderPostDto& order, const BranchModel& branch) {
    return OrderModelExtension::toPay(order) - leftTabBonus(order, branch).value_or(Decimal(0));
}

std::vector<TotalsLine> paymentLeftTab(const OrderPostDto& order, const BranchModel& branch) {
    std::vector<TotalsLine> out;
    const auto bonus = leftTabBonus(order, branch);
    if (order.mode == OrderMode::Online && (order.deliveryDetails || bonus)) {
        out.push_back(row("orderInfo.subtotal", OrderModelExtension::linesValue(order)));
        if (bonus)
            out.push_back(row("orderInfo.bonus", *bonus));
        out.push_back(divider());
    } else if (order.discount != 0) {
        discountLines(order, OrderModelExtension::linesValue(order), out);
    }
    // The same label choice as in paymentDetails, written the other way round; change both
    // together.
    out.push_back(row(order.discount == 0 && order.mode == OrderMode::Offline ? "dataTable.total"
                                                                              : "orderCustomFilter.toPay",
                      leftTabToPay(order, branch)));
    noteLines(order, out);
    return out;
}

} // namespace PaymentTotals
