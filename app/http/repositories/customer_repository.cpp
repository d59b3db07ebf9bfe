/*
 * Lists, reads, creates and updates customers through the shared ApiClient, with the answers read
 * into models. What goes out also depends on ApiInterceptor, which removes null members from query
 * and body before sending.
 */
#include "http/repositories/customer_repository.h"

#include "http/api_client.h"
#include "http/repositories/response_readers.h"

QCoro::Task<ListResponse<CustomerUserModel>> CustomerRepository::getCustomers(Meta meta) {
    // A null filter is dropped by ApiInterceptor, so an empty search sends no filter at all; an
    // empty string would be sent.
    const Json search = meta.q.empty() ? Json(nullptr) : Json(meta.q);
    auto call = ApiClient::instance().get(
        "/customers",
        {.query = Json{{"filter.Search", search}, {"offset", meta.offset}, {"limit", meta.limit}}});
    const ApiResponse response = co_await call;
    co_return response_readers::page<CustomerUserModel>(response.data);
}

QCoro::Task<CustomerUserModel> CustomerRepository::getCustomer(std::int64_t customerId) {
    auto call = ApiClient::instance().get(QStringLiteral("/customers/%1").arg(customerId),
                                          {.query = Json{{"fields", "CustomerAddresses"}}});
    const ApiResponse response = co_await call;
    co_return response_readers::record<CustomerUserModel>(response.data);
}

// Returns the record from the server's answer, not the one passed in.
QCoro::Task<CustomerUserModel> CustomerRepository::createCustomer(CustomerUserModel customer) {
    auto call = ApiClient::instance().post("/customers", {.body = recordToJson(customer)});
    const ApiResponse response = co_await call;
    co_return response_readers::record<CustomerUserModel>(response.data);
}

// A member written as null is dropped on the way, so the server sees no key for it rather than a
// null.
QCoro::Task<> CustomerRepository::updateCustomer(CustomerUserModel customer) {
    auto call = ApiClient::instance().put("/customers", {.body = recordToJson(customer)});
    co_await call;
}
