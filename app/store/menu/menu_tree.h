#pragma once

#include "models/menu/parse_category_model.h"

#include <optional>
#include <vector>

namespace menu_tree {

// The id of the synthetic "All" category.
inline constexpr std::int64_t allCategoryId = -1;

// A category's sort key: its position, 0 without one.
std::int64_t positionOf(const ProductCategoryDto& category);

// The synthetic "All" category: every product of the categories once (the
// first of equal records), in order of first appearance.
ProductCategoryDto allCategory(const std::vector<ProductCategoryDto>& categories,
                               std::optional<std::int64_t> menuId);

// Stable: equal positions keep their order.
void sortByPosition(std::vector<ProductCategoryDto>& categories);

// The display tree: parent groups holding their categories, and top-level
// categories, ordered by position (a group by its last child's). Categories
// whose parent group is unknown are left out.
std::vector<ParseCategoryModel> parseCategories(const std::vector<ParrentGroupModel>& groups,
                                                const std::vector<ProductCategoryDto>& categories);

} // namespace menu_tree
