#pragma once

#include "models/order/order_post_dto.h"
#include "models/order/tab_label_model.h"

#include <string>
#include <vector>

// The tab strip of an order screen and the progress of each tab.
namespace OrderTabs {

// CUSTOMERS, DELIVERY, RECEIPT for a delivery order; RECEIPT, CUSTOMERS, PAY otherwise.
std::vector<OrderTabBarType> tabBarTypes(OrderType type);
std::string labelKey(OrderTabBarType type);
// Each tab Done by what the order holds; an unfinished first tab InProgress, the rest Pending.
ImmList<TabLabelModel> labelsFor(const std::vector<OrderTabBarType>& types, const OrderPostDto& order);
// Each tab by what the order holds: RECEIPT Done once sent, CUSTOMERS and
// DELIVERY Done when filled in (else InProgress), PAY Done when paid (else Pending).
ImmList<TabLabelModel> tabStatuses(const std::vector<OrderTabBarType>& types, const OrderPostDto& order);
// The tabs not Done: InProgress at `index`, Pending elsewhere.
ImmList<TabLabelModel> withActive(const ImmList<TabLabelModel>& labels, int index);
// The first tab of `type` with `status`; the labels as they are without one.
ImmList<TabLabelModel> withStatus(const ImmList<TabLabelModel>& labels, OrderTabBarType type,
                                  OrderTabStatus status);

} // namespace OrderTabs
