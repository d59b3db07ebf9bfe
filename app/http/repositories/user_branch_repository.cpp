/*
 * Loads a branch's tables, delivery zones and payment methods, one GET each. All three use the
 * lenient list reader: a body that is no array gives an empty list, so an empty result does not
 * prove that the branch has none.
 */
#include "http/repositories/user_branch_repository.h"

#include "http/api_client.h"
#include "http/repositories/response_readers.h"

QCoro::Task<ImmList<TableModel>> UserBranchRepository::getTables(std::int64_t branchId) {
    auto call = ApiClient::instance().get("/tables", {.query = Json{{"branchId", branchId}}});
    const ApiResponse response = co_await call;
    co_return response_readers::listOrEmpty<TableModel>(response.data);
}

QCoro::Task<ImmList<DeliveryZoneModel>> UserBranchRepository::getDeliveryZones(std::int64_t branchId) {
    auto call = ApiClient::instance().get("/delivery-zones",
                                          {.query = Json{{"branchId", branchId}, {"fields", "Tax"}}});
    const ApiResponse response = co_await call;
    co_return response_readers::listOrEmpty<DeliveryZoneModel>(response.data);
}

QCoro::Task<ImmList<PaymentMethodsModel>> UserBranchRepository::getPaymentMethods(std::int64_t branchId) {
    // Asks for default methods through GetDefaults and leaves the sorting to the backend; nothing
    // here sorts the list again.
    auto call = ApiClient::instance().get(
        "/payment-methods",
        {.query = Json{{"BranchId", branchId}, {"GetDefaults", true}, {"sorting", "+id"}}});
    const ApiResponse response = co_await call;
    co_return response_readers::listOrEmpty<PaymentMethodsModel>(response.data);
}
