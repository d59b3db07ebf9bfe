#pragma once

#include "store/order_history_state/order_history_state.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The filter panel's choices, seeded from the history store at each opening
// and written back only by apply, so choices left unapplied are forgotten.
class OrdersCustomFilterState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(OrderHistoryState* historyState READ historyState WRITE setHistoryState NOTIFY changed)
    Q_PROPERTY(QString selectedOrderMode READ selectedOrderModeName NOTIFY changed)
    Q_PROPERTY(QString statusFilterType READ statusFilterTypeName NOTIFY changed)
    Q_PROPERTY(QString selectedCourierName READ selectedCourierName NOTIFY changed)
    Q_PROPERTY(QStringList courierNames READ courierNames NOTIFY changed)
    Q_PROPERTY(QStringList statusFilters READ statusFilterNames CONSTANT)
    Q_PROPERTY(bool isDisabledButton READ isDisabledButton NOTIFY changed)
public:
    using QObject::QObject;

    OrderHistoryState* historyState() const { return m_history; }
    // Seeds the panel from the store.
    void setHistoryState(OrderHistoryState* history);

    std::optional<OrderMode> selectedOrderMode() const { return m_selectedOrderMode; }
    const std::optional<EmployeeModel>& selectedCourier() const { return m_selectedCourier; }
    std::optional<OrderStatus> statusFilterType() const { return m_statusFilterType; }
    QString selectedOrderModeName() const;
    QString statusFilterTypeName() const;
    // Empty while none is chosen.
    QString selectedCourierName() const;
    QStringList courierNames() const;
    QStringList statusFilterNames() const;
    // Custom period without both days.
    bool isDisabledButton() const;

    Q_INVOKABLE void setStatus(const QString& statusName);
    Q_INVOKABLE void setMode(const QString& modeName);
    // An index into the offered employees.
    Q_INVOKABLE void selectCourier(int index);
    Q_INVOKABLE void cleareAll();
    void onTapApply();
    // Apply as the panel's button does: the choices, then the store's reload.
    Q_INVOKABLE void apply();
    Q_INVOKABLE void close();

signals:
    void changed();

private:
    QPointer<OrderHistoryState> m_history;
    std::vector<EmployeeModel> m_couriers;
    std::optional<OrderMode> m_selectedOrderMode;
    std::optional<EmployeeModel> m_selectedCourier;
    std::optional<OrderStatus> m_statusFilterType;
};
