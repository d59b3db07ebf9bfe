#pragma once

#include "models/customer/customer_user_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>

class MenuState;

// Saving a customer from an order screen while keeping the shared catalogue
// list in step. Failures of the request reach the caller; the list changes
// only after the server accepted.
namespace customer_catalogue {
// Creates the customer and puts the server's record at the top of the list
// (the paging stays); gives that record.
QCoro::Task<CustomerUserModel> create(QPointer<MenuState> menu, CustomerUserModel customer);
// Updates the customer and replaces the first list entry with its id by the
// sent record; true when the list held it.
QCoro::Task<bool> update(QPointer<MenuState> menu, CustomerUserModel customer);
// The customer's address for an order: the single one whose text is the
// order's address, else the first; none without addresses.
std::optional<CustomerAddressModel> addressFor(const std::optional<CustomerUserModel>& customer,
                                               const std::optional<std::string>& orderAddress);
} // namespace customer_catalogue
