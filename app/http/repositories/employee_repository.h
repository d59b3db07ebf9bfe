/*
 * Declares one static staff query in which only the permission is required; by default it names no
 * branch and leaves both flags false.
 */
#pragma once

#include "constants/permission_type.h"
#include "models/customer/employee_model.h"

#include <QCoroTask>

#include <optional>

// Staff lists filtered by permission.
class EmployeeRepository {
public:
    EmployeeRepository() = delete;

    static QCoro::Task<ImmList<EmployeeModel>>
    getEmployees(PermissionType permission, std::optional<std::int64_t> branchId = std::nullopt,
                 bool getSameBranchWithBEUsers = false, bool hasCashbox = false);
};
