#pragma once

#include "models/cashdesk/fiscalization_model.h"
#include "models/common/list_response.h"
#include "models/common/meta.h"
#include "models/customer/customer_user_model.h"
#include "models/customer/employee_model.h"
#include "models/menu/menu_model.h"
#include "models/menu/parse_category_model.h"
#include "store/menu/busy_marks.h"
#include "store/menu/menu_services.h"
#include "store/menu/menu_tree.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

// The branch's menu catalogue for one session: the menu, its parent groups and
// its categories with their products plus the synthetic "All" category, the
// display tree of groups and categories, the picker's layout choice and the
// busy marks of status changes; kept current by the hub's product, category
// and option events. It also holds the customers page, the couriers and the
// fiscalization entities that the order screens share.
class MenuState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the service locator")
    Q_PROPERTY(bool isMenuAsList READ isMenuAsList NOTIFY isMenuAsListChanged)
    Q_PROPERTY(bool hasCategories READ hasCategories NOTIFY categoriesChanged)
public:
    static constexpr std::int64_t allCategoryId = menu_tree::allCategoryId;

    // With the services of MenuServices::fromApplication().
    explicit MenuState(QObject* parent = nullptr);
    explicit MenuState(MenuServices services, QObject* parent = nullptr);

    const std::optional<MenuModel>& menu() const { return m_menu; }
    const std::vector<ProductCategoryDto>& categories() const { return m_categories; }
    const std::vector<ParrentGroupModel>& parrentGroups() const { return m_parrentGroups; }
    // The display tree, rebuilt only after the groups or the categories changed.
    const std::vector<ParseCategoryModel>& parsedCategories() const;
    bool hasCategories() const { return !m_categories.empty(); }
    bool isMenuAsList() const { return m_isMenuAsList; }
    // Set only while deletedProductsIdChanged is being delivered.
    std::optional<std::int64_t> deletedProductsId() const { return m_deletedProductsId; }

    const std::vector<EmployeeModel>& couriers() const { return m_couriers; }
    const std::vector<CustomerUserModel>& customersList() const { return m_customersList; }
    void setCustomersList(std::vector<CustomerUserModel> customers);
    const Meta& customersMeta() const { return m_customersMeta; }
    void setCustomersMeta(Meta meta) { m_customersMeta = std::move(meta); }
    const std::optional<ImmList<FiscalizationModel>>& fiscalizationModels() const {
        return m_fiscalizationModels;
    }

    // Products and options whose status request is under way. The edit-menu
    // and options stores add a mark before the request and report its end;
    // the hub event that applies the change confirms it.
    BusyMarks& updatingProducts() { return m_updatingProducts; }
    BusyMarks& updatingOptions() { return m_updatingOptions; }
    std::vector<std::int64_t> updatingProductsIds() const { return m_updatingProducts.ids(); }
    std::vector<std::int64_t> updatingOptionsIds() const { return m_updatingOptions.ids(); }

    // Fiscalization entities, menu, layout choice, first customers page and
    // couriers, each awaited in this order; then the hub subscriptions,
    // not awaited. The fiscalization and courier failures reach the caller;
    // after one the next call starts over, otherwise the store starts once.
    QCoro::Task<> initState();
    // Never fails: a failed load is logged and the catalogue stays.
    QCoro::Task<> getMenuRequest();
    void getIsMenuAsList();
    Q_INVOKABLE void setIsMenuAsList();

    // Never fails: a failure is logged and list and paging stay.
    QCoro::Task<> getCustomersRequest(std::string searchText);
    void updateCustomers(const ListResponse<CustomerUserModel>& page, const std::string& searchText);
    QCoro::Task<> getCouriers();
    QCoro::Task<> getFiscalizations();

    // The catalogue changes.
    void updateMenu(const Json& menus);
    void updateMenuCategories();
    // `joined`: categories the product names that were not listed, as the
    // server sent them; they are listed along with the product.
    void updateProduct(const ProductDto& product, const std::vector<ProductCategoryDto>& joined = {});
    void createProduct(const ProductDto& product, const std::vector<ProductCategoryDto>& joined = {});
    void removeProduct(std::int64_t productId);
    void createCategory(const ProductCategoryDto& category);
    void updateCategory(const ProductCategoryDto& category);
    void removeCategory(std::int64_t categoryId);
    void updateProductOptionStatus(std::int64_t productId, OptionStatusEnum status);

    // One hub call's arguments; a failure reaches the caller and changes nothing.
    QCoro::Task<> onProductEvent(Json arguments);
    QCoro::Task<> onCategoryEvent(Json arguments);
    void onOptionEvent(const Json& arguments);

signals:
    void categoriesChanged();
    void parrentGroupsChanged();
    void isMenuAsListChanged();
    void deletedProductsIdChanged();
    void customersListChanged();
    void couriersChanged();

private:
    void connectOnSockets();
    void setCategories(std::vector<ProductCategoryDto> categories);
    std::optional<std::int64_t> menuId() const { return m_menu ? m_menu->id : std::nullopt; }
    // The categories with those of `joined` that are still not listed.
    std::vector<ProductCategoryDto> withJoined(const std::vector<ProductCategoryDto>& joined) const;
    QCoro::Task<std::vector<ProductCategoryDto>> fetchJoinedCategories(ProductDto product);

    MenuServices m_services;
    std::optional<MenuModel> m_menu;
    std::vector<EmployeeModel> m_couriers;
    std::vector<CustomerUserModel> m_customersList;
    std::vector<ProductCategoryDto> m_categories;
    std::vector<ParrentGroupModel> m_parrentGroups;
    std::optional<ImmList<FiscalizationModel>> m_fiscalizationModels;
    bool m_isMenuAsList = true;
    BusyMarks m_updatingProducts;
    std::optional<std::int64_t> m_deletedProductsId;
    BusyMarks m_updatingOptions;
    Meta m_customersMeta;
    // The search text of the latest customers request: a reply for another
    // text is stale.
    std::string m_latestCustomersSearch;
    bool m_initStarted = false;
    mutable std::optional<std::vector<ParseCategoryModel>> m_parsedCategories;
};
