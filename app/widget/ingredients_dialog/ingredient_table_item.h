#pragma once

#include "models/ingredient/dish_ingredients_dto.h"

#include <QString>

// One row of a recipe table: a name, a quantity and its unit.
struct IngredientTableItem {
    std::string name;
    double quantity = 0;
    std::string unit;

    static IngredientTableItem fromProductIngredient(const ProductIngredientDto& entry);
    static IngredientTableItem fromProductSemiProduct(const ProductSemiProductDto& entry);

    // "2 kg" for 2.0, "0.25 kg" for 0.25: a whole number without a fraction, else
    // the shortest decimal text that reads back as the same number; then a blank
    // and the unit (the blank stays when the unit is empty).
    QString quantityText() const;
};
