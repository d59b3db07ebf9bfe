#pragma once

#include "models/core/record.h"
#include "models/menu/product_dto.h"
#include "models/order/product_option_dto.h"

#include <cstdint>
#include <optional>

// One line of an order. The three flags mark what the edit being sent did to it.
struct OrderProductModel {
    std::int64_t productId = 0;
    std::int64_t quantity = 0;
    bool isNew = false;
    bool isEdited = false;
    bool isDeleted = false;
    std::int64_t groupIndex = 0;
    std::int64_t productIndex = 0;
    std::optional<double> manualPrice;
    std::optional<double> woltDiscountedPrice;
    // Read for display; the backend always takes a line by its productId.
    std::optional<ProductDto> product;
    ImmList<ProductOptionDto> options;

    QV_RECORD(OrderProductModel)
    static auto fields() {
        using X = OrderProductModel;
        return std::make_tuple(
            field("productId", &X::productId, Required), field("quantity", &X::quantity, Required),
            field("isNew", &X::isNew), field("isEdited", &X::isEdited), field("isDeleted", &X::isDeleted),
            field("groupIndex", &X::groupIndex), field("productIndex", &X::productIndex),
            field("manualPrice", &X::manualPrice), field("woltDiscountedPrice", &X::woltDiscountedPrice),
            field("product", &X::product, ReadOnly), field("options", &X::options));
    }
};
