/*
 * Builds the update body and payment status for an order rejected from the list and leaves the
 * requests to OrdersState.
 */
#include "pages/menu_page/list_reject_flow.h"

#include "extensions/order_model_extension.h"
#include "pages/menu_page/list_row_rules.h"
#include "providers/service_locator.h"
#include "store/cashdesk/cash_desk_state.h"

namespace {
// Empty when no cash desk state is registered or the session has no entity.
std::optional<std::int64_t> sessionBusinessEntityId() {
    auto& locator = ServiceLocator::instance();
    if (!locator.isRegistered<CashDeskState>())
        return std::nullopt;
    const auto& entity = locator.get<CashDeskState>().sessionBusinessEntity();
    return entity ? entity->businessEntityId : std::nullopt;
}
} // namespace

QCoro::Task<> rejectFromList(QPointer<OrdersState> orders, OrderPostDto rejected) {
    // The QPointer turns null once the state is destroyed; then nothing is sent.
    if (!rejected.id || !orders)
        co_return;
    const auto body = OrderModelExtension::toUpdateOrderDto(
        ListRowRules::rejectUpdateSource(rejected, sessionBusinessEntityId()), rejected);
    co_await orders->completeRejection(rejected, body,
                                       rejected.finalized ? PaymentStatus::Paid : PaymentStatus::UnPaid);
}
