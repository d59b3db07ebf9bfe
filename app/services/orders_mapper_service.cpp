/*
 * Looks up each order's delivery zone by id and stores the record in the order. Callers pass the
 * zones or let branchZones read them from AuthState, which yields an empty list while none is
 * registered.
 */
#include "services/orders_mapper_service.h"

#include "providers/service_locator.h"
#include "store/auth/auth_state.h"

namespace OrdersMapperService {

namespace {
ImmList<DeliveryZoneModel> branchZones() {
    auto& locator = ServiceLocator::instance();
    return locator.isRegistered<AuthState>() ? locator.get<AuthState>().deliveryZones()
                                             : ImmList<DeliveryZoneModel>();
}
} // namespace

OrderPostDto mapDeliveryZone(OrderPostDto order, const ImmList<DeliveryZoneModel>& zones) {
    if (!order.deliveryDetails)
        return order;
    auto& details = *order.deliveryDetails;
    // Cleared first, so an old zone does not survive a missing or unknown id.
    details.deliveryZone.reset();
    for (const auto& zone : zones)
        if (details.deliveryZoneId && zone.id == *details.deliveryZoneId) {
            details.deliveryZone = zone;
            break;
        }
    return order;
}

OrderPostDto mapDeliveryZone(OrderPostDto order) {
    return mapDeliveryZone(std::move(order), branchZones());
}

std::vector<OrderPostDto> mapListDeliveryZone(std::vector<OrderPostDto> orders) {
    // Read once, so the whole list is matched against the same zones.
    const auto zones = branchZones();
    for (auto& order : orders)
        order = mapDeliveryZone(std::move(order), zones);
    return orders;
}

} // namespace OrdersMapperService
