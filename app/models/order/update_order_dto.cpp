/*
 * Builds the body of an order update, in which null means that a field is left alone and an object
 * with a "value" member means that it changes. The two templates wrap ordinary fields and lists,
 * and toUpdateJson calls them member by member, handling the clearable fields itself.
 */
#include "models/order/update_order_dto.h"

namespace {

template <class T> Json wrapped(const std::optional<T>& v) {
    // Tests presence, not the value: a discount of 0 becomes {"value": 0}, while an unset one
    // becomes null.
    if (!v)
        return nullptr;
    return Json{{"value", ValueTraits<T>::write(*v)}};
}

template <class T> Json wrappedList(const std::optional<ImmList<T>>& v) {
    // An empty list is sent like an unset one, so it does not clear the list.
    if (!v || v->empty())
        return nullptr;
    return Json{{"value", ValueTraits<ImmList<T>>::write(*v)}};
}

} // namespace

Json UpdateModelExtension::toUpdateJson(const UpdateOrderDto& d) {
    Json body = Json::object();
    body["type"] = wrapped(d.type);
    body["useBonuses"] = wrapped(d.useBonuses);
    body["totalPrice"] = wrapped(d.totalPrice);
    body["table"] = wrapped(d.table);
    body["reason"] = wrapped(d.reason);
    body["paymentStatus"] = wrapped(d.paymentStatus);
    body["orderProducts"] = wrappedList(d.orderProducts);
    body["orderPaymentMethods"] = wrappedList(d.orderPaymentMethods);
    body["note"] = wrapped(d.note);
    body["discount"] = wrapped(d.discount);
    // Only two fields can be cleared: details without a zone and the customer (-1).
    if (d.deliveryDetails)
        body["deliveryDetails"] =
            d.deliveryDetails->deliveryZoneId ? wrapped(d.deliveryDetails) : Json{{"value", nullptr}};
    else
        body["deliveryDetails"] = nullptr;
    // Unset gives null, -1 gives {"value": null} and 15 gives {"value": 15}.
    if (d.customerId)
        body["customerId"] = *d.customerId == -1 ? Json{{"value", nullptr}} : wrapped(d.customerId);
    else
        body["customerId"] = nullptr;
    body["deadline"] = wrapped(d.deadline);
    body["cookingTime"] = wrapped(d.cookingTime);
    body["clientName"] = wrapped(d.clientName);
    body["change"] = wrapped(d.change);
    body["orderStatus"] = wrapped(d.orderStatus);
    body["businessEntityId"] = wrapped(d.businessEntityId);
    // The backend takes this one with a blank between date and time.
    body["pickUpEta"] = d.pickUpEta ? Json{{"value", d.pickUpEta->toDisplayString()}} : Json(nullptr);
    return body;
}
