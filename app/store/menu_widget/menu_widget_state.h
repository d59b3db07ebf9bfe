#pragma once

#include "models/menu/product_dto.h"
#include "store/menu_widget/product_list_model.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

class MenuState;

// The product picker's own state: the search text, the selected category
// (by id; -1 is "All") and the expanded parent groups, which are remembered
// across screens and restarts. It reads the catalogue from the menu store.
class MenuWidgetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MenuState* menu READ menu WRITE setMenu NOTIFY menuChanged)
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged)
    Q_PROPERTY(int selectedCategoryIndex READ selectedCategoryIndex NOTIFY selectedCategoryIndexChanged)
    Q_PROPERTY(ProductListModel* products READ productsModel CONSTANT)
    // The category tree: {isGroup, id, name, children: [{id, name}]} per
    // node; groups without categories are left out.
    Q_PROPERTY(QVariantList nodes READ nodes NOTIFY nodesChanged)
    Q_PROPERTY(QVariantList expandedGroupIds READ expandedGroupIds NOTIFY expandParrentGroupsChanged)
public:
    explicit MenuWidgetState(QObject* parent = nullptr);

    MenuState* menu() const { return m_menu; }
    void setMenu(MenuState* menu);
    QString searchText() const { return m_searchText; }
    int selectedCategoryIndex() const { return static_cast<int>(m_selectedCategoryIndex); }
    ProductListModel* productsModel() { return &m_products; }
    QVariantList nodes() const;
    QVariantList expandedGroupIds() const;
    const std::vector<std::int64_t>& expandParrentGroups() const { return m_expandParrentGroups; }

    // The products to show for the selected category and the search text.
    std::vector<ProductDto> products() const;

    Q_INVOKABLE void setSearchText(const QString& text);
    Q_INVOKABLE void setCategoryIndex(int categoryId);
    // Expands or collapses the group and remembers the expanded ones.
    Q_INVOKABLE void onExpandParentSelect(int groupId);
    // Restores the expanded groups: all of them when nothing is remembered.
    Q_INVOKABLE void init();
    // The tile's product, for the order screen's dish-select action.
    Q_INVOKABLE QVariant productAt(int row) const;

signals:
    void menuChanged();
    void searchTextChanged();
    void selectedCategoryIndexChanged();
    void nodesChanged();
    void expandParrentGroupsChanged();

private:
    void refreshProducts();

    QPointer<MenuState> m_menu;
    std::vector<std::int64_t> m_expandParrentGroups;
    std::int64_t m_selectedCategoryIndex = -1;
    QString m_searchText;
    ProductListModel m_products;
};

Q_DECLARE_METATYPE(ProductDto)
