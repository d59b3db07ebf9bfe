#pragma once

#include "models/customer/employee_model.h"
#include "models/order/order_post_dto.h"

#include <QString>

#include <optional>
#include <vector>

// One row of the on-screen bill: a course header, the "new" marker above a
// new line, or a line.
struct BillRow {
    enum class Kind { CourseHeader, NewMarker, Line };
    Kind kind = Kind::Line;
    int courseIndex = 0;
    std::optional<OrderProductModel> line;
    bool divider = false;
};

// The rules of the on-screen bill (never printed): which lines, which headers,
// where dividers go, the courier and the employee line.
namespace OrderCheck {
// The one courier whose id is the order's courier id; none for none or several.
std::optional<EmployeeModel> courier(const OrderPostDto& order, const std::vector<EmployeeModel>& couriers);
std::optional<QString> courierName(const OrderPostDto& order, const std::vector<EmployeeModel>& couriers);
std::optional<QString> courierPhoneNumber(const OrderPostDto& order,
                                          const std::vector<EmployeeModel>& couriers);
// With changes: every line, removed ones included, and the new markers;
// without: the lines that are not removed.
std::vector<BillRow> rows(const OrderPostDto& order, bool showChanges);
// "Mari M." of the employee who last handled the order; none for a new order.
std::optional<QString> employeeName(const OrderPostDto& order);
} // namespace OrderCheck
