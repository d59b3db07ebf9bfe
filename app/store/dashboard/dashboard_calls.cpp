/*
 * Binds the dashboard's calls to the app-wide stores. Each lambda finds its store when it runs, so
 * a store registered anew is picked up without rebuilding the struct. The exception is the pair
 * initOrders and disposeOrders, which share a pointer to the one orders store that was started.
 */
#include "store/dashboard/dashboard_calls.h"

#include "providers/service_locator.h"
#include "store/auth/auth_state.h"
#include "store/cashdesk/cash_desk_state.h"
#include "store/device_info/device_info_state.h"
#include "store/menu/menu_state.h"
#include "store/options/options_state.h"
#include "store/orders/orders_state.h"
#include "store/printer/printer_state.h"
#include "store/service_status/service_status_state.h"
#include "store/socket/socket_state.h"

#include <QLoggingCategory>
#include <QPointer>

#include <memory>

namespace {

Q_LOGGING_CATEGORY(lcDashboardCalls, "DashboardState")

template <class Store> Store& store() {
    return ServiceLocator::instance().get<Store>();
}

// A hub that cannot be reached now is started again by the 90th tick, so its
// failure only goes to the log.
QCoro::Task<> logHubFailure(QCoro::Task<> connecting) {
    // The task is taken by value, so this coroutine owns it until it ends even though the caller
    // drops the returned task.
    try {
        co_await std::move(connecting);
    } catch (const std::exception& e) {
        qCWarning(lcDashboardCalls) << "The hub connection did not start:" << e.what();
    }
}

} // namespace

DashboardCalls DashboardCalls::fromLocator() {
    DashboardCalls calls;
    // Returns as soon as the connection attempt is under way, so an unreachable hub neither delays
    // nor fails the start-up.
    calls.connectHub = [](std::function<void()> onReconnect) {
        logHubFailure(store<SocketState>().connectToSocket(std::move(onReconnect)));
    };
    calls.initMenu = []() -> QCoro::Task<> { co_await store<MenuState>().initState(); };
    calls.initOptions = []() -> QCoro::Task<> { co_await store<OptionsState>().initState(); };
    calls.getSession = []() -> QCoro::Task<> { co_await store<CashDeskState>().getSession(); };
    // The dashboard releases the sounds of the orders store it started, never those of a store
    // registered after it for the next user.
    auto started = std::make_shared<QPointer<OrdersState>>();
    calls.initOrders = [started]() -> QCoro::Task<> {
        auto& orders = store<OrdersState>();
        *started = &orders;
        // The pointer is stored before this wait, so a disposal while the orders are still
        // loading, or after they failed to load, reaches the store.
        co_await orders.initState();
    };
    calls.initDevice = []() -> QCoro::Task<> { co_await store<DeviceInfoState>().initDevice(); };
    calls.initPrinters = [](OnConnectResult onConnectResult) -> QCoro::Task<> {
        co_await store<PrinterState>().initState(std::move(onConnectResult));
    };
    calls.initServiceStatus = [] { store<ServiceStatusState>().initState(); };
    calls.initCashDesk = [] { store<CashDeskState>().initState(); };

    calls.getNewOrders = []() -> QCoro::Task<> { co_await store<OrdersState>().getNewOrders(false); };
    calls.getAllOrders = [](bool isFetchNew) -> QCoro::Task<> {
        // Not awaited: the returned task ends once the call has been made, so its end does not
        // mean that the orders have arrived.
        store<OrdersState>().getAllOrders(isFetchNew, false);
        co_return;
    };
    calls.hasCurrentUserId = [] {
        const auto& user = store<AuthState>().currentUser();
        // False also when nobody is signed in, since the user is tested before its id.
        return user && user->id.has_value();
    };
    calls.reloadUserAndBranch = []() -> QCoro::Task<> {
        co_await store<AuthState>().getCurrentUserBranch(true);
    };
    calls.getPlatformStatuses = [] {
        auto& serviceStatus = store<ServiceStatusState>();
        serviceStatus.getBoltStatus();
        serviceStatus.getWoltStatus();
    };
    calls.reconnectHubIfDisconnected = []() -> QCoro::Task<> {
        co_await store<SocketState>().reconnectIfDisconnected();
    };
    calls.soundPlayer = [] { store<OrdersState>().soundPlayer(); };
    calls.updateData = [] { store<OrdersState>().updateData(); };
    calls.getMenuRequest = []() -> QCoro::Task<> { co_await store<MenuState>().getMenuRequest(); };
    calls.disposeOrders = [started] {
        // The pointer is null before initOrders has run and again once that store is destroyed;
        // disposal then does nothing.
        if (*started)
            (*started)->dispose();
    };
    return calls;
}
