#pragma once

#include <algorithm>

// Order list helpers over any list of records with an `id`.
namespace OrdersListExtensions {

// Removes the first order with that id; nothing happens when none has it.
template <class List, class Id> void removeOrder(List& list, const Id& id) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& o) { return o.id == id; });
    if (it != list.end())
        list.erase(it);
}

// Replaces the first order with the same id in place, or appends it.
template <class List, class Order> void addOrReplaceOrder(List& list, const Order& order) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& o) { return o.id == order.id; });
    if (it != list.end())
        *it = order;
    else
        list.push_back(order);
}

} // namespace OrdersListExtensions
