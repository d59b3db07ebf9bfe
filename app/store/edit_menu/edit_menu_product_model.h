#pragma once

#include "models/menu/product_dto.h"
#include "utils/keyed_list_model.h"

#include <QtQml/qqmlregistration.h>

// A product tile of the edit-menu grid: the product and whether a status
// change of it (or of its own option) is under way.
struct EditMenuProductRow {
    ProductDto product;
    bool busy = false;
    bool operator==(const EditMenuProductRow&) const = default;
};

// The edit-menu grid's product tiles, keyed by product id: a hub update or a
// busy mark changes one tile.
class EditMenuProductModel : public KeyedListModel<EditMenuProductRow> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by EditMenuState")
public:
    enum Role {
        ProductIdRole = Qt::UserRole + 1,
        NameRole,
        DescriptionRole,
        SmallPhotoUrlRole,
        // Each channel's status: "Active", "Inactive" or "SoldOut".
        PosStatusRole,
        ShopStatusRole,
        BoltStatusRole,
        WoltStatusRole,
        // The product is sold as an option and has its option record.
        HasOptionRole,
        OptionIdRole,
        OptionStatusRole,
        BusyRole,
    };

    explicit EditMenuProductModel(QObject* parent = nullptr);


    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    std::int64_t keyOf(const EditMenuProductRow& row) const override { return row.product.id.value_or(0); }
};
