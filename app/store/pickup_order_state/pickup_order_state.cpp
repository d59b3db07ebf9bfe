/*
 * Hands the pickup type to the course order base, then calls init once that base is complete.
 */
#include "store/pickup_order_state/pickup_order_state.h"

PickupOrderState::PickupOrderState(CustomerState* customerState, std::optional<OrderPostDto> order,
                                   OrderStoreServices services, QObject* parent)
    : CourseOrderState(customerState, OrderType::PickUp, order, std::move(services), parent) {
    init(order);
}
