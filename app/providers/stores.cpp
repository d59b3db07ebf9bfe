/*
 * Backs the QML singleton that exposes the stores. Each getter asks the service locator afresh and
 * caches nothing, so after reRegisterStores the same Stores object returns the new instances. C++
 * code and the QML engine share that one object through instance and create.
 */
#include "providers/stores.h"

#include "hooks/connectivity_state.h"
#include "providers/service_locator.h"
#include "store/auth/auth_state.h"
#include "store/cashdesk/cash_desk_state.h"
#include "store/device_info/device_info_state.h"
#include "store/menu/menu_state.h"
#include "store/options/options_state.h"
#include "store/orders/orders_state.h"
#include "store/printer/printer_state.h"
#include "store/service_status/service_status_state.h"
#include "store/settings/settings_state.h"
#include "store/socket/socket_state.h"

#include <QJSEngine>

namespace {
// A store that is not registered reads as null in QML instead of throwing.
template <class T> T* lookup() {
    auto& locator = ServiceLocator::instance();
    // The locator throws for an unregistered type, so registration is checked first.
    return locator.isRegistered<T>() ? &locator.get<T>() : nullptr;
}
} // namespace

Stores* Stores::instance() {
    // Held by pointer and never deleted, so no destructor runs for it at process exit.
    static Stores* stores = new Stores();
    return stores;
}

Stores* Stores::create(QQmlEngine*, QJSEngine*) {
    // Without this the engine could take ownership of the object and delete it while C++ still
    // calls instance.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

// Like the getters below, it returns a pointer the locator owns; a caller must not delete it.
ConnectivityState* Stores::connectivity() const {
    return lookup<ConnectivityState>();
}
SettingsState* Stores::settings() const {
    return lookup<SettingsState>();
}
AuthState* Stores::auth() const {
    return lookup<AuthState>();
}
SocketState* Stores::socket() const {
    return lookup<SocketState>();
}
CashDeskState* Stores::cashDesk() const {
    return lookup<CashDeskState>();
}
OptionsState* Stores::options() const {
    return lookup<OptionsState>();
}
MenuState* Stores::menu() const {
    return lookup<MenuState>();
}
OrdersState* Stores::orders() const {
    return lookup<OrdersState>();
}
PrinterState* Stores::printer() const {
    return lookup<PrinterState>();
}
ServiceStatusState* Stores::serviceStatus() const {
    return lookup<ServiceStatusState>();
}
DeviceInfoState* Stores::deviceInfo() const {
    return lookup<DeviceInfoState>();
}
