/*
 * Turns an order record into the values a board card shows and carries out the card's taps.
 * recompute feeds the order, the session context and the current time through OrderCardRules and
 * fills two groups, time and card, that are published apart. The taps ask the same rules again
 * about the current order, then call one of the replaceable actions or signal the board to open
 * the order. Busy is the row's loading flag or the card's own loading state.
 */
#include "pages/menu_page/order_card_model.h"

#include "extensions/num_extension.h"
#include "extensions/order_display_extension.h"
#include "extensions/order_model_extension.h"
#include "hooks/toast_view.h"
#include "providers/service_locator.h"
#include "providers/translation/translate_key.h"
#include "store/menu/menu_state.h"
#include "store/order_store/order_money.h"
#include "store/orders/orders_state.h"
#include "store/printer/printer_state.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcOrderCard, "quorvel.board.card")

namespace R = OrderCardRules;

// An absent value becomes an empty text, which is how the view fields express "nothing to show".
QString text(const std::optional<std::string>& value) {
    return QString::fromStdString(value.value_or(""));
}

// These texts are the values of the actionArea property that QML reads, so a renamed one must
// change on both sides.
QString areaName(R::ActionArea area) {
    switch (area) {
    case R::ActionArea::None:
        return QStringLiteral("none");
    case R::ActionArea::Cook:
        return QStringLiteral("cook");
    case R::ActionArea::RejectAndAccept:
        return QStringLiteral("rejectAndAccept");
    case R::ActionArea::Primary:
        return QStringLiteral("primary");
    case R::ActionArea::Completed:
        return QStringLiteral("completed");
    case R::ActionArea::PlatformDelivery:
        return QStringLiteral("platformDelivery");
    case R::ActionArea::OwnDelivery:
        return QStringLiteral("ownDelivery");
    }
    return QStringLiteral("none");
}

// The lambdas look the stores up when an action runs, not when the card is built, so a store
// registered later is still found and a missing one makes the action do nothing.
OrderCardModel::Actions sessionActions() {
    OrderCardModel::Actions actions;
    actions.changeStatus = [](const OrderPostDto& order, ButtonStatus status) {
        auto& locator = ServiceLocator::instance();
        if (locator.isRegistered<OrdersState>())
            locator.get<OrdersState>().changeOrderStatus(order, status);
    };
    actions.orderDelivered = [](const OrderPostDto& order) {
        auto& locator = ServiceLocator::instance();
        // The store is addressed by order id here, so an order that has no id yet is skipped.
        if (locator.isRegistered<OrdersState>() && order.id)
            locator.get<OrdersState>().onOrderDelivered(static_cast<qint64>(*order.id));
    };
    actions.printCustomerReceipt = [](const OrderPostDto& order) {
        auto& locator = ServiceLocator::instance();
        if (locator.isRegistered<PrinterState>())
            locator.get<PrinterState>().printCheck(order, true, false, false);
    };
    return actions;
}
} // namespace

// Both sources of isBusy end in busyChanged: the own loading state by this connection, the row's
// flag in setOrderLoading. The courier's name and phone are looked up in the menu store's list, so
// a change of that list needs a recompute even though the order stayed the same.
OrderCardModel::OrderCardModel(QObject* parent) : OrderTileModel(parent), m_actions(sessionActions()) {
    connect(&m_loading, &LoadingState::isLoadingChanged, this, &OrderCardModel::busyChanged);
    auto& locator = ServiceLocator::instance();
    if (locator.isRegistered<MenuState>())
        connect(&locator.get<MenuState>(), &MenuState::couriersChanged, this, &OrderCardModel::recompute);
}

void OrderCardModel::setOrderLoading(bool loading) {
    if (m_isOrderLoading == loading)
        return;
    m_isOrderLoading = loading;
    emit busyChanged();
}

// Without an order the last published values stay. The context and the time are read once at the
// top, so the rules below judge the same user, branch and moment.
void OrderCardModel::recompute() {
    if (!hasOrder())
        return;
    const OrderCardContext ctx = context();
    const DateTime now = DateTime::now();
    const OrderPostDto& o = m_order;

    TimeView time;
    time.showRing = o.orderStatus != OrderStatus::New;
    time.progress = R::progress(o);
    // An auto-update New order shows its whole cooking time; other orders show the minutes left,
    // when the timer applies and an end is known. Otherwise the text stays empty.
    if (R::isShowCookingTime(o)) {
        time.text = R::timeText(o.cookingTime);
    } else if (R::showTimer(o, now)) {
        if (const auto minutes = R::remainingMinutes(o, now)) {
            time.text = R::timeText(*minutes);
            // Lateness follows the ring and not the sign of the minutes: with 20 minutes of
            // cooking and 1200 seconds elapsed the progress is 0 and the order is late.
            time.late = time.progress <= 0;
        }
    }

    CardView view;
    const auto courier = R::courier(o, ctx.couriers);
    const ButtonStatus status = R::buttonStatus(o);
    const auto area = R::actionArea(o, ctx.currentUserId, now);
    view.isOnlineMode = o.mode == OrderMode::Online;
    view.orderType = QString::fromStdString(enumName(o.type));
    view.typeIcon = R::typeIcon(o.type);
    view.platformType = QString::fromStdString(o.platformType);
    const auto customer = R::customerName(o);
    view.customerName =
        customer ? QString::fromStdString(*customer) : translateKey(QStringLiteral("orderInfo.noCustomer"));
    view.phoneNumber = text(R::phoneNumber(o));
    view.numberText = OrderNumberExtension::text(o.id.value_or(0), o.dailyNumber);
    view.isDineIn = o.type == OrderType::DineIn;
    view.tableName = o.table && o.table->table ? text(o.table->table->name) : QString();
    view.isEdited = R::isEdited(o);
    view.showCourier = R::showCourier(o, courier);
    view.noCourier = !courier.has_value();
    view.courierName = text(R::courierName(o, courier));
    view.courierPhone = text(R::courierPhoneNumber(o, courier));
    view.showEmployee = !R::isMyOrder(o, ctx.currentUserId) && o.orderStatus != OrderStatus::New;
    view.employeeName = R::employeeName(o);
    view.actionArea = areaName(area);
    // The label and colour depend on the area first: Completed and OwnDelivery have fixed labels,
    // while the remaining areas take theirs from the button status.
    if (area == R::ActionArea::Completed) {
        view.primaryLabel = translateKey(QStringLiteral("orderStatus.completed"));
        view.primaryColor = QStringLiteral("GREEN");
        view.primaryIsMedium = true;
        view.primaryHasLongPress = true;
    } else if (area == R::ActionArea::OwnDelivery) {
        view.primaryLabel = translateKey(QStringLiteral("orderStatus.delivered"));
        view.primaryColor = R::buttonColor(status);
    } else {
        view.primaryLabel = translateKey(R::buttonLabelKey(status));
        view.primaryColor = R::buttonColor(status);
        view.primaryIsMedium = status == ButtonStatus::PICKED_UP;
        // A plain tap never sends PICKED_UP, as the tap rule has no ChangeStatus for it, so the
        // button has to offer the long press.
        view.primaryHasLongPress = status == ButtonStatus::PICKED_UP;
    }
    view.showAmountRow = R::showAmountRow(o, ctx.currentUserId);
    view.toPayText = DecimalHelper::toCurrency(R::toPay(o, ctx.branch));
    const PaymentStatus paid = R::orderPaymentStatus(o, ctx.branch);
    view.paymentBadgeText = PaymentStatusExtension::title(paid);
    view.isPaid = paid == PaymentStatus::Paid;
    // An open rest overrides the badge and the paid mark set above, so an order whose status is
    // Paid still shows the amount missing. This must stay after those two assignments.
    if (const auto rest = OrderMoney::rest(o)) {
        view.paymentBadgeText =
            translateKey(QStringLiteral("orderInfo.unpaidRest"), {DecimalHelper::toCurrency(*rest)});
        view.isPaid = false;
    }
    view.editLinkText =
        translateKey(o.paymentStatus == PaymentStatus::UnPaid ? QStringLiteral("keywords.edit")
                                                              : QStringLiteral("keywords.view"));

    publishTime(time);
    // The defaulted comparison of CardView covers its fields by itself, so a field added there
    // takes part in this check without further code.
    if (!(view == m_view)) {
        m_view = view;
        emit cardChanged();
    }
}

// Marks the card busy for the length of the call. A standard exception from the action is logged
// and goes no further, so stopLoading is still reached and the card does not stay busy.
void OrderCardModel::guardedChange(ButtonStatus status) {
    m_loading.startLoading();
    try {
        if (m_actions.changeStatus)
            m_actions.changeStatus(m_order, status);
    } catch (const std::exception& e) {
        qCWarning(lcOrderCard) << "status change failed:" << e.what();
    }
    m_loading.stopLoading();
}

void OrderCardModel::primaryTap() {
    if (isBusy() || !hasOrder())
        return;
    switch (R::primaryTap(m_order)) {
    case R::PrimaryTap::OpenOrder:
        emit openOrderRequested(false);
        return;
    case R::PrimaryTap::RefuseScheduled: {
        m_loading.timerLoading();
        const auto deadline = OrderModelExtension::deadlineDateTime(m_order);
        const auto parts = deadline ? deadline->toLocal().parts() : DateTime::Parts{};
        // Day and month are padded to two digits: the 5th of March reads "05/03".
        const QString day = QStringLiteral("%1/%2")
                                .arg(parts.day, 2, 10, QLatin1Char('0'))
                                .arg(parts.month, 2, 10, QLatin1Char('0'));
        ToastView::instance().show(translateKey(QStringLiteral("error.orderScheduledInPreparation"), {day}),
                                   ToastMessageType::ERROR);
        return;
    }
    case R::PrimaryTap::Nothing:
        return;
    case R::PrimaryTap::ChangeStatus:
        // PAY and PICKED_UP do not get here, since the tap rule sends them to other cases.
        guardedChange(R::buttonStatus(m_order));
        return;
    }
}

// Uses the corrected button status: a pickup order with money still owed reads PAY, so the long
// press does nothing until the rest is taken.
void OrderCardModel::primaryLongPress() {
    if (hasOrder() && R::buttonStatus(m_order) == ButtonStatus::PICKED_UP)
        guardedChange(ButtonStatus::PICKED_UP);
}

// Calls the action directly and not through guardedChange, so the card's own loading state is not
// touched.
void OrderCardModel::cook() {
    if (!isBusy() && hasOrder() && m_actions.changeStatus)
        m_actions.changeStatus(m_order, ButtonStatus::COOK);
}

// Sends DELIVERED whatever the order's button status says, as the Completed area has its own fixed
// meaning.
void OrderCardModel::complete() {
    if (hasOrder())
        guardedChange(ButtonStatus::DELIVERED);
}

void OrderCardModel::notDelivered() {
    if (hasOrder())
        guardedChange(ButtonStatus::NOT_DELIVERED);
}

// Takes the separate orderDelivered action and not a status change; the session's version passes
// on the order's id alone.
void OrderCardModel::delivered() {
    if (!m_isOrderLoading && hasOrder() && m_actions.orderDelivered)
        m_actions.orderDelivered(m_order);
}

// Has no busy check, so a receipt can be printed while a status change is running.
void OrderCardModel::printReceipt() {
    if (hasOrder() && m_actions.printCustomerReceipt)
        m_actions.printCustomerReceipt(m_order);
}
