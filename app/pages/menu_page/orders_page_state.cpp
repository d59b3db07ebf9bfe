/*
 * Turns the order and printer stores into two plain lists for QML. Each list is rebuilt whole
 * whenever its store signals, then compared with the held one, so bindings are told only about a
 * real difference. The chips depend on both the orders and the selected station, while the
 * stations list follows the printer store alone.
 */
#include "pages/menu_page/orders_page_state.h"

#include "extensions/order_display_extension.h"
#include "providers/service_locator.h"
#include "store/orders/orders_state.h"
#include "store/printer/printer_state.h"

OrdersPageState::OrdersPageState(QObject* parent) : QObject(parent) {
    auto& locator = ServiceLocator::instance();
    // A store that is not registered leaves its pointer null, and its list then stays empty.
    if (locator.isRegistered<OrdersState>()) {
        m_orders = &locator.get<OrdersState>();
        connect(m_orders, &OrdersState::ordersChanged, this, &OrdersPageState::refreshChips);
        connect(m_orders, &OrdersState::selectedStationChanged, this, &OrdersPageState::refreshChips);
    }
    if (locator.isRegistered<PrinterState>()) {
        m_printer = &locator.get<PrinterState>();
        connect(m_printer, &PrinterState::stationsChanged, this, &OrdersPageState::refreshStations);
    }
    // The signals report later changes only, so what the stores already hold is read once here.
    refreshChips();
    refreshStations();
}

void OrdersPageState::refreshChips() {
    QVariantList chips;
    if (m_orders)
        for (const auto& [status, orders] : m_orders->dashboardStatuses())
            chips.append(QVariantMap{
                {QStringLiteral("status"), QString::fromStdString(enumName(status))},
                {QStringLiteral("titleKey"), DashboardStatusExtension::titleKey(status)},
                {QStringLiteral("count"), static_cast<int>(m_orders->mapWithStationFilter(orders).size())}});
    // An order that changes without moving a count, say 3 new orders before and after, yields an
    // equal list and no repaint of the chips.
    if (chips == m_statusChips)
        return;
    m_statusChips = chips;
    emit chipsChanged();
}

void OrdersPageState::refreshStations() {
    QVariantList stations;
    if (m_printer)
        for (const auto& station : m_printer->stations())
            stations.append(QVariantMap{{QStringLiteral("id"), QVariant::fromValue<qint64>(station.id)},
                                        {QStringLiteral("name"), QString::fromStdString(station.name)}});
    if (stations == m_stations)
        return;
    m_stations = stations;
    emit stationsChanged();
}
