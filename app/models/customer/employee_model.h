/*
 * Describes a staff member as a record whose fields are optional apart from the address list, and
 * joins the two name parts for display. The addresses use the same record type as those of
 * customers.
 */
#pragma once

#include "models/core/record.h"
#include "models/customer/customer_address_model.h"

#include <cstdint>
#include <optional>
#include <string>

// A staff member: courier, or the user who created or last updated an order.
struct EmployeeModel {
    std::optional<std::int64_t> id;
    std::optional<std::string> firstName;
    std::optional<std::string> lastName;
    std::optional<std::string> phoneNumber;
    std::optional<std::string> emailAddress;
    std::optional<std::string> tipsLink;
    std::optional<std::int64_t> businessEntityId;
    ImmList<CustomerAddressModel> customerAddresses;

    // The blank between the parts is added in every case: "Ann" alone gives "Ann ", a last name
    // alone starts with a blank, and with neither the result is " ", so testing it for empty does
    // not detect a missing name.
    std::string fullName() const { return firstName.value_or("") + " " + lastName.value_or(""); }

    QV_RECORD(EmployeeModel)
    static auto fields() {
        using X = EmployeeModel;
        return std::make_tuple(field("id", &X::id), field("firstName", &X::firstName),
                               field("lastName", &X::lastName), field("phoneNumber", &X::phoneNumber),
                               field("emailAddress", &X::emailAddress), field("tipsLink", &X::tipsLink),
                               field("businessEntityId", &X::businessEntityId),
                               field("customerAddresses", &X::customerAddresses));
    }
};
