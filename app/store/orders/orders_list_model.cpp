/*
 * Brings the rows in step with a new list of orders, matching them by order id. setOrders removes
 * surplus rows, then walks the wanted positions and keeps, moves or inserts a row for each, while
 * updateRow reports just the roles that differ. setFlags remembers the expanded and loading ids
 * besides applying them, so rows inserted later start with the right flags. data builds an order's
 * JSON map when first asked and holds it until the order changes.
 */
#include "store/orders/orders_list_model.h"

#include <QJsonDocument>

#include <map>

namespace {

// Orders without an id share 0; setOrders copes with such duplicates by counting them.
std::int64_t idOf(const OrderPostDto& order) {
    return order.id.value_or(0);
}

// Equal apart from the counter, which has a role of its own.
bool sameApartFromCounter(OrderPostDto a, const OrderPostDto& b) {
    a.timeElapsedInSeconds = b.timeElapsedInSeconds;
    return a == b;
}

QVariant toVariant(const OrderPostDto& order) {
    Json json = recordToJson(order);
    // With the counter inside, the cached map would be out of date after each tick.
    json.erase("timeElapsedInSeconds");
    return QJsonDocument::fromJson(QByteArray::fromStdString(json.dump())).toVariant();
}

} // namespace

OrdersListModel::OrdersListModel(QObject* parent) : QAbstractListModel(parent) {}

int OrdersListModel::indexOfOrder(qint64 orderId) const {
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (idOf(m_rows[i].order) == orderId)
            return static_cast<int>(i);
    return -1;
}

void OrdersListModel::setOrders(const std::vector<OrderPostDto>& orders) {
    const int before = count();
    // Rows beyond the number of times an id is wanted go first, from the end.
    std::map<std::int64_t, int> wanted;
    for (const auto& order : orders)
        ++wanted[idOf(order)];
    std::map<std::int64_t, int> kept;
    std::vector<bool> keep(m_rows.size());
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const auto id = idOf(m_rows[i].order);
        // With rows 5, 5, 7 and orders 5, 8 wanted, the first 5 stays (0 < 1), the second goes (1
        // < 1 fails) and 7 goes (0 < 0 fails).
        keep[i] = kept[id]++ < wanted[id];
    }
    // Going backwards keeps the lower row numbers in line with the flags in keep while rows are
    // erased.
    for (int i = count() - 1; i >= 0; --i)
        if (!keep[static_cast<std::size_t>(i)]) {
            beginRemoveRows({}, i, i);
            m_rows.erase(m_rows.begin() + i);
            endRemoveRows();
        }
    // Then each position in turn: the row already there, one moved up from below, or a new one.
    for (int i = 0; i < static_cast<int>(orders.size()); ++i) {
        const auto& order = orders[static_cast<std::size_t>(i)];
        const auto id = idOf(order);
        int found = -1;
        // Rows above i are already settled, so the search starts at i; a repeated id thus finds
        // its next row, not the one just placed.
        for (int j = i; j < count(); ++j)
            if (idOf(m_rows[static_cast<std::size_t>(j)].order) == id) {
                found = j;
                break;
            }
        if (found == -1) {
            beginInsertRows({}, i, i);
            m_rows.insert(m_rows.begin() + i,
                          Row{order, m_expandedIds.contains(id), m_loadingIds.contains(id), {}});
            endInsertRows();
            continue;
        }
        if (found != i)
            moveRow(found, i);
        updateRow(i, order);
    }
    // No tail needs cutting: at most as many rows per id were kept as are wanted, so the loop has
    // claimed them all. Swapping one order for another leaves the count equal and sends no signal.
    if (count() != before)
        emit countChanged();
}

void OrdersListModel::moveRow(int from, int to) {
    // Works for upward moves only, which is all setOrders asks for. Qt takes the destination as
    // the row to insert before, numbered before the move; going down, that would be to + 1.
    beginMoveRows({}, from, from, {}, to);
    Row row = std::move(m_rows[static_cast<std::size_t>(from)]);
    m_rows.erase(m_rows.begin() + from);
    m_rows.insert(m_rows.begin() + to, std::move(row));
    endMoveRows();
}

void OrdersListModel::updateRow(int row, const OrderPostDto& order) {
    auto& current = m_rows[static_cast<std::size_t>(row)];
    QList<int> roles;
    if (!sameApartFromCounter(current.order, order)) {
        roles << OrderRole << OrderRecordRole;
        // Cleared before dataChanged goes out, so a view that rereads the role gets a fresh map.
        current.orderMap = {};
    }
    if (current.order.timeElapsedInSeconds != order.timeElapsedInSeconds)
        roles << TimeElapsedInSecondsRole;
    // Assigned after both comparisons, which need the old order.
    current.order = order;
    if (!roles.isEmpty())
        emit dataChanged(index(row), index(row), roles);
}

void OrdersListModel::setFlags(const std::set<std::int64_t>& expandedIds,
                               const std::set<std::int64_t>& loadingIds) {
    m_expandedIds = expandedIds;
    m_loadingIds = loadingIds;
    for (int i = 0; i < count(); ++i) {
        auto& row = m_rows[static_cast<std::size_t>(i)];
        const auto id = idOf(row.order);
        QList<int> roles;
        if (row.expanded != expandedIds.contains(id)) {
            row.expanded = !row.expanded;
            roles << IsExpandedRole;
        }
        if (row.loading != loadingIds.contains(id)) {
            row.loading = !row.loading;
            roles << IsLoadingRole;
        }
        if (!roles.isEmpty())
            emit dataChanged(index(i), index(i), roles);
    }
}

int OrdersListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant OrdersListModel::data(const QModelIndex& index, int role) const {
    // The row number goes into the vector unchecked below, so an index outside the list must end
    // here.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case OrderIdRole:
        return QVariant::fromValue<qint64>(idOf(row.order));
    case OrderRole:
        // An invalid variant marks a map not built yet.
        if (!row.orderMap.isValid())
            row.orderMap = toVariant(row.order);
        return row.orderMap;
    case OrderRecordRole:
        return QVariant::fromValue(row.order);
    case TimeElapsedInSecondsRole:
        return QVariant::fromValue<qint64>(row.order.timeElapsedInSeconds);
    case IsExpandedRole:
        return row.expanded;
    case IsLoadingRole:
        return row.loading;
    default:
        return {};
    }
}

QHash<int, QByteArray> OrdersListModel::roleNames() const {
    return {{OrderIdRole, "orderId"},
            {OrderRole, "order"},
            {TimeElapsedInSecondsRole, "timeElapsedInSeconds"},
            {IsExpandedRole, "isExpanded"},
            {IsLoadingRole, "isLoading"},
            {OrderRecordRole, "orderRecord"}};
}
