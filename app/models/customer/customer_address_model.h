/*
 * Holds one saved address as optional parts, lists them for the record layer, and builds the
 * display line on demand through addressLine.
 */
#pragma once

#include "models/core/record.h"
#include "models/customer/address_line.h"

#include <cstdint>
#include <optional>
#include <string>

// One saved delivery address of a customer (or of an employee).
struct CustomerAddressModel {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> customerId;
    std::optional<std::string> address;
    std::optional<std::string> details;

    // Built afresh on each call, so it follows later edits to either part; with both absent it is
    // an empty string.
    std::string fullAddress() const { return addressLine(address, details); }

    QV_RECORD(CustomerAddressModel)
    static auto fields() {
        using X = CustomerAddressModel;
        return std::make_tuple(field("id", &X::id), field("customerId", &X::customerId),
                               field("address", &X::address), field("details", &X::details));
    }
};
