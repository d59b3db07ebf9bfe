/*
 * Puts a board list in order of urgency. Each order is first reduced to a small key of status, id
 * and seconds left, and the comparators read only these keys; the pairwise functions build two
 * keys per call, while sort builds one per order. The timer update refreshes the elapsed counters
 * before it sorts, because the keys of orders that are not Accepted are computed from those
 * counters.
 */
#include "store/orders/order_sorting.h"

#include "extensions/order_model_extension.h"

#include <algorithm>
#include <limits>

namespace OrderSorting {

namespace {

constexpr std::int64_t usPerSecond = 1'000'000;

// What the comparators read of one order, taken once per sort.
struct SortKey {
    bool isNew = false;
    std::int64_t id = 0;
    // Seconds left: until the deadline for an Accepted order, of cooking time for the others.
    std::int64_t remaining = 0;
    bool isAutoUpdate = false;
    // Filled in and compared only for auto-update orders; 0 otherwise.
    std::int64_t deadlineUs = 0;
};

SortKey keyOf(const OrderPostDto& order, const DateTime& now) {
    SortKey key;
    key.isNew = order.orderStatus == OrderStatus::New;
    key.id = order.id.value_or(0);
    if (order.orderStatus == OrderStatus::Accepted) {
        // Without a deadline an Accepted order has no time limit: it goes last.
        key.remaining =
            order.deadline
                ? (order.deadline->microsecondsSinceEpoch() - now.microsecondsSinceEpoch()) / usPerSecond
                : std::numeric_limits<std::int64_t>::max();
    } else {
        // Cooking time counts minutes: 15 with 200 seconds elapsed leaves 15 * 60 - 200 = 700.
        // Past the time the value turns negative, which puts a late order ahead.
        key.remaining = order.cookingTime * 60 - order.timeElapsedInSeconds;
    }
    key.isAutoUpdate = OrderModelExtension::isAutoUpdateNewOrder(order);
    if (key.isAutoUpdate)
        key.deadlineUs = OrderModelExtension::deadlineDateTime(order)->microsecondsSinceEpoch();
    return key;
}

// Compares instead of subtracting, since the remaining time may be the int64 maximum and taking a
// negative number from it would overflow.
template <class T> int compareValues(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

int compareOrders(const SortKey& a, const SortKey& b) {
    if (a.isNew && b.isNew)
        return compareValues(b.id, a.id);
    return compareValues(a.remaining, b.remaining);
}

int compareNewOrders(const SortKey& a, const SortKey& b) {
    if (a.isNew && b.isNew) {
        if (a.isAutoUpdate && b.isAutoUpdate)
            return compareValues(a.deadlineUs, b.deadlineUs);
        if (a.isAutoUpdate)
            return -1;
        if (b.isAutoUpdate)
            return 1;
    }
    return compareOrders(a, b);
}

int compareWith(Comparator compare, const SortKey& a, const SortKey& b) {
    return compare == Comparator::NewOrders ? compareNewOrders(a, b) : compareOrders(a, b);
}

} // namespace

std::int64_t elapsedSeconds(const OrderPostDto& order, const DateTime& now) {
    const auto& reference = order.deadline ? order.updated : order.created;
    if (!reference)
        return 0;
    // The division drops the fraction, so 2.9 seconds count as 2. A reference time ahead of now
    // gives a negative count.
    return (now.microsecondsSinceEpoch() - reference->microsecondsSinceEpoch()) / usPerSecond;
}

int onSortOrders(const OrderPostDto& a, const OrderPostDto& b, const DateTime& now) {
    return compareOrders(keyOf(a, now), keyOf(b, now));
}

int onSortNewOrders(const OrderPostDto& a, const OrderPostDto& b, const DateTime& now) {
    return compareNewOrders(keyOf(a, now), keyOf(b, now));
}

void sort(std::vector<OrderPostDto>& orders, Comparator compare, const DateTime& now) {
    // Sorting light key and index pairs spares the large records the repeated moves of a sort; the
    // indexes stay valid because the orders are not touched until the result is gathered.
    std::vector<std::pair<SortKey, std::size_t>> keyed;
    keyed.reserve(orders.size());
    for (std::size_t i = 0; i < orders.size(); ++i)
        keyed.emplace_back(keyOf(orders[i], now), i);
    std::stable_sort(keyed.begin(), keyed.end(), [compare](const auto& a, const auto& b) {
        return compareWith(compare, a.first, b.first) < 0;
    });
    std::vector<OrderPostDto> sorted;
    sorted.reserve(orders.size());
    // Each index occurs once, so no order is moved from twice.
    for (const auto& [key, index] : keyed)
        sorted.push_back(std::move(orders[index]));
    orders = std::move(sorted);
}

std::vector<OrderPostDto> updateOrdersTimer(std::vector<OrderPostDto> orders, Comparator compare) {
    const DateTime now = DateTime::now();
    for (auto& order : orders)
        order.timeElapsedInSeconds = elapsedSeconds(order, now);
    sort(orders, compare, now);
    return orders;
}

} // namespace OrderSorting
