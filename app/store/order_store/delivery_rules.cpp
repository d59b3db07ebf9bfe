/*
 * Builds and checks the delivery part of an order, and works out a placeholder payment that
 * includes the fee. The functions keep no state: they take everything as arguments and return a
 * new value or throw. Both ways of building details share takeSelections, so courier, zone and fee
 * follow one rule.
 */
#include "store/order_store/delivery_rules.h"

#include "extensions/num_extension.h"
#include "extensions/order_model_extension.h"
#include "store/order_store/order_store_base.h"

namespace DeliveryRules {

namespace {

// A missing choice clears its field instead of keeping the old value. The fee is the zone's price,
// so removing the zone removes the fee too.
void takeSelections(DeliveryDetails& details, const std::optional<EmployeeModel>& courier,
                    const std::optional<DeliveryZoneModel>& zone) {
    details.courierId = courier ? courier->id : std::nullopt;
    details.deliveryZoneId = zone ? std::optional(zone->id) : std::nullopt;
    details.deliveryFee = zone ? std::optional(zone->price) : std::nullopt;
}

} // namespace

DeliveryDetails formDetails(const std::optional<DeliveryDetails>& current,
                            const std::optional<EmployeeModel>& courier,
                            const std::optional<DeliveryZoneModel>& zone, const std::string& entrance,
                            const std::string& note, const std::string& street) {
    // Starting from the current details keeps the fields that the form does not set, such as the
    // id.
    DeliveryDetails details = current.value_or(DeliveryDetails{});
    takeSelections(details, courier, zone);
    details.deliveryAddress = street;
    details.addressDetails = entrance;
    details.note = note;
    return details;
}

bool isFormDone(const std::string& street, bool hasZone, bool hasCourier) {
    return !street.empty() && hasZone && hasCourier;
}

DeliveryDetails addressDetails(const std::optional<DeliveryDetails>& current,
                               const std::optional<EmployeeModel>& courier,
                               const std::optional<DeliveryZoneModel>& zone,
                               const CustomerAddressModel& address) {
    // Starts blank, unlike formDetails: only the id and note carry over, so nothing else of the
    // previous address remains.
    DeliveryDetails details;
    if (current) {
        details.id = current->id;
        details.note = current->note;
    }
    takeSelections(details, courier, zone);
    details.deliveryAddress = address.address;
    details.addressDetails = address.details.value_or("");
    return details;
}

void checkZoneAndAddress(const OrderPostDto& order, bool hasZone) {
    // Orders of another type or mode pass unchecked.
    if (order.type != OrderType::Delivery || order.mode != OrderMode::Offline)
        return;
    // The zone is checked first, so an order lacking both reports the zone.
    if (!hasZone)
        throw OrderValidationError("Delivery zone is required");
    if (!order.deliveryDetails || !order.deliveryDetails->deliveryAddress ||
        order.deliveryDetails->deliveryAddress->empty())
        throw OrderValidationError("Delivery address is required");
}

std::optional<OrderPaymentModel> placeholderPayment(const OrderPostDto& order,
                                                    const ImmList<PaymentMethodsModel>& methods) {
    if (methods.empty())
        return std::nullopt;
    OrderPaymentModel entry;
    entry.paymentMethodId = methods.front().id;
    // Missing details or a missing fee count as 0. With 20 to pay and a fee of 3, the amount is
    // 23.
    const double fee = order.deliveryDetails ? order.deliveryDetails->deliveryFee.value_or(0) : 0;
    entry.amount = (OrderModelExtension::toPay(order) + NumExtension::d(fee)).toDouble();
    return entry;
}

} // namespace DeliveryRules
