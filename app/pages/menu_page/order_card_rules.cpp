/*
 * Decides what a board card shows and offers: names, courier, times, amounts, payment state,
 * button and action area. sessionCardContext collects the user, branch and couriers from the
 * stores; the rules then take them, the order and the time as arguments and keep no state.
 * buttonStatus is the shared base: it corrects the order extension's status by the money taken,
 * and the tap rule and the board's open-order rule build on it. Rules with several cases return at
 * the first match, so the order of their tests matters.
 */
#include "pages/menu_page/order_card_rules.h"

#include "extensions/num_extension.h"
#include "extensions/order_model_extension.h"
#include "providers/service_locator.h"
#include "providers/translation/translate_key.h"
#include "store/auth/auth_state.h"
#include "store/menu/menu_state.h"
#include "store/order_store/order_money.h"
#include "store/order_store/order_pricing.h"
#include "store/order_store/order_write_gate.h"
#include "widget/charge_rows.h"

#include <algorithm>
#include <cstdlib>

// A store that is not registered, or a signed-out user, leaves its field at the default, and the
// rules accept such an empty context.
OrderCardContext sessionCardContext() {
    OrderCardContext context;
    auto& locator = ServiceLocator::instance();
    if (locator.isRegistered<AuthState>()) {
        const auto& auth = locator.get<AuthState>();
        if (auth.currentUser())
            context.currentUserId = auth.currentUser()->id;
        context.branch = auth.currentBranch();
    }
    if (locator.isRegistered<MenuState>())
        context.couriers = locator.get<MenuState>().couriers();
    return context;
}

namespace OrderCardRules {
namespace {
namespace X = OrderModelExtension;

// 60 seconds of 1,000,000 microseconds.
constexpr std::int64_t kMicrosPerMinute = 60'000'000;

bool nonEmpty(const std::optional<std::string>& text) {
    return text && !text->empty();
}

// Integer division drops the part minute toward zero: 90 seconds ahead gives 1, 30 seconds past
// gives 0 and 90 seconds past gives -1.
std::int64_t minutesBetween(const DateTime& from, const DateTime& to) {
    return (to.microsecondsSinceEpoch() - from.microsecondsSinceEpoch()) / kMicrosPerMinute;
}

// The first method with exactly this name wins; without a branch there is none.
std::optional<PaymentMethodsModel> onlineMethodNamed(const std::optional<BranchModel>& branch,
                                                     const std::string& name) {
    if (!branch)
        return std::nullopt;
    for (const auto& method : branch->onlinePaymentMethods())
        if (method.name == name)
            return method;
    return std::nullopt;
}
} // namespace

// An order is the user's own when that user was the last to update it. Each id must be present, so
// two missing ids do not count as a match.
bool isMyOrder(const OrderPostDto& order, std::optional<std::int64_t> currentUserId) {
    return order.updatedUser && order.updatedUser->id && currentUserId &&
           *order.updatedUser->id == *currentUserId;
}

bool isMyOrOnline(const OrderPostDto& order, std::optional<std::int64_t> currentUserId) {
    return isMyOrder(order, currentUserId) || order.mode == OrderMode::Online;
}

// A deleted line counts too, so an order also reads as edited when something was only taken off
// it.
bool isEdited(const OrderPostDto& order) {
    return std::any_of(
        order.orderProducts.begin(), order.orderProducts.end(),
        [](const OrderProductModel& line) { return line.isNew || line.isEdited || line.isDeleted; });
}

// A Bolt order is answered from its Bolt details alone, even if the other name fields are filled.
// An empty result makes the card show its "no customer" text.
std::optional<std::string> customerName(const OrderPostDto& order) {
    if (X::isPlatformBolt(order))
        return order.boltOrderDetails ? order.boltOrderDetails->clientName : std::nullopt;
    if (nonEmpty(order.clientName))
        return order.clientName;
    // An order of a chosen customer carries no client name; its receipt names the customer, and
    // so does the board.
    if (order.customer) {
        // Trimming turns a full name made of blanks into an empty one, which then counts as no
        // name.
        const auto name = QString::fromStdString(order.customer->fullName()).trimmed().toStdString();
        if (!name.empty())
            return name;
    }
    return std::nullopt;
}

std::optional<std::string> phoneNumber(const OrderPostDto& order) {
    if (X::isPlatformBolt(order))
        return order.boltOrderDetails ? order.boltOrderDetails->clientPhone : std::nullopt;
    return order.customer ? order.customer->phoneNumber : std::nullopt;
}

// Resolves the courier id of the delivery details against the given list. An id that is not in the
// list gives no courier, the same as an order without one.
std::optional<EmployeeModel> courier(const OrderPostDto& order, const std::vector<EmployeeModel>& couriers) {
    if (!order.deliveryDetails || !order.deliveryDetails->courierId)
        return std::nullopt;
    const auto id = *order.deliveryDetails->courierId;
    for (const auto& c : couriers)
        if (c.id == id)
            return c;
    return std::nullopt;
}

// The courier argument is the result of courier() and is ignored for Bolt orders, whose courier is
// described in the Bolt details.
std::optional<std::string> courierName(const OrderPostDto& order,
                                       const std::optional<EmployeeModel>& courier) {
    if (X::isPlatformBolt(order))
        return order.boltOrderDetails ? order.boltOrderDetails->courierName : std::nullopt;
    if (!courier)
        return std::nullopt;
    return QString::fromStdString(courier->fullName()).trimmed().toStdString();
}

std::optional<std::string> courierPhoneNumber(const OrderPostDto& order,
                                              const std::optional<EmployeeModel>& courier) {
    if (X::isPlatformBolt(order))
        return order.boltOrderDetails ? order.boltOrderDetails->courierPhone : std::nullopt;
    return courier ? courier->phoneNumber : std::nullopt;
}

// For Bolt the courier's phone decides, not the name; for other orders the courier must have been
// found in the list.
bool showCourier(const OrderPostDto& order, const std::optional<EmployeeModel>& courier) {
    if (X::isPlatformBolt(order))
        return order.boltOrderDetails && order.boltOrderDetails->courierPhone;
    return order.deliveryDetails && courier;
}

// First name and initial: "First" and "Last" give "First L.". Without a last name the text still
// ends in the blank.
QString employeeName(const OrderPostDto& order) {
    if (!order.updatedUser)
        return {};
    const QString first = QString::fromStdString(order.updatedUser->firstName.value_or(""));
    const QString last = QString::fromStdString(order.updatedUser->lastName.value_or(""));
    return first + QLatin1Char(' ') + (last.isEmpty() ? QString() : last.left(1) + QLatin1Char('.'));
}

// The share of the cooking time left, from 1 down to 0. With 20 minutes of cooking and 300 seconds
// elapsed, 900 of 1200 seconds remain and the result is 0.75. Ready mode is tested first, so it
// gives 0 even for an Accepted order.
double progress(const OrderPostDto& order) {
    if (order.isReadyMode)
        return 0;
    if (order.orderStatus == OrderStatus::Accepted)
        return 1;
    const std::int64_t cookingSeconds = order.cookingTime * 60;
    const std::int64_t left = cookingSeconds - order.timeElapsedInSeconds;
    // Overdue orders stop at 0 here. A cooking time of 0 with nothing elapsed also returns here,
    // before it could become the divisor.
    if (left <= 0)
        return 0;
    return static_cast<double>(left) / static_cast<double>(cookingSeconds);
}

// An Accepted order with a deadline shows its full cooking time and does not count down. Otherwise
// the minutes run to the cooking end and turn negative once it has passed; with no known end there
// is no value.
std::optional<std::int64_t> remainingMinutes(const OrderPostDto& order, const DateTime& now) {
    if (order.deadline && order.orderStatus == OrderStatus::Accepted)
        return order.cookingTime;
    const auto end = X::cookingEnd(order);
    if (!end)
        return std::nullopt;
    return minutesBetween(now, *end);
}

bool isShowCookingTime(const OrderPostDto& order) {
    return X::isAutoUpdateNewOrder(order);
}

// Orders that are neither auto-update New nor Accepted show the timer unless they are New or in
// ready mode. The other two kinds show it without a deadline, or while the deadline lies beyond
// now plus the cooking time: with 20 minutes of cooking, a deadline in 30 minutes shows it and one
// in 15 does not.
bool showTimer(const OrderPostDto& order, const DateTime& now) {
    if (!X::isAutoUpdateNewOrder(order) && order.orderStatus != OrderStatus::Accepted) {
        if (order.orderStatus == OrderStatus::New)
            return false;
        return !order.isReadyMode;
    }
    const auto deadline = X::deadlineDateTime(order);
    if (!deadline)
        return true;
    return deadline->isAfter(now.addSeconds(order.cookingTime * 60));
}

bool isBigDeadline(const OrderPostDto& order, const DateTime& now) {
    if (order.orderStatus != OrderStatus::Accepted)
        return false;
    const auto deadline = X::deadlineDateTime(order);
    // Whole hours are compared, so the rule starts at 25 of them: 1499 minutes give 24 and false,
    // 1500 give 25 and true.
    return deadline && minutesBetween(now, *deadline) / 60 > 24;
}

// Under an hour the minutes keep their sign, so -15 stays -15. From an hour on the hours alone
// carry it: -75 splits into -1 hour and 15 minutes, as the remainder -15 is made positive.
QString timeText(std::int64_t minutes) {
    if (std::abs(minutes) < 60)
        return translateKey(QStringLiteral("keywords.minute"), {QString::number(minutes)});
    return translateKey(QStringLiteral("keywords.hour"), {QString::number(minutes / 60)}) + QLatin1Char(' ') +
           translateKey(QStringLiteral("keywords.minute"), {QString::number(std::abs(minutes % 60))});
}

// Adds up the order's payments made with the branch's "Bonus" method, since there may be several.
// No branch, no such method or a zero sum all give an empty result, so callers need a single
// check.
std::optional<Decimal> bonusAmount(const OrderPostDto& order, const std::optional<BranchModel>& branch) {
    const auto bonus = onlineMethodNamed(branch, "Bonus");
    if (!bonus)
        return std::nullopt;
    Decimal sum;
    for (const auto& payment : order.orderPaymentMethods)
        if (payment.paymentMethodId == bonus->id)
            sum = sum + NumExtension::d(payment.amount);
    if (sum == Decimal())
        return std::nullopt;
    return sum;
}

Decimal toPay(const OrderPostDto& order, const std::optional<BranchModel>& branch) {
    return ChargeRows::toPay(order, bonusAmount(order, branch));
}

// True when the branch has exactly one method named "Online" and exactly one payment of the order
// uses it. Two methods of that name, or two such payments, give false.
bool isOnlinePayment(const OrderPostDto& order, const std::optional<BranchModel>& branch) {
    if (!branch)
        return false;
    const auto named = std::count_if(branch->paymentMethods.begin(), branch->paymentMethods.end(),
                                     [](const PaymentMethodsModel& m) { return m.name == "Online"; });
    if (named != 1)
        return false;
    // The count of one above guarantees a hit, so the iterator can be dereferenced below.
    const auto online = std::find_if(branch->paymentMethods.begin(), branch->paymentMethods.end(),
                                     [](const PaymentMethodsModel& m) { return m.name == "Online"; });
    const auto uses =
        std::count_if(order.orderPaymentMethods.begin(), order.orderPaymentMethods.end(),
                      [&](const OrderPaymentModel& p) { return p.paymentMethodId == online->id; });
    return uses == 1;
}

// A finalized online payment counts as Paid whatever status the order itself carries.
PaymentStatus orderPaymentStatus(const OrderPostDto& order, const std::optional<BranchModel>& branch) {
    if (isOnlinePayment(order, branch) && order.finalized)
        return PaymentStatus::Paid;
    return order.paymentStatus;
}

// Both corrections test the status as first read and return at once, so one cannot undo the other.
// Delivery orders keep the extension's status. Callers should use this function and not the
// extension's, or the label, the tap and the opened screen could disagree.
ButtonStatus buttonStatus(const OrderPostDto& order) {
    const ButtonStatus status = X::buttonStatus(order);
    // Money taken falls short of what the order costs: the rest is taken before it is handed out.
    if (status == ButtonStatus::PICKED_UP && order.type != OrderType::Delivery && OrderMoney::rest(order))
        return ButtonStatus::PAY;
    // Money taken that covers the order, left UnPaid by another device: nothing is left to pay.
    if (status == ButtonStatus::PAY && order.type != OrderType::Delivery && OrderMoney::coversCost(order))
        return ButtonStatus::PICKED_UP;
    return status;
}

ActionArea actionArea(const OrderPostDto& order, std::optional<std::int64_t> currentUserId,
                      const DateTime& now) {
    // A far deadline hides the actions before anything else is asked, so an Accepted order due in
    // two days has none, even for its own user.
    if (isBigDeadline(order, now))
        return ActionArea::None;
    // Must come before the New test, which would otherwise offer reject and accept to an
    // auto-update New order.
    if (isShowCookingTime(order))
        return ActionArea::Cook;
    if (order.orderStatus == OrderStatus::New)
        return ActionArea::RejectAndAccept;
    // New orders have been answered above for any user. From here on an order is open to the user
    // who last updated it, or to everyone if it is online.
    if (!isMyOrOnline(order, currentUserId))
        return ActionArea::None;
    if (order.orderStatus == OrderStatus::InDelivery)
        return X::isPlatformBolt(order) || X::isPlatformWolt(order) ? ActionArea::PlatformDelivery
                                                                    : ActionArea::OwnDelivery;
    if (order.orderStatus == OrderStatus::Ready && order.woltDriveAddress)
        return ActionArea::None;
    // Reached only without a Wolt drive address, as the test above has already taken those Ready
    // orders out.
    if (order.orderStatus == OrderStatus::Ready && X::isPlatformBolt(order) &&
        order.type == OrderType::Delivery)
        return ActionArea::Completed;
    return ActionArea::Primary;
}

// The amount row shares the ownership rule of the action area, but hides for New and InDelivery
// orders and for Accepted Wolt ones.
bool showAmountRow(const OrderPostDto& order, std::optional<std::int64_t> currentUserId) {
    return order.orderStatus != OrderStatus::New && order.orderStatus != OrderStatus::InDelivery &&
           isMyOrOnline(order, currentUserId) &&
           !(order.orderStatus == OrderStatus::Accepted && X::isPlatformWolt(order));
}

// The statuses that open the order come first, so an Accepted order for another day that stands at
// PAY still opens and is not refused as scheduled.
PrimaryTap primaryTap(const OrderPostDto& order) {
    const ButtonStatus status = buttonStatus(order);
    if (status == ButtonStatus::APPROVE || status == ButtonStatus::ATTACH_DELIVERY_DETAILS ||
        status == ButtonStatus::PAY)
        return PrimaryTap::OpenOrder;
    if (order.orderStatus == OrderStatus::Accepted && !X::isDeadlineToday(order))
        return PrimaryTap::RefuseScheduled;
    // Answered by a long press instead, so that a single tap cannot hand the order out.
    if (status == ButtonStatus::PICKED_UP)
        return PrimaryTap::Nothing;
    return PrimaryTap::ChangeStatus;
}

// The switch has no default label, so compilers can warn when a new status lacks a case; a value
// outside the enum gets an empty key.
QString buttonLabelKey(ButtonStatus status) {
    switch (status) {
    case ButtonStatus::REJECT:
        return QStringLiteral("orderStatus.reject");
    case ButtonStatus::CANCEL:
        return QStringLiteral("keywords.cancel");
    case ButtonStatus::APPROVE:
        return QStringLiteral("orderStatus.approve");
    case ButtonStatus::READY:
        return QStringLiteral("keywords.ready");
    case ButtonStatus::COOK:
        return QStringLiteral("orderStatus.cook");
    case ButtonStatus::PICKED_UP:
        return QStringLiteral("orderStatus.pickedUp");
    case ButtonStatus::ATTACH_DELIVERY_DETAILS:
        return QStringLiteral("orderStatus.attachDelivery");
    case ButtonStatus::PAY:
        return QStringLiteral("orderStatus.pay");
    case ButtonStatus::DELIVERED:
        return QStringLiteral("orderStatus.delivered");
    case ButtonStatus::NOT_DELIVERED:
        return QStringLiteral("orderStatus.notDelivered");
    }
    return {};
}

// Returns a colour name and not a colour value; a status outside the enum falls back to GREEN.
QString buttonColor(ButtonStatus status) {
    switch (status) {
    case ButtonStatus::REJECT:
    case ButtonStatus::CANCEL:
        return QStringLiteral("RED");
    case ButtonStatus::APPROVE:
    case ButtonStatus::PICKED_UP:
        return QStringLiteral("YELLOW");
    case ButtonStatus::ATTACH_DELIVERY_DETAILS:
    case ButtonStatus::PAY:
        return QStringLiteral("BLUE");
    case ButtonStatus::READY:
    case ButtonStatus::COOK:
    case ButtonStatus::DELIVERED:
    case ButtonStatus::NOT_DELIVERED:
        return QStringLiteral("GREEN");
    }
    return QStringLiteral("GREEN");
}

// Online orders share the dine-in picture, which is also the fallback for a value outside the
// enum.
QString typeIcon(OrderType type) {
    switch (type) {
    case OrderType::Delivery:
        return QStringLiteral("assets/icons/Delivery_color.png");
    case OrderType::PickUp:
        return QStringLiteral("assets/icons/Pick_up.png");
    case OrderType::Quick:
        return QStringLiteral("assets/icons/quick.png");
    case OrderType::DineIn:
    case OrderType::Online:
        return QStringLiteral("assets/icons/Dine_in.png");
    }
    return QStringLiteral("assets/icons/Dine_in.png");
}

} // namespace OrderCardRules
