#pragma once

#include "models/branch/branch_model.h"
#include "models/order/order_post_dto.h"

#include <QString>
#include <QVariantList>

#include <optional>

// What the online-order dialogs show of an order: the edit panel's choices,
// the header menu and the information panel's texts. Pure functions of the
// order (and the branch's payment methods).
namespace OnlineOrderRules {

// Still to be accepted or scheduled: New, or Accepted without a Wolt Drive address.
bool isNewOrder(const OrderPostDto& order);
bool shouldShowButton(const OrderPostDto& order);
// The confirm button is shown.
bool shouldShowButtonOnWoltDelivery(const OrderPostDto& order);
// The branch has exactly one method named "Online" and exactly one payment line uses it.
bool isOnlinePayment(const OrderPostDto& order, const std::optional<BranchModel>& branch);
// The order's `finalized` flag when paid online, else none.
std::optional<bool> paid(const OrderPostDto& order, const std::optional<BranchModel>& branch);

// The edit panel: the payment panel (or paid view) in place of the picker and courier.
bool showsPayPanel(const OrderPostDto& order);
enum class CourierBlock { Divider, PlatformCourier, OwnCourier };
CourierBlock courierBlock(const OrderPostDto& order);

// The header menu's entries ({value, label, icon, isDanger}) for the live order; the given
// order's status decides the reassign entry. Empty while the live order is New.
QVariantList menuEntries(const OrderPostDto& live, const OrderPostDto& given);

// The information panel.
std::optional<QString> customerName(const OrderPostDto& order);
std::optional<QString> phoneNumber(const OrderPostDto& order);
QString deliveryInfo(const OrderPostDto& order);
bool showsDeliveryAddress(const OrderPostDto& order);
bool showsKitchenSwitch(const OrderPostDto& order);
// "1042 - 7": id and daily number; empty without an id.
QString idText(const OrderPostDto& order);
// "dd/MM HH:mm" in local time; empty without a time.
QString shortTime(const std::optional<DateTime>& time);

} // namespace OnlineOrderRules
