#pragma once

#include "models/branch/payment_methods_model.h"
#include "models/customer/customer_address_model.h"
#include "models/customer/employee_model.h"
#include "models/order/order_post_dto.h"

#include <optional>
#include <string>
#include <vector>

// The rules of an order's delivery details that the delivery order screen
// and the new-order screen share.
namespace DeliveryRules {

// The one item that `pred` accepts; none when none or several do.
template <class T, class Pred> std::optional<T> onlyMatch(const std::vector<T>& items, Pred pred) {
    std::optional<T> found;
    for (const auto& item : items) {
        if (!pred(item))
            continue;
        if (found)
            return std::nullopt;
        found = item;
    }
    return found;
}

// What the delivery form writes over the order's details: courier, zone and
// the zone's fee from the selections (cleared when none is chosen), the
// three texts as typed; the id and the embedded zone stay.
DeliveryDetails formDetails(const std::optional<DeliveryDetails>& current,
                            const std::optional<EmployeeModel>& courier,
                            const std::optional<DeliveryZoneModel>& zone, const std::string& entrance,
                            const std::string& note, const std::string& street);
// The form's tab is finished: a street, a zone and a courier.
bool isFormDone(const std::string& street, bool hasZone, bool hasCourier);
// New details from one of the customer's saved addresses: only the id and
// the note of the old details stay.
DeliveryDetails addressDetails(const std::optional<DeliveryDetails>& current,
                               const std::optional<EmployeeModel>& courier,
                               const std::optional<DeliveryZoneModel>& zone,
                               const CustomerAddressModel& address);
// An offline delivery order is sent only with a zone chosen, then with an
// address; throws OrderValidationError with the text to show.
void checkZoneAndAddress(const OrderPostDto& order, bool hasZone);
// The one payment an unpaid delivery order carries until the board takes
// the money: the first method, for the amount due plus the delivery fee.
std::optional<OrderPaymentModel> placeholderPayment(const OrderPostDto& order,
                                                    const ImmList<PaymentMethodsModel>& methods);

} // namespace DeliveryRules
