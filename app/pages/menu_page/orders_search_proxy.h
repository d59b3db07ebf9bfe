#pragma once

#include "store/orders/orders_list_model.h"

#include <QPointer>
#include <QSortFilterProxyModel>
#include <QtQml/qqmlregistration.h>

// One board section narrowed by the board search: the orders whose search string, or the number
// that the cards and the receipt print, holds the text in lower case, in the section's order. The column
// shows the section itself while the text is empty, so only a search pays for the proxy.
class OrdersSearchProxy : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(OrdersListModel* orders READ orders WRITE setOrders NOTIFY ordersChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
public:
    explicit OrdersSearchProxy(QObject* parent = nullptr);

    OrdersListModel* orders() const { return m_orders; }
    void setOrders(OrdersListModel* orders);
    QString searchText() const { return m_query; }
    void setSearchText(const QString& text);

    // The needle is the search text in lower case.
    static bool matches(const OrderPostDto& order, const std::string& needle);

signals:
    void ordersChanged();
    void searchTextChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QPointer<OrdersListModel> m_orders;
    QString m_query;
    std::string m_needle;
};
