/*
 * Combines the menu, options and auth stores with the search text, the chosen category and the
 * filters, and fills the two list models the page shows. When an input changes,
 * refreshProductRows() or refreshOptionRows() works out the whole list again and hands it to its
 * model. Status changes run the other way: a request goes out, and the rows here are never edited
 * by hand but follow the signals of the stores. The stores may be set in any order, replaced or
 * cleared, so each setter moves the signal connections and most reads allow for a missing store.
 */
#include "store/edit_menu/edit_menu_state.h"

#include "http/api_exception.h"
#include "http/repositories/product_repository.h"
#include "providers/translation/translation_service.h"
#include "store/auth/auth_state.h"
#include "store/menu/busy_marks.h"
#include "store/menu/category_nodes.h"
#include "store/menu/menu_state.h"
#include "store/menu/name_search.h"
#include "store/options/options_state.h"

#include <QLoggingCategory>

#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(lcEditMenu, "quorvel.editMenu")

std::string languageCode() {
    return TranslationService::instance().languageCode().toStdString();
}

// The task is taken by value, so this coroutine owns it while waiting and callers may drop the
// task they get back: a QCoro task starts at once and runs on without being awaited. The text
// behind what must outlive the wait, as the string literals passed here do.
QCoro::Task<> logFailure(QCoro::Task<> task, const char* what) {
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        qCWarning(lcEditMenu) << what << e.what();
    }
}

} // namespace

EditMenuState::EditMenuState(QObject* parent)
    : QObject(parent), m_sendStatus(&ProductRepository::updateStatus) {
    // The filter state is a member, so this connection lasts as long as the object and the store
    // setters leave it alone.
    connect(&m_filterState, &EditMenuFilterState::filtersChanged, this, &EditMenuState::refreshProductRows);
    // categoryNodes() picks its names by language when it is read, so QML has to be told to read
    // it again.
    connect(&TranslationService::instance(), &TranslationService::localeChanged, this,
            &EditMenuState::categoriesChanged);
}

void EditMenuState::setMenu(MenuState* menu) {
    if (m_menu == menu)
        return;
    if (m_menu) {
        // The two sets of busy marks emit signals of their own, so disconnecting the menu alone
        // would leave the old marks refreshing this object.
        disconnect(m_menu, nullptr, this, nullptr);
        disconnect(&m_menu->updatingProducts(), nullptr, this, nullptr);
        disconnect(&m_menu->updatingOptions(), nullptr, this, nullptr);
    }
    m_menu = menu;
    if (menu) {
        connect(menu, &MenuState::categoriesChanged, this, [this] {
            refreshProductRows();
            emit categoriesChanged();
        });
        connect(menu, &MenuState::parrentGroupsChanged, this, &EditMenuState::categoriesChanged);
        connect(&menu->updatingProducts(), &BusyMarks::changed, this, &EditMenuState::refreshProductRows);
        // An option's mark shows in both lists: on the option's own row and on the tile of the
        // product that holds that option.
        connect(&menu->updatingOptions(), &BusyMarks::changed, this, [this] {
            refreshProductRows();
            refreshOptionRows();
        });
    }
    emit storesChanged();
    emit categoriesChanged();
    refreshProductRows();
    // Option rows depend on the menu too, because their busy marks are kept there.
    refreshOptionRows();
}

void EditMenuState::setOptionsStore(OptionsState* options) {
    if (m_options == options)
        return;
    if (m_options)
        disconnect(m_options, nullptr, this, nullptr);
    m_options = options;
    if (options) {
        connect(options, &OptionsState::optionsChanged, this, &EditMenuState::refreshOptionRows);
        connect(options, &OptionsState::categoriesChanged, this, &EditMenuState::ingredientCategoriesChanged);
        // The selected index and the category list share one notify signal, so a change of either
        // has QML read both again.
        connect(options, &OptionsState::selectionChanged, this, &EditMenuState::ingredientCategoriesChanged);
    }
    emit storesChanged();
    emit ingredientCategoriesChanged();
    refreshOptionRows();
}

void EditMenuState::setAuth(AuthState* auth) {
    if (m_auth == auth)
        return;
    if (m_auth)
        disconnect(m_auth, nullptr, this, nullptr);
    m_auth = auth;
    if (auth)
        connect(auth, &AuthState::currentBranchChanged, this, &EditMenuState::branchChanged);
    emit storesChanged();
    emit branchChanged();
}

QVariantList EditMenuState::expandedGroupIds() const {
    QVariantList ids;
    for (const auto& group : m_expandParrentGroups)
        ids.append(QVariant::fromValue<qint64>(group.id));
    return ids;
}

QVariantList EditMenuState::categoryNodes() const {
    return m_menu ? ::categoryNodes(m_menu->parsedCategories(), languageCode()) : QVariantList();
}

bool EditMenuState::hasCategories() const {
    return m_menu && !m_menu->categories().empty();
}

QVariantList EditMenuState::ingredientCategories() const {
    QVariantList entries;
    if (!m_options)
        return entries;
    for (const auto& category : m_options->categories())
        entries.append(QVariantMap{
            {QStringLiteral("id"), QVariant::fromValue<qint64>(category.id)},
            {QStringLiteral("name"), QString::fromStdString(category.name)},
            {QStringLiteral("isAll"), category.id == OptionsState::allCategoryId},
            {QStringLiteral("count"), QVariant::fromValue<qint64>(category.connectedOptionsCount)}});
    return entries;
}

int EditMenuState::ingredientSelectedIndex() const {
    return m_options ? m_options->selectedIndex() : 0;
}

bool EditMenuState::subscribedToBolt() const {
    return m_auth && m_auth->currentBranch() && m_auth->currentBranch()->subscribedToBolt;
}

bool EditMenuState::subscribedToWolt() const {
    return m_auth && m_auth->currentBranch() && m_auth->currentBranch()->subscribedToWolt;
}

// Picks the category first, then tests each of its products against the filters and the search.
// The result holds copies, so refreshProductRows() may move products out of it without touching
// the menu store.
std::vector<ProductDto> EditMenuState::products() const {
    if (!m_menu || m_menu->categories().empty())
        return {};
    const auto& categories = m_menu->categories();
    const auto chosen =
        std::find_if(categories.begin(), categories.end(),
                     [this](const ProductCategoryDto& c) { return c.id == m_selectedCategoryId; });
    // A chosen category that left the menu falls back to the first one, filtered.
    const bool found = chosen != categories.end();
    const bool filtered =
        !found || (categories.back().id != MenuState::allCategoryId && m_filterState.hasFilters());
    std::vector<ProductDto> shown;
    // front() is valid here because an empty category list has already returned above.
    for (const auto& product : (found ? *chosen : categories.front()).products) {
        if (filtered && !m_filterState.isProductMatchFilters(product))
            continue;
        // m_searchFilterText is in lower case already, see onSearch().
        if (name_search::anyNameContains(product.nameTranslations, m_searchFilterText))
            shown.push_back(product);
    }
    return shown;
}

std::vector<OptionDto> EditMenuState::options() const {
    std::vector<OptionDto> shown;
    if (!m_options)
        return shown;
    for (auto& option : m_options->options())
        if (name_search::anyNameContains(option.nameTranslations, m_searchFilterText))
            shown.push_back(std::move(option));
    return shown;
}

// A product counts as busy through its own id or through its option's id, so one without an id can
// still be busy. Without a menu there are no marks and nothing is busy.
bool EditMenuState::isBusy(const ProductDto& product) const {
    if (!m_menu)
        return false;
    return (product.id && m_menu->updatingProducts().contains(*product.id)) ||
           (product.productOption && m_menu->updatingOptions().contains(product.productOption->id));
}

void EditMenuState::refreshProductRows() {
    std::vector<EditMenuProductRow> rows;
    for (auto& product : products()) {
        // Read before the move on the next line, which may leave the product without its option
        // data.
        const bool busy = isBusy(product);
        rows.push_back({std::move(product), busy});
    }
    m_productsModel.setRows(rows);
}

void EditMenuState::refreshOptionRows() {
    std::vector<EditMenuOptionRow> rows;
    for (auto& option : options()) {
        const bool busy = m_menu && m_menu->updatingOptions().contains(option.id);
        rows.push_back({std::move(option), busy});
    }
    m_optionsModel.setRows(rows);
}

// Call it once, after the menu is set: groups are appended with no look at those already held, and
// without a menu nothing happens. The list holds copies, so groups that later join the menu start
// closed.
void EditMenuState::init() {
    if (!m_menu)
        return;
    for (const auto& group : m_menu->parrentGroups())
        m_expandParrentGroups.push_back(group);
    emit expandParrentGroupsChanged();
}

void EditMenuState::onSearch(const QString& text) {
    // Lowered before the comparison, so going from "tea" to "Tea" refreshes nothing. The
    // searchText property gives back this lowered text, not the text as typed.
    const std::string lowered = text.toLower().toStdString();
    if (lowered == m_searchFilterText)
        return;
    m_searchFilterText = lowered;
    emit searchTextChanged();
    refreshProductRows();
    refreshOptionRows();
}

void EditMenuState::onCategoryTap(int categoryId) {
    if (categoryId == m_selectedCategoryId)
        return;
    m_selectedCategoryId = categoryId;
    emit selectedCategoryIdChanged();
    // Only products follow this category; the options follow the category chosen in the options
    // store.
    refreshProductRows();
}

// Toggles a group. Closing looks only at the list held here, so a group that has left the menu can
// still be closed; opening copies the group from the menu and ignores an unknown id.
void EditMenuState::onExpandParentSelect(int groupId) {
    const auto expanded = std::find_if(m_expandParrentGroups.begin(), m_expandParrentGroups.end(),
                                       [groupId](const ParrentGroupModel& g) { return g.id == groupId; });
    if (expanded != m_expandParrentGroups.end()) {
        m_expandParrentGroups.erase(expanded);
    } else {
        if (!m_menu)
            return;
        const auto& groups = m_menu->parrentGroups();
        const auto known = std::find_if(groups.begin(), groups.end(),
                                        [groupId](const ParrentGroupModel& g) { return g.id == groupId; });
        if (known == groups.end())
            return;
        m_expandParrentGroups.push_back(*known);
    }
    emit expandParrentGroupsChanged();
}

void EditMenuState::selectIngredientCategory(int position, int categoryId) {
    // Nothing is refreshed here, since the options store's signals lead back to the rows and the
    // category column.
    if (m_options)
        m_options->selectCategory(position, categoryId);
}

QCoro::Task<> EditMenuState::onChangeStatus(std::int64_t productId, ProductPlatform channel,
                                            ProductStatus status) {
    // The menu store may be destroyed while the request runs, so the marks are held weakly and
    // tested again after the wait. Past that point only locals are used, so the function does not
    // depend on this object still being there.
    QPointer<BusyMarks> marks(m_menu ? &m_menu->updatingProducts() : nullptr);
    // Marked before sending, so the tile is busy from the start; the ticket tells the marks which
    // request has ended.
    const auto ticket = marks ? marks->add(productId) : BusyMarks::Ticket{};
    ProductStatusDto change;
    change.productId = productId;
    change.status = status;
    change.type = channel;
    try {
        co_await m_sendStatus(change);
    } catch (const ApiException& e) {
        qCDebug(lcEditMenu).noquote() << "product status not changed:" << e.message();
        if (marks)
            marks->requestFailed(ticket);
        co_return;
    } catch (...) {
        // Other failures end the mark too, or the tile would stay busy, and then go on to the
        // caller; changeStatus() has them logged by logFailure().
        if (marks)
            marks->requestFailed(ticket);
        throw;
    }
    if (marks)
        marks->requestSucceeded(ticket);
}

void EditMenuState::changeStatus(int productId, const QString& channel, const QString& status) {
    const auto platform = enumFromName<ProductPlatform>(channel.toStdString());
    const auto value = enumFromName<ProductStatus>(status.toStdString());
    // Both names must be known before anything starts, so an unknown name neither marks the
    // product nor sends a request.
    if (platform && value)
        logFailure(onChangeStatus(productId, *platform, *value), "product status not changed:");
}

void EditMenuState::changeOptionStatus(int optionId, const QString& status) {
    const auto value = enumFromName<OptionStatusEnum>(status.toStdString());
    if (m_options && value)
        logFailure(m_options->updateOptionStatus(optionId, *value), "option status not changed:");
}

QCoro::Task<> EditMenuState::refreshProducts() {
    // This object may be gone when the load ends, so the signal is sent only after a check.
    QPointer<EditMenuState> self(this);
    if (m_menu)
        co_await m_menu->getMenuRequest();
    if (self)
        emit productsRefreshed();
}

QCoro::Task<> EditMenuState::refreshOptions() {
    QPointer<EditMenuState> self(this);
    QPointer<OptionsState> options(m_options);
    try {
        if (options)
            co_await options->getOptions();
        // Tested again because the store may have been destroyed during the first load. If
        // getOptions() throws, the categories are not asked for, but the signal below is still
        // sent.
        if (options)
            co_await options->getCategories();
    } catch (const std::exception& e) {
        qCWarning(lcEditMenu) << "options not reloaded:" << e.what();
    }
    if (self)
        emit optionsRefreshed();
}

void EditMenuState::startProductsRefresh() {
    // The task is dropped and runs on by itself; QML learns of the end from productsRefreshed().
    refreshProducts();
}

void EditMenuState::startOptionsRefresh() {
    refreshOptions();
}
