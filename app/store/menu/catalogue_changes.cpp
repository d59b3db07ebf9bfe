/*
 * Edits the caller's vector of categories in place, without publishing anything itself. A
 * category's products are copied out into a vector, changed there and wrapped again by
 * withProducts. "All" is recognised by its id rather than by a product's links, so each placing
 * function treats it as a home for the product whatever the links say.
 */
#include "store/menu/catalogue_changes.h"

#include "store/menu/menu_tree.h"

#include <algorithm>

namespace catalogue_changes {

namespace {

std::vector<ProductDto>::iterator findProduct(std::vector<ProductDto>& products,
                                              const std::optional<std::int64_t>& id) {
    return std::find_if(products.begin(), products.end(), [&](const ProductDto& p) { return p.id == id; });
}

bool isAll(const ProductCategoryDto& category) {
    return category.id == menu_tree::allCategoryId;
}

} // namespace

// A product without links, or a category without an id, counts as not linked; the guard also keeps
// a link with no id from matching a category with no id.
bool isLinkedTo(const ProductDto& product, const std::optional<std::int64_t>& categoryId) {
    if (!product.productCategoriesLink || !categoryId)
        return false;
    const auto& links = *product.productCategoriesLink;
    return std::any_of(links.begin(), links.end(),
                       [&](const auto& link) { return link.productCategoryId == categoryId; });
}

bool isListed(const std::vector<ProductCategoryDto>& categories,
              const std::optional<std::int64_t>& categoryId) {
    return std::any_of(categories.begin(), categories.end(),
                       [&](const ProductCategoryDto& c) { return c.id == categoryId; });
}

ProductCategoryDto withProducts(ProductCategoryDto category, std::vector<ProductDto> products) {
    category.products = ImmList<ProductDto>(std::move(products));
    return category;
}

void listCategory(std::vector<ProductCategoryDto>& categories, const ProductCategoryDto& category,
                  std::optional<std::int64_t> menuId) {
    // The category goes in first because "All" is made from the list as it stands. The return
    // skips the merge below, which serves lists that had entries before.
    if (categories.empty()) {
        categories.push_back(category);
        categories.push_back(menu_tree::allCategory(categories, menuId));
        menu_tree::sortByPosition(categories);
        return;
    }
    auto listed = std::find_if(categories.begin(), categories.end(),
                               [&](const ProductCategoryDto& c) { return c.id == category.id; });
    if (listed != categories.end()) {
        *listed = category;
    } else {
        // By position order, whatever the numbering: an index taken from the position missed the
        // end of the list when positions start at 1 or leave gaps.
        const auto position = menu_tree::positionOf(category);
        // With positions 1, 2 and 5 listed, a new 2 goes right before the 5, and a new 6 finds
        // nothing higher and goes last. "All" is skipped so that its own position never decides
        // the place.
        const auto after =
            std::find_if(categories.begin(), categories.end(), [&](const ProductCategoryDto& c) {
                return !isAll(c) && menu_tree::positionOf(c) > position;
            });
        categories.insert(after, category);
    }
    for (auto& all : categories) {
        if (!isAll(all))
            continue;
        auto products = all.products.toVector();
        // If "All" holds products 1 and 2 and the category brings 2 and 3, only 3 is appended; the
        // copy of 2 in "All" stays as it was.
        for (const auto& product : category.products)
            if (findProduct(products, product.id) == products.end())
                products.push_back(product);
        all = withProducts(std::move(all), std::move(products));
    }
}

void placeUpdatedProduct(std::vector<ProductCategoryDto>& categories, const ProductDto& product) {
    for (auto& category : categories) {
        auto products = category.products.toVector();
        const bool linked = isLinkedTo(product, category.id);
        auto found = findProduct(products, product.id);
        if (found != products.end()) {
            *found = product;
            // Moving a product from category A to B erases it from A, puts it first in B and
            // replaces it where it stands in "All".
            if (!linked && !isAll(category))
                products.erase(found);
        } else if (linked || isAll(category)) {
            products.insert(products.begin(), product);
        }
        category = withProducts(std::move(category), std::move(products));
    }
}

void placeCreatedProduct(std::vector<ProductCategoryDto>& categories, const ProductDto& product) {
    for (auto& category : categories) {
        // Categories the product does not name are passed over untouched, so unlike the update
        // this never takes a product out of a list.
        if (!isAll(category) && !isLinkedTo(product, category.id))
            continue;
        auto products = category.products.toVector();
        auto found = findProduct(products, product.id);
        if (found != products.end())
            *found = product;
        else
            products.push_back(product);
        category = withProducts(std::move(category), std::move(products));
    }
}

} // namespace catalogue_changes
