/*
 * Guards the create-order action in steps: the connection first, then the tables for dine-in, and
 * the push last.
 */
#include "pages/dashboard/create_order.h"

#include "hooks/toast_view.h"
#include "providers/service_locator.h"
#include "providers/translation/translate_key.h"
#include "router/router.h"
#include "store/auth/auth_state.h"

namespace {
// Without an AuthState or a current branch the answer is no, so a dine-in order is refused then
// too.
bool branchHasTables() {
    auto& locator = ServiceLocator::instance();
    if (!locator.isRegistered<AuthState>())
        return false;
    const auto& branch = locator.get<AuthState>().currentBranch();
    return branch && !branch->tables.empty();
}
} // namespace

void createOrder(OrderType type, bool isConnected) {
    if (!isConnected)
        return;
    if (type == OrderType::DineIn && !branchHasTables()) {
        ToastView::instance().show(translateKey(QStringLiteral("errors.pleaseAddTable")),
                                   ToastMessageType::WARNING);
        return;
    }
    router().push(createOrderRoute(type));
}
