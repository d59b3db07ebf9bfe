/*
 * Describes one option chosen on an order line, and OrderProductModel keeps a list of these. The
 * members other than quantity are optionals, so a value that is absent stays distinct from a zero.
 */
#pragma once

#include "models/core/record.h"
#include "models/menu/option_dto.h"

// One option on an order line, as the backend reports it; kept and sent back as it came.
struct ProductOptionDto {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> productId;
    std::optional<std::int64_t> orderId;
    std::optional<std::int64_t> optionId;
    // The only plain value here, so an option without a quantity cannot be told from one with
    // quantity 0.
    std::int64_t quantity = 0;
    std::optional<double> optionGroupQuantity;
    std::optional<double> price;
    std::optional<OptionDto> option;

    QV_RECORD(ProductOptionDto)
    static constexpr const char* textName = "ProductOptionDto.get";
    static auto fields() {
        using X = ProductOptionDto;
        return std::make_tuple(field("id", &X::id), field("productId", &X::productId),
                               field("orderId", &X::orderId), field("optionId", &X::optionId),
                               field("quantity", &X::quantity),
                               field("optionGroupQuantity", &X::optionGroupQuantity),
                               field("price", &X::price), field("option", &X::option));
    }
};
