/*
 * Serves the picker's product tiles to the views, turning a product record into display values on
 * each read. As names are looked up in the current language at that moment, a language change
 * needs no new rows, just a dataChanged over the existing ones.
 */
#include "store/menu_widget/product_list_model.h"

#include "extensions/num_extension.h"
#include "providers/translation/translation_service.h"

ProductListModel::ProductListModel(QObject* parent) : KeyedListModel(parent) {
    // Names follow the language at once.
    connect(&TranslationService::instance(), &TranslationService::localeChanged, this, [this] {
        // An empty model has no last row to name in the signal, so nothing is emitted.
        if (count() > 0)
            emit dataChanged(index(0), index(count() - 1), {NameRole, PriceTextRole});
    });
}

QVariant ProductListModel::data(const QModelIndex& index, int role) const {
    const ProductDto* row = rowAt(index);
    if (!row)
        return {};
    const auto& p = *row;
    switch (role) {
    case ProductIdRole:
        // A product without an id reports 0, the same value keyOf() uses as its key.
        return QVariant::fromValue<qint64>(p.id.value_or(0));
    case NameRole:
        return QString::fromStdString(p.name(TranslationService::instance().languageCode().toStdString()));
    case PriceTextRole:
        return DecimalHelper::toCurrency(p.endPrice());
    case SmallPhotoUrlRole:
        return QString::fromStdString(p.smallPhotoUrl.value_or(""));
    case PosStatusRole:
        return QString::fromStdString(enumName(p.posStatus));
    case TappableRole:
        return p.posStatus == ProductStatus::Active;
    default:
        return {};
    }
}

QHash<int, QByteArray> ProductListModel::roleNames() const {
    return {{ProductIdRole, "productId"},         {NameRole, "name"},           {PriceTextRole, "priceText"},
            {SmallPhotoUrlRole, "smallPhotoUrl"}, {PosStatusRole, "posStatus"}, {TappableRole, "tappable"}};
}
