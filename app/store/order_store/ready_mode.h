#pragma once

#include "models/order/order_post_dto.h"

#include <optional>

// Rules of orders taken in ready mode (quick counter orders) and of the
// table a counter order may be given, shared by the quick order screen and
// the new-order screen.
namespace ReadyMode {

// The create record of a ready-mode order: no cooking time, straight to
// Ready, paid and finalized exactly when it carries a payment.
OrderPostDto toCreate(OrderPostDto order);
// The order on screen with the server's id, status, times and payment status.
OrderPostDto withServerState(OrderPostDto shown, const OrderPostDto& server);
// A dine-in order at the table, with the guests seated.
OrderPostDto withTable(OrderPostDto order, std::int64_t tableId, std::int64_t busyGuestNumber,
                       std::optional<TableModel> table);
// A pickup order again, without a table.
OrderPostDto withoutTable(OrderPostDto order);
// The table or its guests differ from the saved copy (never for an unsent order).
bool isEditedTable(const OrderPostDto& order, const std::optional<OrderPostDto>& saved);

} // namespace ReadyMode
