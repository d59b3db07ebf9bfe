/*
 * Ties one product to one category by their ids; a product carries a list of these, so it can
 * belong to several categories.
 */
#pragma once

#include "models/core/record.h"

// Links a product to one menu category.
struct ProductCategoryLinkModel {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> productId;
    std::optional<std::int64_t> productCategoryId;

    QV_RECORD(ProductCategoryLinkModel)
    static auto fields() {
        using X = ProductCategoryLinkModel;
        return std::make_tuple(field("id", &X::id), field("productId", &X::productId),
                               field("productCategoryId", &X::productCategoryId));
    }
};
