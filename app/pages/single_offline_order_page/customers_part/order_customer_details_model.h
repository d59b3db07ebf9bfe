#pragma once

#include "store/customer_state/customer_state.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class OrderStoreBase;

// The customer panel of an order screen, ready for QML: the customer its
// CustomerState shows, in texts, and whether that customer is the one the
// order carries (the attach button then detaches).
class OrderCustomerDetailsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* store READ store WRITE setStore NOTIFY inputChanged)
    Q_PROPERTY(CustomerState* customerState READ customerState WRITE setCustomerState NOTIFY inputChanged)
    Q_PROPERTY(bool hasCustomer READ hasCustomer NOTIFY changed)
    Q_PROPERTY(QString fullName READ fullName NOTIFY changed)
    Q_PROPERTY(QString bonusText READ bonusText NOTIFY changed)
    Q_PROPERTY(QString phoneNumber READ phoneNumber NOTIFY changed)
    Q_PROPERTY(QString emailAddress READ emailAddress NOTIFY changed)
    Q_PROPERTY(QString birthdayText READ birthdayText NOTIFY changed)
    Q_PROPERTY(QString comment READ comment NOTIFY changed)
    Q_PROPERTY(QStringList addresses READ addresses NOTIFY changed)
    Q_PROPERTY(int selectedAddressIndex READ selectedAddressIndex NOTIFY changed)
    Q_PROPERTY(bool isAttached READ isAttached NOTIFY changed)
public:
    explicit OrderCustomerDetailsModel(QObject* parent = nullptr);

    QObject* store() const;
    void setStore(QObject* store);
    CustomerState* customerState() const { return m_customerState; }
    void setCustomerState(CustomerState* state);

    bool hasCustomer() const { return shown().has_value(); }
    QString fullName() const;
    // Plain number text; "0" for a customer without a balance.
    QString bonusText() const;
    QString phoneNumber() const;
    QString emailAddress() const;
    QString birthdayText() const;
    QString comment() const;
    QStringList addresses() const;
    // The row of the customer store's chosen address; -1 for none.
    int selectedAddressIndex() const;
    bool isAttached() const;

    // The shown customer's address of this row (a CustomerAddressModel), or nothing.
    Q_INVOKABLE QVariant addressAt(int index) const;

signals:
    void inputChanged();
    void changed();

private:
    const std::optional<CustomerUserModel>& shown() const;

    QPointer<OrderStoreBase> m_store;
    QPointer<CustomerState> m_customerState;
    QMetaObject::Connection m_orderConnection;
    QMetaObject::Connection m_selectionConnection;
};
