#pragma once

#include "models/order/order_post_dto.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <set>
#include <vector>

// One board list as rows keyed by order id. Every change reaches the views as
// removals, insertions, moves and dataChanged of the changed roles only, so a
// tick or a hub update never rebuilds a row, resets a scroll or closes an open
// swipe pane.
Q_DECLARE_METATYPE(OrderPostDto)

class OrdersListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by OrdersState")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        OrderIdRole = Qt::UserRole + 1,
        // The order record as a map of its JSON fields (the counter left out).
        OrderRole,
        TimeElapsedInSecondsRole,
        IsExpandedRole,
        IsLoadingRole,
        // The record itself, for the card view-models (changes with OrderRole).
        OrderRecordRole,
    };

    explicit OrdersListModel(QObject* parent = nullptr);

    int count() const { return static_cast<int>(m_rows.size()); }
    const OrderPostDto& orderAt(int row) const { return m_rows.at(static_cast<std::size_t>(row)).order; }
    Q_INVOKABLE int indexOfOrder(qint64 orderId) const;

    // Brings the rows to these orders, in this order.
    void setOrders(const std::vector<OrderPostDto>& orders);
    void setFlags(const std::set<std::int64_t>& expandedIds, const std::set<std::int64_t>& loadingIds);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    struct Row {
        OrderPostDto order;
        bool expanded = false;
        bool loading = false;
        mutable QVariant orderMap; // made on first read
    };
    void updateRow(int row, const OrderPostDto& order);
    void moveRow(int from, int to);

    std::vector<Row> m_rows;
    std::set<std::int64_t> m_expandedIds;
    std::set<std::int64_t> m_loadingIds;
};
