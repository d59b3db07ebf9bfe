/*
 * Serves the split's parts to views as a flat list of pointers, which it does not delete.
 */
#include "store/split_order_state/split_parts_model.h"

void SplitPartsModel::append(SplitOrderItemState* part) {
    // Taken before the push, so with two parts held the new one is row 2.
    const int row = count();
    beginInsertRows({}, row, row);
    m_parts.push_back(part);
    endInsertRows();
    emit countChanged();
}

void SplitPartsModel::reassign() {
    // Without parts the last row would be -1, which gives no valid index.
    if (!m_parts.empty())
        emit dataChanged(index(0), index(count() - 1));
}

int SplitPartsModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant SplitPartsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    auto* part = m_parts[static_cast<std::size_t>(index.row())];
    if (role == PartRole)
        return QVariant::fromValue(part);
    if (role == PartIdRole)
        return part->partId();
    return {};
}

QHash<int, QByteArray> SplitPartsModel::roleNames() const {
    return {{PartRole, "part"}, {PartIdRole, "partId"}};
}
