/*
 * Answers what a payment panel shows from its kind, its host and the order alone, keeping no
 * state. The models of the pay tab, the panel frame and the payment block ask here instead of
 * comparing kinds themselves. Two groupings are in use: the panel kind decides how the panel
 * behaves, the host decides when the paid view replaces it.
 */
#include "pages/dine_in_page/pay_part/pay_panel_rules.h"

#include "store/order_store/order_money.h"

#include "extensions/order_model_extension.h"

namespace PayPanelRules {

bool showsHeadingOnly(PayPanelKind kind, const OrderPostDto& order) {
    // A missing id and the unsaved marker count alike; the check for a value comes first because
    // the id is dereferenced after it.
    const bool unsaved = !order.id || *order.id == OrderPostDto::kUnsavedId;
    if (kind == PayPanelKind::Quick)
        return unsaved;
    // A Bolt order keeps the lone heading until it is Ready, even when saved and unpaid.
    return order.paymentStatus == PaymentStatus::Paid || unsaved ||
           (OrderModelExtension::isPlatformBolt(order) && order.orderStatus != OrderStatus::Ready);
}

bool isOrderReady(PayPanelKind kind, OrderStatus status) {
    switch (kind) {
    case PayPanelKind::Pickup:
        return status == OrderStatus::Ready;
    case PayPanelKind::Quick:
        return status != OrderStatus::None;
    case PayPanelKind::NewOrder:
    // These kinds leave the switch and use the wider test below it, which also accepts Completed
    // and PickedUp.
    case PayPanelKind::DineIn:
        break;
    }
    return status == OrderStatus::Ready || status == OrderStatus::Completed ||
           status == OrderStatus::PickedUp;
}

bool showsPaidView(PayHost host, const OrderPostDto& order) {
    // Money taken short of what the order costs: the panel takes the rest beside the lines taken.
    if (OrderMoney::rest(order))
        return false;
    // From here on no rest is due, so payments on the order are enough for the hosts that leave
    // the switch.
    const bool hasPayments = !order.orderPaymentMethods.empty();
    switch (host) {
    case PayHost::OnlineEditDialog:
        return order.paymentStatus == PaymentStatus::Paid;
    case PayHost::Quick:
        // A quick order with payments still shows the panel until its status is Ready.
        return hasPayments && order.orderStatus == OrderStatus::Ready;
    case PayHost::NewOrderScreen:
    case PayHost::DineIn:
    case PayHost::Pickup:
        break;
    }
    return hasPayments;
}

bool isQuick(PayPanelKind kind) {
    return kind == PayPanelKind::Quick;
}

bool showsBonusHint(PayPanelKind kind) {
    return kind != PayPanelKind::Quick;
}

bool renewsBlockPerOrder(PayPanelKind kind) {
    return kind == PayPanelKind::Quick;
}

bool refillsDiscountOnOrderChange(PayPanelKind kind) {
    return kind == PayPanelKind::DineIn || kind == PayPanelKind::Quick;
}

std::optional<int> reasonLimit(PayPanelKind kind) {
    return kind == PayPanelKind::NewOrder ? std::optional<int>(240) : std::nullopt;
}

std::optional<PayHost> hostFromName(const QString& name) {
    if (name == QLatin1String("newOrder"))
        return PayHost::NewOrderScreen;
    if (name == QLatin1String("onlineEdit"))
        return PayHost::OnlineEditDialog;
    if (name == QLatin1String("dineIn"))
        return PayHost::DineIn;
    if (name == QLatin1String("pickup"))
        return PayHost::Pickup;
    if (name == QLatin1String("quick"))
        return PayHost::Quick;
    // An unknown or empty name gives no host, and PayFieldsModel then never shows the paid view.
    return std::nullopt;
}

} // namespace PayPanelRules
