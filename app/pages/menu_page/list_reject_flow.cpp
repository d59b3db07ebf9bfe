#include "pages/menu_page/list_reject_flow.h"

#include "extensions/order_model_extension.h"
#include "http/repositories/orders_repository.h"
#include "pages/menu_page/list_row_rules.h"
#include "providers/service_locator.h"
#include "store/cashdesk/cash_desk_state.h"
#include "store/orders/orders_state_detail.h"

namespace {
std::optional<std::int64_t> sessionBusinessEntityId() {
    auto& locator = ServiceLocator::instance();
    if (!locator.isRegistered<CashDeskState>())
        return std::nullopt;
    const auto& entity = locator.get<CashDeskState>().sessionBusinessEntity();
    return entity ? entity->businessEntityId : std::nullopt;
}
} // namespace

QCoro::Task<> rejectFromList(QPointer<OrdersState> orders, OrderPostDto rejected) {
    if (!rejected.id || !orders)
        co_return;
    const std::int64_t id = *rejected.id;
    orders->addOrReplaceOrder(rejected);
    const auto body = OrderModelExtension::toUpdateOrderDto(
        ListRowRules::rejectUpdateSource(rejected, sessionBusinessEntityId()), rejected);
    try {
        co_await OrdersRepository::updateOrder(id, body, false);
        co_await OrdersRepository::updateOrderPaymentStatus(
            id, rejected.finalized ? PaymentStatus::Paid : PaymentStatus::UnPaid, false);
        co_await OrdersRepository::updateOrderStatus(id, OrderStatus::Rejected);
    } catch (...) {
        // The order left the board already while the server still lists it: show its copy again.
        if (orders)
            orders_detail::runDetached(orders->refetchOrder(id), "the refused rejection's refetch");
        throw;
    }
}
