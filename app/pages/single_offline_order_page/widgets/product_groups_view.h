#pragma once

#include "models/order/product_group_model.h"
#include "store/OrderProductsState/order_products_state.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

// The courses of a line list, ready for QML: either of an OrderProductsState
// (the editing list) or of a flat line list (the read-only list; hosts hand it
// over as productsValue(lines)). Each group: index, isSelected, key (a hash of
// the group's value) and lines; each line the order-line row plus lineIndex,
// groupIndex and slidableKey. Hidden lines stay in, so that line indexes
// count them as the store does.
class ProductGroupsView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(OrderProductsState* orderProductsState READ orderProductsState WRITE setOrderProductsState
                   NOTIFY sourceChanged)
    Q_PROPERTY(QVariant products READ products WRITE setProducts NOTIFY sourceChanged)
    Q_PROPERTY(QVariantList groups READ groups NOTIFY groupsChanged)
public:
    explicit ProductGroupsView(QObject* parent = nullptr);

    static QVariant productsValue(const ImmList<OrderProductModel>& lines);
    static QVariantList groupRows(const std::vector<ProductGroupModel>& groups, int selectedIndex);

    // How far the line's drag handle reaches into the line, right of its image:
    // screen width / 2.65 − 330, never below 0 (windows under 874.5 units).
    Q_INVOKABLE static qreal dragHandleReach(qreal screenWidth);
    // A drop given as the insertion position among the target's lines as they
    // stand, turned into the index after the dragged line left its place.
    Q_INVOKABLE static int lineDropIndex(int oldLineIndex, int oldGroupIndex, int position,
                                         int newGroupIndex);
    // The same for a course among the courses.
    Q_INVOKABLE static int groupDropIndex(int oldGroupIndex, int position);

    OrderProductsState* orderProductsState() const { return m_state; }
    void setOrderProductsState(OrderProductsState* state);
    QVariant products() const { return m_products; }
    void setProducts(const QVariant& products);
    QVariantList groups() const { return m_groups; }

signals:
    void sourceChanged();
    void groupsChanged();

private:
    void rebuild();

    QPointer<OrderProductsState> m_state;
    QMetaObject::Connection m_stateConnection;
    QVariant m_products;
    QVariantList m_groups;
};
