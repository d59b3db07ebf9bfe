/*
 * Fetches active staff from /users in one request: the arguments become query filters, and the
 * employees are read from the "item1" member of the answer. A body that is no object or lacks
 * "item1" throws, so a malformed answer is not mistaken for an empty staff list.
 */
#include "http/repositories/employee_repository.h"

#include "http/api_client.h"
#include "http/repositories/response_readers.h"

QCoro::Task<ImmList<EmployeeModel>> EmployeeRepository::getEmployees(PermissionType permission,
                                                                     std::optional<std::int64_t> branchId,
                                                                     bool getSameBranchWithBEUsers,
                                                                     bool hasCashbox) {
    // Without a branch the key stays in the query with a JSON null, not a 0 that would read as an
    // id.
    Json query = {{"filter.branchId", branchId ? Json(*branchId) : Json(nullptr)},
                  {"filter.permissionName", permissionEnumToCode(permission)},
                  {"filter.getSameBranchWithBEUsers", getSameBranchWithBEUsers},
                  {"filter.hasCashbox", hasCashbox},
                  {"filter.isActive", true},
                  {"fields", "Role.RolePermissions.Permission,BusinessEntity"}};
    auto call = ApiClient::instance().get("/users", {.query = std::move(query)});
    const ApiResponse response = co_await call;
    co_return response_readers::item1<EmployeeModel>(response.data);
}
