#pragma once

#include "constants/filter_enums.h"
#include "constants/order_enums.h"
#include "constants/permission_type.h"
#include "constants/socket_events.h"
#include "constants/ui_enums.h"

#include <optional>
#include <vector>

// Statuses offered by the order history's status filter.
std::vector<OrderStatus> statusFilters();
// All five period filters of the order history.
std::vector<ReceiptsFilterType> weekFilters();

namespace ProductFilterExtension {
// Filters offered for one sales channel: ALL, ACTIVE, then INACTIVE (Wolt) or SOLD_OUT (shop, Bolt).
std::vector<ProductFilter> statuses(bool isWolt);
} // namespace ProductFilterExtension

namespace ProductFiltersExtension {
// ALL has no status: callers test for it first.
std::optional<ProductStatus> productStatus(ProductFilter filter);
} // namespace ProductFiltersExtension

namespace DrawerItemsExtension {
std::vector<PermissionType> needPermissions(DrawerItems item);
} // namespace DrawerItemsExtension

namespace SliderActionStatusExtension {
// PRINT and EDIT perform no card action: callers handle them first.
std::optional<ButtonStatus> buttonStatus(SliderActionStatus action);
} // namespace SliderActionStatusExtension
