/*
 * Each transform takes the order by value, changes a few fields and returns the copy, so the
 * caller's record stays as it was until the result is assigned. The table check compares an order
 * with its saved copy and changes neither.
 */
#include "store/order_store/ready_mode.h"

namespace ReadyMode {

OrderPostDto toCreate(OrderPostDto order) {
    // The list being non-empty decides, not its sum: a single payment line of 0 already makes the
    // order paid and finalized.
    const bool paid = !order.orderPaymentMethods.empty();
    order.cookingTime = 0;
    order.orderStatus = OrderStatus::Ready;
    order.paymentStatus = paid ? PaymentStatus::Paid : PaymentStatus::UnPaid;
    order.finalized = paid;
    return order;
}

OrderPostDto withServerState(OrderPostDto shown, const OrderPostDto& server) {
    shown.id = server.id;
    shown.orderStatus = server.orderStatus;
    shown.created = server.created;
    shown.updated = server.updated;
    shown.paymentStatus = server.paymentStatus;
    return shown;
}

OrderPostDto withTable(OrderPostDto order, std::int64_t tableId, std::int64_t busyGuestNumber,
                       std::optional<TableModel> table) {
    order.type = OrderType::DineIn;
    order.table = TablePostModel{tableId, busyGuestNumber, std::move(table)};
    return order;
}

OrderPostDto withoutTable(OrderPostDto order) {
    order.type = OrderType::PickUp;
    order.table = std::nullopt;
    return order;
}

bool isEditedTable(const OrderPostDto& order, const std::optional<OrderPostDto>& saved) {
    if (order.orderStatus == OrderStatus::None || !saved)
        return false;
    // No table and a table without its record both give nothing here; the guest number below tells
    // them apart.
    const auto record = [](const OrderPostDto& o) { return o.table ? o.table->table : std::nullopt; };
    const auto guests = [](const OrderPostDto& o) {
        return o.table ? std::optional(o.table->busyGuestNumber) : std::nullopt;
    };
    return record(order) != record(*saved) || guests(order) != guests(*saved);
}

} // namespace ReadyMode
