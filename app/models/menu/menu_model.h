#pragma once

#include "models/core/record.h"
#include "models/menu/parrent_group_model.h"
#include "models/menu/product_category_dto.h"

// The menu of a branch: its categories and parent groups.
struct MenuModel {
    std::optional<std::int64_t> id;
    std::optional<std::string> name; // as received; not a localised name
    std::optional<std::int64_t> branchId;
    ImmList<ProductCategoryDto> productCategories;
    ImmList<ParrentGroupModel> parentGroups;

    QV_RECORD(MenuModel)
    static auto fields() {
        using X = MenuModel;
        return std::make_tuple(field("id", &X::id), field("name", &X::name), field("branchId", &X::branchId),
                               field("productCategories", &X::productCategories),
                               field("parentGroups", &X::parentGroups));
    }
};
