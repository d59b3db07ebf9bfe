#pragma once

#include "models/core/record.h"
#include "models/menu/option_dto.h"

// An ingredient of the branch that can be sold as an option.
struct IngredientDto {
    std::int64_t id = 0;
    std::string name; // plain text, not localised
    std::int64_t ingredientCategoryId = 0;
    std::optional<OptionDto> ingredientOption;
    bool willUseAsOption = false;
    double totalCostPrice = 0;

    QV_RECORD(IngredientDto)
    static auto fields() {
        using X = IngredientDto;
        return std::make_tuple(field("id", &X::id, Required), field("name", &X::name, Required),
                               field("ingredientCategoryId", &X::ingredientCategoryId, Required),
                               field("ingredientOption", &X::ingredientOption),
                               field("willUseAsOption", &X::willUseAsOption, Required),
                               field("totalCostPrice", &X::totalCostPrice));
    }
};

// A category of ingredients with the number of its ingredient options.
struct IngredientCategoryDto {
    std::int64_t id = 0;
    std::string name;
    std::int64_t connectedOptionsCount = 0;

    QV_RECORD(IngredientCategoryDto)
    static auto fields() {
        using X = IngredientCategoryDto;
        return std::make_tuple(field("id", &X::id, Required), field("name", &X::name, Required),
                               field("connectedOptionsCount", &X::connectedOptionsCount, Required));
    }
};
