/*
 * Feeds the edit-menu grid: data() finds the row, picks a field by role and converts it to a Qt
 * type, while roleNames() gives the same roles the names QML binds to, so a new role needs an
 * entry in both. Names and descriptions are looked up in the current language on each read, so a
 * language change only has to announce those two roles and the rows stay as they are.
 */
#include "store/edit_menu/edit_menu_product_model.h"

#include "providers/translation/translation_service.h"
#include "store/edit_menu_filter/edit_menu_filter_state.h"

namespace {

QString statusName(const ProductDto& product, ProductPlatform channel) {
    // Goes through channelStatus(), so the tile shows the same status that the filters test.
    return QString::fromStdString(enumName(channelStatus(product, channel)));
}

} // namespace

EditMenuProductModel::EditMenuProductModel(QObject* parent) : KeyedListModel(parent) {
    // Names follow the language at once.
    connect(&TranslationService::instance(), &TranslationService::localeChanged, this, [this] {
        // An empty list is skipped, since its last index would be row -1.
        if (count() > 0)
            emit dataChanged(index(0), index(count() - 1), {NameRole, DescriptionRole});
    });
}

QVariant EditMenuProductModel::data(const QModelIndex& index, int role) const {
    const EditMenuProductRow* row = rowAt(index);
    if (!row)
        return {};
    const ProductDto& p = row->product;
    const auto language = [] { return TranslationService::instance().languageCode().toStdString(); };
    switch (role) {
    case ProductIdRole:
        // A product without an id reads as 0, the same fallback that keyOf() uses.
        return QVariant::fromValue<qint64>(p.id.value_or(0));
    case NameRole:
        return QString::fromStdString(p.name(language()));
    case DescriptionRole:
        return QString::fromStdString(p.description(language()));
    case SmallPhotoUrlRole:
        return QString::fromStdString(p.smallPhotoUrl.value_or(""));
    case PosStatusRole:
        return statusName(p, ProductPlatform::Pos);
    case ShopStatusRole:
        return statusName(p, ProductPlatform::Shop);
    case BoltStatusRole:
        return statusName(p, ProductPlatform::Bolt);
    case WoltStatusRole:
        return statusName(p, ProductPlatform::Wolt);
    case HasOptionRole:
        // The flag alone is not enough: without an option record OptionIdRole reads 0 and
        // OptionStatusRole is empty.
        return p.willUseAsOption && p.productOption.has_value();
    case OptionIdRole:
        return QVariant::fromValue<qint64>(p.productOption ? p.productOption->id : 0);
    case OptionStatusRole:
        return p.productOption ? QString::fromStdString(enumName(p.productOption->status)) : QString();
    case BusyRole:
        return row->busy;
    default:
        return {};
    }
}

QHash<int, QByteArray> EditMenuProductModel::roleNames() const {
    return {{ProductIdRole, "productId"},       {NameRole, "name"},
            {DescriptionRole, "description"},   {SmallPhotoUrlRole, "smallPhotoUrl"},
            {PosStatusRole, "posStatus"},       {ShopStatusRole, "shopStatus"},
            {BoltStatusRole, "boltStatus"},     {WoltStatusRole, "woltStatus"},
            {HasOptionRole, "hasOption"},       {OptionIdRole, "optionId"},
            {OptionStatusRole, "optionStatus"}, {BusyRole, "busy"}};
}
