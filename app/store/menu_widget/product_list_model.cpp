#include "store/menu_widget/product_list_model.h"

#include "extensions/num_extension.h"
#include "providers/translation/translation_service.h"

#include <algorithm>
#include <unordered_set>

ProductListModel::ProductListModel(QObject* parent) : QAbstractListModel(parent) {
    // Names follow the language at once.
    connect(&TranslationService::instance(), &TranslationService::localeChanged, this, [this] {
        if (!m_products.empty())
            emit dataChanged(index(0), index(count() - 1), {NameRole, PriceTextRole});
    });
}

void ProductListModel::setProducts(const std::vector<ProductDto>& products) {
    const int before = count();
    std::unordered_set<std::int64_t> wanted;
    for (const auto& p : products)
        wanted.insert(p.id.value_or(0));
    for (int row = count() - 1; row >= 0; --row)
        if (!wanted.count(m_products[static_cast<std::size_t>(row)].id.value_or(0))) {
            beginRemoveRows({}, row, row);
            m_products.erase(m_products.begin() + row);
            endRemoveRows();
        }
    for (std::size_t i = 0; i < products.size(); ++i) {
        const auto& product = products[i];
        const int row = static_cast<int>(i);
        if (i < m_products.size() && m_products[i].id == product.id) {
            if (!(m_products[i] == product)) {
                m_products[i] = product;
                emit dataChanged(index(row), index(row));
            }
            continue;
        }
        auto found = std::find_if(m_products.begin() + static_cast<std::ptrdiff_t>(i), m_products.end(),
                                  [&](const ProductDto& p) { return p.id == product.id; });
        if (found != m_products.end()) {
            const int from = static_cast<int>(found - m_products.begin());
            beginMoveRows({}, from, from, {}, row);
            ProductDto moved = std::move(*found);
            m_products.erase(found);
            m_products.insert(m_products.begin() + row, std::move(moved));
            endMoveRows();
            if (!(m_products[i] == product)) {
                m_products[i] = product;
                emit dataChanged(index(row), index(row));
            }
            continue;
        }
        beginInsertRows({}, row, row);
        m_products.insert(m_products.begin() + row, product);
        endInsertRows();
    }
    if (count() != before)
        emit countChanged();
}

int ProductListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant ProductListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count())
        return {};
    const auto& p = m_products[static_cast<std::size_t>(index.row())];
    switch (role) {
    case ProductIdRole:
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
