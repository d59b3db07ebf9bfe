/*
 * Holds the settings of a bonus program as plain values and maps each to a JSON member of the same
 * name.
 */
#pragma once

#include "models/core/record.h"

#include <cstdint>

// The account's bonus program; the customer receipt computes the bonus an order earns from it.
struct LoyaltyProgramDto {
    std::int64_t id = 0;
    std::int64_t type = 0;
    double percentage = 0;
    bool includeDeliveryFee = false;
    bool includeBonusPayment = false;
    std::int64_t validityPeriodDays = 0;

    QV_RECORD(LoyaltyProgramDto)
    static constexpr const char* textName = "LoyaltyProgramDto.get";
    static auto fields() {
        using X = LoyaltyProgramDto;
        // Every member is marked Required because none of these plain types can express "not set":
        // a percentage left at its default 0 would look like a real rate.
        return std::make_tuple(field("id", &X::id, Required), field("type", &X::type, Required),
                               field("percentage", &X::percentage, Required),
                               field("includeDeliveryFee", &X::includeDeliveryFee, Required),
                               field("includeBonusPayment", &X::includeBonusPayment, Required),
                               field("validityPeriodDays", &X::validityPeriodDays, Required));
    }
};
