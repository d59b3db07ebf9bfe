/*
 * Holds an order's lines as course groups in one state object; edits go to that object, and an
 * order gets its line list back from it.
 */
#include "store/order_store/order_courses.h"

#include "extensions/product_groups.h"

OrderCourses::OrderCourses(const ImmList<OrderProductModel>& lines, QObject* parent)
    : m_state(new OrderProductsState(lines, parent)) {}

OrderPostDto OrderCourses::withCourseLines(OrderPostDto order) const {
    order.orderProducts = m_state->orderProducts();
    return order;
}

bool OrderCourses::removeProduct(std::int64_t productId) {
    const auto& groups = m_state->productGroups();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto& lines = groups[g].orderProducts;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].productId != productId)
                continue;
            // A line of quantity 3 at position 0 of course 1 gives (-3, 0, 1), which takes off the
            // whole quantity. The loops end here because the change may alter the lists they walk.
            m_state->changeDishCount(-static_cast<int>(lines[i].quantity), static_cast<int>(i),
                                     static_cast<int>(g));
            return true;
        }
    }
    return false;
}

bool OrderCourses::sameCourses(const OrderPostDto& a, const OrderPostDto& b) {
    return productListToGroups(a.orderProducts) == productListToGroups(b.orderProducts);
}
