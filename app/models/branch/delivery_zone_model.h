/*
 * Maps a delivery zone to its JSON members through the field list that the record layer works
 * from.
 */
#pragma once

#include "models/core/record.h"
#include "models/menu/tax_model.h"

#include <cstdint>
#include <optional>
#include <string>

// A delivery zone of the branch and its delivery fee.
struct DeliveryZoneModel {
    std::int64_t id = 0;
    std::string name;
    double price = 0;
    // Unset means the zone names no tax, which differs from a tax record holding zeros.
    std::optional<TaxModel> tax;

    QV_RECORD(DeliveryZoneModel)
    static auto fields() {
        using X = DeliveryZoneModel;
        return std::make_tuple(field("id", &X::id), field("name", &X::name), field("price", &X::price),
                               field("tax", &X::tax));
    }
};
