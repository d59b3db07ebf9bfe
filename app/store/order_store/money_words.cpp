#include "store/order_store/money_words.h"

#include "extensions/num_extension.h"
#include "extensions/order_display_extension.h"
#include "providers/service_locator.h"
#include "providers/translation/translate_key.h"
#include "store/auth/auth_state.h"
#include "store/order_store/order_money.h"
#include "store/order_store/order_pricing.h"

#include <array>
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

// How money goes back, in the order it is given back: where it was taken online first, the drawer last.
enum class Back { Online, Card, Cash };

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

ImmList<PaymentMethodsModel> branchMethods() {
    auto& locator = ServiceLocator::instance();
    if (locator.isRegistered<AuthState>())
        if (const auto& branch = locator.get<AuthState>().currentBranch())
            return branch->paymentMethods;
    return {};
}

// `over` spread over the ways it was taken, Online, Card, Cash, each at most what was taken that way.
std::array<Decimal, 3> overByWay(const OrderPostDto& order, const ImmList<PaymentMethodsModel>& methods,
                                 Decimal over) {
    std::array<Decimal, 3> taken{};
    for (const auto& line : OrderMoney::takenLines(order))
        taken[static_cast<std::size_t>(backOf(line, methods))] += Decimal::fromDouble(line.amount);
    std::array<Decimal, 3> parts{};
    for (std::size_t way = 0; way < parts.size(); ++way) {
        const bool last = way + 1 == parts.size();
        parts[way] = last || over < taken[way] ? over : taken[way];
        if (parts[way] < Decimal(0))
            parts[way] = Decimal(0);
        over -= parts[way];
    }
    return parts;
}

// How each part goes back, in the order of the ways; nothing for a way without a part.
QString sayBack(const std::array<Decimal, 3>& parts) {
    static const char* const keys[] = {"toastMessage.overBackOnline", "toastMessage.overBackCard",
                                       "toastMessage.overBackCash"};
    QString said;
    for (std::size_t way = parts.size(); way-- > 0;) {
        if (!(parts[way].round(2) > Decimal(0)))
            continue;
        const QString part =
            translateKey(QString::fromLatin1(keys[way]), {DecimalHelper::toCurrency(parts[way])});
        said = said.isEmpty() ? part : translateKey(QStringLiteral("toastMessage.thenSaid"), {part, said});
    }
    return said;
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

std::optional<QString> giveBack(const OrderPostDto& order, const ImmList<PaymentMethodsModel>& methods) {
    const auto over = OrderMoney::over(order);
    if (!over || !OrderPricing::allPriced(order) || wayOf(order) == Way::None)
        return std::nullopt;
    if (!saidGiveBacks().emplace(order.id.value_or(0), over->round(2).toString()).second)
        return std::nullopt;
    const auto parts = overByWay(order, methods.empty() ? branchMethods() : methods, *over);
    const QString paid = DecimalHelper::toCurrency(OrderMoney::paidFor(order));
    const QString cost = DecimalHelper::toCurrency(OrderMoney::amountDue(order));
    // Taken in cash alone: the pay-out, in the words staff know.
    if (parts[0].isZero() && parts[1].isZero())
        return translateKey(QStringLiteral("toastMessage.takenOverCost"),
                            {name(order), paid, cost, DecimalHelper::toCurrency(*over)});
    return translateKey(QStringLiteral("toastMessage.takenOverCostBack"),
                        {name(order), paid, cost, sayBack(parts)});
}

void forgetSaid() {
    saidGiveBacks().clear();
}

} // namespace MoneyWords
