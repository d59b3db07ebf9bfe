#pragma once

#include "models/order/order_post_dto.h"
#include "store/order_store/pay_panel_kind.h"

#include <QString>

#include <optional>

// The screens that show a payment panel or, once paid, the paid view.
enum class PayHost { NewOrderScreen, OnlineEditDialog, DineIn, Pickup, Quick };

// Where the four payment panels differ; everything else is the same in all.
namespace PayPanelRules {
// The lone heading instead of the pay / without-payment tab bar.
bool showsHeadingOnly(PayPanelKind kind, const OrderPostDto& order);
// Whether "pay and picked up" is offered.
bool isOrderReady(PayPanelKind kind, OrderStatus status);
bool showsPaidView(PayHost host, const OrderPostDto& order);
// Quick: both pay actions use the store's flag and the screen stays.
bool isQuick(PayPanelKind kind);
// The bonus balance under the Bonus field.
bool showsBonusHint(PayPanelKind kind);
// Quick blocks are renewed per order shown; the others when the offered methods change.
bool renewsBlockPerOrder(PayPanelKind kind);
// The discount field is refilled from the order when the order's id changes.
bool refillsDiscountOnOrderChange(PayPanelKind kind);
// The longest reason of a completion without payment; none for no limit.
std::optional<int> reasonLimit(PayPanelKind kind);
// PayHost from its QML name ("newOrder", "onlineEdit", "dineIn", "pickup", "quick").
std::optional<PayHost> hostFromName(const QString& name);
} // namespace PayPanelRules
