#pragma once

#include "constants/order_enums.h"
#include "models/core/record.h"

// A product's new status on one channel; sent as query parameters, never read.
struct ProductStatusDto {
    std::int64_t productId = 0;
    ProductStatus status = ProductStatus::Active;
    ProductPlatform type = ProductPlatform::Pos;

    QV_RECORD(ProductStatusDto)
    static constexpr const char* textName = "ProductStatusDto.updateStatus";
    static auto fields() {
        using X = ProductStatusDto;
        return std::make_tuple(field("productId", &X::productId, WriteOnly),
                               field("status", &X::status, WriteOnly), field("type", &X::type, WriteOnly));
    }
};
