/*
 * Holds one payment line and its JSON form, where afterWrite corrects the written object for a
 * marker value that fields() passes on as it is.
 */
#pragma once

#include "models/branch/payment_methods_model.h"
#include "models/core/record.h"

#include <cstdint>
#include <optional>

// One payment of an order.
struct OrderPaymentModel {
    std::int64_t paymentMethodId = 0;
    double amount = 0;
    std::optional<PaymentMethodsModel> paymentMethod;
    // -1 is the screens' marker for "no entity": it never travels.
    std::optional<std::int64_t> fiscalizationEntityId;

    QV_RECORD(OrderPaymentModel)
    static auto fields() {
        using X = OrderPaymentModel;
        return std::make_tuple(field("paymentMethodId", &X::paymentMethodId, Required),
                               field("amount", &X::amount, Required),
                               field("paymentMethod", &X::paymentMethod),
                               field("fiscalizationEntityId", &X::fiscalizationEntityId));
    }
    // Removes the key altogether instead of writing null.
    static void afterWrite(const OrderPaymentModel& payment, Json& json) {
        // An empty optional compares unequal to -1, so only the marker is erased; an id of 7 stays
        // in the JSON.
        if (payment.fiscalizationEntityId == -1)
            json.erase("fiscalizationEntityId");
    }
};
