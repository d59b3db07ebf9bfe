/*
 * Picks where an order opens by testing status, mode, ready mode and button status in that order;
 * the first match returns, so a Rejected copy of an online order still goes to Reject.
 */
#include "pages/menu_page/open_order_rules.h"

#include "pages/menu_page/order_card_rules.h"

OpenOrderTarget openOrderTarget(const OrderPostDto& order, bool isEdit) {
    if (order.orderStatus == OrderStatus::Rejected)
        return OpenOrderTarget::Reject;
    if (order.mode != OrderMode::Offline)
        return OpenOrderTarget::OnlineOrderDialog;
    if (order.isReadyMode)
        return OpenOrderTarget::QuickOrderRoute;
    // An offline order waiting at PAY skips this block and ends at the dialog, unless isEdit sends
    // it to its type's screen.
    if (OrderCardRules::buttonStatus(order) != ButtonStatus::PAY || isEdit) {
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
    return OpenOrderTarget::OnlineOrderDialog;
}
