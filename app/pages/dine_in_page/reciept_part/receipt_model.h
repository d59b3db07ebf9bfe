#pragma once

#include "models/order/order_post_dto.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class NewOrderState;
class OrderStoreBase;

// The receipt tab of the new-order screen, ready for QML: its lines, total,
// note and kitchen-print switch, and the line actions that first tell what a
// change clears.
class ReceiptModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool hasLines READ hasLines NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)
    Q_PROPERTY(bool showsKitchenSwitch READ showsKitchenSwitch NOTIFY changed)
    Q_PROPERTY(bool kitchenPrint READ kitchenPrint NOTIFY changed)
public:
    explicit ReceiptModel(QObject* parent = nullptr);

    QObject* store() const;
    void setStore(QObject* store);
    // Each line as the order-line view shows it, plus its lineIndex.
    QVariantList rows() const;
    bool hasLines() const;
    // The total as money, and " (-<discount>)" after it when there is one.
    QString totalText() const;
    QString note() const;
    bool showsKitchenSwitch() const;
    bool kitchenPrint() const;

    // The line actions: the warning to show first (empty when the change
    // clears nothing), then the change itself.
    Q_INVOKABLE QString changeQuantity(int lineIndex, int quantity);
    Q_INVOKABLE QString changePrice(int lineIndex, double price);
    Q_INVOKABLE void setKitchenPrint(bool value);
    Q_INVOKABLE void setNote(const QString& note);

    // The total as money, and " (-<discount>)" after it when there is one.
    static QString totalTextOf(const OrderPostDto& order);
    // The order's kitchen flag, on screen and on the board's copy alike.
    static void changeKitchenPrint(OrderStoreBase& store, bool value);

signals:
    void storeChanged();
    void changed();

private:
    QString warning() const;

    QPointer<NewOrderState> m_store;
    QMetaObject::Connection m_orderConnection;
    QMetaObject::Connection m_selectionConnection;
};
