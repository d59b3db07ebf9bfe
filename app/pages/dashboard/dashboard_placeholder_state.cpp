/*
 * Starts the signed-in terminal's background work and serves the drawer's entries. Construction
 * wires the signals, gives the dashboard store its reconnect steps and launches a coroutine that
 * connects the hub, starts the orders board, waits for the cash desk and the printers, and starts
 * the timer last. After that a single tick counter decides which refresh is due. Orders and cash
 * desk are looked up in the service locator when needed, so an unregistered one just skips its
 * step. Listing the entries and opening one share the same table and permission check.
 */
#include "pages/dashboard/dashboard_placeholder_state.h"

#include "extensions/enum_extensions.h"
#include "pages/dashboard/change_user.h"
#include "providers/app_lifecycle.h"
#include "providers/service_locator.h"
#include "providers/stores.h"
#include "router/router.h"
#include "store/auth/auth_state.h"
#include "store/cashdesk/cash_desk_state.h"
#include "store/dashboard/dashboard_state.h"
#include "store/device_info/device_info_state.h"
#include "store/orders/orders_state.h"
#include "store/printer/printer_state.h"
#include "store/socket/socket_state.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QVariantMap>

namespace {

Q_LOGGING_CATEGORY(lcDashboard, "quorvel.dashboard")

// The refresh runs every seventh tick.
constexpr int cashDeskRefreshTicks = 7;
// New orders every tenth tick, the other board sections every ninetieth.
constexpr int newOrdersTicks = 10;
// With the default tick of 3000 ms these come to 21 s for the desk, 30 s for new orders and 270 s
// for the board. 90 is a multiple of 10, so a board refresh falls on the same tick as a new-orders
// refresh.
constexpr int boardTicks = 90;

// Null when no cash desk is registered; callers test the pointer before use.
CashDeskState* registeredCashDesk() {
    auto& locator = ServiceLocator::instance();
    return locator.isRegistered<CashDeskState>() ? &locator.get<CashDeskState>() : nullptr;
}

// A refresh that fails leaves the desk as it was; the next one tries again.
QCoro::Task<> logFailure(QCoro::Task<> refreshing, const char* what) {
    try {
        // The task is taken by value and so lives in this coroutine's frame, which lets callers
        // drop the returned task and leave the refresh running. The text behind what is only
        // pointed to, so it must outlive the wait, as a string literal does.
        co_await std::move(refreshing);
    } catch (const std::exception& e) {
        qCWarning(lcDashboard) << what << "failed:" << e.what();
    }
}

// One drawer row. The texts are plain pointers to literals, and the route is a function, so a
// route object is built only when its section is opened.
struct Entry {
    DrawerItems item;
    const char* routeName;
    const char* icon;
    const char* label;
    PageRouteInfo (*route)();
};

// The sections that are built so far besides the board.
const Entry entryTable[] = {
    {DrawerItems::Shifts, "ShiftRoute", "assets/icons/Cashdesk.png", "dashboardPage.shifts", &ShiftRoute},
    {DrawerItems::Printers, "PrintersRoute", "assets/icons/Print.png", "dashboardPage.printers",
     &PrintersRoute},
    {DrawerItems::Settings, "SettingsRoute", "assets/icons/Setting-two-tone.png", "dashboardPage.settings",
     &SettingsRoute},
};

// Without an auth store nothing is allowed. Otherwise the user must hold each needed permission;
// an item that needs none passes, as the loop has nothing to reject.
bool allowed(const Entry& entry) {
    auto& locator = ServiceLocator::instance();
    if (!locator.isRegistered<AuthState>())
        return false;
    const auto& user = locator.get<AuthState>().currentUser();
    for (PermissionType needed : DrawerItemsExtension::needPermissions(entry.item))
        if (!userHasPermission(user, needed))
            return false;
    return true;
}

OrdersState* registeredOrders() {
    auto& locator = ServiceLocator::instance();
    return locator.isRegistered<OrdersState>() ? &locator.get<OrdersState>() : nullptr;
}

} // namespace

DashboardPlaceholderState::DashboardPlaceholderState(QObject* parent)
    : DashboardPlaceholderState(defaultTick, parent) {}

DashboardPlaceholderState::DashboardPlaceholderState(std::chrono::milliseconds tick, QObject* parent)
    : QObject(parent), m_dashboard(new DashboardState(this)) {
    connect(Stores::instance(), &Stores::storesChanged, this, &DashboardPlaceholderState::followAuth);
    // Back from a pause the session starts over. Queued: the restart replaces this page.
    connect(
        &AppLifecycle::instance(), &AppLifecycle::changed, this,
        [](AppLifecycle::State previous, AppLifecycle::State) { restartSessionAfterPause(previous); },
        Qt::QueuedConnection);
    // Called directly because storesChanged reports only later changes, while an auth store may
    // already be there.
    followAuth();
    auto& locator = ServiceLocator::instance();
    if (locator.isRegistered<DeviceInfoState>())
        locator.get<DeviceInfoState>().initDevice();

    m_timer.setInterval(tick);
    connect(&m_timer, &QTimer::timeout, this, &DashboardPlaceholderState::onTick);
    // Set before startCashDesk below, which connects the hub before its first wait, so the steps
    // are in place by then.
    m_dashboard->setReconnectSteps({[] {
                                        if (auto* orders = registeredOrders())
                                            orders->getAllOrders(true, false);
                                    },
                                    []() -> QCoro::Task<> {
                                        if (auto* cashDesk = registeredCashDesk()) {
                                            auto refreshing =
                                                logFailure(cashDesk->getSession(), "the cash desk's refresh");
                                            co_await refreshing;
                                        }
                                    },
                                    {}});
    startCashDesk();
}

// Runs inside the constructor up to its first wait. The board's start is not awaited, so a slow
// one does not hold up the desk.
QCoro::Task<> DashboardPlaceholderState::startCashDesk() {
    auto& locator = ServiceLocator::instance();
    if (locator.isRegistered<SocketState>())
        m_dashboard->connectHub(locator.get<SocketState>());
    if (auto* orders = registeredOrders())
        logFailure(orders->initState(), "the board's start");
    QPointer<CashDeskState> cashDesk = registeredCashDesk();
    if (!cashDesk)
        co_return;
    // The page or the desk can be destroyed while a request is pending. These guarded pointers
    // then turn null, and they are tested after each wait, before a member is touched.
    QPointer<DashboardPlaceholderState> self(this);
    // A failed first refresh still subscribes the desk and starts the timer,
    // whose next refresh catches up.
    auto firstRefresh = logFailure(cashDesk->getSession(), "the cash desk's first refresh");
    co_await firstRefresh;
    if (!self || !cashDesk)
        co_return;
    // The saved printers and the branch's stations; a failure leaves printing
    // without them but must not keep the desk from its refreshes.
    if (locator.isRegistered<PrinterState>()) {
        auto printing = logFailure(locator.get<PrinterState>().initState(showPrinterReconnectResult),
                                   "the printers' start-up");
        co_await printing;
        if (!self || !cashDesk)
            co_return;
    }
    // Reached only after the first refresh has ended, well or badly, so the periodic refreshes do
    // not overlap with it. The first of them comes on tick 7.
    cashDesk->initState();
    m_timer.start();
}

void DashboardPlaceholderState::onTick() {
    // Counting before the tests makes the first tick 1, so nothing is due at once. Tick 70
    // refreshes the desk and the new orders, tick 90 the new orders and the whole board, tick 630
    // all three.
    ++m_tick;
    if (auto* orders = registeredOrders()) {
        if (m_tick % newOrdersTicks == 0)
            logFailure(orders->getNewOrders(false), "the new orders' refresh");
        if (m_tick % boardTicks == 0)
            orders->getAllOrders(false, false);
        orders->soundPlayer();
        orders->updateData();
    }
    if (m_tick % cashDeskRefreshTicks == 0)
        if (auto* cashDesk = registeredCashDesk())
            logFailure(cashDesk->getSession(), "the cash desk's refresh");
}

// Runs again whenever the stores change. The unique connection keeps a second run on the same auth
// store from doubling the signal, and the emit at the end covers a store that was replaced along
// with its user.
void DashboardPlaceholderState::followAuth() {
    if (auto* auth = Stores::instance()->auth())
        connect(auth, &AuthState::currentUserChanged, this, &DashboardPlaceholderState::entriesChanged,
                Qt::UniqueConnection);
    emit entriesChanged();
}

QVariantList DashboardPlaceholderState::entries() const {
    QVariantList out;
    for (const auto& entry : entryTable)
        if (allowed(entry))
            out << QVariantMap{{QStringLiteral("routeName"), QString::fromLatin1(entry.routeName)},
                               {QStringLiteral("icon"), QString::fromLatin1(entry.icon)},
                               {QStringLiteral("label"), QString::fromLatin1(entry.label)}};
    return out;
}

// The permission is tested again here, so a route name passed in directly gets no further than the
// drawer would allow. The transactions load in the background and the route is pushed without
// waiting, with or without a cash desk.
void DashboardPlaceholderState::openSection(const QString& routeName) {
    for (const auto& entry : entryTable)
        if (routeName == QLatin1String(entry.routeName) && allowed(entry)) {
            if (entry.item == DrawerItems::Shifts)
                if (auto* cashDesk = registeredCashDesk())
                    logFailure(cashDesk->getTransactions(), "the cash desk's transactions");
            router().push(entry.route());
            return;
        }
}

// The leading colons pick the free function; without them the method would call itself.
void DashboardPlaceholderState::changeUser() {
    ::changeUser();
}

void DashboardPlaceholderState::logout() {
    AuthState::logout();
}
