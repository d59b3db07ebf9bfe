#pragma once

#include "store/dinein_order_state/dinein_order_state.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The receipt tab of the dine-in page, ready for QML: the order's lines, its
// total, client name, note and kitchen flag, and the actions whose change
// first tells what it clears.
class DineinReceiptModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DineinOrderState* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(bool hasLines READ hasLines NOTIFY changed)
    Q_PROPERTY(QVariant lines READ lines NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(QString clientName READ clientName NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)
    Q_PROPERTY(bool kitchenPrint READ kitchenPrint NOTIFY changed)
    Q_PROPERTY(bool isPaid READ isPaid NOTIFY changed)
public:
    explicit DineinReceiptModel(QObject* parent = nullptr);

    DineinOrderState* store() const { return m_store; }
    void setStore(DineinOrderState* store);
    // Any line at all, deleted ones included.
    bool hasLines() const;
    // The lines not deleted, as the course lists take them.
    QVariant lines() const;
    QString totalText() const;
    QString clientName() const;
    QString note() const;
    bool kitchenPrint() const;
    bool isPaid() const;

    // The line actions: the warning to show first (empty when the change
    // clears nothing), then the change itself.
    Q_INVOKABLE QString changeQuantity(int delta, int lineIndex, int groupIndex);
    Q_INVOKABLE QString changePrice(int lineIndex, int groupIndex, double price);
    // A product picked in the menu (a ProductDto) joins the selected course.
    Q_INVOKABLE QString pickProduct(const QVariant& product);
    // The cook button: the ready step on a sent order not being edited, else the picker.
    Q_INVOKABLE void cook();

signals:
    void storeChanged();
    void changed();

private:
    QString warning() const;

    QPointer<DineinOrderState> m_store;
    QMetaObject::Connection m_orderConnection;
};
