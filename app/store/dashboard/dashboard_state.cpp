/*
 * Runs the dashboard's start-up as a list of steps, then keeps its data fresh with a timer and
 * with refetches after reconnections. initState builds the steps and runs them; a failure shows
 * one toast and hands over to a retry loop that resumes at the failed step. The timer and the
 * connectivity subscription start after the last step has succeeded. Disposal sets a flag that the
 * start-up and retry loops test after each wait, and a QPointer covers the case where the object
 * itself is gone.
 */
#include "store/dashboard/dashboard_state.h"

#include "hooks/connectivity_state.h"
#include "hooks/toast_view.h"
#include "http/api_exception.h"
#include "providers/service_locator.h"
#include "providers/translation/translate_key.h"
#include "store/auth/auth_state.h"
#include "store/cashdesk/cash_desk_state.h"
#include "store/menu/menu_state.h"
#include "store/orders/orders_state.h"
#include "store/service_status/service_status_state.h"
#include "store/socket/custom_reconnect_policy.h"
#include "store/socket/socket_state.h"
#include "utils/storage_utils.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QtCore/qtimer.h>
#include <qcoro/qcorotimer.h>

namespace {

Q_LOGGING_CATEGORY(lcDashboard, "DashboardState")

template <class Store> bool registered() {
    return ServiceLocator::instance().isRegistered<Store>();
}

// Calls started without waiting report their own failures here.
QCoro::Task<> logFailure(QCoro::Task<> running, const char* what) {
    // Owns the task by value, so callers may drop what this returns and the work still runs to its
    // end. `what` is kept as a bare pointer across the wait and must therefore be a string literal
    // or live as long.
    try {
        co_await std::move(running);
    } catch (const std::exception& e) {
        qCWarning(lcDashboard) << what << "failed:" << e.what();
    }
}

} // namespace

DashboardState::DashboardState(QObject* parent) : DashboardState(DashboardCalls::fromLocator(), {}, parent) {}

DashboardState::DashboardState(DashboardCalls calls, Timings timings, QObject* parent)
    : QObject(parent), m_calls(std::move(calls)), m_timings(timings) {
    m_timer.setInterval(m_timings.tick);
    // The tick's task is not awaited, so a slow tick can overlap the next one. Each gets its
    // number by value and judges its multiples by that.
    connect(&m_timer, &QTimer::timeout, this, [this] { tick(++m_tickCount); });
}

DashboardState::~DashboardState() {
    m_timer.stop();
    QObject::disconnect(m_connectivitySubscription);
}

void DashboardState::setIndex(int index) {
    if (m_index == index)
        return;
    m_index = index;
    emit indexChanged();
}

// The order matters, because m_nextStep is an index into this list and a retry continues from it.
// The reconnect callback goes to the hub's store, which can outlive the dashboard, so it holds a
// QPointer instead of a bare this.
std::vector<DashboardState::Step> DashboardState::startupSteps() {
    QPointer self(this);
    auto reconnect = [self] {
        if (self)
            self->startReconnect();
    };
    return {
        [this, reconnect]() -> QCoro::Task<> {
            m_calls.connectHub(reconnect);
            co_return;
        },
        [this] { return m_calls.initMenu(); },
        [this] { return m_calls.initOptions(); },
        [this] { return m_calls.getSession(); },
        [this] { return m_calls.initOrders(); },
        [this] { return m_calls.initDevice(); },
        [this] { return m_calls.initPrinters(m_onConnectResult); },
        [this]() -> QCoro::Task<> {
            m_calls.initServiceStatus();
            co_return;
        },
        [this]() -> QCoro::Task<> {
            m_calls.initCashDesk();
            co_return;
        },
    };
}

QCoro::Task<> DashboardState::initState(OnConnectResult onConnectResult) {
    // Without a stored user id nothing is started and the session is closed.
    if (!StorageUtils::getUserId()) {
        co_await AuthState::logout();
        co_return;
    }
    QPointer self(this);
    // Kept in a member because a retry may run the printer step again and needs the callback once
    // more.
    m_onConnectResult = std::move(onConnectResult);
    m_steps = startupSteps();
    m_nextStep = 0;
    const bool done = co_await runStartup();
    if (!self || done || m_disposed)
        co_return;
    // Shown for the first failure only; later attempts write to the log.
    ToastView::instance().show(translateKey(QStringLiteral("errors.unexpectedError")),
                               ToastMessageType::ERROR);
    retryStartup();
}

// Runs the steps from m_nextStep on and gives true once all are through. The index moves only
// after a step succeeds: if getSession at index 3 fails, the next call begins at 3 and steps 0 to
// 2 are not repeated.
QCoro::Task<bool> DashboardState::runStartup() {
    QPointer self(this);
    while (m_nextStep < m_steps.size()) {
        try {
            co_await m_steps[m_nextStep]();
        } catch (const ApiException& e) {
            // The step number is a member, so it can be logged only while the dashboard still
            // exists.
            if (self)
                qCWarning(lcDashboard).noquote() << "Start-up step" << m_nextStep << "failed:" << e.message();
            co_return false;
        } catch (const std::exception& e) {
            if (self)
                qCWarning(lcDashboard) << "Start-up step" << m_nextStep << "failed:" << e.what();
            co_return false;
        }
        // A page disposed meanwhile leaves nothing running.
        if (!self || m_disposed)
            co_return false;
        ++m_nextStep;
    }
    startTimerAndConnectivity();
    co_return true;
}

// Repeats runStartup with growing attempt numbers until it succeeds or the dashboard goes away;
// there is no limit on attempts. The policy has to give a delay for each attempt, as its result is
// used unchecked.
QCoro::Task<> DashboardState::retryStartup() {
    QPointer self(this);
    m_retrying = true;
    const CustomReconnectPolicy delays;
    for (int attempt = 0;; ++attempt) {
        const auto delay = *delays.nextRetryDelay(RetryContext{attempt, {}, {}});
        // The scale shortens or stretches the policy's delays: 2000 ms with a scale of 0.01 waits
        // 20 ms.
        co_await QCoro::sleepFor(std::chrono::milliseconds(
            static_cast<long long>(static_cast<double>(delay.count()) * m_timings.retryScale)));
        if (!self || m_disposed)
            co_return;
        const bool done = co_await runStartup();
        if (!self)
            co_return;
        if (done || m_disposed)
            break;
    }
    m_retrying = false;
}

void DashboardState::startTimerAndConnectivity() {
    // Counting restarts here, so the tick intervals are measured from the end of the start-up.
    m_tickCount = 0;
    m_timer.start();
    if (!registered<ConnectivityState>())
        return;
    m_connectivitySubscription = ServiceLocator::instance().get<ConnectivityState>().subscribe(
        this, [this](bool hasInternet) { onConnectivity(hasInternet); });
}

void DashboardState::onConnectivity(bool hasInternet) {
    m_isConnected = hasInternet;
    if (hasInternet)
        startReconnect();
}

void DashboardState::startReconnect() {
    logFailure(onReconnect(), "The refetch after a reconnection");
}

// The orders are fetched alongside, while the session is awaited before the menu. If the session
// request throws, the menu is not fetched and startReconnect logs the failure.
QCoro::Task<> DashboardState::onReconnect() {
    QPointer self(this);
    if (registered<OrdersState>())
        logFailure(m_calls.getAllOrders(true), "The board's refetch");
    if (registered<CashDeskState>()) {
        co_await m_calls.getSession();
        if (!self)
            co_return;
    }
    if (registered<MenuState>())
        co_await m_calls.getMenuRequest();
}

// Several intervals can meet in one tick: 7 refreshes the session, 70 also the new orders, branch
// and platform statuses, and 630 does the work of all three. The sound and data updates at the end
// belong to every tick, but on a tenth tick they wait for the branch reload.
QCoro::Task<> DashboardState::tick(int n) {
    QPointer self(this);
    if (n % 7 == 0 && registered<CashDeskState>())
        logFailure(m_calls.getSession(), "The cash desk's refresh");
    if (n % 10 == 0) {
        if (registered<OrdersState>())
            logFailure(m_calls.getNewOrders(), "The new orders' refresh");
        if (registered<AuthState>() && m_calls.hasCurrentUserId()) {
            // HTTP failures end quietly inside; anything else is logged so the tick goes on.
            co_await logFailure(m_calls.reloadUserAndBranch(), "The branch reload");
            if (!self)
                co_return;
        }
        if (registered<ServiceStatusState>())
            m_calls.getPlatformStatuses();
    }
    if (n % 90 == 0) {
        if (registered<OrdersState>())
            logFailure(m_calls.getAllOrders(false), "The board's refresh");
        if (registered<SocketState>())
            logFailure(m_calls.reconnectHubIfDisconnected(), "The hub's reconnection");
    }
    if (registered<OrdersState>()) {
        m_calls.soundPlayer();
        m_calls.updateData();
    }
}

// The flag makes a running start-up or retry stop after its current wait. The sounds are released
// here and not in the destructor, so destroying the dashboard does not replace this call.
void DashboardState::dispose() {
    m_disposed = true;
    m_timer.stop();
    QObject::disconnect(m_connectivitySubscription);
    // Emptied so that the destructor's disconnect has nothing left to do.
    m_connectivitySubscription = {};
    m_calls.disposeOrders();
}

QString DashboardState::toString() const {
    return QStringLiteral("index: %1").arg(m_index);
}
