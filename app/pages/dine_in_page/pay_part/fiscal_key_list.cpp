/*
 * Brings a list of keys to a new target by removing and inserting single rows, so a view keeps the
 * delegates of keys that stay. Keys missing from the target go first, then one pass over the
 * target fills the gaps. The result equals the target only when both lists run in the same order
 * without duplicates.
 */
#include "pages/dine_in_page/pay_part/fiscal_key_list.h"

#include <algorithm>

int FiscalKeyList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_keys.size());
}

QVariant FiscalKeyList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || role != KeyRole)
        return {};
    return QVariant::fromValue(m_keys[static_cast<std::size_t>(index.row())]);
}

QHash<int, QByteArray> FiscalKeyList::roleNames() const {
    return {{KeyRole, "fiscalKey"}};
}

void FiscalKeyList::setKeys(const std::vector<qint64>& keys) {
    // Keys that went away.
    for (int row = rowCount() - 1; row >= 0; --row) {
        // Rows are walked from last to first, so an erase never shifts a row still to be checked.
        if (std::find(keys.begin(), keys.end(), m_keys[static_cast<std::size_t>(row)]) != keys.end())
            continue;
        beginRemoveRows({}, row, row);
        m_keys.erase(m_keys.begin() + row);
        endRemoveRows();
    }
    // Keys that came, at their place in the new order (both lists keep one order).
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // With {5, 2} held and {7, 5, 2} wanted, 7 goes in at row 0, after which 5 and 2 already
        // match.
        if (i < m_keys.size() && m_keys[i] == keys[i])
            continue;
        const int row = static_cast<int>(i);
        beginInsertRows({}, row, row);
        m_keys.insert(m_keys.begin() + row, keys[i]);
        endInsertRows();
    }
}
