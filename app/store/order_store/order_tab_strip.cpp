/*
 * Holds an order screen's tabs: the types set at construction, a label and status for each, and
 * the selected type. Status changes replace the whole m_tabs list, which forView turns into maps
 * of strings. No signal is emitted here; select returns true only when the selection moved.
 */
#include "store/order_store/order_tab_strip.h"

#include "store/order_store/order_tabs.h"

#include <QVariantMap>

#include <algorithm>

OrderTabStrip::OrderTabStrip(std::vector<OrderTabBarType> types, OrderTabBarType selected)
    : m_types(std::move(types)), m_selected(selected) {
    // Reads m_types, since types has been moved from. Tabs start as InProgress until a status is
    // set.
    std::vector<TabLabelModel> tabs;
    for (const auto type : m_types)
        tabs.push_back({OrderTabs::labelKey(type), type, OrderTabStatus::InProgress});
    m_tabs = ImmList<TabLabelModel>(std::move(tabs));
}

void OrderTabStrip::setStatuses(const OrderPostDto& order) {
    m_tabs = OrderTabs::tabStatuses(m_types, order);
}

void OrderTabStrip::setStatus(OrderTabBarType type, OrderTabStatus status) {
    m_tabs = OrderTabs::withStatus(m_tabs, type, status);
}

bool OrderTabStrip::select(OrderTabBarType type) {
    // False covers both the tab already selected and a type this strip lacks.
    if (m_selected == type || std::find(m_types.begin(), m_types.end(), type) == m_types.end())
        return false;
    m_selected = type;
    return true;
}

bool OrderTabStrip::select(const QString& typeName) {
    const auto type = enumFromName<OrderTabBarType>(typeName.toStdString());
    return type && select(*type);
}

int OrderTabStrip::indexOf(OrderTabBarType type) const {
    const auto it = std::find(m_types.begin(), m_types.end(), type);
    // A missing type gives 0, the same as the first tab.
    return it == m_types.end() ? 0 : static_cast<int>(it - m_types.begin());
}

QVariantList OrderTabStrip::forView() const {
    QVariantList out;
    for (const auto& tab : m_tabs)
        out.append(QVariantMap{{QStringLiteral("label"), QString::fromStdString(tab.label)},
                               {QStringLiteral("type"), QString::fromStdString(enumName(tab.type))},
                               {QStringLiteral("status"), QString::fromStdString(enumName(tab.status))}});
    return out;
}

QString OrderTabStrip::selectedName() const {
    return QString::fromStdString(enumName(m_selected));
}
