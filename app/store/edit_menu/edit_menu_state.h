#pragma once

#include "models/menu/parrent_group_model.h"
#include "models/menu/product_status_dto.h"
#include "store/edit_menu/edit_menu_option_model.h"
#include "store/edit_menu/edit_menu_product_model.h"
#include "store/auth/auth_state.h"
#include "store/edit_menu_filter/edit_menu_filter_state.h"
#include "store/menu/menu_state.h"
#include "store/options/options_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

// The edit-menu page's store: the search text, the chosen product category,
// the parent groups shown expanded, the products and options listed (as
// models keyed by id) and the status changes of products and options. It
// reads the catalogue from the menu store and the options from the options
// store; statuses change only through the hub events those stores apply.
class EditMenuState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MenuState* menu READ menu WRITE setMenu NOTIFY storesChanged)
    Q_PROPERTY(OptionsState* optionsStore READ optionsStore WRITE setOptionsStore NOTIFY storesChanged)
    Q_PROPERTY(AuthState* auth READ auth WRITE setAuth NOTIFY storesChanged)
    Q_PROPERTY(EditMenuFilterState* filterState READ filterState CONSTANT)
    Q_PROPERTY(EditMenuProductModel* products READ productsModel CONSTANT)
    Q_PROPERTY(EditMenuOptionModel* options READ optionsModel CONSTANT)
    Q_PROPERTY(int selectedCategoryId READ selectedCategoryId NOTIFY selectedCategoryIdChanged)
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged)
    Q_PROPERTY(QVariantList expandedGroupIds READ expandedGroupIds NOTIFY expandParrentGroupsChanged)
    // The product category column: see categoryNodes().
    Q_PROPERTY(QVariantList categoryNodes READ categoryNodes NOTIFY categoriesChanged)
    Q_PROPERTY(bool hasCategories READ hasCategories NOTIFY categoriesChanged)
    // The ingredient category column: {id, name, isAll, count} per entry.
    Q_PROPERTY(QVariantList ingredientCategories READ ingredientCategories NOTIFY ingredientCategoriesChanged)
    Q_PROPERTY(int ingredientSelectedIndex READ ingredientSelectedIndex NOTIFY ingredientCategoriesChanged)
    Q_PROPERTY(bool subscribedToBolt READ subscribedToBolt NOTIFY branchChanged)
    Q_PROPERTY(bool subscribedToWolt READ subscribedToWolt NOTIFY branchChanged)
    // The products and options tabs show for a branch on Bolt or Wolt; otherwise only products.
    Q_PROPERTY(bool showsTabs READ showsTabs NOTIFY branchChanged)
public:
    using StatusSender = std::function<QCoro::Task<>(ProductStatusDto)>;

    // Sends status changes through ProductRepository::updateStatus.
    explicit EditMenuState(QObject* parent = nullptr);

    MenuState* menu() const { return m_menu; }
    void setMenu(MenuState* menu);
    OptionsState* optionsStore() const { return m_options; }
    void setOptionsStore(OptionsState* options);
    AuthState* auth() const { return m_auth; }
    void setAuth(AuthState* auth);
    void setStatusSender(StatusSender sender) { m_sendStatus = std::move(sender); }

    EditMenuFilterState* filterState() { return &m_filterState; }
    EditMenuProductModel* productsModel() { return &m_productsModel; }
    EditMenuOptionModel* optionsModel() { return &m_optionsModel; }
    int selectedCategoryId() const { return static_cast<int>(m_selectedCategoryId); }
    QString searchText() const { return QString::fromStdString(m_searchFilterText); }
    const std::vector<ParrentGroupModel>& expandParrentGroups() const { return m_expandParrentGroups; }
    QVariantList expandedGroupIds() const;
    QVariantList categoryNodes() const;
    bool hasCategories() const;
    QVariantList ingredientCategories() const;
    int ingredientSelectedIndex() const;
    bool subscribedToBolt() const;
    bool subscribedToWolt() const;
    bool showsTabs() const { return subscribedToBolt() || subscribedToWolt(); }

    // The products listed for the chosen category, the filters in force and the search.
    std::vector<ProductDto> products() const;
    // The options of the chosen ingredient category that match the search.
    std::vector<OptionDto> options() const;

    // Every parent group the menu holds now starts expanded.
    Q_INVOKABLE void init();
    Q_INVOKABLE void onSearch(const QString& text);
    Q_INVOKABLE void onCategoryTap(int categoryId);
    Q_INVOKABLE void onExpandParentSelect(int groupId);
    Q_INVOKABLE void selectIngredientCategory(int position, int categoryId);

    // Marks the product busy and sends its status on the channel; the new
    // status comes with the hub's event, which ends the mark. A failed
    // request is logged and ends the mark.
    QCoro::Task<> onChangeStatus(std::int64_t productId, ProductPlatform channel, ProductStatus status);
    // The tiles' forms: channel and status by name, not awaited.
    Q_INVOKABLE void changeStatus(int productId, const QString& channel, const QString& status);
    Q_INVOKABLE void changeOptionStatus(int optionId, const QString& status);

    // Pull-to-refresh: the menu again; ingredients then their categories.
    // Each ends with its signal, a failed load included.
    QCoro::Task<> refreshProducts();
    QCoro::Task<> refreshOptions();
    Q_INVOKABLE void startProductsRefresh();
    Q_INVOKABLE void startOptionsRefresh();

signals:
    void storesChanged();
    void selectedCategoryIdChanged();
    void searchTextChanged();
    void expandParrentGroupsChanged();
    void categoriesChanged();
    void ingredientCategoriesChanged();
    void branchChanged();
    void productsRefreshed();
    void optionsRefreshed();

private:
    bool isBusy(const ProductDto& product) const;
    void refreshProductRows();
    void refreshOptionRows();

    QPointer<MenuState> m_menu;
    QPointer<OptionsState> m_options;
    QPointer<AuthState> m_auth;
    StatusSender m_sendStatus;
    EditMenuFilterState m_filterState;
    std::vector<ParrentGroupModel> m_expandParrentGroups;
    std::int64_t m_selectedCategoryId = -1;
    std::string m_searchFilterText;
    EditMenuProductModel m_productsModel;
    EditMenuOptionModel m_optionsModel;
};
