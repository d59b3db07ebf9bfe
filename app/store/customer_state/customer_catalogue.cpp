/*
 * Saves customers through the repository and keeps the menu's customer list in step, and picks the
 * address that suits an order. Both coroutines send the request first and touch the list only
 * after it succeeds, so an exception from the request leaves the list alone and goes to the
 * caller.
 */
#include "store/customer_state/customer_catalogue.h"

#include "http/repositories/customer_repository.h"
#include "store/menu/menu_state.h"

#include <algorithm>

namespace customer_catalogue {

QCoro::Task<CustomerUserModel> create(QPointer<MenuState> menu, CustomerUserModel customer) {
    CustomerUserModel created = co_await CustomerRepository::createCustomer(std::move(customer));
    // The menu may be destroyed during the wait, so it is tested after it; the created customer is
    // returned either way.
    if (menu) {
        auto list = menu->customersList();
        list.insert(list.begin(), created);
        menu->setCustomersList(std::move(list));
    }
    co_return created;
}

QCoro::Task<bool> update(QPointer<MenuState> menu, CustomerUserModel customer) {
    co_await CustomerRepository::updateCustomer(customer);
    // False means only that no list entry was replaced; the request itself has gone through by
    // now.
    if (!menu)
        co_return false;
    auto list = menu->customersList();
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const CustomerUserModel& c) { return c.id == customer.id; });
    if (it == list.end())
        co_return false;
    *it = customer;
    menu->setCustomersList(std::move(list));
    co_return true;
}

std::optional<CustomerAddressModel> addressFor(const std::optional<CustomerUserModel>& customer,
                                               const std::optional<std::string>& orderAddress) {
    if (!customer || customer->customerAddresses.empty())
        return std::nullopt;
    const auto& addresses = customer->customerAddresses;
    const auto matches =
        std::count_if(addresses.begin(), addresses.end(),
                      [&](const CustomerAddressModel& a) { return a.address == orderAddress; });
    // The stored address is taken only when exactly one matches. With addresses A, B, B and an
    // order for B, the count is 2 and the customer's first address, A, is returned.
    if (orderAddress && matches == 1)
        return *std::find_if(addresses.begin(), addresses.end(),
                             [&](const CustomerAddressModel& a) { return a.address == orderAddress; });
    return addresses.front();
}

} // namespace customer_catalogue
