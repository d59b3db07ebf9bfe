#pragma once

#include "constants/ui_enums.h"
#include "models/branch/branch_model.h"
#include "models/customer/employee_model.h"
#include "models/order/order_post_dto.h"
#include "utils/date_time.h"
#include "utils/decimal.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What a board card reads besides its order: who is signed in, the branch and its couriers.
struct OrderCardContext {
    std::optional<std::int64_t> currentUserId;
    std::optional<BranchModel> branch;
    std::vector<EmployeeModel> couriers;
};
// The context of the signed-in session (from the registered auth and menu stores).
OrderCardContext sessionCardContext();

// The card's rules, each a pure function of the order (and the context and "now").
namespace OrderCardRules {

bool isMyOrder(const OrderPostDto& order, std::optional<std::int64_t> currentUserId);
bool isMyOrOnline(const OrderPostDto& order, std::optional<std::int64_t> currentUserId);
bool isEdited(const OrderPostDto& order);

std::optional<std::string> customerName(const OrderPostDto& order);
std::optional<std::string> phoneNumber(const OrderPostDto& order);
std::optional<EmployeeModel> courier(const OrderPostDto& order, const std::vector<EmployeeModel>& couriers);
std::optional<std::string> courierName(const OrderPostDto& order,
                                       const std::optional<EmployeeModel>& courier);
std::optional<std::string> courierPhoneNumber(const OrderPostDto& order,
                                              const std::optional<EmployeeModel>& courier);
bool showCourier(const OrderPostDto& order, const std::optional<EmployeeModel>& courier);
// "Vidu K." for the order's last editor.
QString employeeName(const OrderPostDto& order);

// The cooking ring: 0..1 of the cooking time left, by the elapsed counter.
double progress(const OrderPostDto& order);
// Minutes to the end of the cooking time, truncated toward zero, negative once over; none
// when the time the rule counts from is missing.
std::optional<std::int64_t> remainingMinutes(const OrderPostDto& order, const DateTime& now);
bool isShowCookingTime(const OrderPostDto& order);
bool showTimer(const OrderPostDto& order, const DateTime& now);
bool isBigDeadline(const OrderPostDto& order, const DateTime& now);
// "-5 min", "-1 h 15 min", "1 h 30 min" in the current language.
QString timeText(std::int64_t minutes);

// The bonus paid on the order (sum of its payments by the branch's online "Bonus" method).
std::optional<Decimal> bonusAmount(const OrderPostDto& order, const std::optional<BranchModel>& branch);
// Total minus discount, minus bonus, plus the delivery fee.
Decimal toPay(const OrderPostDto& order, const std::optional<BranchModel>& branch);
// The branch has one method named "Online" and exactly one payment of the order uses it.
bool isOnlinePayment(const OrderPostDto& order, const std::optional<BranchModel>& branch);
PaymentStatus orderPaymentStatus(const OrderPostDto& order, const std::optional<BranchModel>& branch);
// The order's own button, as the card and the list offer it: PAY while the money taken falls short
// of what the order costs (the rest is taken before the hand-out).
ButtonStatus buttonStatus(const OrderPostDto& order);

// Which controls the lower part of the card holds.
enum class ActionArea {
    None,
    Cook,             // an auto-update New order
    RejectAndAccept,  // other New orders, on every card
    Primary,          // the order's own button status
    Completed,        // a Bolt delivery in Ready: long press completes
    PlatformDelivery, // in delivery by Bolt or Wolt: DELIVERED and the not-delivered link
    OwnDelivery,      // in delivery otherwise: the Delivered button
};
ActionArea actionArea(const OrderPostDto& order, std::optional<std::int64_t> currentUserId,
                      const DateTime& now);
bool showAmountRow(const OrderPostDto& order, std::optional<std::int64_t> currentUserId);

// What a tap on the primary button does.
enum class PrimaryTap { OpenOrder, RefuseScheduled, Nothing, ChangeStatus };
PrimaryTap primaryTap(const OrderPostDto& order);

QString buttonLabelKey(ButtonStatus status);
// "RED", "YELLOW", "GREEN", "BLUE".
QString buttonColor(ButtonStatus status);

// The picture of the order type in the card's badge.
QString typeIcon(OrderType type);

} // namespace OrderCardRules
