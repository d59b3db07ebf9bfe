#pragma once

// Fills the service locator at start-up: FlavorService (lazy), the logger, then
// the stores.
void registerServices();

// ConnectivityState and SettingsState when absent, then the nine per-user
// stores: AuthState, SocketState, CashDeskState, OptionsState, MenuState,
// OrdersState, PrinterState, ServiceStatusState, DeviceInfoState.
void registerStores();

// Ends the per-user stores of a session and registers fresh ones; the
// connectivity and settings stores stay. Runs to its end without yielding.
void reRegisterStores();
