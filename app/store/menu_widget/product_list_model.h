#pragma once

#include "models/menu/product_dto.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

// The picker's product tiles as rows keyed by product id: a new list reaches
// the views as removals, moves, insertions and dataChanged of the rows whose
// record changed, so a hub update of one product changes one tile.
class ProductListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by MenuWidgetState")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        ProductIdRole = Qt::UserRole + 1,
        NameRole,
        PriceTextRole,
        SmallPhotoUrlRole,
        // "Active", "SoldOut" or "Inactive" on the POS channel.
        PosStatusRole,
        // Only a product active on the POS channel can be picked.
        TappableRole,
    };

    explicit ProductListModel(QObject* parent = nullptr);

    int count() const { return static_cast<int>(m_products.size()); }
    const std::vector<ProductDto>& products() const { return m_products; }
    // Brings the rows to these products, in this order.
    void setProducts(const std::vector<ProductDto>& products);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    std::vector<ProductDto> m_products;
};
