#pragma once

#include "models/branch/payment_methods_model.h"
#include "models/core/record.h"

// The key of an amount typed on the payment panel for one method in one
// payment block (fiscalizationId -1: the lines without a fiscalization entity).
// isEdited takes part in equality: an edited key is a different key.
struct EnteredAmount {
    PaymentMethodsModel model;
    std::int64_t fiscalizationId = -1;
    bool isEdited = false;

    QV_RECORD(EnteredAmount)
    static auto fields() {
        using X = EnteredAmount;
        return std::make_tuple(field("model", &X::model, NotInJson),
                               field("fiscalizationId", &X::fiscalizationId, NotInJson),
                               field("isEdited", &X::isEdited, NotInJson));
    }
};
