#pragma once

#include "models/menu/product_dto.h"
#include "models/order/product_group_model.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <vector>

// The lines of one order in courses (product groups), in serving order, and the
// course that receives picked products. Stored lines keep the groupIndex and
// productIndex they arrived with; only orderProducts() carries positions.
// Every action is one change: `changed` is emitted once at its end, also when
// it throws. Out-of-range indexes and the other misuses the views never make
// throw std::logic_error before anything changes.
class OrderProductsState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the order store of its page")
    Q_PROPERTY(int selectedProductGroupIndex READ selectedProductGroupIndex NOTIFY changed)
    Q_PROPERTY(int groupCount READ groupCount NOTIFY changed)
public:
    explicit OrderProductsState(QObject* parent = nullptr);
    explicit OrderProductsState(const ImmList<OrderProductModel>& lines, QObject* parent = nullptr);

    const std::vector<ProductGroupModel>& productGroups() const { return m_productGroups; }
    int selectedProductGroupIndex() const { return m_selectedProductGroupIndex; }
    int groupCount() const { return static_cast<int>(m_productGroups.size()); }
    // Every line, course after course, stamped with its positions.
    ImmList<OrderProductModel> orderProducts() const;

    void updaeProduct(const ImmList<OrderProductModel>& lines);
    void addProduct(const ProductDto& product);
    Q_INVOKABLE void changeDishCount(int countChange, int lineIndex, int groupIndex);
    Q_INVOKABLE void updateProductPrice(int lineIndex, int groupIndex, double price);
    Q_INVOKABLE void addGroup(int lineIndex);
    Q_INVOKABLE void deleteGroup();
    Q_INVOKABLE void selectGroup(int groupIndex);
    // newLineIndex is the position in the target group after the line left its place.
    Q_INVOKABLE void reorderProducts(int oldLineIndex, int oldGroupIndex, int newLineIndex,
                                     int newGroupIndex);
    Q_INVOKABLE void reorderGroups(int oldGroupIndex, int newGroupIndex);
    Q_INVOKABLE void clearProducts();

signals:
    void changed();

private:
    const ProductGroupModel& groupAt(int groupIndex) const;
    const OrderProductModel& lineAt(int lineIndex, int groupIndex) const;
    void storeGroup(int groupIndex, std::vector<OrderProductModel> lines);
    void removeGroupWithItems(int groupIndex);

    std::vector<ProductGroupModel> m_productGroups;
    int m_selectedProductGroupIndex = 0;
};
