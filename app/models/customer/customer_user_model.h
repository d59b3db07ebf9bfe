#pragma once

#include "models/core/record.h"
#include "models/customer/customer_address_model.h"

#include <cstdint>
#include <optional>
#include <string>

// A customer of the branch, attached to orders and edited on the customer forms.
struct CustomerUserModel {
    std::optional<std::int64_t> id;
    std::string firstName;
    std::optional<std::string> lastName;
    std::optional<std::string> phoneNumber;
    std::optional<std::string> emailAddress;
    std::optional<DateTime> birthday;
    std::optional<std::string> comment;
    std::optional<DateTime> created;
    std::optional<double> bonusAmount;
    std::optional<std::int64_t> userId;
    ImmList<CustomerAddressModel> customerAddresses;

    // Without a last name the first name keeps a trailing blank: orders take this
    // text, blank included, as their client name.
    std::string fullName() const { return firstName + " " + lastName.value_or(""); }

    QV_RECORD(CustomerUserModel)
    static auto fields() {
        using X = CustomerUserModel;
        return std::make_tuple(field("id", &X::id), field("firstName", &X::firstName, Required),
                               field("lastName", &X::lastName), field("phoneNumber", &X::phoneNumber),
                               field("emailAddress", &X::emailAddress), field("birthday", &X::birthday),
                               field("comment", &X::comment), field("created", &X::created),
                               field("bonusAmount", &X::bonusAmount), field("userId", &X::userId),
                               field("customerAddresses", &X::customerAddresses));
    }
};
