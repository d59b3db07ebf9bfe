#include "store/dashboard/dashboard_state.h"

#include "providers/service_locator.h"
#include "store/cashdesk/cash_desk_state.h"
#include "store/menu/menu_state.h"
#include "store/orders/orders_state.h"
#include "store/socket/socket_state.h"

#include <QLoggingCategory>
#include <QPointer>

namespace {

Q_LOGGING_CATEGORY(lcDashboard, "DashboardState")

// A hub that cannot be reached now is started again by
// reconnectIfDisconnected, so its failure only goes to the log.
QCoro::Task<> logFailure(QCoro::Task<> connecting) {
    try {
        co_await std::move(connecting);
    } catch (const std::exception& e) {
        qCWarning(lcDashboard) << "The hub connection did not start:" << e.what();
    }
}

} // namespace

void DashboardState::connectHub(SocketState& socket) {
    QPointer self(this);
    logFailure(socket.connectToSocket([self] {
        if (self)
            self->onReconnect();
    }));
}

QCoro::Task<> DashboardState::onReconnect() {
    auto& locator = ServiceLocator::instance();
    const ReconnectSteps steps = m_steps;
    if (steps.refetchBoard && locator.isRegistered<OrdersState>())
        steps.refetchBoard();
    if (steps.refreshCashDesk && locator.isRegistered<CashDeskState>())
        co_await steps.refreshCashDesk();
    if (steps.reloadMenu && locator.isRegistered<MenuState>())
        co_await steps.reloadMenu();
}
