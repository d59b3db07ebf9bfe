/*
 * Loads the session's fiscalization entities, menu, customers and couriers, then keeps the
 * categories current from hub events. Changes to the categories are made on a copy and published
 * through setCategories, which also drops the cached tree. The coroutines hold the store by
 * QPointer and check it after a wait, because it may be destroyed while a request is running.
 * Product and category events run through runHandler, while option events are handled without
 * waiting.
 */
#include "store/menu/menu_state.h"

#include "http/api_exception.h"
#include "models/menu/option_socket_event_dto.h"
#include "models/socket/socket_event_dto.h"
#include "store/menu/catalogue_changes.h"
#include "store/menu/menu_tree.h"
#include "utils/storage_utils.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>
#include <stdexcept>

namespace {

Q_LOGGING_CATEGORY(lcMenu, "quorvel.menu")

using Handler = QCoro::Task<> (MenuState::*)(Json);

// Runs one hub event to its end; a failure changes nothing and is logged.
QCoro::Task<> runHandler(QPointer<MenuState> store, Handler handler, Json arguments) {
    // The event can arrive after the store is gone. The pointer and the arguments are parameters
    // by value, so they live in the coroutine's frame after the hub callback has returned.
    if (!store)
        co_return;
    try {
        co_await (store.data()->*handler)(std::move(arguments));
    } catch (const std::exception& e) {
        qCWarning(lcMenu) << "hub event not applied:" << e.what();
    }
}

// The caller does not await this, so everything is taken by value and a failure ends here: one
// refused method leaves the other subscriptions in place.
QCoro::Task<> subscribeLogged(HubSubscriber subscribe, QString method, HubEventHandler handler) {
    try {
        co_await subscribe(method, handler);
    } catch (const std::exception& e) {
        qCWarning(lcMenu) << "hub subscription" << method << "failed:" << e.what();
    }
}

} // namespace

MenuState::MenuState(QObject* parent) : MenuState(MenuServices::fromApplication(), parent) {}

MenuState::MenuState(MenuServices services, QObject* parent)
    : QObject(parent), m_services(std::move(services)) {
    m_updatingProducts.setConfirmationLimit(m_services.busyMarkLimit);
    m_updatingOptions.setConfirmationLimit(m_services.busyMarkLimit);
}

// The tree is built on the first read and kept until setCategories resets it, so the returned
// reference must not be held across a change of the categories.
const std::vector<ParseCategoryModel>& MenuState::parsedCategories() const {
    if (!m_parsedCategories)
        m_parsedCategories = menu_tree::parseCategories(m_parrentGroups, m_categories);
    return *m_parsedCategories;
}

void MenuState::setCategories(std::vector<ProductCategoryDto> categories) {
    m_categories = std::move(categories);
    // Dropped before the signal, so a listener that reads the tree at once gets it built from the
    // new categories.
    m_parsedCategories.reset();
    emit categoriesChanged();
}

void MenuState::setCustomersList(std::vector<CustomerUserModel> customers) {
    m_customersList = std::move(customers);
    emit customersListChanged();
}

QCoro::Task<> MenuState::initState() {
    if (m_initStarted)
        co_return;
    // Set before the first wait, so a second call made during the load returns at once instead of
    // loading twice. It stays set after a successful start.
    m_initStarted = true;
    QPointer<MenuState> self(this);
    try {
        // A failure here or in getCouriers ends the start, since neither catches its errors. The
        // menu and customer requests log theirs, and the start goes on without that data.
        co_await getFiscalizations();
        if (!self)
            co_return;
        co_await getMenuRequest();
        if (!self)
            co_return;
        getIsMenuAsList();
        co_await getCustomersRequest("");
        if (!self)
            co_return;
        co_await getCouriers();
    } catch (...) {
        // The dashboard retries a failed start: the next call runs it again.
        if (self)
            m_initStarted = false;
        // Passed on so that whoever awaits the start learns that it failed.
        throw;
    }
    if (!self)
        co_return;
    // Comes last so that no event edits the lists during the load, and so that a failed start
    // leaves no subscriptions which the next attempt would double.
    connectOnSockets();
}

QCoro::Task<> MenuState::getMenuRequest() {
    const auto branch = m_services.currentBranch ? m_services.currentBranch() : std::nullopt;
    if (!branch)
        co_return;
    QPointer<MenuState> self(this);
    try {
        const Json menus = co_await m_services.backend->getMenu(branch->id);
        // An empty or non-array reply keeps the menu that is already shown. This check is also
        // what lets updateMenu read the first element.
        if (self && menus.is_array() && !menus.empty())
            updateMenu(menus);
    } catch (const ApiException& e) {
        qCWarning(lcMenu).noquote() << "menu not loaded:" << e.message();
    } catch (const std::exception& e) {
        qCWarning(lcMenu) << "menu not loaded:" << e.what();
    }
}

void MenuState::getIsMenuAsList() {
    const bool value = StorageUtils::getIsMenuList();
    if (value == m_isMenuAsList)
        return;
    m_isMenuAsList = value;
    emit isMenuAsListChanged();
}

void MenuState::setIsMenuAsList() {
    m_isMenuAsList = !m_isMenuAsList;
    // Stored before the signal, so a listener that reads the setting back finds the new value.
    StorageUtils::setIsMenuList(m_isMenuAsList);
    emit isMenuAsListChanged();
}

// Asks for the page that m_customersMeta points at, so a search that should begin a new list needs
// page 0 there before the call. Page 2, for instance, starts at offset 2 * pageSize.
QCoro::Task<> MenuState::getCustomersRequest(std::string searchText) {
    Meta request;
    request.q = searchText;
    request.page = m_customersMeta.page;
    request.offset = m_customersMeta.page * Meta::pageSize;
    request.itemsCount = m_customersMeta.itemsCount;
    // Noted before the wait: when "an" is followed by "ann", the late reply for "an" no longer
    // matches and is discarded.
    m_latestCustomersSearch = searchText;
    QPointer<MenuState> self(this);
    try {
        const auto page = co_await m_services.backend->getCustomers(request);
        if (!self)
            co_return;
        // A reply for an older search would mix its page into the new list.
        if (searchText != m_latestCustomersSearch)
            co_return;
        updateCustomers(page, searchText);
    } catch (const std::exception& e) {
        qCWarning(lcMenu) << "customers not loaded:" << e.what();
    }
}

// Page 0 starts the list anew and later pages are appended. If page 0 brings 20 customers, the
// list has 20 and the next page is 1; another 20 make it 40 and the next page 2. The page number
// moves on only here, so a failed request is repeated for the same page.
void MenuState::updateCustomers(const ListResponse<CustomerUserModel>& page, const std::string& searchText) {
    std::vector<CustomerUserModel> customers;
    if (m_customersMeta.page != 0)
        customers = m_customersList;
    customers.insert(customers.end(), page.item1.begin(), page.item1.end());
    Meta next;
    next.q = searchText;
    next.offset = m_customersMeta.offset;
    next.page = m_customersMeta.page + 1;
    next.itemsCount = page.item2;
    m_customersMeta = next;
    setCustomersList(std::move(customers));
}

QCoro::Task<> MenuState::getCouriers() {
    QPointer<MenuState> self(this);
    const auto couriers = co_await m_services.backend->getCouriers();
    if (!self)
        co_return;
    m_couriers = couriers.toVector();
    emit couriersChanged();
}

QCoro::Task<> MenuState::getFiscalizations() {
    const auto branch = m_services.currentBranch ? m_services.currentBranch() : std::nullopt;
    // Unlike the menu request, which just returns without a branch, this throws, so initState
    // clears its flag and can be run again once there is a branch.
    if (!branch)
        throw std::runtime_error("fiscalization entities: no current branch");
    QPointer<MenuState> self(this);
    auto entities = co_await m_services.backend->getFiscalization(branch->id);
    if (self)
        m_fiscalizationModels = std::move(entities);
}

void MenuState::updateMenu(const Json& menus) {
    // Only the first menu of the reply is used. It is parsed before anything is assigned, so a
    // malformed one throws and leaves the current menu as it was.
    m_menu = recordFromJson<MenuModel>(menus.at(0));
    m_parrentGroups = m_menu->parentGroups.toVector();
    std::vector<ProductCategoryDto> categories;
    // A category without products is not listed; fetchJoinedCategories brings it in when a product
    // event names it.
    for (const auto& category : m_menu->productCategories)
        if (!category.products.empty())
            categories.push_back(category);
    // "All" is added only beside real categories, so a menu with nothing to show gives an empty
    // list.
    if (!categories.empty()) {
        categories.push_back(menu_tree::allCategory(categories, m_menu->id));
        menu_tree::sortByPosition(categories);
    }
    emit parrentGroupsChanged();
    // Must follow the new groups even if the categories are the same, because the cached tree is
    // built from both and is dropped only here.
    setCategories(std::move(categories));
}

void MenuState::updateMenuCategories() {
    if (m_categories.empty())
        return;
    auto categories = m_categories;
    categories.push_back(menu_tree::allCategory(categories, menuId()));
    menu_tree::sortByPosition(categories);
    setCategories(std::move(categories));
}

// Lists the fetched categories before the product is placed, so that placing finds them. With none
// joined the result is a plain copy of the current list.
std::vector<ProductCategoryDto> MenuState::withJoined(const std::vector<ProductCategoryDto>& joined) const {
    auto categories = m_categories;
    // One listed meanwhile by another event keeps its copy: it may hold products the server's leaves out.
    for (const auto& category : joined)
        if (!catalogue_changes::isListed(categories, category.id))
            catalogue_changes::listCategory(categories, category, menuId());
    return categories;
}

void MenuState::updateProduct(const ProductDto& product, const std::vector<ProductCategoryDto>& joined) {
    auto categories = withJoined(joined);
    catalogue_changes::placeUpdatedProduct(categories, product);
    setCategories(std::move(categories));
    // The busy mark ends after the new data is published, so the tile does not leave its busy
    // state while still showing the old status.
    if (product.id)
        m_updatingProducts.confirm(*product.id);
}

void MenuState::createProduct(const ProductDto& product, const std::vector<ProductCategoryDto>& joined) {
    auto categories = withJoined(joined);
    // Nothing is listed and nothing could be fetched, so there is not even an "All" to hold the
    // product. The throw comes before any change and ends in the log of runHandler.
    if (categories.empty())
        throw std::logic_error("a created product with no category listed");
    catalogue_changes::placeCreatedProduct(categories, product);
    setCategories(std::move(categories));
}

void MenuState::removeProduct(std::int64_t productId) {
    auto categories = m_categories;
    // The product may sit in several categories and in "All", each with its own copy, so the loop
    // goes on after a hit.
    for (auto& category : categories) {
        auto products = category.products.toVector();
        auto found = std::find_if(products.begin(), products.end(),
                                  [&](const ProductDto& p) { return p.id == productId; });
        if (found == products.end())
            continue;
        products.erase(found);
        category = catalogue_changes::withProducts(std::move(category), std::move(products));
    }
    setCategories(std::move(categories));
}

void MenuState::createCategory(const ProductCategoryDto& category) {
    // Follows the same rule as the menu load. The category is fetched again when a product event
    // links to it.
    if (category.products.empty())
        return;
    // A second creation event for a listed category replaces it instead of listing it twice.
    auto categories = m_categories;
    catalogue_changes::listCategory(categories, category, menuId());
    setCategories(std::move(categories));
}

void MenuState::updateCategory(const ProductCategoryDto& category) {
    auto categories = m_categories;
    auto listed = std::find_if(categories.begin(), categories.end(),
                               [&](const ProductCategoryDto& c) { return c.id == category.id; });
    if (listed == categories.end())
        return;
    // The server's copy lists only its shop-active products; the listed ones stay (product
    // events keep them current), the category's own fields come from the event.
    ProductCategoryDto updated = category;
    // The products have to be taken over before the listed entry is overwritten in the next step.
    updated.products = listed->products;
    *listed = std::move(updated);
    setCategories(std::move(categories));
}

void MenuState::removeCategory(std::int64_t categoryId) {
    auto categories = m_categories;
    const auto removed =
        std::erase_if(categories, [&](const ProductCategoryDto& c) { return c.id == categoryId; });
    // The signal is sent only if something was erased, so a repeated deletion event does not
    // redraw the menu.
    if (removed)
        setCategories(std::move(categories));
}

// Sets the status in every listed copy of the product. Copies without an option record are left
// alone, as there is nothing to carry the status.
void MenuState::updateProductOptionStatus(std::int64_t productId, OptionStatusEnum status) {
    auto categories = m_categories;
    for (auto& category : categories) {
        auto products = category.products.toVector();
        for (auto& product : products)
            if (product.id == productId && product.productOption)
                product.productOption->status = status;
        category = catalogue_changes::withProducts(std::move(category), std::move(products));
    }
    setCategories(std::move(categories));
}

QCoro::Task<> MenuState::onProductEvent(Json arguments) {
    const auto payload = hubPayload(arguments);
    if (!payload)
        co_return;
    const auto event = recordFromJson<SocketEventDto>(*payload);
    const SocketEvents kind = event.event();
    if (kind == SocketEvents::PRODUCT_DELETED) {
        removeProduct(event.id);
        // The id is set for one signal and cleared for the next, so listeners see a short pulse
        // and deleting the same id again is still noticed. It follows the removal, so they find
        // the lists already without the product.
        m_deletedProductsId = event.id;
        emit deletedProductsIdChanged();
        m_deletedProductsId.reset();
        emit deletedProductsIdChanged();
        co_return;
    }
    QPointer<MenuState> self(this);
    // The event supplies only the id and the kind, so the product itself is fetched. If that
    // fails, the exception leaves the handler before any list is touched.
    const ProductDto product = co_await m_services.backend->getProduct(event.id);
    if (!self)
        co_return;
    // A status change does not look for new categories, which saves their requests; the product is
    // placed among the listed ones alone.
    if (kind == SocketEvents::PRODUCT_STATUS_CHANGED) {
        updateProduct(product);
        co_return;
    }
    if (kind != SocketEvents::PRODUCT_CREATED && kind != SocketEvents::PRODUCT_UPDATED)
        co_return;
    // A product may be the first of a category that nobody lists yet: one created empty, or
    // left out by the menu load for having no products.
    const auto joined = co_await fetchJoinedCategories(product);
    if (!self)
        co_return;
    if (kind == SocketEvents::PRODUCT_CREATED)
        createProduct(product, joined);
    else
        updateProduct(product, joined);
}

QCoro::Task<std::vector<ProductCategoryDto>> MenuState::fetchJoinedCategories(ProductDto product) {
    // The ids are gathered before the first wait, as the listed categories may change during the
    // requests; withJoined checks them again. For links to 3, 8 and 8 with 3 listed, only 8 is
    // fetched, and once.
    std::vector<std::int64_t> unlisted;
    for (const auto& link : product.productCategoriesLink.value_or(ImmList<ProductCategoryLinkModel>{}))
        if (link.productCategoryId && !catalogue_changes::isListed(m_categories, link.productCategoryId) &&
            std::find(unlisted.begin(), unlisted.end(), *link.productCategoryId) == unlisted.end())
            unlisted.push_back(*link.productCategoryId);
    std::vector<ProductCategoryDto> joined;
    QPointer<MenuState> self(this);
    for (const auto categoryId : unlisted) {
        try {
            auto category = co_await m_services.backend->getCategory(categoryId);
            if (!self)
                co_return joined;
            // A link to a category of another menu is no place in this one.
            const auto ownMenu = menuId();
            // Skipped only when both menus are known and differ: with own menu 4, a category of
            // menu 9 is left out, while one without a menu id is accepted.
            if (ownMenu && category.menuId && category.menuId != ownMenu)
                continue;
            joined.push_back(std::move(category));
        } catch (const std::exception& e) {
            // The product is still placed where it can be.
            qCWarning(lcMenu) << "category" << categoryId << "not loaded:" << e.what();
            // The store may also have gone during a request that failed, and the next round would
            // use its services.
            if (!self)
                co_return joined;
        }
    }
    co_return joined;
}

QCoro::Task<> MenuState::onCategoryEvent(Json arguments) {
    const auto payload = hubPayload(arguments);
    if (!payload)
        co_return;
    const auto event = recordFromJson<SocketEventDto>(*payload);
    // Unlike the product events, the category events must name their kind exactly.
    const auto kind = enumFromNameOrThrow<SocketEvents>(event.type);
    // A deletion needs only the id, so it is applied without a request.
    if (kind == SocketEvents::PRODUCT_CATEGORY_DELETED) {
        removeCategory(event.id);
        co_return;
    }
    QPointer<MenuState> self(this);
    const ProductCategoryDto category = co_await m_services.backend->getCategory(event.id);
    if (!self)
        co_return;
    // The two differ in their products: a creation lists the ones just fetched, while an update
    // keeps those already listed and ignores a category that is not listed.
    if (kind == SocketEvents::PRODUCT_CATEGORY_CREATED)
        createCategory(category);
    else if (kind == SocketEvents::PRODUCT_CATEGORY_UPDATED)
        updateCategory(category);
}

void MenuState::onOptionEvent(const Json& arguments) {
    // An event without arguments is ignored, whereas one with arguments but no payload is an error
    // that the subscriber's callback logs.
    if (!arguments.is_array() || arguments.empty())
        return;
    const auto payload = hubPayload(arguments);
    if (!payload)
        throw std::invalid_argument("option event without payload");
    const auto event = recordFromJson<OptionSocketEventDto>(*payload);
    // typeId is the product's id for a product option and the ingredient's id otherwise.
    if (event.optionType == OptionType::Product)
        updateProductOptionStatus(event.typeId, event.status);
    else if (m_services.ingredientStatusChanged)
        m_services.ingredientStatusChanged(event.typeId, event.status);
    // Busy marks of options go by the option's own id, not by typeId. The mark ends after the
    // status is applied; if applying it throws, the mark is left to its time limit.
    m_updatingOptions.confirm(event.id);
}

void MenuState::connectOnSockets() {
    if (!m_services.subscribe)
        return;
    // The callbacks may outlive the store, so they hold this pointer instead of the store itself.
    QPointer<MenuState> self(this);
    const auto subscribe = [&](SocketEvents event, Handler handler) {
        // The task is not awaited: it starts at once and runs on by itself, so one slow
        // subscription does not hold up the next.
        subscribeLogged(m_services.subscribe, QString::fromStdString(SocketEventExtension::event(event)),
                        [self, handler](const Json& arguments) { runHandler(self, handler, arguments); });
    };
    for (const auto event : {SocketEvents::PRODUCT_STATUS_CHANGED, SocketEvents::PRODUCT_CREATED,
                             SocketEvents::PRODUCT_DELETED, SocketEvents::PRODUCT_UPDATED})
        subscribe(event, &MenuState::onProductEvent);
    for (const auto event : {SocketEvents::PRODUCT_CATEGORY_CREATED, SocketEvents::PRODUCT_CATEGORY_UPDATED,
                             SocketEvents::PRODUCT_CATEGORY_DELETED})
        subscribe(event, &MenuState::onCategoryEvent);
    // onOptionEvent is a plain function and not a coroutine, so it cannot go through runHandler;
    // its callback checks the store and catches failures itself.
    subscribeLogged(m_services.subscribe,
                    QString::fromStdString(SocketEventExtension::event(SocketEvents::OPTION_STATUS_CHANGED)),
                    [self](const Json& arguments) {
                        if (!self)
                            return;
                        try {
                            self->onOptionEvent(arguments);
                        } catch (const std::exception& e) {
                            qCWarning(lcMenu) << "option event not applied:" << e.what();
                        }
                    });
}
