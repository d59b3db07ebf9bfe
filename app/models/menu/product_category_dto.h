/*
 * Holds a menu category together with its products, its place in the menu and the ids that tie it
 * to a menu, a branch and a parent group. The products are nested as whole records, while the
 * group is referred to by id alone.
 */
#pragma once

#include "models/core/localized_name.h"
#include "models/core/record.h"
#include "models/menu/product_dto.h"

// A menu category with its products; `parentId` names its parent group.
struct ProductCategoryDto {
    std::optional<std::int64_t> id;
    LocalizedNames nameTranslations;
    std::optional<std::int64_t> position;
    std::optional<std::int64_t> menuId;
    std::optional<std::int64_t> branchId;
    ImmList<ProductDto> products;
    // Can be absent, so a lookup of the group must allow for a category without one.
    std::optional<std::int64_t> parentId;

    std::string name(const std::string& languageCode) const {
        return localized_name::lookup(nameTranslations, languageCode);
    }

    QV_RECORD(ProductCategoryDto)
    static auto fields() {
        using X = ProductCategoryDto;
        return std::make_tuple(
            field("id", &X::id),
            keyed<LocalizedNameCodec>("nameTranslations", "name", &X::nameTranslations, Required),
            field("position", &X::position), field("menuId", &X::menuId), field("branchId", &X::branchId),
            field("products", &X::products), field("parentId", &X::parentId));
    }
};
