#include "store/pickup_order_state/pickup_order_state.h"

PickupOrderState::PickupOrderState(CustomerState* customerState, std::optional<OrderPostDto> order,
                                   OrderStoreServices services, QObject* parent)
    : CourseOrderState(customerState, OrderType::PickUp, order, std::move(services), parent) {
    init(order);
}

bool PickupOrderState::hasUnsentTypedFields() const {
    const auto& saved = tmpOrder();
    return saved && (isDiscountChanged() || order().note.value_or("") != saved->note.value_or("") ||
                     order().clientName.value_or("") != saved->clientName.value_or(""));
}
