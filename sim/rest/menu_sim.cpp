/*
 * Keeps the nested menu in step with the flat lists of products, categories and groups. The
 * product and category operations change a flat list, rebuild the whole menu and only then
 * announce the event, so a listener that fetches the menu in response finds the change in it. The
 * ingredient operations skip the rebuild, as the menu is not built from those lists.
 */
#include "rest/menu_sim.h"

#include "rest/sim_state.h"

#include <algorithm>

namespace {

// Stops at the first match, so a doubled link still lists the product once. A product without
// links belongs to no category.
bool linkedTo(const Json& product, const Json& categoryId) {
    for (const auto& link : product.value("productCategoriesLink", Json::array()))
        if (link.value("productCategoryId", Json()) == categoryId)
            return true;
    return false;
}

// The product as a menu lists it: without its recipe.
Json menuProduct(Json product) {
    // The parameter is a copy, so the recipe stays on the product in the state. Erasing a key that
    // is absent does nothing.
    product.erase("productIngredients");
    product.erase("productSemiProducts");
    return product;
}

// at() throws when the record has no id, so callers that create records set one first.
std::int64_t idOf(const Json& record) {
    return record.at("id").get<std::int64_t>();
}

// Swaps the whole record, so fields missing from the new one are lost. An id not in the array
// changes nothing.
void replaceById(Json& array, const Json& record) {
    if (Json* listed = findById(array, idOf(record)))
        *listed = record;
}

// Works on the underlying vector, which get_ref gives only if the value is an array; otherwise it
// throws. Every record with the id goes, and one without an id counts as -1.
void eraseById(Json& array, std::int64_t id) {
    auto& items = array.get_ref<Json::array_t&>();
    std::erase_if(items, [id](const Json& e) { return e.value("id", std::int64_t{-1}) == id; });
}

} // namespace

// Built afresh from copies, so changes to the flat lists show only after another call. A product
// in two categories is copied into both, and a category with none keeps an empty array.
void rebuildMenu(SimState& s) {
    Json categories = Json::array();
    for (const auto& category : s.productCategories) {
        Json withProducts = category;
        withProducts["products"] = Json::array();
        for (const auto& product : s.products)
            if (linkedTo(product, category["id"]))
                withProducts["products"].push_back(menuProduct(product));
        categories.push_back(withProducts);
    }
    s.menu = Json::array({{{"id", 1},
                           {"name", "Main menu"},
                           {"branchId", 1},
                           {"productCategories", categories},
                           {"parentGroups", s.parentGroups}}});
}

namespace sim_menu {

// Taken by value so that an id can be added. It is set before the insert, which gives the stored
// record and the event the same id.
void createProduct(SimState& s, Json product) {
    if (!product.contains("id"))
        product["id"] = s.nextId();
    s.products.push_back(product);
    rebuildMenu(s);
    s.announce(SocketEvents::PRODUCT_CREATED, idOf(product));
}

void updateProduct(SimState& s, const Json& product) {
    replaceById(s.products, product);
    rebuildMenu(s);
    s.announce(SocketEvents::PRODUCT_UPDATED, idOf(product));
}

void deleteProduct(SimState& s, std::int64_t productId) {
    eraseById(s.products, productId);
    rebuildMenu(s);
    s.announce(SocketEvents::PRODUCT_DELETED, productId);
}

void createCategory(SimState& s, Json category) {
    if (!category.contains("id"))
        category["id"] = s.nextId();
    s.productCategories.push_back(category);
    rebuildMenu(s);
    s.announce(SocketEvents::PRODUCT_CATEGORY_CREATED, idOf(category));
}

void updateCategory(SimState& s, const Json& category) {
    replaceById(s.productCategories, category);
    rebuildMenu(s);
    s.announce(SocketEvents::PRODUCT_CATEGORY_UPDATED, idOf(category));
}

// Products keep their links to the category. They no longer matter to the menu, but a product
// linked to nothing else drops out of it while staying in the product list.
void deleteCategory(SimState& s, std::int64_t categoryId) {
    eraseById(s.productCategories, categoryId);
    rebuildMenu(s);
    s.announce(SocketEvents::PRODUCT_CATEGORY_DELETED, categoryId);
}

void createIngredient(SimState& s, Json ingredient) {
    if (!ingredient.contains("id"))
        ingredient["id"] = s.nextId();
    s.ingredients.push_back(ingredient);
    s.announce(SocketEvents::INGREDIENT_CREATED, idOf(ingredient));
}

void updateIngredient(SimState& s, const Json& ingredient) {
    replaceById(s.ingredients, ingredient);
    s.announce(SocketEvents::INGREDIENT_UPDATED, idOf(ingredient));
}

void deleteIngredient(SimState& s, std::int64_t ingredientId) {
    eraseById(s.ingredients, ingredientId);
    s.announce(SocketEvents::INGREDIENT_DELETED, ingredientId);
}

void createIngredientCategory(SimState& s, Json category) {
    if (!category.contains("id"))
        category["id"] = s.nextId();
    s.ingredientCategories.push_back(category);
    s.announce(SocketEvents::INGREDIENT_CATEGORY_CREATED, idOf(category));
}

void updateIngredientCategory(SimState& s, const Json& category) {
    replaceById(s.ingredientCategories, category);
    s.announce(SocketEvents::INGREDIENT_CATEGORY_UPDATED, idOf(category));
}

// Ingredients of the category are kept, with their ingredientCategoryId unchanged.
void deleteIngredientCategory(SimState& s, std::int64_t categoryId) {
    eraseById(s.ingredientCategories, categoryId);
    s.announce(SocketEvents::INGREDIENT_CATEGORY_DELETED, categoryId);
}

} // namespace sim_menu
