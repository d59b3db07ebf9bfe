/*
 * Turns the menu store's catalogue into what the product picker shows: a filtered product list,
 * the category tree and the expanded groups. Changes to the catalogue, the search text or the
 * selected category end in refreshProducts(), which computes the list afresh and hands it to the
 * row model. The tree is computed on reading, so nodesChanged is emitted when the catalogue or the
 * language changes. init() is a separate step for after the menu is set and its groups are loaded.
 */
#include "store/menu_widget/menu_widget_state.h"

#include "extensions/string_extension.h"
#include "providers/translation/translation_service.h"
#include "store/menu/category_nodes.h"
#include "store/menu/menu_state.h"
#include "store/menu/name_search.h"
#include "utils/storage_utils.h"

#include <algorithm>

MenuWidgetState::MenuWidgetState(QObject* parent) : QObject(parent) {
    connect(&TranslationService::instance(), &TranslationService::localeChanged, this,
            &MenuWidgetState::nodesChanged);
}

void MenuWidgetState::setMenu(MenuState* menu) {
    if (m_menu == menu)
        return;
    // Without this, changes in the former menu would go on refreshing this picker.
    if (m_menu)
        disconnect(m_menu, nullptr, this, nullptr);
    m_menu = menu;
    if (m_menu)
        connect(m_menu, &MenuState::categoriesChanged, this, [this] {
            refreshProducts();
            emit nodesChanged();
        });
    emit menuChanged();
    emit nodesChanged();
    refreshProducts();
}

std::vector<ProductDto> MenuWidgetState::products() const {
    // The check for an empty catalogue also makes front() valid in the fallback below.
    if (!m_menu || m_menu->categories().empty())
        return {};
    // The search text is cleaned and lowered here, on each computation, so searchText() still
    // returns what was typed.
    const std::string search =
        name_search::lower(StringExtension::removeExtraSpaces(m_searchText.toStdString()));
    const auto& categories = m_menu->categories();
    auto selected = std::find_if(categories.begin(), categories.end(), [this](const ProductCategoryDto& c) {
        return c.id == m_selectedCategoryIndex;
    });
    // A category that went away falls back to "All", without the search.
    const bool fallback = selected == categories.end();
    const auto& category = fallback ? categories.front() : *selected;
    std::vector<ProductDto> shown;
    for (const auto& product : category.products) {
        // Inactive products are hidden, while sold-out ones stay in the list.
        if (product.posStatus == ProductStatus::Inactive)
            continue;
        if (!fallback && !search.empty() && !name_search::anyNameContains(product.nameTranslations, search))
            continue;
        shown.push_back(product);
    }
    return shown;
}

void MenuWidgetState::refreshProducts() {
    m_products.setRows(products());
}

QVariantList MenuWidgetState::nodes() const {
    if (!m_menu)
        return {};
    return categoryNodes(m_menu->parsedCategories(),
                         TranslationService::instance().languageCode().toStdString());
}

QVariantList MenuWidgetState::expandedGroupIds() const {
    QVariantList out;
    for (const auto id : m_expandParrentGroups)
        out.append(QVariant::fromValue<qint64>(id));
    return out;
}

void MenuWidgetState::setSearchText(const QString& text) {
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit searchTextChanged();
    refreshProducts();
}

void MenuWidgetState::setCategoryIndex(int categoryId) {
    if (categoryId == m_selectedCategoryIndex)
        return;
    m_selectedCategoryIndex = categoryId;
    emit selectedCategoryIndexChanged();
    refreshProducts();
}

void MenuWidgetState::onExpandParentSelect(int groupId) {
    // One call toggles: with 4 and 9 expanded, selecting 9 leaves 4, and selecting 9 again appends
    // it. The whole list is then stored.
    auto listed = std::find(m_expandParrentGroups.begin(), m_expandParrentGroups.end(), groupId);
    if (listed != m_expandParrentGroups.end())
        m_expandParrentGroups.erase(listed);
    else
        m_expandParrentGroups.push_back(groupId);
    emit expandParrentGroupsChanged();
    QStringList stored;
    for (const auto id : m_expandParrentGroups)
        stored << QString::number(id);
    StorageUtils::setMenuExpandedCategories(stored);
}

void MenuWidgetState::init() {
    if (!m_menu)
        return;
    const auto& groups = m_menu->parrentGroups();
    const auto stored = StorageUtils::getMenuExpandedCategories();
    m_expandParrentGroups.clear();
    // Nothing stored differs from a stored empty list: the first expands all groups, the second
    // keeps them all collapsed.
    if (!stored) {
        for (const auto& group : groups)
            m_expandParrentGroups.push_back(group.id);
    } else {
        for (const auto& text : *stored) {
            bool isNumber = false;
            const qint64 id = text.toLongLong(&isNumber);
            // Texts that are no number and ids of groups no longer listed are dropped. The groups
            // must be loaded before this runs, or no stored id would pass.
            if (isNumber &&
                std::any_of(groups.begin(), groups.end(), [id](const auto& g) { return g.id == id; }))
                m_expandParrentGroups.push_back(id);
        }
    }
    emit expandParrentGroupsChanged();
}

QVariant MenuWidgetState::productAt(int row) const {
    const auto& shown = m_products.products();
    // The row comes from the view and may be out of range; the answer is then an invalid QVariant.
    if (row < 0 || row >= static_cast<int>(shown.size()))
        return {};
    return QVariant::fromValue(shown[static_cast<std::size_t>(row)]);
}
