#pragma once

#include "models/menu/product_category_dto.h"

#include <optional>
#include <vector>

// The changes that hub events make to the listed categories ("All" among
// them once any category is listed). Each works on a copy that the menu store
// then publishes as one change.
namespace catalogue_changes {

bool isLinkedTo(const ProductDto& product, const std::optional<std::int64_t>& categoryId);
bool isListed(const std::vector<ProductCategoryDto>& categories,
              const std::optional<std::int64_t>& categoryId);
ProductCategoryDto withProducts(ProductCategoryDto category, std::vector<ProductDto> products);

// Replaces the listed category of the same id, or inserts it after the
// categories of its position or lower; into an empty list it comes with a
// fresh "All". "All" receives the category's products it did not hold, so
// that every listed product is found there.
void listCategory(std::vector<ProductCategoryDto>& categories, const ProductCategoryDto& category,
                  std::optional<std::int64_t> menuId);

// A changed product replaces its listed copies, leaves the categories it is
// no longer linked to ("All" keeps it) and goes first in those it joined.
void placeUpdatedProduct(std::vector<ProductCategoryDto>& categories, const ProductDto& product);

// A new product goes last in "All" and in every category it names; where a
// repeated event finds it listed, it is replaced in place.
void placeCreatedProduct(std::vector<ProductCategoryDto>& categories, const ProductDto& product);

} // namespace catalogue_changes
