/*
 * Carries the changes of an order edit from the code that collects them to toUpdateJson, which
 * turns them into the request body. A set optional means a change, even when it holds 0, false or
 * an empty text. The lists, the customer and the delivery details follow rules of their own in
 * toUpdateJson.
 */
#pragma once

#include "constants/order_enums.h"
#include "models/core/record.h"
#include "models/order/delivery_details.h"
#include "models/order/order_payment_model.h"
#include "models/order/order_product_model.h"
#include "models/order/table_post_model.h"

// What an edit changed: every field null unless it changed (pickUpEta always
// carries the time of the order before the edit). Requests carry toUpdateJson,
// never the plain JSON form.
struct UpdateOrderDto {
    std::optional<OrderType> type;
    std::optional<std::int64_t> cookingTime;
    std::optional<double> totalPrice;
    std::optional<double> discount;
    std::optional<double> change;
    std::optional<std::string> note;
    std::optional<std::int64_t> businessEntityId;
    std::optional<OrderStatus> orderStatus;
    std::optional<PaymentStatus> paymentStatus;
    // An empty list has the same effect as an unset one. Lines to be removed therefore have to
    // stay in the list, marked with isDeleted.
    std::optional<ImmList<OrderProductModel>> orderProducts;
    std::optional<ImmList<OrderPaymentModel>> orderPaymentMethods;
    std::optional<DateTime> deadline;
    // OrderPostDto::kNoCustomerId here removes the customer, while an empty optional keeps the
    // current one.
    std::optional<std::int64_t> customerId;
    std::optional<bool> useBonuses;
    std::optional<std::string> reason;
    // Set it without a deliveryZoneId to clear the details; an address or a courier given alone is
    // not sent.
    std::optional<DeliveryDetails> deliveryDetails;
    std::optional<TablePostModel> table;
    std::optional<std::string> clientName;
    std::optional<DateTime> pickUpEta;

    QV_RECORD(UpdateOrderDto)
    static auto fields() {
        using X = UpdateOrderDto;
        // toUpdateJson does not use this tuple, so a new field needs an entry here and a line of
        // its own there.
        return std::make_tuple(
            field("type", &X::type, WriteOnly), field("cookingTime", &X::cookingTime, WriteOnly),
            field("totalPrice", &X::totalPrice, WriteOnly), field("discount", &X::discount, WriteOnly),
            field("change", &X::change, WriteOnly), field("note", &X::note, WriteOnly),
            field("businessEntityId", &X::businessEntityId, WriteOnly),
            field("orderStatus", &X::orderStatus, WriteOnly),
            field("paymentStatus", &X::paymentStatus, WriteOnly),
            field("orderProducts", &X::orderProducts, WriteOnly),
            field("orderPaymentMethods", &X::orderPaymentMethods, WriteOnly),
            field("deadline", &X::deadline, WriteOnly), field("customerId", &X::customerId, WriteOnly),
            field("useBonuses", &X::useBonuses, WriteOnly), field("reason", &X::reason, WriteOnly),
            field("deliveryDetails", &X::deliveryDetails, WriteOnly), field("table", &X::table, WriteOnly),
            field("clientName", &X::clientName, WriteOnly), field("pickUpEta", &X::pickUpEta, WriteOnly));
    }
};

namespace UpdateModelExtension {
// The update body: 19 members in the backend's order, each null or {"value": …}.
Json toUpdateJson(const UpdateOrderDto& dto);
} // namespace UpdateModelExtension
