#include "pages/menu_page/orders_search_proxy.h"

#include "extensions/order_model_extension.h"

OrdersSearchProxy::OrdersSearchProxy(QObject* parent) : QSortFilterProxyModel(parent) {
    setDynamicSortFilter(true);
}

void OrdersSearchProxy::setOrders(OrdersListModel* orders) {
    if (m_orders == orders)
        return;
    m_orders = orders;
    setSourceModel(orders);
    emit ordersChanged();
}

void OrdersSearchProxy::setSearchText(const QString& text) {
    const QString query = text.toLower();
    if (query == m_query)
        return;
    m_query = query;
    m_needle = query.toStdString();
    invalidateFilter();
    emit searchTextChanged();
}

bool OrdersSearchProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    if (m_needle.empty() || !m_orders)
        return true;
    return OrderModelExtension::orderSearchString(m_orders->orderAt(sourceRow)).find(m_needle) !=
           std::string::npos;
}
