/*
 * Works out which orders the board shows: the per-status lists are paired with their status, the
 * selected status picks one pair, and the selected station narrows its orders. The setters take
 * one path: compare, store, rebuild the list view, then signal, so a handler of the signal finds
 * the model already refilled. Tab counts pass through the same station filter as the list, which
 * keeps a tab's number equal to its rows.
 */
#include "store/orders/orders_state.h"

#include <QVariantMap>

namespace {

using Entry = std::pair<DashboardStatus, std::vector<OrderPostDto>>;

// A name that is not a string keeps its language code and maps to an empty string, since the
// conversion is tried on strings only.
QVariantMap namesMap(const LocalizedNames& names) {
    QVariantMap out;
    for (const auto& [code, name] : names)
        out.insert(QString::fromStdString(code),
                   QString::fromStdString(name.is_string() ? name.get<std::string>() : std::string()));
    return out;
}

} // namespace

// Each inner vector is one group: new with scheduled, in preparation alone, ready with delivery.
// All has no place here.
std::vector<std::vector<Entry>> OrdersState::ordersStatuses() const {
    return {{{DashboardStatus::NEW, newOrders().toVector()},
             {DashboardStatus::SCHEDULED, scheduledOrders().toVector()}},
            {{DashboardStatus::IN_PREPARATION, inPrepOrders().toVector()}},
            {{DashboardStatus::READY, readyOrders().toVector()},
             {DashboardStatus::DELIVERY, deliveryOrders().toVector()}}};
}

// The lookup table for listViewOrders and tabCount; a status absent from it gives an empty list
// and a count of 0.
std::vector<Entry> OrdersState::dashboardStatuses() const {
    return {{DashboardStatus::All, allOrders()},
            {DashboardStatus::NEW, newOrders().toVector()},
            {DashboardStatus::SCHEDULED, scheduledOrders().toVector()},
            {DashboardStatus::IN_PREPARATION, inPrepOrders().toVector()},
            {DashboardStatus::READY, readyOrders().toVector()},
            {DashboardStatus::DELIVERY, deliveryOrders().toVector()}};
}

void OrdersState::setSelectedDashboardStatus(DashboardStatus status) {
    if (status == m_selectedDashboardStatus)
        return;
    m_selectedDashboardStatus = status;
    refreshListView();
    emit selectedDashboardStatusChanged();
}

QString OrdersState::selectedDashboardStatusName() const {
    return QString::fromStdString(enumName(m_selectedDashboardStatus));
}

void OrdersState::setSelectedDashboardStatusName(const QString& name) {
    if (const auto status = enumFromName<DashboardStatus>(name.toStdString()))
        setSelectedDashboardStatus(*status);
}

// Passing no station lifts the filter, so orders show all their lines again.
void OrdersState::updateStation(std::optional<StationModel> station) {
    if (station == m_selectedStation)
        return;
    m_selectedStation = std::move(station);
    refreshListView();
    emit selectedStationChanged();
}

// Only id and name are filled in; the line filter compares nothing but the id.
void OrdersState::updateStation(qint64 stationId, const QString& stationName) {
    StationModel station;
    station.id = stationId;
    station.name = stationName.toStdString();
    updateStation(station);
}

std::vector<OrderPostDto> OrdersState::listViewOrders() const {
    for (const auto& [status, orders] : dashboardStatuses())
        if (status == m_selectedDashboardStatus)
            return mapWithStationFilter(orders);
    return {};
}

std::vector<OrderPostDto> OrdersState::mapWithStationFilter(const std::vector<OrderPostDto>& orders) const {
    std::vector<OrderPostDto> out;
    // Taken by value, because the lines are replaced below and the caller's order must keep its
    // own. With station 2 selected, an order with lines for stations 1, 1 and 2 is listed with one
    // line.
    for (auto order : orders) {
        if (m_selectedStation) {
            std::vector<OrderProductModel> lines;
            for (const auto& line : order.orderProducts)
                if (line.product && line.product->stationId == m_selectedStation->id)
                    lines.push_back(line);
            order.orderProducts = ImmList<OrderProductModel>(std::move(lines));
        }
        // Also without a station: an order without lines is not listed.
        if (!order.orderProducts.empty())
            out.push_back(std::move(order));
    }
    return out;
}

int OrdersState::tabCount(const QString& dashboardStatusName) const {
    // An unknown name yields no status, which equals no entry, so the count is 0.
    const auto status = enumFromName<DashboardStatus>(dashboardStatusName.toStdString());
    for (const auto& [entryStatus, orders] : dashboardStatuses())
        if (status == entryStatus)
            return static_cast<int>(mapWithStationFilter(orders).size());
    return 0;
}

void OrdersState::refreshListView() {
    m_listViewModel->setOrders(listViewOrders());
}

QVariantList OrdersState::productsIngredientsVariant() const {
    QVariantList out;
    for (const auto& row : m_productsIngredients) {
        QVariantMap map;
        // Absent ids get no key at all, so a reader can tell them from an id of 0.
        if (row.productId)
            map.insert(QStringLiteral("productId"), QVariant::fromValue<qint64>(*row.productId));
        if (row.ingredientId)
            map.insert(QStringLiteral("ingredientId"), QVariant::fromValue<qint64>(*row.ingredientId));
        map.insert(QStringLiteral("nameTranslations"), namesMap(row.nameTranslations));
        map.insert(QStringLiteral("count"), QVariant::fromValue<qint64>(row.count));
        out << map;
    }
    return out;
}
