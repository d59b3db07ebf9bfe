/*
 * Reads single products and categories and changes a product's status. Two of the reads use the
 * same /products/<id> path but request different relations, and each parses the answer into its
 * own type, so a field list and its type have to be changed together.
 */
#include "http/repositories/product_repository.h"

#include "http/api_client.h"
#include "http/repositories/response_readers.h"

QCoro::Task<ProductDto> ProductRepository::getById(std::int64_t productId) {
    // Relations are passed as a JSON array here; getCategoryById passes one comma-separated string
    // instead.
    auto call = ApiClient::instance().get(
        QStringLiteral("/products/%1").arg(productId),
        {.query = Json{{"fields", {"productCategoriesLink", "productOption", "Taxes", "woltDetails"}}}});
    const ApiResponse response = co_await call;
    co_return response_readers::record<ProductDto>(response.data);
}

QCoro::Task<ProductCategoryDto> ProductRepository::getCategoryById(std::int64_t categoryId) {
    // Sets getActiveProducts and reaches through connectedProducts, so the category arrives with
    // its products and their status in one request.
    auto call = ApiClient::instance().get(
        QStringLiteral("/product-categories/%1").arg(categoryId),
        {.query =
             Json{{"getActiveProducts", true},
                  {"fields",
                   "connectedProducts.Product.ProductStatus,Taxes,connectedProducts.product.woltDetails"}}});
    const ApiResponse response = co_await call;
    co_return response_readers::record<ProductCategoryDto>(response.data);
}

QCoro::Task<> ProductRepository::updateStatus(ProductStatusDto status) {
    // The record's entries travel as the query; there is no body.
    const Json query = {{"productId", status.productId},
                        {"status", enumName(status.status)},
                        {"type", enumName(status.type)}};
    // The answer is dropped; a caller that needs the product's new state has to fetch it again.
    auto call = ApiClient::instance().put("/products/UpdateStatus", {.query = query});
    co_await call;
}

QCoro::Task<DishIngredientsDto> ProductRepository::getProductIngredients(std::int64_t productId) {
    // Asks for the combo parts, option groups, stock units, semi-finished products and ingredients
    // that getById leaves out, which makes it the heavier read of the same product.
    auto call = ApiClient::instance().get(
        QStringLiteral("/products/%1").arg(productId),
        {.query = Json{{"fields",
                        {"comboProductProducts.ingredientProduct",
                         "productOptionsGroups.OptionsGroup.OptionsGroupOptions.Option", "productStockUnits",
                         "productOption", "productTags", "productSemiProducts.semiFinishedProduct",
                         "productIngredients.ingredient", "productCategoriesLink", "woltDetails"}}}});
    const ApiResponse response = co_await call;
    co_return response_readers::record<DishIngredientsDto>(response.data);
}
