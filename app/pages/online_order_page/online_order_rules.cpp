/*
 * Decides, from an order's status, type, platform and Wolt Drive data, which panel, courier block,
 * menu entries and texts a dialog gets. Nothing is stored between calls, so an answer holds just
 * for the order passed in and must be asked for again when that order changes. The checks build on
 * each other: the confirm-button and pay-panel answers rest on the status and on whether Bolt or
 * Wolt brought the order. The text helpers turn absent optionals into an empty string or into no
 * value, so callers need no checks of their own.
 */
#include "pages/online_order_page/online_order_rules.h"

#include "extensions/date_time_extension.h"
#include "extensions/order_display_extension.h"
#include "extensions/order_model_extension.h"
#include "pages/menu_page/order_card_rules.h"

#include <QVariantMap>

namespace OnlineOrderRules {

namespace {

bool isPlatform(const OrderPostDto& order) {
    return OrderModelExtension::isPlatformBolt(order) || OrderModelExtension::isPlatformWolt(order);
}

QString text(const std::optional<std::string>& value) {
    return QString::fromStdString(value.value_or(std::string()));
}

// Label and icon go through fromLatin1, so they must stay plain ASCII keys and paths.
QVariantMap entry(int value, const char* label, const char* icon, bool isDanger = false) {
    return {{QStringLiteral("value"), value},
            {QStringLiteral("label"), QString::fromLatin1(label)},
            {QStringLiteral("icon"), QString::fromLatin1(icon)},
            {QStringLiteral("isDanger"), isDanger}};
}

} // namespace

bool isNewOrder(const OrderPostDto& order) {
    return order.orderStatus == OrderStatus::New ||
           (order.orderStatus == OrderStatus::Accepted && !order.woltDriveAddress);
}

// Acceptance lets every order through, platform ones included; in any other status a Bolt or Wolt
// order is held back.
bool shouldShowButton(const OrderPostDto& order) {
    return order.orderStatus == OrderStatus::Accepted || !isPlatform(order);
}

// A New order passes whatever its platform or address. An Accepted one with a Wolt Drive address
// fails, and so does a Bolt order past Accepted.
bool shouldShowButtonOnWoltDelivery(const OrderPostDto& order) {
    return order.orderStatus == OrderStatus::New || (shouldShowButton(order) && !order.woltDriveAddress);
}

bool isOnlinePayment(const OrderPostDto& order, const std::optional<BranchModel>& branch) {
    if (!branch)
        return false;
    std::optional<std::int64_t> online;
    for (const auto& method : branch->paymentMethods) {
        if (method.name != "Online")
            continue;
        // A second method of the same name makes the match ambiguous, so the answer is no rather
        // than a guess at the id.
        if (online)
            return false;
        online = method.id;
    }
    if (!online)
        return false;
    int lines = 0;
    for (const auto& line : order.orderPaymentMethods)
        lines += line.paymentMethodId == *online ? 1 : 0;
    return lines == 1;
}

// Three answers: true or false for an online payment, none when the question does not apply.
// Callers must not read none as unpaid.
std::optional<bool> paid(const OrderPostDto& order, const std::optional<BranchModel>& branch) {
    return isOnlinePayment(order, branch) ? std::optional(order.finalized) : std::nullopt;
}

bool showsPayPanel(const OrderPostDto& order) {
    return order.type != OrderType::Delivery && !isNewOrder(order);
}

CourierBlock courierBlock(const OrderPostDto& order) {
    if (order.type != OrderType::Delivery)
        return CourierBlock::Divider;
    // A platform order shows its courier once it is past New and Accepted; until then a divider
    // fills the place.
    if (isPlatform(order))
        return order.orderStatus == OrderStatus::New || order.orderStatus == OrderStatus::Accepted
                   ? CourierBlock::Divider
                   : CourierBlock::PlatformCourier;
    return CourierBlock::OwnCourier;
}

QVariantList menuEntries(const OrderPostDto& live, const OrderPostDto& given) {
    if (live.orderStatus == OrderStatus::New)
        return {};
    // The numbers identify the action, not the position: without the reassign entry the list holds
    // 0 and 2.
    QVariantList entries{entry(0, "keywords.print", "assets/icons/Print.png")};
    if (given.orderStatus != OrderStatus::None)
        entries.append(entry(1, "keywords.reassign", "assets/icons/reassign.png"));
    // Cancel is withheld from Bolt and Wolt orders and from "Shop" orders that carry Wolt Drive
    // details.
    const bool woltDriveShop = live.platformType == "Shop" && live.woltDriveDetails.has_value();
    if (!isPlatform(live) && !woltDriveShop)
        entries.append(entry(2, "keywords.cancel", "assets/icons/Close-Square-two-tone.png", true));
    return entries;
}

// The name the order's card shows: the dialogs name the same customer, a chosen one included.
std::optional<QString> customerName(const OrderPostDto& order) {
    const auto name = OrderCardRules::customerName(order);
    return name ? std::optional(QString::fromStdString(*name)) : std::nullopt;
}

// A Bolt order reads its own details alone and does not fall back to the customer record. The
// conditional yields a temporary, which the const reference keeps alive until the return.
std::optional<QString> phoneNumber(const OrderPostDto& order) {
    const auto& phone = OrderModelExtension::isPlatformBolt(order)
                            ? (order.boltOrderDetails ? order.boltOrderDetails->clientPhone : std::nullopt)
                            : (order.customer ? order.customer->phoneNumber : std::nullopt);
    return phone ? std::optional(QString::fromStdString(*phone)) : std::nullopt;
}

// A Wolt Drive address wins and is returned by itself, without the address details.
QString deliveryInfo(const OrderPostDto& order) {
    if (order.woltDriveAddress)
        return QString::fromStdString(*order.woltDriveAddress);
    const auto& details = order.deliveryDetails;
    QString info = (details ? text(details->deliveryAddress) : QString()) + QLatin1Char(' ');
    if (details && details->addressDetails && !details->addressDetails->empty())
        info += QStringLiteral(", ") + text(details->addressDetails);
    return info;
}

bool showsDeliveryAddress(const OrderPostDto& order) {
    return order.type == OrderType::Delivery && !isPlatform(order);
}

bool showsKitchenSwitch(const OrderPostDto& order) {
    return order.orderStatus == OrderStatus::New ||
           (order.orderStatus == OrderStatus::Accepted && !order.woltDriveAddress);
}

QString idText(const OrderPostDto& order) {
    return OrderNumberExtension::text(order.id, order.dailyNumber);
}

QString shortTime(const std::optional<DateTime>& time) {
    return time ? DateTimeExtension::dayMonthTime(*time) : QString();
}

} // namespace OnlineOrderRules
