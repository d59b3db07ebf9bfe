#pragma once

#include "models/branch/delivery_zone_model.h"
#include "models/core/imm_list.h"
#include "models/order/order_post_dto.h"

#include <vector>

// Gives delivery orders the branch's own record of their zone.
namespace OrdersMapperService {

// The order with deliveryDetails.deliveryZone set to the zone whose id is the
// details' deliveryZoneId, or cleared when none matches; an order without
// delivery details comes back unchanged.
OrderPostDto mapDeliveryZone(OrderPostDto order, const ImmList<DeliveryZoneModel>& zones);
// The same against the current branch's zones (none without a signed-in branch).
OrderPostDto mapDeliveryZone(OrderPostDto order);
std::vector<OrderPostDto> mapListDeliveryZone(std::vector<OrderPostDto> orders);

} // namespace OrdersMapperService
