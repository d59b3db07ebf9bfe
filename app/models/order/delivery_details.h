/*
 * Holds the courier, zone and address of a delivery, with empty optionals for what is not set.
 * address() builds one text through addressLine, isComplete() tests three of the optionals for
 * presence, and fields() pairs the members with JSON keys of the same name.
 */
#pragma once

#include "models/branch/delivery_zone_model.h"
#include "models/core/record.h"
#include "models/customer/address_line.h"

#include <cstdint>
#include <optional>
#include <string>

// The delivery data of a delivery order.
struct DeliveryDetails {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> courierId;
    // toUpdateJson takes details with an empty zone id as a request to clear them, and then sends
    // none of the other members.
    std::optional<std::int64_t> deliveryZoneId;
    std::optional<std::string> deliveryAddress;
    std::optional<double> deliveryFee;
    std::optional<std::string> addressDetails;
    std::optional<std::string> note;
    // isComplete() looks at deliveryZoneId, so filling only this object leaves the delivery
    // incomplete.
    std::optional<DeliveryZoneModel> deliveryZone;

    std::string address() const { return addressLine(deliveryAddress, addressDetails); }
    // Courier, zone and street address are all set.
    bool isComplete() const { return courierId && deliveryZoneId && deliveryAddress; }

    QV_RECORD(DeliveryDetails)
    static auto fields() {
        using X = DeliveryDetails;
        return std::make_tuple(
            field("id", &X::id), field("courierId", &X::courierId),
            field("deliveryZoneId", &X::deliveryZoneId), field("deliveryAddress", &X::deliveryAddress),
            field("deliveryFee", &X::deliveryFee), field("addressDetails", &X::addressDetails),
            field("note", &X::note), field("deliveryZone", &X::deliveryZone));
    }
};
