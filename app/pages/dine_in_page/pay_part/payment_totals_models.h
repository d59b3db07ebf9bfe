#pragma once

#include "store/order_store/payable_order_state.h"
#include "widget/order_check_widget/order_check_model.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The bill of the store's order (its lines, grouped, never the removed ones)
// and the totals lines of PaymentDetails (new-order store) and PaymentLeftTab
// (dine-in and pickup stores) for the bill's trailing slot, redrawn with the
// store's order.
class PaymentTotalsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PayableOrderState* store READ store WRITE setStore NOTIFY changed)
    // "details" or "leftTab".
    Q_PROPERTY(QString variant READ variant WRITE setVariant NOTIFY changed)
    // PaymentDetails only: undefined, or whether the online information panel counts the order as paid.
    Q_PROPERTY(QVariant paid READ paid WRITE setPaid NOTIFY changed)
    // [{ kind, label, plainLabel, detail, value, bold, positive }]
    Q_PROPERTY(QVariantList lines READ lines NOTIFY changed)
    Q_PROPERTY(OrderCheckModel* check READ check CONSTANT)
public:
    explicit PaymentTotalsModel(QObject* parent = nullptr);

    PayableOrderState* store() const { return m_store; }
    void setStore(PayableOrderState* store);
    QString variant() const { return m_variant; }
    void setVariant(const QString& variant);
    QVariant paid() const { return m_paid; }
    void setPaid(const QVariant& paid);
    QVariantList lines() const;
    OrderCheckModel* check() const { return m_check; }

signals:
    void changed();

private:
    void refresh();

    QPointer<PayableOrderState> m_store;
    OrderCheckModel* m_check;
    QString m_variant = QStringLiteral("details");
    QVariant m_paid;
};
