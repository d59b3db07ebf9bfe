/*
 * Models a dish's recipe as two lists, one of plain ingredients and one of semi-finished products.
 * Each list entry pairs a quantity with an optional nested record that says what is used. The two
 * nested records share one field list through a template, while their separate types keep one from
 * being passed where the other is expected.
 */
#pragma once

#include "models/core/record.h"

namespace recipe_detail {
// An ingredient and a semi-finished product are named alike but are records of their own.
template <class X> auto namedUnitFields() {
    // X must have members with these four names, or the instantiation fails to compile. A change
    // here reaches both records that use the list, so a field that only one of them has needs a
    // list of its own.
    return std::make_tuple(field("id", &X::id, Required), field("name", &X::name, Required),
                           field("unit", &X::unit), field("flowchartUnits", &X::flowchartUnits));
}
} // namespace recipe_detail

// An ingredient as a recipe names it.
struct DishIngredientDto {
    std::int64_t id = 0;
    std::string name;
    std::optional<std::string> unit;
    std::optional<std::string> flowchartUnits;

    QV_RECORD(DishIngredientDto)
    static auto fields() { return recipe_detail::namedUnitFields<DishIngredientDto>(); }
};

// A semi-finished product as a recipe names it.
struct SemiFinishedProductDto {
    std::int64_t id = 0;
    std::string name;
    std::optional<std::string> unit;
    std::optional<std::string> flowchartUnits;

    QV_RECORD(SemiFinishedProductDto)
    static auto fields() { return recipe_detail::namedUnitFields<SemiFinishedProductDto>(); }
};

struct ProductIngredientDto {
    // Absent is distinct from 0: no quantity was given, as opposed to a quantity of nothing.
    std::optional<double> quantity;
    // May be empty even when a quantity is present, so check it before reading the name or unit.
    std::optional<DishIngredientDto> ingredient;

    QV_RECORD(ProductIngredientDto)
    static auto fields() {
        return std::make_tuple(field("quantity", &ProductIngredientDto::quantity),
                               field("ingredient", &ProductIngredientDto::ingredient));
    }
};

struct ProductSemiProductDto {
    std::optional<double> quantity;
    // Optional like the ingredient of the sibling record, and to be checked the same way.
    std::optional<SemiFinishedProductDto> semiFinishedProduct;

    QV_RECORD(ProductSemiProductDto)
    static auto fields() {
        return std::make_tuple(field("quantity", &ProductSemiProductDto::quantity),
                               field("semiFinishedProduct", &ProductSemiProductDto::semiFinishedProduct));
    }
};

// The recipe of a dish.
struct DishIngredientsDto {
    std::int64_t id = 0;
    std::optional<std::string> name; // as received; the dialog shows the name its caller gives
    std::optional<std::string> photoUrl;
    ImmList<ProductIngredientDto> productIngredients;
    ImmList<ProductSemiProductDto> productSemiProducts;

    // One entry in either list is enough, and the entries are not looked into: a line without
    // quantity or ingredient still counts.
    bool hasRecipe() const { return !productIngredients.empty() || !productSemiProducts.empty(); }

    QV_RECORD(DishIngredientsDto)
    static auto fields() {
        using X = DishIngredientsDto;
        return std::make_tuple(field("id", &X::id, Required), field("name", &X::name),
                               field("photoUrl", &X::photoUrl),
                               field("productIngredients", &X::productIngredients),
                               field("productSemiProducts", &X::productSemiProducts));
    }
};
