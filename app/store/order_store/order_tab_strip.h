#pragma once

#include "models/order/order_post_dto.h"
#include "models/order/tab_label_model.h"

#include <QString>
#include <QVariantList>

#include <vector>

// The tab strip of an order-type screen: each tab's progress and the tab
// chosen. The store that holds it tells its screen when it changed.
class OrderTabStrip {
public:
    OrderTabStrip(std::vector<OrderTabBarType> types, OrderTabBarType selected);

    const ImmList<TabLabelModel>& tabs() const { return m_tabs; }
    OrderTabBarType selected() const { return m_selected; }
    // Every tab's progress from what the order holds.
    void setStatuses(const OrderPostDto& order);
    void setStatus(OrderTabBarType type, OrderTabStatus status);
    // False when the tab was chosen already or is unknown.
    bool select(OrderTabBarType type);
    bool select(const QString& typeName);
    // The tab's position on the strip (0 when not on it).
    int indexOf(OrderTabBarType type) const;

    // Each tab as { label, type, status }.
    QVariantList forView() const;
    QString selectedName() const;

private:
    std::vector<OrderTabBarType> m_types;
    ImmList<TabLabelModel> m_tabs;
    OrderTabBarType m_selected;
};
