#pragma once

#include "pages/online_order_page/online_order_page_state.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The information panel of an online-order dialog: who ordered, how it is
// paid, where it goes, and the kitchen-receipt switch, all read from the
// dialog's live order.
class OnlineOrderInfoModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(OnlineOrderPageState* page READ page WRITE setPage NOTIFY changed)
    Q_PROPERTY(QVariant order READ order NOTIFY changed)
    Q_PROPERTY(QString orderType READ orderType NOTIFY changed)
    Q_PROPERTY(QString typeIcon READ typeIcon NOTIFY changed)
    Q_PROPERTY(bool hasCustomerName READ hasCustomerName NOTIFY changed)
    Q_PROPERTY(QString customerName READ customerName NOTIFY changed)
    Q_PROPERTY(QString phoneNumber READ phoneNumber NOTIFY changed)
    Q_PROPERTY(QVariantList paymentLines READ paymentLines NOTIFY changed)
    Q_PROPERTY(QString platform READ platform NOTIFY changed)
    Q_PROPERTY(bool showsDeliveryAddress READ showsDeliveryAddress NOTIFY changed)
    Q_PROPERTY(QString deliveryInfo READ deliveryInfo NOTIFY changed)
    Q_PROPERTY(QVariant paid READ paid NOTIFY changed)
    Q_PROPERTY(bool showsKitchenSwitch READ showsKitchenSwitch NOTIFY changed)
    Q_PROPERTY(bool printKitchen READ printKitchen NOTIFY changed)
public:
    using QObject::QObject;

    OnlineOrderPageState* page() const { return m_page; }
    void setPage(OnlineOrderPageState* page);

    QVariant order() const;
    QString orderType() const;
    QString typeIcon() const;
    bool hasCustomerName() const;
    QString customerName() const;
    // Empty when there is none.
    QString phoneNumber() const;
    // One per payment method ({icon, color, name, known}), the first line of each kept.
    QVariantList paymentLines() const;
    QString platform() const;
    bool showsDeliveryAddress() const;
    QString deliveryInfo() const;
    // Undefined unless paid online; then whether that payment is finalized.
    QVariant paid() const;
    bool showsKitchenSwitch() const;
    bool printKitchen() const;

    // The switch turned: the order's flag and the board's copy of it.
    Q_INVOKABLE void setPrintKitchen(bool value);

signals:
    void changed();

private:
    QPointer<OnlineOrderPageState> m_page;
};
