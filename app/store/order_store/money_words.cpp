#include "store/order_store/money_words.h"

#include "extensions/num_extension.h"
#include "extensions/order_display_extension.h"
#include "providers/translation/translate_key.h"
#include "store/order_store/order_money.h"
#include "store/order_store/order_pricing.h"

#include <set>
#include <string>
#include <utility>

namespace MoneyWords {

namespace {

std::set<std::pair<std::int64_t, std::string>>& saidGiveBacks() {
    static std::set<std::pair<std::int64_t, std::string>> said;
    return said;
}

QString name(const OrderPostDto& order) {
    return OrderNumberExtension::text(order.id.value_or(0), order.dailyNumber);
}

} // namespace

Way wayOf(const OrderPostDto& order) {
    if (OrderMoney::isPlatformOrder(order))
        return Way::None;
    return order.type == OrderType::Delivery ? Way::Courier : Way::PayTab;
}

std::optional<QString> owed(const OrderPostDto& order, const Decimal& amount) {
    const Way way = wayOf(order);
    if (way == Way::None || !(amount.round(2) > Decimal(0)))
        return std::nullopt;
    return translateKey(way == Way::PayTab ? QStringLiteral("toastMessage.owedPayTab")
                                           : QStringLiteral("toastMessage.owedCourier"),
                        {name(order), DecimalHelper::toCurrency(amount)});
}

std::optional<QString> giveBack(const OrderPostDto& order) {
    const auto over = OrderMoney::over(order);
    if (!over || !OrderPricing::allPriced(order) || wayOf(order) == Way::None)
        return std::nullopt;
    if (!saidGiveBacks().emplace(order.id.value_or(0), over->round(2).toString()).second)
        return std::nullopt;
    return translateKey(QStringLiteral("toastMessage.takenOverCost"),
                        {name(order), DecimalHelper::toCurrency(OrderMoney::paidFor(order)),
                         DecimalHelper::toCurrency(OrderMoney::amountDue(order)),
                         DecimalHelper::toCurrency(*over)});
}

std::optional<QString> withoutPaymentOverTaken(const OrderPostDto& order) {
    const Decimal taken = OrderMoney::paidFor(order);
    if (!OrderMoney::holdsTaken(order) || !(taken.round(2) > Decimal(0)))
        return std::nullopt;
    if (const auto left = OrderMoney::rest(order))
        return translateKey(
            QStringLiteral("toastMessage.withoutPaymentOverTaken"),
            {name(order), DecimalHelper::toCurrency(taken), DecimalHelper::toCurrency(*left)});
    return translateKey(QStringLiteral("toastMessage.withoutPaymentOverTakenCovered"),
                        {name(order), DecimalHelper::toCurrency(taken)});
}

std::optional<QString> notDeliveredQuestion(const OrderPostDto& order) {
    const Decimal taken = OrderMoney::paidFor(order);
    if (!OrderMoney::holdsTaken(order) || !(taken.round(2) > Decimal(0)))
        return std::nullopt;
    return translateKey(QStringLiteral("orderInfo.areYouSureNotDeliveredWithMoney"),
                        {name(order), DecimalHelper::toCurrency(taken)});
}

void forgetSaid() {
    saidGiveBacks().clear();
}

} // namespace MoneyWords
