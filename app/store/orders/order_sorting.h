#pragma once

#include "models/order/order_post_dto.h"

#include <vector>

// The board order of a section and the orders' elapsed-time counters. "Now"
// is read once per list, so every order of one sort sees the same time.
namespace OrderSorting {

enum class Comparator {
    Orders,    // least remaining time first; two New orders newest first
    NewOrders, // auto-update New orders by deadline, before the plain ones
};

// Whole seconds from the order's reference time (`updated` when it has a
// deadline, else `created`) to now; 0 without that reference time.
std::int64_t elapsedSeconds(const OrderPostDto& order, const DateTime& now);

// Negative, zero or positive, as a comparator of a before b.
int onSortOrders(const OrderPostDto& a, const OrderPostDto& b, const DateTime& now);
int onSortNewOrders(const OrderPostDto& a, const OrderPostDto& b, const DateTime& now);

// Stable: orders that compare equal keep their relative order.
void sort(std::vector<OrderPostDto>& orders, Comparator compare, const DateTime& now);

// The orders with their counters set from their times, then sorted.
std::vector<OrderPostDto> updateOrdersTimer(std::vector<OrderPostDto> orders,
                                            Comparator compare = Comparator::Orders);

} // namespace OrderSorting
