#pragma once

#include "hooks/loading_state.h"
#include "models/customer/customer_user_model.h"
#include "store/add_customer_state/add_customer_state.h"
#include "store/menu/menu_state.h"
#include "store/new_order_state/new_order_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

// The new-order screen's customer area over its NewOrderState: the details
// panel of the selected customer (its reload chain, address choice, attach or
// detach with their warnings) and the add/edit form's save. The form saves
// by its mode: an add creates a customer, an edit updates the one edited;
// the saved record becomes the selection, which closes the form.
class NewOrderCustomersState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // QObject in the view: the new-order store is not a QML type of its own.
    Q_PROPERTY(
        QObject* newOrderState READ newOrderStateObject WRITE setNewOrderStateObject NOTIFY customerChanged)
    Q_PROPERTY(LoadingState* loadingState READ loadingState CONSTANT)
    Q_PROPERTY(bool hasCustomer READ hasCustomer NOTIFY customerChanged)
    Q_PROPERTY(QVariant customer READ customerForView NOTIFY customerChanged)
    Q_PROPERTY(QString fullName READ fullName NOTIFY customerChanged)
    Q_PROPERTY(QString bonusText READ bonusText NOTIFY customerChanged)
    Q_PROPERTY(QString phoneNumber READ phoneNumber NOTIFY customerChanged)
    Q_PROPERTY(QString emailAddress READ emailAddress NOTIFY customerChanged)
    Q_PROPERTY(QString birthdayText READ birthdayText NOTIFY customerChanged)
    Q_PROPERTY(QString comment READ comment NOTIFY customerChanged)
    Q_PROPERTY(QStringList addresses READ addresses NOTIFY customerChanged)
    Q_PROPERTY(int selectedAddressIndex READ selectedAddressIndex NOTIFY customerChanged)
    Q_PROPERTY(bool isAttached READ isAttached NOTIFY customerChanged)
public:
    using Toast = std::function<void(const QString& translationKey)>;

    explicit NewOrderCustomersState(QObject* parent = nullptr);
    NewOrderCustomersState(MenuState* menu, Toast warning, Toast error, QObject* parent = nullptr);

    NewOrderState* newOrderState() const { return m_newOrderState; }
    void setNewOrderState(NewOrderState* state);
    QObject* newOrderStateObject() const;
    void setNewOrderStateObject(QObject* state);
    LoadingState* loadingState() { return &m_loadingState; }

    bool hasCustomer() const;
    QVariant customerForView() const;
    QString fullName() const;
    // Plain number text; "0.0" without a balance.
    QString bonusText() const;
    QString phoneNumber() const;
    QString emailAddress() const;
    QString birthdayText() const;
    QString comment() const;
    QStringList addresses() const;
    int selectedAddressIndex() const;
    bool isAttached() const;

    // The details panel is shown: reload now and on every changed record.
    Q_INVOKABLE void startReloads();
    Q_INVOKABLE void edit();
    Q_INVOKABLE void selectAddress(int index);
    Q_INVOKABLE void pressAttachButton();

    // The form's save button and its cancel.
    Q_INVOKABLE void saveFrom(AddCustomerState* form);
    Q_INVOKABLE void cancelForm(AddCustomerState* form);
    QCoro::Task<> save(CustomerUserModel record, bool isEdit);

signals:
    void customerChanged();

private:
    void onSelectionChanged();
    QCoro::Task<> reload();
    const std::optional<CustomerUserModel>& selected() const;

    QPointer<MenuState> m_menu;
    QPointer<NewOrderState> m_newOrderState;
    Toast m_warning;
    Toast m_error;
    LoadingState m_loadingState;
    bool m_reloading = false;
    int m_reloadsRunning = 0;
    // The record the last reload was started for.
    std::optional<CustomerUserModel> m_shown;
    QList<QMetaObject::Connection> m_connections;
};
