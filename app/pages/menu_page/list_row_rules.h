#pragma once

#include "constants/ui_enums.h"
#include "models/branch/branch_model.h"
#include "models/order/order_post_dto.h"
#include "pages/menu_page/open_order_rules.h"
#include "utils/date_time.h"
#include "utils/decimal.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The rules of one row of the list layout, each a pure function of the order (and the signed-in
// user, the branch and "now"). They differ from the card's on purpose in a few places: the time
// text loses its sign under an hour, and the row's actions and open-order road are its own.
namespace ListRowRules {

// The row's swipe actions: the order's end actions, with Bolt and Wolt orders losing CANCEL and
// EDIT and gaining PICKED_UP (a Ready delivery) or NOT_DELIVERED and DELIVERED (in delivery).
std::vector<SliderActionStatus> actions(const OrderPostDto& order);
// Actions exist, and the order is the user's own or still New.
bool canInteract(const OrderPostDto& order, std::optional<std::int64_t> currentUserId);
// The share of the row's width that the action pane takes.
double paneFraction(std::size_t actionCount);

// The picture, label key and disc colour of an action's button.
struct ActionView {
    QString labelKey;
    QString icon;
    QString color;
    // The colour the icon is painted in; empty: as drawn.
    QString iconTint = {};
};
ActionView actionView(SliderActionStatus action);

// The cooking ring: full for an Accepted order, else the share of the cooking time left.
double progress(const OrderPostDto& order);
// "18 min" (no sign under an hour), "1 h 35 min", "-1 h 15 min".
QString timeText(std::int64_t minutes);

// Where the row's open-order operation goes (no PAY rule: dine-in and pickup take isPay).
OpenOrderTarget openTarget(const OrderPostDto& order);

// The body of the row's rejection: status New and the business entity (the order's own, else
// the cash desk session's), against the Rejected copy.
OrderPostDto rejectUpdateSource(const OrderPostDto& rejected,
                                std::optional<std::int64_t> sessionBusinessEntityId);

} // namespace ListRowRules
