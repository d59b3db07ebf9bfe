#pragma once

#include "models/core/value_traits.h"

#include <cstdint>

class SimState;

// The demo branch's catalogue: parent groups, categories, products with
// their recipes, ingredients and their categories, customers, couriers and
// the fiscalization entity.
void seedMenu(SimState& state);

// Rebuilds the menu the backend answers from the current groups, categories
// and products: each category carries its linked products, without recipes.
void rebuildMenu(SimState& state);

// Changes made elsewhere (the back office), each announced on the hub as the
// backend does.
namespace sim_menu {
void createProduct(SimState& state, Json product);
void updateProduct(SimState& state, const Json& product);
void deleteProduct(SimState& state, std::int64_t productId);
void createCategory(SimState& state, Json category);
void updateCategory(SimState& state, const Json& category);
void deleteCategory(SimState& state, std::int64_t categoryId);
void createIngredient(SimState& state, Json ingredient);
void updateIngredient(SimState& state, const Json& ingredient);
void deleteIngredient(SimState& state, std::int64_t ingredientId);
void createIngredientCategory(SimState& state, Json category);
void updateIngredientCategory(SimState& state, const Json& category);
void deleteIngredientCategory(SimState& state, std::int64_t categoryId);
} // namespace sim_menu
