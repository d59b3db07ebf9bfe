/*
 * Derives what the menu screens show from the flat lists of parent groups and categories, without
 * changing those lists. The synthetic category gathers the products, and the tree puts categories
 * under their groups. Both orderings use positionOf() and stable sorts, so a missing position
 * counts as 0 and ties keep their incoming order.
 */
#include "store/menu/menu_tree.h"

#include <algorithm>
#include <unordered_set>

namespace menu_tree {

std::int64_t positionOf(const ProductCategoryDto& category) {
    return category.position.value_or(0);
}

ProductCategoryDto allCategory(const std::vector<ProductCategoryDto>& categories,
                               std::optional<std::int64_t> menuId) {
    std::vector<ProductDto> products;
    std::unordered_set<ProductDto> seen;
    for (const auto& category : categories)
        for (const auto& product : category.products)
            if (seen.insert(product).second)
                products.push_back(product);
    ProductCategoryDto all;
    all.id = allCategoryId;
    // Every interface language, Ukrainian included: a missing entry would show the English one.
    all.nameTranslations = LocalizedNames{{"en", "All"}, {"et", "Kõik"}, {"ru", "Все"}, {"uk", "Усі"}};
    // Sorts ahead of categories at position 0 or without a position.
    all.position = -1;
    all.menuId = menuId;
    all.branchId = categories.empty() ? std::nullopt : categories.front().branchId;
    all.products = ImmList<ProductDto>(std::move(products));
    return all;
}

void sortByPosition(std::vector<ProductCategoryDto>& categories) {
    std::stable_sort(categories.begin(), categories.end(),
                     [](const auto& a, const auto& b) { return positionOf(a) < positionOf(b); });
}

std::vector<ParseCategoryModel> parseCategories(const std::vector<ParrentGroupModel>& groups,
                                                const std::vector<ProductCategoryDto>& categories) {
    std::vector<ParseCategoryModel> nodes;
    // Groups go in first, so a category finds its group whatever order the categories come in.
    for (const auto& group : groups)
        nodes.push_back(ParseCategoryModel{std::nullopt, group, {}, 0});
    for (const auto& category : categories) {
        if (!category.parentId) {
            nodes.push_back(ParseCategoryModel{category, std::nullopt, {}, positionOf(category)});
            continue;
        }
        auto group = std::find_if(nodes.begin(), nodes.end(), [&](const ParseCategoryModel& n) {
            // Top-level categories share this vector and have no group, hence the check before the
            // id is read.
            return n.parrentGroupModel && n.parrentGroupModel->id == *category.parentId;
        });
        if (group == nodes.end())
            continue;
        auto children = group->children.toVector();
        children.push_back(category);
        sortByPosition(children);
        // The children are sorted by now, so the last has the highest position: children at 7 and
        // 3 put the group at 7. A group without children stays at 0.
        group->position = positionOf(children.back());
        group->children = ImmList<ProductCategoryDto>(std::move(children));
    }
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const auto& a, const auto& b) { return a.position < b.position; });
    return nodes;
}

} // namespace menu_tree
