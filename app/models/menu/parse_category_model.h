#pragma once

#include "models/core/record.h"
#include "models/menu/parrent_group_model.h"
#include "models/menu/product_category_dto.h"

// One node of the menu tree shown to staff: a top-level category, or a parent
// group with its categories. Built by the menu store, never read.
struct ParseCategoryModel {
    std::optional<ProductCategoryDto> productCategoryDto;
    std::optional<ParrentGroupModel> parrentGroupModel;
    ImmList<ProductCategoryDto> children;
    std::int64_t position = 0;

    QV_RECORD(ParseCategoryModel)
    static auto fields() {
        using X = ParseCategoryModel;
        return std::make_tuple(field("productCategoryDto", &X::productCategoryDto, WriteOnly),
                               field("parrentGroupModel", &X::parrentGroupModel, WriteOnly),
                               field("children", &X::children, WriteOnly),
                               field("position", &X::position, WriteOnly));
    }
};
