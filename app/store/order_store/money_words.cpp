#include "store/order_store/money_words.h"

#include "extensions/num_extension.h"
#include "extensions/order_display_extension.h"
#include "models/core/json_text.h"
#include "providers/service_locator.h"
#include "providers/translation/translate_key.h"
#include "store/auth/auth_state.h"
#include "store/order_store/order_money.h"
#include "store/order_store/order_pricing.h"
#include "utils/storage_utils.h"

#include <QSettings>

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace MoneyWords {

namespace {

QString name(const OrderPostDto& order) {
    return OrderNumberExtension::text(order.id.value_or(0), order.dailyNumber);
}

using Parts = std::array<Decimal, 3>;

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
Parts overByWay(const OrderPostDto& order, const ImmList<PaymentMethodsModel>& methods, Decimal over) {
    Parts taken{};
    for (const auto& line : OrderMoney::takenLines(order))
        taken[static_cast<std::size_t>(backOf(line, methods))] += Decimal::fromDouble(line.amount);
    Parts parts{};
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
QString sayBack(const Parts& parts) {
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

// What this terminal said to give back, per order and way, kept in the preferences as the missed
// slips are, so that a reopened screen or a restart says only what is new. The latest orders only.
constexpr std::size_t kOrdersKept = 200;

const QString kSaidKey = QStringLiteral("quorvel.saidGiveBacks");

Json storedSaid() {
    const QVariant stored = StorageUtils::store().value(kSaidKey);
    if (!stored.isValid())
        return Json::array();
    try {
        Json all = json_text::parse(stored.toString().toStdString());
        return all.is_array() ? all : Json::array();
    } catch (const std::exception&) {
        // Unreadable: nothing is known said, so the whole is said again rather than nothing.
        return Json::array();
    }
}

std::optional<Parts> saidBefore(std::int64_t id) {
    for (const auto& entry : storedSaid())
        if (entry.value("orderId", std::int64_t(0)) == id) {
            Parts parts{};
            const auto& said = entry.value("said", Json::array());
            for (std::size_t way = 0; way < parts.size() && way < said.size(); ++way)
                parts[way] = Decimal::parse(said[way].get<std::string>());
            return parts;
        }
    return std::nullopt;
}

// Keeps, per way, the most said: money given back stays given back when the order costs more again.
void remember(std::int64_t id, const std::optional<Parts>& before, const Parts& whole) {
    Json said = Json::array();
    for (std::size_t way = 0; way < whole.size(); ++way) {
        const Decimal kept = before && (*before)[way] > whole[way] ? (*before)[way] : whole[way];
        said.push_back(kept.round(2).toString());
    }
    Json all = storedSaid();
    all.erase(
        std::remove_if(all.begin(), all.end(),
                       [id](const Json& entry) { return entry.value("orderId", std::int64_t(0)) == id; }),
        all.end());
    all.push_back({{"orderId", id}, {"said", std::move(said)}});
    while (all.size() > kOrdersKept)
        all.erase(all.begin());
    StorageUtils::store().setValue(kSaidKey, QString::fromStdString(all.dump()));
}

// The money over an order spread over its ways; none when nothing is over, a line's price is
// unknown, or the order's money is not this terminal's to give back (a Wolt or Bolt order).
std::optional<Parts> overParts(const OrderPostDto& order, const ImmList<PaymentMethodsModel>& methods) {
    const auto over = OrderMoney::over(order);
    if (!over || !OrderPricing::allPriced(order) || wayOf(order) == Way::None)
        return std::nullopt;
    return overByWay(order, methods.empty() ? branchMethods() : methods, *over);
}

// The money taken on an order that holds it; none when nothing was taken.
std::optional<Decimal> takenOn(const OrderPostDto& order) {
    const Decimal taken = OrderMoney::paidFor(order);
    if (!OrderMoney::holdsTaken(order) || !(taken.round(2) > Decimal(0)))
        return std::nullopt;
    return taken;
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
    const auto byWay = overParts(order, methods);
    if (!over || !byWay)
        return std::nullopt;
    const std::int64_t id = order.id.value_or(0);
    const Parts& whole = *byWay;
    const auto before = saidBefore(id);
    // What was said before was given back: only what is new is said, never the same money twice.
    Parts fresh = whole;
    Decimal more;
    if (before)
        for (std::size_t way = 0; way < fresh.size(); ++way) {
            fresh[way] = whole[way] > (*before)[way] ? whole[way] - (*before)[way] : Decimal(0);
            more += fresh[way];
        }
    if (before && !(more.round(2) > Decimal(0)))
        return std::nullopt;
    remember(id, before, whole);
    if (before)
        return translateKey(
            QStringLiteral("toastMessage.giveBackMore"),
            {name(order), DecimalHelper::toCurrency(more), DecimalHelper::toCurrency(*over), sayBack(fresh)});
    const QString paid = DecimalHelper::toCurrency(OrderMoney::paidFor(order));
    const QString cost = DecimalHelper::toCurrency(OrderMoney::amountDue(order));
    // Taken in cash alone: the pay-out, in the words staff know.
    if (whole[0].isZero() && whole[1].isZero())
        return translateKey(QStringLiteral("toastMessage.takenOverCost"),
                            {name(order), paid, cost, DecimalHelper::toCurrency(*over)});
    return translateKey(QStringLiteral("toastMessage.takenOverCostBack"),
                        {name(order), paid, cost, sayBack(whole)});
}

std::optional<QString> waysBack(const OrderPostDto& order, const ImmList<PaymentMethodsModel>& methods) {
    const auto byWay = overParts(order, methods);
    if (!byWay)
        return std::nullopt;
    return sayBack(*byWay);
}

void noteSaid(const OrderPostDto& order, const ImmList<PaymentMethodsModel>& methods) {
    if (const auto byWay = overParts(order, methods)) {
        const std::int64_t id = order.id.value_or(0);
        remember(id, saidBefore(id), *byWay);
    }
}

QString giveBackKey(std::int64_t orderId) {
    return QStringLiteral("give-back:%1").arg(orderId);
}

std::optional<QString> withoutPaymentOverTaken(const OrderPostDto& order) {
    const auto taken = takenOn(order);
    if (!taken)
        return std::nullopt;
    if (const auto left = OrderMoney::rest(order))
        return translateKey(
            QStringLiteral("toastMessage.withoutPaymentOverTaken"),
            {name(order), DecimalHelper::toCurrency(*taken), DecimalHelper::toCurrency(*left)});
    return translateKey(QStringLiteral("toastMessage.withoutPaymentOverTakenCovered"),
                        {name(order), DecimalHelper::toCurrency(*taken)});
}

std::optional<QString> notDeliveredQuestion(const OrderPostDto& order) {
    const auto taken = takenOn(order);
    if (!taken)
        return std::nullopt;
    return translateKey(QStringLiteral("orderInfo.areYouSureNotDeliveredWithMoney"),
                        {name(order), DecimalHelper::toCurrency(*taken)});
}

void forgetSaid() {
    StorageUtils::store().remove(kSaidKey);
}

} // namespace MoneyWords
