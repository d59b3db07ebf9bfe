/*
 * Builds the translated sentences about an order's money in both directions: a rest still to take,
 * and money taken above the cost. For money over, overParts decides whether there is anything to
 * say and spreads the amount over Online, Card and Cash, and backWords turns those parts into
 * text. giveBack compares the parts with what GivenBack holds for the order, says only the
 * difference and then stores the new whole, so calling it changes what the next call returns. The
 * amounts themselves come from OrderMoney.
 */
#include "store/order_store/money_words.h"

#include "extensions/num_extension.h"
#include "extensions/order_display_extension.h"
#include "providers/service_locator.h"
#include "providers/translation/translate_key.h"
#include "store/auth/auth_state.h"
#include "store/order_store/given_back.h"
#include "store/order_store/order_money.h"
#include "store/order_store/order_pricing.h"

#include <QStringList>

#include <algorithm>
#include <string>
#include <utility>

namespace MoneyWords {

namespace {

QString name(const OrderPostDto& order) {
    return OrderNumberExtension::text(order.id.value_or(0), order.dailyNumber);
}

using Parts = GivenBack::Parts;
using Back = GivenBack::Way;

// The method record on the line decides; without a name there, the id is looked up in methods.
// Names are compared exactly, and a line whose method stays unknown counts as cash.
Back backOf(const OrderPaymentModel& line, const ImmList<PaymentMethodsModel>& methods) {
    std::string method = line.paymentMethod ? line.paymentMethod->name : std::string();
    if (method.empty())
        for (const auto& known : methods)
            if (known.id == line.paymentMethodId)
                method = known.name;
    if (method == "Online")
        return Back::Online;
    if (method == "Card")
        return Back::Card;
    // Cash, and whatever else the drawer settles.
    return Back::Cash;
}

// The fallback for callers that pass no methods; empty when no AuthState is registered or no
// branch is current.
ImmList<PaymentMethodsModel> branchMethods() {
    auto& locator = ServiceLocator::instance();
    if (locator.isRegistered<AuthState>())
        if (const auto& branch = locator.get<AuthState>().currentBranch())
            return branch->paymentMethods;
    return {};
}

Parts sumsByWay(const ImmList<OrderPaymentModel>& lines, const ImmList<PaymentMethodsModel>& methods) {
    Parts sums{};
    // The enum's value is the index, so the order of GivenBack::Way and the slots of Parts have to
    // stay the same.
    for (const auto& line : lines)
        sums[static_cast<std::size_t>(backOf(line, methods))] += Decimal::fromDouble(line.amount);
    return sums;
}

// `over` spread over the ways it was taken, Online, Card, Cash, each at most what was taken that way.
Parts overByWay(const OrderPostDto& order, const ImmList<PaymentMethodsModel>& methods, Decimal over) {
    const Parts taken = sumsByWay(OrderMoney::takenLines(order), methods);
    Parts parts{};
    for (std::size_t way = 0; way < parts.size(); ++way) {
        const bool last = way + 1 == parts.size();
        // Each way takes what it can and passes the remainder on. With 10 taken online, 5 by card
        // and 20 in cash, 18 over becomes 10, 5 and 3. The last way takes all that remains, so
        // that no part of the amount is lost.
        parts[way] = last || over < taken[way] ? over : taken[way];
        // A way whose lines sum below zero gives nothing back, and must not raise what the later
        // ways have to return.
        if (parts[way] < Decimal(0))
            parts[way] = Decimal(0);
        over -= parts[way];
    }
    return parts;
}

// How each part goes back, in the order of the ways; nothing for a way without a part.
QString backWords(const Parts& parts) {
    // Indexed by way, so these keys follow the order of GivenBack::Way.
    static const char* const keys[] = {"toastMessage.overBackOnline", "toastMessage.overBackCard",
                                       "toastMessage.overBackCash"};
    QString said;
    // Runs from the last way to the first because each sentence wraps the one built so far: with
    // online and cash parts, cash is worded first and then becomes the second half of "online,
    // then cash".
    for (std::size_t way = parts.size(); way-- > 0;) {
        // Rounded before the test, so a part below half a cent is not announced as 0.00.
        if (!(parts[way].round(2) > Decimal(0)))
            continue;
        const QString part =
            translateKey(QString::fromLatin1(keys[way]), {DecimalHelper::toCurrency(parts[way])});
        said = said.isEmpty() ? part : translateKey(QStringLiteral("toastMessage.thenSaid"), {part, said});
    }
    return said;
}

// The money over an order spread over its ways; none when nothing is over, a line's price is
// unknown, or the order's money is not this terminal's to give back (a Wolt or Bolt order).
std::optional<Parts> overParts(const OrderPostDto& order, const ImmList<PaymentMethodsModel>& methods) {
    const auto over = OrderMoney::over(order);
    if (!over || !OrderPricing::allPriced(order) || wayOf(order) == Way::None)
        return std::nullopt;
    // The branch's methods are fetched only when the caller passed none.
    return overByWay(order, methods.empty() ? branchMethods() : methods, *over);
}

// The money taken on an order that holds it; none when nothing was taken.
std::optional<Decimal> takenOn(const OrderPostDto& order) {
    const Decimal taken = OrderMoney::paidFor(order);
    // Both conditions count: the order must still hold its money, and the amount must not round to
    // 0.00.
    if (!OrderMoney::holdsTaken(order) || !(taken.round(2) > Decimal(0)))
        return std::nullopt;
    return taken;
}

} // namespace

GivenBack::Parts byWay(const ImmList<OrderPaymentModel>& lines, const ImmList<PaymentMethodsModel>& methods) {
    return sumsByWay(lines, methods.empty() ? branchMethods() : methods);
}

QString sayBack(const GivenBack::Parts& parts) {
    return backWords(parts);
}

QString wayName(GivenBack::Way way) {
    // Indexed by the enum's value, like the keys in backWords.
    static const char* const keys[] = {"paymentMethodTypes.online", "paymentMethodTypes.card",
                                       "paymentMethodTypes.cash"};
    return translateKey(QString::fromLatin1(keys[static_cast<std::size_t>(way)])).toLower();
}

QString amountsByWay(const ImmList<OrderPaymentModel>& lines, const ImmList<PaymentMethodsModel>& methods) {
    const Parts sums = byWay(lines, methods);
    QStringList said;
    for (std::size_t way = 0; way < sums.size(); ++way)
        if (sums[way].round(2) > Decimal(0))
            said << QStringLiteral("%1 (%2)").arg(DecimalHelper::toCurrency(sums[way]),
                                                  wayName(static_cast<GivenBack::Way>(way)));
    return said.join(QStringLiteral(", "));
}

Way wayOf(const OrderPostDto& order) {
    // Asked before the type, so a platform's delivery gets no way here instead of the courier's.
    if (OrderMoney::isPlatformOrder(order))
        return Way::None;
    return order.type == OrderType::Delivery ? Way::Courier : Way::PayTab;
}

std::optional<QString> owed(const OrderPostDto& order, const Decimal& amount) {
    const Way way = wayOf(order);
    if (way == Way::None || !(amount.round(2) > Decimal(0)))
        return std::nullopt;
    return withGivenBack(order, translateKey(way == Way::PayTab ? QStringLiteral("toastMessage.owedPayTab")
                                                                : QStringLiteral("toastMessage.owedCourier"),
                                             {name(order), DecimalHelper::toCurrency(amount)}));
}

QString withGivenBack(const OrderPostDto& order, const QString& text) {
    const Decimal given = OrderMoney::givenBack(order);
    const auto left = OrderMoney::rest(order);
    // The text stays as it is when the order has no rest or no money was given back for it.
    if (!left || !(given > Decimal(0)))
        return text;
    return translateKey(QStringLiteral("toastMessage.twoParts"),
                        {text, translateKey(QStringLiteral("toastMessage.givenBackTakeRest"),
                                            {DecimalHelper::toCurrency(given), DecimalHelper::toCurrency(*left)})});
}

// Meant to be called when the text will be shown: the first call records the amount, and a second
// one with the same money over returns none.
std::optional<QString> giveBack(const OrderPostDto& order, const ImmList<PaymentMethodsModel>& methods) {
    const auto over = OrderMoney::over(order);
    const auto byWay = overParts(order, methods);
    if (!over || !byWay)
        return std::nullopt;
    const std::int64_t id = order.id.value_or(0);
    const Parts& whole = *byWay;
    // Read before remember below overwrites it; the other way round nothing would ever count as
    // new.
    const auto before = GivenBack::said(id);
    // What was said before was given back: only what is new is said, never the same money twice.
    Parts fresh = whole;
    Decimal more;
    if (before)
        for (std::size_t way = 0; way < fresh.size(); ++way) {
            // Compared way by way. If 5.00 was said for card and 8.00 is now over there, fresh
            // holds 3.00; a way whose part shrank counts as 0 and does not offset another one's
            // growth.
            fresh[way] = whole[way] > (*before)[way] ? whole[way] - (*before)[way] : Decimal(0);
            more += fresh[way];
        }
    // Only a repeat can end here. A first message has no earlier amounts, and more is not filled
    // in for it.
    if (before && !(more.round(2) > Decimal(0)))
        return std::nullopt;
    // The whole is stored, not just the new part, because the next comparison subtracts from the
    // whole.
    GivenBack::remember(id, whole);
    if (before)
        return translateKey(
            QStringLiteral("toastMessage.giveBackMore"),
            {name(order), DecimalHelper::toCurrency(more), DecimalHelper::toCurrency(*over), backWords(fresh)});
    const QString paid = DecimalHelper::toCurrency(OrderMoney::paidFor(order));
    const QString cost = DecimalHelper::toCurrency(OrderMoney::amountDue(order));
    // Taken in cash alone: the pay-out, in the words staff know.
    if (whole[0].isZero() && whole[1].isZero())
        return translateKey(QStringLiteral("toastMessage.takenOverCost"),
                            {name(order), paid, cost, DecimalHelper::toCurrency(*over)});
    return translateKey(QStringLiteral("toastMessage.takenOverCostBack"),
                        {name(order), paid, cost, backWords(whole)});
}

// Words the whole amount over, including parts that giveBack already announced.
std::optional<QString> waysBack(const OrderPostDto& order, const ImmList<PaymentMethodsModel>& methods) {
    const auto byWay = overParts(order, methods);
    if (!byWay)
        return std::nullopt;
    return backWords(*byWay);
}

void noteSaid(const OrderPostDto& order, const ImmList<PaymentMethodsModel>& methods) {
    // After this, giveBack treats these amounts as announced and speaks only of what exceeds them.
    if (const auto byWay = overParts(order, methods)) {
        const std::int64_t id = order.id.value_or(0);
        GivenBack::remember(id, *byWay);
    }
}

QString giveBackKey(std::int64_t orderId) {
    return QStringLiteral("give-back:%1").arg(orderId);
}

std::optional<QString> withoutPaymentOverTaken(const OrderPostDto& order) {
    const auto taken = takenOn(order);
    if (!taken)
        return std::nullopt;
    // With a rest, the text names it beside the money taken; without one, the covered wording
    // leaves it out.
    if (const auto left = OrderMoney::rest(order))
        return translateKey(
            QStringLiteral("toastMessage.withoutPaymentOverTaken"),
            {name(order), DecimalHelper::toCurrency(*taken), DecimalHelper::toCurrency(*left)});
    return translateKey(QStringLiteral("toastMessage.withoutPaymentOverTakenCovered"),
                        {name(order), DecimalHelper::toCurrency(*taken)});
}

// None tells the caller that no money is held, so this question does not apply.
std::optional<QString> notDeliveredQuestion(const OrderPostDto& order) {
    const auto taken = takenOn(order);
    if (!taken)
        return std::nullopt;
    return translateKey(QStringLiteral("orderInfo.areYouSureNotDeliveredWithMoney"),
                        {name(order), DecimalHelper::toCurrency(*taken)});
}

void forgetSaid() {
    GivenBack::forget();
}

} // namespace MoneyWords
