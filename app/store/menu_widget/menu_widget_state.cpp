#include "store/menu_widget/menu_widget_state.h"

#include "extensions/string_extension.h"
#include "providers/translation/translation_service.h"
#include "store/menu/menu_state.h"
#include "utils/storage_utils.h"

#include <algorithm>

namespace {

std::string lower(const std::string& text) {
    return QString::fromStdString(text).toLower().toStdString();
}

bool nameContains(const ProductDto& product, const std::string& needle) {
    for (const auto& [language, name] : product.nameTranslations)
        if (name.is_string() && lower(name.get<std::string>()).find(needle) != std::string::npos)
            return true;
    return false;
}

QVariantMap categoryEntry(const ProductCategoryDto& category, const std::string& language) {
    return {{QStringLiteral("id"), QVariant::fromValue<qint64>(category.id.value_or(0))},
            {QStringLiteral("name"), QString::fromStdString(category.name(language))}};
}

} // namespace

MenuWidgetState::MenuWidgetState(QObject* parent) : QObject(parent) {
    connect(&TranslationService::instance(), &TranslationService::localeChanged, this,
            &MenuWidgetState::nodesChanged);
}

void MenuWidgetState::setMenu(MenuState* menu) {
    if (m_menu == menu)
        return;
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
    if (!m_menu || m_menu->categories().empty())
        return {};
    const std::string search = lower(StringExtension::removeExtraSpaces(m_searchText.toStdString()));
    const auto& categories = m_menu->categories();
    auto selected = std::find_if(categories.begin(), categories.end(), [this](const ProductCategoryDto& c) {
        return c.id == m_selectedCategoryIndex;
    });
    // A category that went away falls back to "All", without the search.
    const bool fallback = selected == categories.end();
    const auto& category = fallback ? categories.front() : *selected;
    std::vector<ProductDto> shown;
    for (const auto& product : category.products) {
        if (product.posStatus == ProductStatus::Inactive)
            continue;
        if (!fallback && !search.empty() && !nameContains(product, search))
            continue;
        shown.push_back(product);
    }
    return shown;
}

void MenuWidgetState::refreshProducts() {
    m_products.setProducts(products());
}

QVariantList MenuWidgetState::nodes() const {
    QVariantList out;
    if (!m_menu)
        return out;
    const std::string language = TranslationService::instance().languageCode().toStdString();
    for (const auto& node : m_menu->parsedCategories()) {
        if (node.productCategoryDto) {
            QVariantMap entry = categoryEntry(*node.productCategoryDto, language);
            entry.insert(QStringLiteral("isGroup"), false);
            out.append(entry);
            continue;
        }
        if (!node.parrentGroupModel || node.children.empty())
            continue;
        QVariantList children;
        for (const auto& child : node.children)
            children.append(categoryEntry(child, language));
        out.append(QVariantMap{
            {QStringLiteral("isGroup"), true},
            {QStringLiteral("id"), QVariant::fromValue<qint64>(node.parrentGroupModel->id)},
            {QStringLiteral("name"), QString::fromStdString(node.parrentGroupModel->name(language))},
            {QStringLiteral("children"), children}});
    }
    return out;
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
    if (!stored) {
        for (const auto& group : groups)
            m_expandParrentGroups.push_back(group.id);
    } else {
        for (const auto& text : *stored) {
            bool isNumber = false;
            const qint64 id = text.toLongLong(&isNumber);
            if (isNumber &&
                std::any_of(groups.begin(), groups.end(), [id](const auto& g) { return g.id == id; }))
                m_expandParrentGroups.push_back(id);
        }
    }
    emit expandParrentGroupsChanged();
}

QVariant MenuWidgetState::productAt(int row) const {
    const auto& shown = m_products.products();
    if (row < 0 || row >= static_cast<int>(shown.size()))
        return {};
    return QVariant::fromValue(shown[static_cast<std::size_t>(row)]);
}
