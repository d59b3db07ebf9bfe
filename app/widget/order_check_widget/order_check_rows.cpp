/*
 * Works out the rows of the bill and the people named on it, reading the order without changing
 * it. rows groups the products into courses and lists headers, new markers and lines in display
 * order. The courier's name and phone come from the order itself for Bolt, and otherwise from the
 * employee that courier finds in the given list.
 */
#include "widget/order_check_widget/order_check_rows.h"

#include "extensions/order_model_extension.h"
#include "extensions/product_groups.h"

#include <algorithm>

namespace OrderCheck {

std::optional<EmployeeModel> courier(const OrderPostDto& order, const std::vector<EmployeeModel>& couriers) {
    if (!order.deliveryDetails)
        return std::nullopt;
    const auto id = order.deliveryDetails->courierId;
    std::optional<EmployeeModel> found;
    for (const auto& c : couriers) {
        if (c.id != id)
            continue;
        // A second match makes the courier ambiguous, so the search gives none; that is why the
        // loop doesn't stop at the first match.
        if (found)
            return std::nullopt;
        found = c;
    }
    return found;
}

std::optional<QString> courierName(const OrderPostDto& order, const std::vector<EmployeeModel>& couriers) {
    // A Bolt order doesn't fall back on the employee list, even when its own courier name is
    // missing.
    if (OrderModelExtension::isPlatformBolt(order)) {
        if (!order.boltOrderDetails || !order.boltOrderDetails->courierName)
            return std::nullopt;
        return QString::fromStdString(*order.boltOrderDetails->courierName);
    }
    const auto c = courier(order, couriers);
    if (!c)
        return std::nullopt;
    // A name made only of blanks comes back as an empty text, not as none.
    return QString::fromStdString(c->fullName()).trimmed();
}

std::optional<QString> courierPhoneNumber(const OrderPostDto& order,
                                          const std::vector<EmployeeModel>& couriers) {
    if (OrderModelExtension::isPlatformBolt(order)) {
        if (!order.boltOrderDetails || !order.boltOrderDetails->courierPhone)
            return std::nullopt;
        return QString::fromStdString(*order.boltOrderDetails->courierPhone);
    }
    const auto c = courier(order, couriers);
    if (!c || !c->phoneNumber)
        return std::nullopt;
    return QString::fromStdString(*c->phoneNumber);
}

std::vector<BillRow> rows(const OrderPostDto& order, bool showChanges) {
    const auto allGroups = productListToGroups(order.orderProducts);
    const auto shown =
        showChanges
            ? allGroups
            : productListToGroups(ImmList<OrderProductModel>(OrderModelExtension::notDeletedProducts(order)));
    // The last course is counted over all groups, removed lines included, even when fewer are
    // shown. With no groups, -1 matches no index.
    const std::int64_t lastPosition =
        allGroups.empty() ? -1 : static_cast<std::int64_t>(allGroups.size()) - 1;
    std::vector<BillRow> out;
    for (std::size_t g = 0; g < shown.size(); ++g) {
        const auto& lines = shown[g].orderProducts;
        // A single course needs no header.
        if (shown.size() > 1)
            out.push_back({BillRow::Kind::CourseHeader, static_cast<int>(g), std::nullopt, false});
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto& line = lines[i];
            const bool nextIsNew = i + 1 < lines.size() && lines[i + 1].isNew;
            const bool lastCourse = static_cast<std::int64_t>(g) == lastPosition;
            // The line above a new one has no divider, and neither has the end of a course other
            // than the last. With courses A, B and C, D and nothing new, A, C and D get a divider
            // and B doesn't.
            const bool divider = !nextIsNew && (lastCourse || i + 1 < lines.size());
            if (showChanges && line.isNew)
                out.push_back({BillRow::Kind::NewMarker, static_cast<int>(g), std::nullopt, false});
            // The row keeps its own copy of the line, because the groups it comes from are local
            // to this function.
            out.push_back({BillRow::Kind::Line, static_cast<int>(g), line, divider});
        }
    }
    return out;
}

std::optional<QString> employeeName(const OrderPostDto& order) {
    // A new order names nobody, even when updatedUser is set.
    if (order.orderStatus == OrderStatus::New || order.orderStatus == OrderStatus::None || !order.updatedUser)
        return std::nullopt;
    const QString first = QString::fromStdString(order.updatedUser->firstName.value_or(""));
    const QString last = QString::fromStdString(order.updatedUser->lastName.value_or(""));
    // Without a last name there is no initial to show.
    return last.isEmpty() ? first : first + QLatin1Char(' ') + last.left(1) + QLatin1Char('.');
}

} // namespace OrderCheck
