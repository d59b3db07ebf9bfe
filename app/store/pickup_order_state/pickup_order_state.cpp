#include "store/pickup_order_state/pickup_order_state.h"

PickupOrderState::PickupOrderState(CustomerState* customerState, std::optional<OrderPostDto> order,
                                   OrderStoreServices services, QObject* parent)
    : CourseOrderState(customerState, OrderType::PickUp, order, std::move(services), parent) {
    init(order);
}

bool PickupOrderState::isEdit() const {
    const bool saved = order().id && *order().id != OrderPostDto::kUnsavedId;
    const auto& tested = saved && tmpOrder() ? *tmpOrder() : order();
    return tested.orderStatus != OrderStatus::None && tested.orderStatus != OrderStatus::New;
}

int PickupOrderState::time() const {
    if (!isEdit())
        return 0;
    const auto& o = order();
    if (o.orderStatus == OrderStatus::Accepted)
        return static_cast<int>(o.cookingTime);
    const auto& start = o.deadline ? o.updated : o.created;
    // Without the start time there is nothing to count from.
    if (!start)
        return 0;
    const std::int64_t endUs = start->microsecondsSinceEpoch() + o.cookingTime * 60'000'000;
    return static_cast<int>((endUs - DateTime::now().microsecondsSinceEpoch()) / 60'000'000);
}
