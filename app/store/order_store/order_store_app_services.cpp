/*
 * Builds the set of callbacks through which an order store reaches the rest of the app: session,
 * cash desk, board, menu, printer, settings, router and toasts. Callbacks that need a per-user
 * store look it up when they run and hold no pointer to it between calls. If it is not registered,
 * a query answers with an empty value or false, a subscription with an unconnected handle, and a
 * command does nothing. The screen closer is the exception in timing: it records the top route
 * while the set is being built, so the set has to be made while the store's own screen is on top.
 */
#include "store/order_store/order_store_services.h"

#include "hooks/toast_view.h"
#include "http/repositories/orders_repository.h"
#include "providers/error_reporter/error_reporter.h"
#include "providers/service_locator.h"
#include "router/router.h"
#include "store/auth/auth_state.h"
#include "store/cashdesk/cash_desk_state.h"
#include "store/menu/menu_state.h"
#include "store/orders/orders_state.h"
#include "store/printer/printer_state.h"
#include "store/settings/settings_state.h"

#include <QVariantMap>

namespace {

// The per-user stores are replaced at sign-out: look them up at each use.
template <class T> T* lookup() {
    // The registration test comes before get, so a missing store becomes a null pointer that
    // callers test. The locator keeps ownership; use the pointer within the call and don't keep
    // it.
    auto& locator = ServiceLocator::instance();
    return locator.isRegistered<T>() ? &locator.get<T>() : nullptr;
}

// Gives an invalid QVariant when the stack is empty or the top entry has no "key"; the closer
// relies on that to tell that there is no screen to close.
QVariant topRouteKey() {
    const QVariantList entries = router().stackEntries();
    return entries.isEmpty() ? QVariant() : entries.last().toMap().value(QStringLiteral("key"));
}

} // namespace

std::function<void()> ownScreenCloser() {
    // The key is read once, when the closer is made, and compared with the top route at each call.
    // If the screen was already left, or another route lies over it, nothing is popped, so a late
    // close can't remove someone else's screen. An invalid key is tested separately because two
    // invalid ones would compare equal.
    return [ownKey = topRouteKey()] {
        if (ownKey.isValid() && topRouteKey() == ownKey)
            router().pop();
    };
}

OrderStoreServices OrderStoreServices::defaultServices() {
    OrderStoreServices s;
    s.currentBranch = []() -> std::optional<BranchModel> {
        auto* auth = lookup<AuthState>();
        return auth ? auth->currentBranch() : std::nullopt;
    };
    s.currentUser = []() -> std::optional<UserModel> {
        auto* auth = lookup<AuthState>();
        return auth ? auth->currentUser() : std::nullopt;
    };
    s.sessionBusinessEntityId = []() -> std::optional<std::int64_t> {
        auto* desk = lookup<CashDeskState>();
        // Nothing is returned both without a cash desk store and without a session entity;
        // OrderStoreBase::refusalToStart then refuses to start an order.
        return desk && desk->sessionBusinessEntity() ? desk->sessionBusinessEntity()->businessEntityId
                                                     : std::nullopt;
    };
    s.subscribeOrderUpdates = [](QObject* context, OrderHandler handler) {
        auto* orders = lookup<OrdersState>();
        // A default Connection stands for "not subscribed": OrderStoreBase passes the handle to
        // disconnect without testing it, which Qt accepts.
        return orders ? orders->subscribeOrderUpdates(context, std::move(handler))
                      : QMetaObject::Connection();
    };
    s.subscribeCreatedOnThisDevice = [](QObject* context, OrderHandler handler) {
        auto* orders = lookup<OrdersState>();
        // With context as the receiver, Qt drops the connection when that object is destroyed,
        // even if nobody disconnects it.
        return orders ? QObject::connect(orders, &OrdersState::orderCreatedOnThisDevice, context,
                                         std::move(handler))
                      : QMetaObject::Connection();
    };
    s.changeOrderStatus = [](const OrderPostDto& order, ButtonStatus step) {
        if (auto* orders = lookup<OrdersState>())
            orders->changeOrderStatus(order, step);
    };
    // OrderStoreBase::cancelOrder calls this before it sends the cancel, so the card leaves the
    // board ahead of the server's answer.
    s.removeOrder = [](std::int64_t id, OrderStatus status) {
        if (auto* orders = lookup<OrdersState>())
            orders->removeOrder(id, status);
    };
    s.removeExpandedOrder = [](std::int64_t id) {
        if (auto* orders = lookup<OrdersState>())
            orders->removeExpandedOrder(id);
    };
    s.updateOrderCustomerPrintStatus = [](std::int64_t id, bool value) {
        if (auto* orders = lookup<OrdersState>())
            orders->updateOrderCustomerPrintStatus(id, value);
    };
    s.updateOrderKitchenPrintStatus = [](std::int64_t id, bool value) {
        if (auto* orders = lookup<OrdersState>())
            orders->updateOrderKitchenPrintStatus(id, value);
    };
    s.refetchOrder = [](std::int64_t id) {
        // The callback returns nothing to await, so the refetch goes to the guard instead of the
        // caller. cancelOrder uses it to bring back a card it removed when the cancel then fails.
        if (auto* orders = lookup<OrdersState>())
            ErrorReporter::guarded(orders->refetchOrder(id));
    };
    // OrderStoreBase::updateWith copies this callback into its request coroutine, which may
    // outlive the store, so it must not capture anything belonging to the store.
    s.takeSavedCopy = [](const OrderPostDto& copy) {
        if (auto* orders = lookup<OrdersState>())
            orders->takeSavedCopy(copy);
    };
    s.readyOrders = [] {
        auto* orders = lookup<OrdersState>();
        return orders ? orders->readyOrders().toVector() : std::vector<OrderPostDto>{};
    };
    s.subscribeOrdersChanged = [](QObject* context, std::function<void()> handler) {
        auto* orders = lookup<OrdersState>();
        return orders ? QObject::connect(orders, &OrdersState::ordersChanged, context, std::move(handler))
                      : QMetaObject::Connection();
    };
    s.hasMenuCategories = [] {
        auto* menu = lookup<MenuState>();
        return menu && menu->hasCategories();
    };
    s.menuCategories = [] {
        auto* menu = lookup<MenuState>();
        return menu ? menu->categories() : std::vector<ProductCategoryDto>{};
    };
    s.subscribeDeletedProducts = [](QObject* context, std::function<void(std::int64_t)> handler) {
        auto* menu = lookup<MenuState>();
        if (!menu)
            return QMetaObject::Connection();
        return QObject::connect(menu, &MenuState::deletedProductsIdChanged, context,
                                [menu = QPointer<MenuState>(menu), handler] {
                                    // The id is read from the menu when the signal arrives, and a
                                    // change that leaves it empty is not passed on. The QPointer
                                    // covers a menu destroyed before the handler runs.
                                    if (menu && menu->deletedProductsId())
                                        handler(*menu->deletedProductsId());
                                });
    };
    s.couriers = [] {
        auto* menu = lookup<MenuState>();
        return menu ? menu->couriers() : std::vector<EmployeeModel>{};
    };
    s.customersList = [] {
        auto* menu = lookup<MenuState>();
        return menu ? menu->customersList() : std::vector<CustomerUserModel>{};
    };
    // Three flags of the same type follow the order: customer receipt, drawer, kitchen receipt.
    // Swapping two still compiles, so keep this order in step with OrderStoreBase::printReceipt.
    s.printCheck = [](const OrderPostDto& order, bool customer, bool drawer, bool kitchen) {
        if (auto* printer = lookup<PrinterState>())
            printer->printCheck(order, customer, drawer, kitchen);
    };
    s.drawerSettingOn = [] {
        auto* settings = lookup<SettingsState>();
        return settings && settings->printerSetting(PrinterSettingsType::DRAWER);
    };
    s.slipKeptFor = [](std::int64_t orderId) {
        auto* printer = lookup<PrinterState>();
        return printer ? printer->slipKeptFor(orderId) : QStringList();
    };
    s.printerOpenDrawer = [] {
        if (auto* printer = lookup<PrinterState>())
            printer->openDrawer();
    };
    s.printerConnected = [] {
        auto* printer = lookup<PrinterState>();
        // A printer that went unreached still owns the drawer: its job says it did not open.
        return printer && (printer->hasConnectedPrinter() || printer->hasUnreachedPrinter());
    };
    s.companionOpenDrawer = [] { return OrdersRepository::openDrawer(); };
    // The screen that makes the store is the route on top at that moment.
    s.closeScreen = ownScreenCloser();
    s.popToDashboard = [] { router().popUntilRouteWithName(QStringLiteral("DashboardRoute")); };
    s.showError = [](const QString& message) {
        ToastView::instance().show(message, ToastMessageType::ERROR);
    };
    s.showLastingError = [](const QString& message) {
        ToastView::instance().showLasting(message, ToastMessageType::ERROR);
    };
    // The key ties a lasting message to its later settling: for order 42
    // OrderStoreBase::troubleKey gives "order-change:42", and settleMessage must receive that same
    // text to reach it.
    s.showTroubleLasting = [](const QString& message, const QString& key) {
        ToastView::instance().showLasting(message, ToastMessageType::ERROR, key);
    };
    s.settleMessage = [](const QString& key) { ToastView::instance().settle(key); };
    s.showWarning = [](const QString& message) {
        ToastView::instance().show(message, ToastMessageType::WARNING);
    };
    return s;
}
