/*
 * Filters the source rows by a lower-case needle kept in two forms: a QString for the property and
 * a std::string for matching. A new text refilters the rows already attached; a new source is
 * filtered with the text already held.
 */
#include "pages/menu_page/orders_search_proxy.h"

#include "extensions/order_model_extension.h"

OrdersSearchProxy::OrdersSearchProxy(QObject* parent) : QSortFilterProxyModel(parent) {
    setDynamicSortFilter(true);
}

void OrdersSearchProxy::setOrders(OrdersListModel* orders) {
    if (m_orders == orders)
        return;
    // Set before the source model is attached, because filterAcceptsRow reads the orders through
    // this pointer.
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

bool OrdersSearchProxy::matches(const OrderPostDto& order, const std::string& needle) {
    if (OrderModelExtension::orderSearchString(order).find(needle) != std::string::npos)
        return true;
    // The receipt prints the daily number and the cards "id - daily number": staff search by those.
    const std::string id = order.id ? std::to_string(*order.id) : "";
    const std::string daily = std::to_string(order.dailyNumber);
    // Order 57 with daily number 12 gives "#12|57 - 12|57-12", so "#12", "57 - 1" and "57-12" all
    // match.
    const std::string numbers = "#" + daily + "|" + id + " - " + daily + "|" + id + "-" + daily;
    return numbers.find(needle) != std::string::npos;
}

bool OrdersSearchProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    if (m_needle.empty() || !m_orders)
        return true;
    return matches(m_orders->orderAt(sourceRow), m_needle);
}
