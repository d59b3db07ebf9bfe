/*
 * Static coroutines that page through, fetch, create and update customers; the class holds no
 * state and cannot be instantiated, so a caller just co_awaits the returned task.
 */
#pragma once

#include "models/common/list_response.h"
#include "models/common/meta.h"
#include "models/customer/customer_user_model.h"

#include <QCoroTask>

// Customer pages, one customer with addresses, create and update.
class CustomerRepository {
public:
    CustomerRepository() = delete;

    static QCoro::Task<ListResponse<CustomerUserModel>> getCustomers(Meta meta);
    static QCoro::Task<CustomerUserModel> getCustomer(std::int64_t customerId);
    static QCoro::Task<CustomerUserModel> createCustomer(CustomerUserModel customer);
    static QCoro::Task<> updateCustomer(CustomerUserModel customer);
};
