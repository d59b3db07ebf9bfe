/*
 * Static reads of ingredients and their categories; the list methods take a branch id and the
 * single ones the record's own id, which the compiler cannot tell apart.
 */
#pragma once

#include "models/ingredient/ingredient_dto.h"

#include <QCoroTask>

// Ingredients and ingredient categories of the branch.
class IngredientRepository {
public:
    IngredientRepository() = delete;

    static QCoro::Task<ImmList<IngredientDto>> getIngredients(std::int64_t branchId);
    static QCoro::Task<ImmList<IngredientCategoryDto>> getCategories(std::int64_t branchId);
    static QCoro::Task<IngredientDto> getSingleIngredient(std::int64_t ingredientId);
    static QCoro::Task<IngredientCategoryDto> getSingleCategory(std::int64_t categoryId);
};
