#pragma once

#include "store/split_order_item_state/split_order_item_state.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

// The parts of a split as a list for the view: one row per part, whose
// "part" role is the part's store. Parts are only appended.
class SplitPartsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { PartRole = Qt::UserRole + 1, PartIdRole };

    using QAbstractListModel::QAbstractListModel;

    int count() const { return static_cast<int>(m_parts.size()); }
    const std::vector<SplitOrderItemState*>& parts() const { return m_parts; }
    void append(SplitOrderItemState* part);
    // Tells every observer at once that the parts changed.
    void reassign();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    std::vector<SplitOrderItemState*> m_parts;
};
