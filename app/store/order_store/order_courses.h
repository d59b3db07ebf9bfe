#pragma once

#include "models/order/order_post_dto.h"
#include "store/OrderProductsState/order_products_state.h"

#include <QObject>

#include <cstdint>

// The lines of a pickup, quick or delivery order in courses, and the steps
// their line actions share. What follows a change (total, comparison with
// the saved copy, payment reset) is each store's own.
class OrderCourses {
public:
    OrderCourses(const ImmList<OrderProductModel>& lines, QObject* parent);

    OrderProductsState* state() const { return m_state; }
    // The order with the courses' lines, each stamped with its course and position.
    OrderPostDto withCourseLines(OrderPostDto order) const;
    // Rebuilds the courses from the lines not marked deleted.
    void rebuild(const ImmList<OrderProductModel>& lines) { m_state->updaeProduct(lines); }
    // Removes the first line of a product the menu lost (its course too when
    // left empty); false when no course holds the product.
    bool removeProduct(std::int64_t productId);
    // Both orders' lines, grouped into courses, are equal.
    static bool sameCourses(const OrderPostDto& a, const OrderPostDto& b);

private:
    OrderProductsState* m_state;
};
