#pragma once

#include "models/menu/product_dto.h"
#include "utils/keyed_list_model.h"

#include <QtQml/qqmlregistration.h>

#include <vector>

// The picker's product tiles as rows keyed by product id: a new list reaches
// the views as removals, moves, insertions and dataChanged of the rows whose
// record changed, so a hub update of one product changes one tile.
class ProductListModel : public KeyedListModel<ProductDto> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by MenuWidgetState")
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

    const std::vector<ProductDto>& products() const { return rows(); }

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    std::int64_t keyOf(const ProductDto& product) const override { return product.id.value_or(0); }
};
