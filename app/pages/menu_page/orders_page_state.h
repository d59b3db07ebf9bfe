#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class OrdersState;
class PrinterState;

// The list layout's chips: one per status group with its count after the station filter (the
// search does not change it), and the kitchen stations. Recomputed from the stores' signals.
class OrdersPageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // [{ status, titleKey, count }] in the order All, NEW, SCHEDULED, IN_PREPARATION, READY, DELIVERY.
    Q_PROPERTY(QVariantList statusChips READ statusChips NOTIFY chipsChanged)
    // [{ id, name }] of the branch's kitchen stations.
    Q_PROPERTY(QVariantList stations READ stations NOTIFY stationsChanged)
public:
    explicit OrdersPageState(QObject* parent = nullptr);

    QVariantList statusChips() const { return m_statusChips; }
    QVariantList stations() const { return m_stations; }

signals:
    void chipsChanged();
    void stationsChanged();

private:
    void refreshChips();
    void refreshStations();

    OrdersState* m_orders = nullptr;
    PrinterState* m_printer = nullptr;
    QVariantList m_statusChips;
    QVariantList m_stations;
};
