/*
 * Turns an order into what a list row shows and carries out what the user does on that row.
 * recompute fills a time part and a view part from the order and the session, and announces the
 * view only when it differs from the last one. act takes an action's name and either does the work
 * itself or returns the name of the step the caller must take next; the confirmed steps come back
 * through the methods ending in Confirmed, and opening goes through openOrder. Effects on stores
 * and the router run through the replaceable callbacks in m_actions, each of which may be empty.
 */
#include "pages/menu_page/order_row_model.h"

#include "extensions/date_time_extension.h"
#include "extensions/enum_extensions.h"
#include "extensions/num_extension.h"
#include "extensions/order_display_extension.h"
#include "extensions/order_model_extension.h"
#include "extensions/product_groups.h"
#include "pages/menu_page/list_reject_flow.h"
#include "pages/menu_page/list_row_rules.h"
#include "providers/service_locator.h"
#include "providers/translation/translate_key.h"
#include "providers/translation/translation_service.h"
#include "router/router.h"
#include "store/auth/auth_state.h"
#include "store/order_store/order_money.h"
#include "store/orders/orders_state.h"
#include "store/orders/orders_state_detail.h"
#include "store/printer/printer_state.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcOrderRow, "quorvel.board.row")

namespace R = OrderCardRules;
namespace L = ListRowRules;

QString text(const std::optional<std::string>& value) {
    return QString::fromStdString(value.value_or(""));
}

OrdersState* ordersState() {
    auto& locator = ServiceLocator::instance();
    return locator.isRegistered<OrdersState>() ? &locator.get<OrdersState>() : nullptr;
}

// The default callbacks look the stores up when they run, not when the row is built, so a store
// registered later is still found. Without its store a status change, a print or a replacement
// does nothing.
OrderRowModel::Actions sessionActions() {
    OrderRowModel::Actions actions;
    actions.changeStatus = [](const OrderPostDto& order, ButtonStatus status) {
        if (auto* orders = ordersState())
            orders->changeOrderStatus(order, status);
    };
    actions.printCustomerReceipt = [](const OrderPostDto& order) {
        auto& locator = ServiceLocator::instance();
        if (locator.isRegistered<PrinterState>())
            locator.get<PrinterState>().printCheck(order, true, false, false);
    };
    actions.replaceOrder = [](const OrderPostDto& order) {
        if (auto* orders = ordersState())
            orders->addOrReplaceOrder(order);
    };
    actions.reject = [](const OrderPostDto& order) {
        orders_detail::runDetached(rejectFromList(ordersState(), order), "the list row's rejection");
    };
    actions.pushRoute = [](const OrderPostDto& order, OpenOrderTarget target, bool isEdit, bool isPay) {
        switch (target) {
        // The quick and delivery routes take no isPay, so that flag has an effect only for dine-in
        // and pickup.
        case OpenOrderTarget::QuickOrderRoute:
            router().push(QuickOrderRoute(order, isEdit));
            return;
        case OpenOrderTarget::DeliveryOrderRoute:
            router().push(DeliveryOrderRoute(order, isEdit));
            return;
        case OpenOrderTarget::DineinOrderRoute:
            router().push(DineinOrderRoute(order, isPay, isEdit));
            return;
        case OpenOrderTarget::PickupRoute:
            router().push(PickupRoute(order, isPay, isEdit));
            return;
        // The targets that open no route are dealt with in openOrder before this callback is
        // reached.
        default:
            return;
        }
    };
    return actions;
}

// One entry per course: its lines with their quantity badge and the separator after the name.
QVariantList summaryOf(const OrderPostDto& order) {
    const std::string code = TranslationService::instance().languageCode().toStdString();
    QVariantList groups;
    // Deleted lines are dropped before grouping, so they neither count in a course nor create one.
    const auto lines = OrderModelExtension::notDeletedProducts(order);
    for (const auto& group : productListToGroups(ImmList<OrderProductModel>(lines))) {
        QVariantList rows;
        const auto& list = group.orderProducts;
        for (const auto& line : list) {
            const bool last = line == list.back();
            rows.append(QVariantMap{
                {QStringLiteral("quantity"), QVariant::fromValue<qint64>(line.quantity)},
                // Two or more: a primary-colour pill; one: plain text.
                {QStringLiteral("pill"), line.quantity >= 2},
                {QStringLiteral("name"),
                 line.product ? QString::fromStdString(line.product->name(code)) : QString()},
                {QStringLiteral("separator"), last ? QStringLiteral(" ") : QStringLiteral(", ")}});
        }
        groups.append(QVariantMap{{QStringLiteral("lines"), rows}});
    }
    return groups;
}
} // namespace

OrderRowModel::OrderRowModel(QObject* parent) : OrderTileModel(parent), m_actions(sessionActions()) {
    auto& locator = ServiceLocator::instance();
    // Whether the row may be swiped depends on who is signed in.
    if (locator.isRegistered<AuthState>())
        connect(&locator.get<AuthState>(), &AuthState::currentUserChanged, this, &OrderRowModel::recompute);
}

void OrderRowModel::recompute() {
    if (!hasOrder())
        return;
    const OrderCardContext ctx = context();
    const OrderPostDto& o = m_order;

    TimeView time;
    time.showRing = o.orderStatus != OrderStatus::New;
    time.progress = L::progress(o);
    // In ready mode, or when no remaining time can be worked out, the text stays empty and the row
    // is not marked late.
    if (!o.isReadyMode)
        if (const auto minutes = R::remainingMinutes(o, DateTime::now())) {
            time.text = L::timeText(*minutes);
            // Lateness follows the ring and not the sign of the minutes: a progress of 0 marks the
            // row late whatever the text beside it says.
            time.late = time.progress <= 0;
        }

    RowView view;
    view.isOnlineMode = o.mode == OrderMode::Online;
    view.orderType = QString::fromStdString(enumName(o.type));
    view.typeIcon = R::typeIcon(o.type);
    const auto customer = R::customerName(o);
    view.customerName =
        customer ? QString::fromStdString(*customer) : translateKey(QStringLiteral("orderInfo.noCustomer"));
    view.phoneNumber = text(R::phoneNumber(o));
    view.numberText = OrderNumberExtension::text(o.id.value_or(0), o.dailyNumber);
    view.platformType = QString::fromStdString(o.platformType);
    view.createdText = o.created ? DateTimeExtension::dayMonthTime(*o.created) : QString();
    const auto due = OrderModelExtension::dueTime(o);
    view.deadlineText = due ? DateTimeExtension::dayMonthTime(*due) : QString();
    // The caption and the time come from separate rules, so an order without a due time has an
    // empty deadline but still gets its caption.
    view.dueKey = OrderModelExtension::hasGivenTime(o) ? QStringLiteral("orderInfo.for")
                                                       : QStringLiteral("orderInfo.asap");
    view.showsPlatformLogo = OrderModelExtension::isPlatformBolt(o) || OrderModelExtension::isPlatformWolt(o);
    view.tableName =
        o.type == OrderType::DineIn && o.table && o.table->table ? text(o.table->table->name) : QString();
    view.summary = summaryOf(o);
    // Presence decides, not content: a note that is set but empty still counts as a note.
    view.hasNote = o.note.has_value();
    view.note = text(o.note);
    view.isEdited = R::isEdited(o);
    view.orderStatus = QString::fromStdString(enumName(o.orderStatus));
    view.showPrintCheckbox =
        OrderModelExtension::canPrintCustomerReceipt(o) || OrderModelExtension::canPrintKitchenReceipt(o);
    view.toPayText = DecimalHelper::toCurrency(R::toPay(o, ctx.branch));
    const PaymentStatus paid = R::orderPaymentStatus(o, ctx.branch);
    view.paymentStatusText = PaymentStatusExtension::title(paid);
    view.isPaid = paid == PaymentStatus::Paid;
    // Must come after the status above, because it overrides it. An order whose status is Paid but
    // which still has 5 outstanding shows the unpaid rest of 5 and isPaid false.
    if (const auto rest = OrderMoney::rest(o)) {
        view.paymentStatusText =
            translateKey(QStringLiteral("orderInfo.unpaidRest"), {DecimalHelper::toCurrency(*rest)});
        view.isPaid = false;
    }
    const auto actions = L::actions(o);
    for (const auto action : actions) {
        const auto look = L::actionView(action);
        // This name is the key that act parses back with enumFromName, so it has to stay the
        // enum's own name and not a translated text.
        view.actions.append(QVariantMap{{QStringLiteral("name"), QString::fromStdString(enumName(action))},
                                        {QStringLiteral("label"), translateKey(look.labelKey)},
                                        {QStringLiteral("icon"), look.icon},
                                        {QStringLiteral("color"), look.color},
                                        {QStringLiteral("iconTint"), look.iconTint}});
    }
    view.canInteract = L::canInteract(o, ctx.currentUserId);
    // The pane's width depends on how many actions the row offers, so it has to use the same list
    // as the buttons.
    view.paneFraction = L::paneFraction(actions.size());

    // Time is published apart from the view, so a tick that moves only the ring or the minutes
    // does not emit rowChanged for the whole row.
    publishTime(time);
    if (!(view == m_view)) {
        m_view = view;
        emit rowChanged();
    }
}

// An exception derived from std::exception that the callback throws is logged and stops here, so
// it does not reach the caller of act or of the confirmed methods. The row's order is not altered,
// and the new status shows once an updated order is set.
void OrderRowModel::change(ButtonStatus status) {
    try {
        if (m_actions.changeStatus)
            m_actions.changeStatus(m_order, status);
    } catch (const std::exception& e) {
        qCWarning(lcOrderRow) << "status change failed:" << e.what();
    }
}

// An empty result means the caller has nothing more to do: the action was carried out here, its
// name is unknown, or the row has no order. Any other result names the caller's next step, and
// nothing has been changed yet.
QString OrderRowModel::act(const QString& actionName) {
    if (!hasOrder())
        return {};
    const auto action = enumFromName<SliderActionStatus>(actionName.toStdString());
    if (!action)
        return {};
    switch (*action) {
    case SliderActionStatus::ACCEPT:
        return QStringLiteral("accept");
    case SliderActionStatus::REJECT:
        return QStringLiteral("confirmReject");
    case SliderActionStatus::CANCEL:
        return QStringLiteral("confirmCancel");
    case SliderActionStatus::NOT_DELIVERED:
        return QStringLiteral("confirmNotDelivered");
    case SliderActionStatus::EDIT:
    case SliderActionStatus::PAY:
    case SliderActionStatus::DELIVERY_DETAILS:
        return QStringLiteral("open");
    case SliderActionStatus::PRINT:
        if (m_actions.printCustomerReceipt)
            m_actions.printCustomerReceipt(m_order);
        return {};
    default:
        // The remaining actions that map to a button status are applied at once, without a
        // confirmation. Those that map to none do nothing.
        if (const auto status = SliderActionStatusExtension::buttonStatus(*action))
            change(*status);
        return {};
    }
}

// Goes with the "open" result of act and supplies the arguments for openOrder. EDIT gives isEdit
// alone, PAY gives isPay alone, and DELIVERY_DETAILS gives neither.
QVariantMap OrderRowModel::openFlags(const QString& actionName) const {
    return {{QStringLiteral("isEdit"), actionName == QLatin1String("EDIT")},
            {QStringLiteral("isPay"), actionName == QLatin1String("PAY")}};
}

void OrderRowModel::cancelConfirmed() {
    if (hasOrder())
        change(ButtonStatus::CANCEL);
}

void OrderRowModel::notDeliveredConfirmed() {
    if (hasOrder())
        change(ButtonStatus::NOT_DELIVERED);
}

void OrderRowModel::rejectConfirmed() {
    if (!hasOrder())
        return;
    // The status is set on a copy, so the row keeps showing the order as it was until an update
    // arrives. openOrder, in contrast, hands the order to the same callback unchanged.
    OrderPostDto rejected = m_order;
    rejected.orderStatus = OrderStatus::Rejected;
    if (m_actions.reject)
        m_actions.reject(rejected);
}

// Returns a page name only when the caller has to open the dialog for an online order. A Reject
// target starts the rejection straight away, and routes are pushed through the callback; both
// return an empty string.
QString OrderRowModel::openOrder(bool isEdit, bool isPay) {
    if (!hasOrder())
        return {};
    const auto target = L::openTarget(m_order);
    switch (target) {
    case OpenOrderTarget::Reject:
        if (m_actions.reject)
            m_actions.reject(m_order);
        return {};
    case OpenOrderTarget::OnlineOrderDialog:
        return QStringLiteral("EditOnlineOrderPage");
    case OpenOrderTarget::Nothing:
        return {};
    default:
        if (m_actions.pushRoute)
            m_actions.pushRoute(m_order, target, isEdit, isPay);
        return {};
    }
}

void OrderRowModel::setKitchenPrint(bool value) {
    // Setting the value the order already holds sends nothing, so a checkbox that merely repeats
    // the current state does not replace the order.
    if (!hasOrder() || m_order.shouldPrintKitchenReceipt == value)
        return;
    // Only the copy carries the new value. m_order changes when the replaced order comes back to
    // the row.
    OrderPostDto copy = m_order;
    copy.shouldPrintKitchenReceipt = value;
    if (m_actions.replaceOrder)
        m_actions.replaceOrder(copy);
}
