#pragma once

#include "store/order_store/payable_order_state.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The paid view: one card per payment of the store's order, in list order,
// with the method's picture, colour and name and the amount.
class PayedModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PayableOrderState* store READ store WRITE setStore NOTIFY storeChanged)
    // [{ icon, color, name, amountText }]
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
public:
    using QObject::QObject;

    PayableOrderState* store() const { return m_store; }
    void setStore(PayableOrderState* store);
    QVariantList cards() const;

    // A paid amount: two decimals, a minus sign when negative, no currency.
    static QString amountText(double amount);

signals:
    void storeChanged();
    void changed();

private:
    QPointer<PayableOrderState> m_store;
};
