/*
 * Holds a product's prices and status for Wolt, nested as an optional record in ProductDto, whose
 * woltPrice reads the total from here.
 */
#pragma once

#include "constants/order_enums.h"
#include "models/core/record.h"

// A product's data on Wolt; its status is the product's status on that channel.
struct WoltDetailsDto {
    std::int64_t id = 0;
    std::int64_t productId = 0;
    double incomePrice = 0;
    // The only optional amount and the only field not marked Required, so test it for presence
    // before use.
    std::optional<double> discountedPrice;
    double totalPrice = 0;
    // Separate from totalPrice; both use their own names as keys, without the crossing found in
    // ProductDto.
    double price = 0;
    ProductStatus status = ProductStatus::Inactive;

    QV_RECORD(WoltDetailsDto)
    static auto fields() {
        using X = WoltDetailsDto;
        return std::make_tuple(field("id", &X::id, Required), field("productId", &X::productId, Required),
                               field("incomePrice", &X::incomePrice, Required),
                               field("discountedPrice", &X::discountedPrice),
                               field("totalPrice", &X::totalPrice, Required),
                               field("price", &X::price, Required), field("status", &X::status, Required));
    }
};
