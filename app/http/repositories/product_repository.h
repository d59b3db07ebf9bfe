#pragma once

#include "models/ingredient/dish_ingredients_dto.h"
#include "models/menu/product_category_dto.h"
#include "models/menu/product_dto.h"
#include "models/menu/product_status_dto.h"

#include <QCoroTask>

// One product, one category, a product's status per sales channel, a dish's recipe.
class ProductRepository {
public:
    ProductRepository() = delete;

    static QCoro::Task<ProductDto> getById(std::int64_t productId);
    static QCoro::Task<ProductCategoryDto> getCategoryById(std::int64_t categoryId);
    static QCoro::Task<> updateStatus(ProductStatusDto status);
    static QCoro::Task<DishIngredientsDto> getProductIngredients(std::int64_t productId);
};
