/*
 * Decides what a list row offers and shows for an order: its slide actions and their look, whether
 * the user may use them, the progress and time text, and the screen it opens. The functions keep
 * no state and work from their arguments alone, apart from translation. actions is the base, since
 * canInteract refuses a row for which it returns nothing. rejectUpdateSource prepares the record
 * from which rejectFromList makes its update body.
 */
#include "pages/menu_page/list_row_rules.h"

#include "extensions/order_model_extension.h"
#include "pages/menu_page/order_card_rules.h"
#include "providers/translation/translate_key.h"

#include <algorithm>
#include <cstdlib>

namespace ListRowRules {

using S = SliderActionStatus;

// Starts from the order's general buttons and corrects them in place. Both swaps compare the
// status-based button with the one from OrderCardRules, and at most one can apply, as the first
// button has a single value.
std::vector<SliderActionStatus> actions(const OrderPostDto& order) {
    auto list = OrderModelExtension::endActionButtons(order);
    // Money taken falls short of what the order costs: the rest is taken before the hand-out.
    if (OrderModelExtension::buttonStatus(order) == ButtonStatus::PICKED_UP &&
        OrderCardRules::buttonStatus(order) == ButtonStatus::PAY)
        std::replace(list.begin(), list.end(), S::PICKED_UP, S::PAY);
    // Money taken covers it, whatever its status says: it is handed out, not paid again.
    if (OrderModelExtension::buttonStatus(order) == ButtonStatus::PAY &&
        OrderCardRules::buttonStatus(order) == ButtonStatus::PICKED_UP)
        std::replace(list.begin(), list.end(), S::PAY, S::PICKED_UP);
    // What follows concerns Bolt and Wolt orders only.
    if (!OrderModelExtension::isPlatformBolt(order) && !OrderModelExtension::isPlatformWolt(order))
        return list;
    std::erase_if(list, [](S action) { return action == S::CANCEL || action == S::EDIT; });
    if (order.type == OrderType::Delivery && order.orderStatus == OrderStatus::Ready) {
        std::erase(list, S::DELIVERY_DETAILS);
        // The check keeps PICKED_UP from appearing twice when the general buttons already hold it.
        if (std::find(list.begin(), list.end(), S::PICKED_UP) == list.end())
            list.push_back(S::PICKED_UP);
    }
    if (order.orderStatus == OrderStatus::InDelivery) {
        list.push_back(S::NOT_DELIVERED);
        list.push_back(S::DELIVERED);
    }
    return list;
}

// A New order is open to anyone; after that only the user who last updated it may act. Without a
// current user, only New orders qualify.
bool canInteract(const OrderPostDto& order, std::optional<std::int64_t> currentUserId) {
    if (actions(order).empty())
        return false;
    const bool mine = currentUserId && order.updatedUser && order.updatedUser->id == *currentUserId;
    return mine || order.orderStatus == OrderStatus::New;
}

// Each action takes 6% of the row's width, so three actions give 0.18.
double paneFraction(std::size_t actionCount) {
    return static_cast<double>(actionCount) * 0.06;
}

// Labels are translation keys. The fourth value, the icon's paint colour, is given only for the
// cross icons.
ActionView actionView(SliderActionStatus action) {
    const QString red = QStringLiteral("#FF5C5C");
    const QString yellow = QStringLiteral("#FFD335");
    const QString blue = QStringLiteral("#408CFF");
    const QString green = QStringLiteral("#6DCD77");
    const QString success = QStringLiteral("assets/icons/success_2.png");
    const QString cancel = QStringLiteral("assets/icons/cancel.png");
    // The cross is drawn red: on its red disc it is painted white.
    const QString onRed = QStringLiteral("#FFFFFF");
    switch (action) {
    case S::REJECT:
        return {QStringLiteral("orderStatus.reject"), cancel, red, onRed};
    case S::ACCEPT:
        return {QStringLiteral("keywords.accept"), success, yellow};
    case S::CANCEL:
        return {QStringLiteral("keywords.cancel"), cancel, red, onRed};
    case S::PICKED_UP:
        return {QStringLiteral("orderStatus.pickedUp"), success, yellow};
    case S::PRINT:
        return {QStringLiteral("newOrderPage.printKitchen"), QStringLiteral("assets/icons/print_solid.png"),
                blue};
    case S::EDIT:
        return {QStringLiteral("keywords.edit"), QStringLiteral("assets/icons/edit.png"),
                QStringLiteral("#FFFFFF")};
    case S::COOK:
        return {QStringLiteral("orderStatus.cook"), success, green};
    case S::REDY:
        return {QStringLiteral("keywords.ready"), success, green};
    case S::PAY:
        return {QStringLiteral("orderStatus.pay"), QStringLiteral("assets/icons/currency.png"), blue};
    case S::DELIVERY_DETAILS:
        return {QStringLiteral("orderStatus.deliveryDetails"), QStringLiteral("assets/icons/add.png"), blue};
    case S::DELIVERED:
        return {QStringLiteral("orderStatus.delivered"), success, yellow};
    case S::NOT_DELIVERED:
        return {QStringLiteral("orderStatus.notDelivered"), cancel, red, onRed};
    }
    return {};
}

// The share of cooking time still left: 20 minutes are 1200 seconds, and after 300 of them 900 /
// 1200 gives 0.75. An Accepted order stays at 1 whatever the counter says.
double progress(const OrderPostDto& order) {
    if (order.orderStatus == OrderStatus::Accepted)
        return 1;
    const std::int64_t cookingSeconds = order.cookingTime * 60;
    const std::int64_t left = cookingSeconds - order.timeElapsedInSeconds;
    // Covers time used up and also a cooking time of 0, which would otherwise be the divisor.
    if (left <= 0 || cookingSeconds <= 0)
        return 0;
    return static_cast<double>(left) / static_cast<double>(cookingSeconds);
}

// 45 gives minutes only, and 125 gives 2 hours and 5 minutes. From an hour on, the sign stays on
// the hours alone: -125 gives -2 and 5.
QString timeText(std::int64_t minutes) {
    if (std::abs(minutes) < 60)
        return translateKey(QStringLiteral("keywords.minute"), {QString::number(std::abs(minutes))});
    return translateKey(QStringLiteral("keywords.hour"), {QString::number(minutes / 60)}) + QLatin1Char(' ') +
           translateKey(QStringLiteral("keywords.minute"), {QString::number(std::abs(minutes % 60))});
}

// The order of the checks matters: Rejected wins over the mode, and ready mode wins over the order
// type.
OpenOrderTarget openTarget(const OrderPostDto& order) {
    if (order.orderStatus == OrderStatus::Rejected)
        return OpenOrderTarget::Reject;
    if (order.mode != OrderMode::Offline)
        return OpenOrderTarget::OnlineOrderDialog;
    if (order.isReadyMode)
        return OpenOrderTarget::QuickOrderRoute;
    switch (order.type) {
    case OrderType::Delivery:
        return OpenOrderTarget::DeliveryOrderRoute;
    case OrderType::DineIn:
        return OpenOrderTarget::DineinOrderRoute;
    case OrderType::PickUp:
        return OpenOrderTarget::PickupRoute;
    case OrderType::Quick:
    case OrderType::Online:
        return OpenOrderTarget::Nothing;
    }
    return OpenOrderTarget::Nothing;
}

// Works on a copy, so the caller's order keeps its Rejected status. An entity id already on the
// order is kept; the session's only fills a gap and may itself be empty.
OrderPostDto rejectUpdateSource(const OrderPostDto& rejected,
                                std::optional<std::int64_t> sessionBusinessEntityId) {
    OrderPostDto source = rejected;
    source.orderStatus = OrderStatus::New;
    if (!source.businessEntityId)
        source.businessEntityId = sessionBusinessEntityId;
    return source;
}

} // namespace ListRowRules
