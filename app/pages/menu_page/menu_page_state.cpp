/*
 * Backs the orders board page: it gates and runs the opening of the cash desk, sends an order to
 * the screen that openOrderTarget picks, and keeps the product tally as rows for QML. The stores
 * come from the service locator and may be absent; then an action does nothing and the rows are
 * empty. Store and locale signals drive the refresh, and the page's own signals tell QML to read
 * the values again.
 */
#include "pages/menu_page/menu_page_state.h"

#include "pages/menu_page/open_order_rules.h"
#include "providers/service_locator.h"
#include "providers/translation/translation_service.h"
#include "router/router.h"
#include "store/auth/auth_state.h"
#include "store/cashdesk/open_cash_desk_flow.h"
#include "store/orders/orders_list_model.h"
#include "store/orders/orders_state.h"
#include "store/orders/orders_state_detail.h"

#include <QPointer>

namespace {
// Null when no orders store is registered, so callers test the pointer before using it.
OrdersState* ordersState() {
    auto& locator = ServiceLocator::instance();
    return locator.isRegistered<OrdersState>() ? &locator.get<OrdersState>() : nullptr;
}

// The parameters are taken by value so that they live on in the coroutine frame after the caller
// has returned. The callback captures the page's this, so it may run only while the QPointer still
// holds the page.
QCoro::Task<> runOpening(QPointer<MenuPageState> page, QPointer<CashDeskState> cashDesk,
                         std::function<void()> done) {
    co_await openCashDeskWithToasts(cashDesk);
    if (page)
        done();
}
} // namespace

MenuPageState::MenuPageState(QObject* parent) : QObject(parent) {
    auto& locator = ServiceLocator::instance();
    // canOpenCashDesk is worked out on each read and stored nowhere, so a change of user must emit
    // changed for QML to ask again.
    if (locator.isRegistered<AuthState>())
        connect(&locator.get<AuthState>(), &AuthState::currentUserChanged, this, &MenuPageState::changed);
    if (auto* orders = ordersState())
        connect(orders, &OrdersState::productsIngredientsChanged, this, &MenuPageState::refreshProductRows);
    connect(&TranslationService::instance(), &TranslationService::localeChanged, this,
            &MenuPageState::refreshProductRows);
    refreshProductRows();
}

bool MenuPageState::canOpenCashDesk() const {
    auto& locator = ServiceLocator::instance();
    return locator.isRegistered<AuthState>() &&
           userHasPermission(locator.get<AuthState>().currentUser(), PermissionType::MANAGE_POS_SESSIONS);
}

void MenuPageState::openCashDesk() {
    auto& locator = ServiceLocator::instance();
    if (m_opening || !locator.isRegistered<CashDeskState>())
        return;
    // Set before the coroutine starts, so a second tap returns at the check above until the
    // callback clears the flag.
    m_opening = true;
    emit openingChanged();
    runOpening(this, &locator.get<CashDeskState>(), [this] {
        m_opening = false;
        emit openingChanged();
    });
}

QString MenuPageState::openOrder(const QVariant& value, bool isEdit) {
    if (!value.canConvert<OrderPostDto>())
        return {};
    const auto order = value.value<OrderPostDto>();
    switch (openOrderTarget(order, isEdit)) {
    case OpenOrderTarget::Reject:
        if (auto* orders = ordersState())
            orders_detail::runDetached(orders->rejectOrder(order), "the board's rejection");
        return {};
    case OpenOrderTarget::OnlineOrderDialog:
        return QStringLiteral("EditOnlineOrderPage");
    case OpenOrderTarget::QuickOrderRoute:
        router().push(QuickOrderRoute(order, isEdit));
        return {};
    case OpenOrderTarget::DeliveryOrderRoute:
        router().push(DeliveryOrderRoute(order, isEdit));
        return {};
    case OpenOrderTarget::DineinOrderRoute:
        router().push(DineinOrderRoute(order, false, isEdit));
        return {};
    case OpenOrderTarget::PickupRoute:
        router().push(PickupRoute(order, false, isEdit));
        return {};
    case OpenOrderTarget::Nothing:
        return {};
    }
    return {};
}

// Handing this copy to openOrder takes the Reject road, because the status is the first rule
// tested there. The caller's record keeps its own status.
QVariant MenuPageState::rejectedCopy(const QVariant& value) const {
    if (!value.canConvert<OrderPostDto>())
        return {};
    auto order = value.value<OrderPostDto>();
    order.orderStatus = OrderStatus::Rejected;
    return QVariant::fromValue(order);
}

void MenuPageState::refreshProductRows() {
    QVariantList rows;
    if (auto* orders = ordersState()) {
        const std::string code = TranslationService::instance().languageCode().toStdString();
        for (const auto& row : orders->productsIngredients())
            rows.append(QVariantMap{{QStringLiteral("name"), QString::fromStdString(row.name(code))},
                                    {QStringLiteral("count"), QVariant::fromValue<qint64>(row.count)},
                                    {QStringLiteral("highlighted"), row.count >= 2}});
    }
    // An unchanged tally emits nothing, so bindings on the rows are not evaluated again for the
    // same content.
    if (rows == m_productRows)
        return;
    m_productRows = rows;
    emit productRowsChanged();
}
