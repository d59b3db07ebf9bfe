/*
 * Reads ingredients and their categories, as lists for a branch or singly by id. Each method sends
 * one GET, awaits it and passes the body to a reader: the list methods expect a bare JSON array,
 * the single ones a record, and another shape throws instead of giving an empty result.
 */
#include "http/repositories/ingredient_repository.h"

#include "http/api_client.h"
#include "http/repositories/response_readers.h"

namespace {
// Shared by the list and the single read, so that an ingredient carries the same relations
// whichever way it was fetched.
Json ingredientFields() {
    return Json::array({"ingredientCategory", "ingredientOption", "stockIngredient"});
}
} // namespace

// The willUseAsOption filter is fixed to true here, while getSingleIngredient sends no such filter
// and can be asked for an id that this list leaves out.
QCoro::Task<ImmList<IngredientDto>> IngredientRepository::getIngredients(std::int64_t branchId) {
    auto call = ApiClient::instance().get("/ingredients", {.query = Json{{"filter.branchId", branchId},
                                                                         {"filter.willUseAsOption", true},
                                                                         {"fields", ingredientFields()}}});
    const ApiResponse response = co_await call;
    co_return response_readers::list<IngredientDto>(response.data);
}

QCoro::Task<ImmList<IngredientCategoryDto>> IngredientRepository::getCategories(std::int64_t branchId) {
    auto call =
        ApiClient::instance().get("/ingredient-categories", {.query = Json{{"filter.branchId", branchId}}});
    const ApiResponse response = co_await call;
    co_return response_readers::list<IngredientCategoryDto>(response.data);
}

QCoro::Task<IngredientDto> IngredientRepository::getSingleIngredient(std::int64_t ingredientId) {
    auto call = ApiClient::instance().get(QStringLiteral("/ingredients/%1").arg(ingredientId),
                                          {.query = Json{{"fields", ingredientFields()}}});
    const ApiResponse response = co_await call;
    co_return response_readers::record<IngredientDto>(response.data);
}

QCoro::Task<IngredientCategoryDto> IngredientRepository::getSingleCategory(std::int64_t categoryId) {
    auto call = ApiClient::instance().get(QStringLiteral("/ingredient-categories/%1").arg(categoryId));
    const ApiResponse response = co_await call;
    co_return response_readers::record<IngredientCategoryDto>(response.data);
}
