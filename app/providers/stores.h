/*
 * Declares the QML singleton through which bindings reach the stores. It owns none of them: a
 * property read goes to a getter, which looks the store up in the service locator. The eleven
 * properties share one notify signal, so a replacement is announced once for the whole set. The
 * store headers are included in full because Qt needs complete types for properties that are
 * pointers to objects.
 */
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "hooks/connectivity_state.h"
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

class QQmlEngine;
class QJSEngine;

// QML's one door to the app-wide stores. The per-user stores are replaced at
// every sign-out: storesChanged tells the bindings to read the new ones.
class Stores : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(ConnectivityState* connectivity READ connectivity NOTIFY storesChanged)
    Q_PROPERTY(SettingsState* settings READ settings NOTIFY storesChanged)
    Q_PROPERTY(AuthState* auth READ auth NOTIFY storesChanged)
    Q_PROPERTY(SocketState* socket READ socket NOTIFY storesChanged)
    Q_PROPERTY(CashDeskState* cashDesk READ cashDesk NOTIFY storesChanged)
    Q_PROPERTY(OptionsState* options READ options NOTIFY storesChanged)
    Q_PROPERTY(MenuState* menu READ menu NOTIFY storesChanged)
    Q_PROPERTY(OrdersState* orders READ orders NOTIFY storesChanged)
    Q_PROPERTY(PrinterState* printer READ printer NOTIFY storesChanged)
    Q_PROPERTY(ServiceStatusState* serviceStatus READ serviceStatus NOTIFY storesChanged)
    Q_PROPERTY(DeviceInfoState* deviceInfo READ deviceInfo NOTIFY storesChanged)
public:
    // For C++ callers; create returns the same object to the QML engine, so a signal emitted
    // through one reaches the bindings made through the other.
    static Stores* instance();
    static Stores* create(QQmlEngine*, QJSEngine*);

    // This store and the settings store are kept by reRegisterStores, so their pointers stay the
    // same across a sign-out.
    ConnectivityState* connectivity() const;
    SettingsState* settings() const;
    // From here down the pointers are good only until the next reRegisterStores. Read them again
    // after storesChanged and do not keep them.
    AuthState* auth() const;
    SocketState* socket() const;
    CashDeskState* cashDesk() const;
    OptionsState* options() const;
    MenuState* menu() const;
    OrdersState* orders() const;
    PrinterState* printer() const;
    ServiceStatusState* serviceStatus() const;
    DeviceInfoState* deviceInfo() const;

    // Called at the end of registerStores, once the new stores can be looked up. Calling it
    // earlier would make bindings read null or a store about to go.
    void notifyReplaced() { emit storesChanged(); }

signals:
    // Carries no argument: bindings on the two lasting stores are evaluated again too and get the
    // same pointer.
    void storesChanged();

private:
    using QObject::QObject;
};
