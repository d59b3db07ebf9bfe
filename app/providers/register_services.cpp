/*
 * Fills the service locator and swaps the per-user stores when a session ends. At start-up
 * registerServices sets up the flavour factory and the logger, then the stores, and last the API
 * client. Later reRegisterStores winds down the old stores, takes them out of the locator and
 * calls registerStores for fresh ones. Its order matters: the locator refuses a type that is still
 * registered, so each old entry has to go first.
 */
#include "providers/register_services.h"

#include "hooks/connectivity_state.h"
#include "http/api_client.h"
#include "http/api_setup.h"
#include "providers/app_logger.h"
#include "providers/flavor_service.h"
#include "providers/service_locator.h"
#include "providers/stores.h"
#include "store/auth/auth_state.h"
#include "store/cashdesk/cash_desk_state.h"
#include "store/device_info/device_info_state.h"
#include "store/menu/menu_state.h"
#include "store/options/options_state.h"
#include "store/order_store/own_steps.h"
#include "store/orders/orders_state.h"
#include "store/printer/printer_state.h"
#include "store/service_status/service_status_state.h"
#include "store/settings/settings_state.h"
#include "store/socket/socket_state.h"

namespace {
// The dropped hub store stays alive until its disconnection has finished.
QCoro::Task<> finishDisconnect(QCoro::Task<> disconnecting, std::shared_ptr<void> keepAlive) {
    // Both parameters live in the coroutine frame, so the old socket store outlasts each
    // suspension of its own disconnect task.
    co_await disconnecting;
    keepAlive.reset();
}
} // namespace

void registerServices() {
    auto& locator = ServiceLocator::instance();
    // Only the factory is stored here. It runs at the first lookup, so an exception from it
    // reaches that caller, not this function.
    locator.registerLazySingleton<FlavorService>([] { return new FlavorService(); });
    locator.registerSingleton<AppLogger>(new AppLogger());
    OwnSteps::startRun();
    registerStores();
    installApiClient();
    signOutOnRefusedRenewal(ApiClient::instance());
}

void registerStores() {
    auto& locator = ServiceLocator::instance();
    // These two survive reRegisterStores, and registering them a second time would throw, hence
    // the check. The stores below have no such check and must be absent.
    if (!locator.isRegistered<ConnectivityState>())
        locator.registerSingleton<ConnectivityState>(new ConnectivityState());
    if (!locator.isRegistered<SettingsState>())
        locator.registerSingleton<SettingsState>(new SettingsState());
    locator.registerSingleton<AuthState>(new AuthState());
    locator.registerSingleton<SocketState>(new SocketState());
    locator.registerSingleton<CashDeskState>(new CashDeskState());
    locator.registerSingleton<OptionsState>(new OptionsState());
    locator.registerSingleton<MenuState>(new MenuState());
    locator.registerSingleton<OrdersState>(new OrdersState());
    locator.registerSingleton<PrinterState>(new PrinterState());
    locator.registerSingleton<ServiceStatusState>(new ServiceStatusState());
    locator.registerSingleton<DeviceInfoState>(new DeviceInfoState());
    // Comes last, so that bindings reading the stores again find the full new set.
    Stores::instance()->notifyReplaced();
}

void reRegisterStores() {
    auto& locator = ServiceLocator::instance();
    auto& auth = locator.get<AuthState>();
    auto& cashDesk = locator.get<CashDeskState>();
    auto& socket = locator.get<SocketState>();
    // Started while the store is still registered; the task is kept and handed to finishDisconnect
    // below.
    auto disconnecting = socket.disconnect();

    auto& menu = locator.get<MenuState>();
    auto& options = locator.get<OptionsState>();
    auto& orders = locator.get<OrdersState>();
    orders.dispose();

    auto& printer = locator.get<PrinterState>();
    auto& serviceStatus = locator.get<ServiceStatusState>();
    auto& deviceInfo = locator.get<DeviceInfoState>();
    printer.dispose();

    locator.unregister(&auth);
    locator.unregister(&cashDesk);
    // The only handle that is kept. For the other stores the returned handle is dropped at once,
    // which releases the locator's hold on them.
    auto socketAlive = locator.unregister(&socket);
    locator.unregister(&serviceStatus);
    locator.unregister(&menu);
    locator.unregister(&options);
    locator.unregister(&orders);
    locator.unregister(&printer);
    locator.unregister(&deviceInfo);
    // Not awaited: the coroutine runs until it first has to wait, then control returns here and
    // the new stores are registered while the old connection may still be closing.
    finishDisconnect(std::move(disconnecting), std::move(socketAlive));

    registerStores();
}
