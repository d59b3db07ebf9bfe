/*
 * Checks the order in which the board's comparators place orders and how elapsed seconds are
 * worked out, with the clock held at noon UTC by FixedClock. Small builders make orders that
 * differ in status, deadline or cooking time. A table of pairs goes through the two comparators,
 * and the later tests call elapsedSeconds and updateOrdersTimer directly. A FixedClock has to be
 * in scope before DateTime::now() is read, because the expected numbers are distances from noon.
 */
#include "store/orders/order_sorting.h"
#include "unit/store/orders/orders_test_support.h"

#include <gtest/gtest.h>

using namespace orderstest;
using OrderSorting::Comparator;

namespace {

// A New order with both a cooking time and a deadline, which the cases below treat as auto-update;
// one straight from order() counts as plain.
OrderPostDto autoUpdate(std::int64_t id, const char* deadline) {
    auto o = order(id, OrderStatus::New);
    o.cookingTime = 15;
    o.deadline = at(deadline);
    return o;
}

OrderPostDto accepted(std::int64_t id, std::optional<const char*> deadline) {
    auto o = order(id, OrderStatus::Accepted);
    if (deadline)
        o.deadline = at(*deadline);
    return o;
}

// The sort key is cookingMinutes * 60 - elapsed: cooking(1, 10, 500) has 100 s left and cooking(2,
// 10, 100) has 500 s, so order 1 goes first.
OrderPostDto cooking(std::int64_t id, std::int64_t cookingMinutes, std::int64_t elapsed) {
    auto o = order(id, OrderStatus::InPreparation);
    o.cookingTime = cookingMinutes;
    o.timeElapsedInSeconds = elapsed;
    return o;
}

// Reduces a comparator result to -1, 0 or 1, since the cases fix its direction and not its size.
int sign(int v) {
    return (v > 0) - (v < 0);
}

TEST(OrderSorting, ComparatorsOrderTheBoard) {
    FixedClock clock;
    // The pre-order time lies before the rival's 13:00 deadline and the order's own deadline after
    // it, so comparing by deadline would turn the expected -1 into 1.
    auto woltPreorder = autoUpdate(5, "2024-05-03T15:00:00Z");
    woltPreorder.platformType = "Wolt";
    woltPreorder.woltPreorderTime = at("2024-05-03T12:30:00Z");
    struct Case {
        const char* name;
        OrderPostDto a;
        OrderPostDto b;
        Comparator compare;
        // -1 puts a before b, 1 puts b before a.
        int expected;
    } cases[] = {
        {"two plain New orders: the newest first", order(1, OrderStatus::New), order(2, OrderStatus::New),
         Comparator::NewOrders, 1},
        {"the plain comparator too orders New by id", order(9, OrderStatus::New), order(2, OrderStatus::New),
         Comparator::Orders, -1},
        {"an auto-update order before a plain one", autoUpdate(1, "2024-05-03T13:00:00Z"),
         order(2, OrderStatus::New), Comparator::NewOrders, -1},
        {"a plain order after an auto-update one", order(2, OrderStatus::New),
         autoUpdate(1, "2024-05-03T13:00:00Z"), Comparator::NewOrders, 1},
        {"two auto-update orders by deadline", autoUpdate(1, "2024-05-03T13:00:00Z"),
         autoUpdate(2, "2024-05-03T12:40:00Z"), Comparator::NewOrders, 1},
        {"equal deadlines compare equal", autoUpdate(1, "2024-05-03T13:00:00Z"),
         autoUpdate(2, "2024-05-03T13:00:00Z"), Comparator::NewOrders, 0},
        {"a Wolt pre-order counts by its pre-order time", woltPreorder, autoUpdate(2, "2024-05-03T13:00:00Z"),
         Comparator::NewOrders, -1},
        {"a passed deadline before one ahead", accepted(1, "2024-05-03T13:00:00Z"),
         accepted(2, "2024-05-03T11:50:00Z"), Comparator::Orders, 1},
        {"an Accepted order without deadline after one with", accepted(1, std::nullopt),
         accepted(2, "2024-05-04T13:00:00Z"), Comparator::Orders, 1},
        {"no cooking time: the elapsed seconds count against it", cooking(1, 0, 30), cooking(2, 10, 30),
         Comparator::Orders, -1},
        {"least remaining cooking time first", cooking(1, 10, 500), cooking(2, 10, 100), Comparator::Orders,
         -1},
    };
    const DateTime now = DateTime::now();
    for (const auto& c : cases) {
        const int result = c.compare == Comparator::NewOrders ? OrderSorting::onSortNewOrders(c.a, c.b, now)
                                                              : OrderSorting::onSortOrders(c.a, c.b, now);
        EXPECT_EQ(sign(result), c.expected) << c.name;
    }
}

TEST(OrderSorting, ElapsedSecondsCountFromTheReferenceTime) {
    FixedClock clock;
    auto withDeadline = order(1, OrderStatus::Accepted);
    withDeadline.deadline = at("2024-05-03T13:00:00Z");
    // 119.1 s before noon; the fraction is dropped.
    withDeadline.updated = at("2024-05-03T11:58:00.900Z");
    auto withoutDeadline = order(2, OrderStatus::New);
    withoutDeadline.created = at("2024-05-03T11:59:57.100Z");
    // Two hours back, so reading updated for an order without a deadline would give 7200 instead
    // of 2.
    withoutDeadline.updated = at("2024-05-03T10:00:00Z");
    auto noReference = order(3, OrderStatus::New);
    // updated is still set to 11:59, so the expected 0 also shows that it does not stand in for a
    // missing created.
    noReference.created.reset();
    auto future = order(4, OrderStatus::New);
    future.created = at("2024-05-03T12:00:02.500Z");

    const DateTime now = DateTime::now();
    EXPECT_EQ(OrderSorting::elapsedSeconds(withDeadline, now), 119) << "since updated, truncated";
    EXPECT_EQ(OrderSorting::elapsedSeconds(withoutDeadline, now), 2) << "since created";
    EXPECT_EQ(OrderSorting::elapsedSeconds(noReference, now), 0);
    EXPECT_EQ(OrderSorting::elapsedSeconds(future, now), -2) << "truncated toward zero";
}

TEST(OrderSorting, TimerSetsEveryCounterAndSortsStably) {
    FixedClock clock;
    // The 999 must be overwritten: if kept, it would leave 600 - 999 = -399 s and put order 1
    // first.
    auto a = cooking(1, 10, 999);
    auto b = cooking(2, 5, 0);
    auto c = cooking(3, 10, 0);
    a.created = at("2024-05-03T11:55:00Z"); // 300 s: 300 left
    b.created = at("2024-05-03T11:59:00Z"); // 60 s: 240 left
    c.created = at("2024-05-03T11:55:00Z"); // 300 s: 300 left, after a as before
    const auto sorted = OrderSorting::updateOrdersTimer({a, b, c});
    EXPECT_EQ(ids(sorted), (std::vector<std::int64_t>{2, 1, 3}));
    EXPECT_EQ(sorted[0].timeElapsedInSeconds, 60);
    EXPECT_EQ(sorted[1].timeElapsedInSeconds, 300);
}

} // namespace
