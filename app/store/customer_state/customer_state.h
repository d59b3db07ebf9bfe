#pragma once

#include "hooks/loading_state.h"
#include "models/customer/customer_user_model.h"
#include "store/add_customer_state/add_customer_state.h"
#include "store/menu/menu_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <string>

// The customer tab of an order page: the customer marked in the list, the
// record the tab shows (none: the add form), its address chosen for the
// order and the edit-form flag. Reloads a chosen customer and saves the
// form's record, keeping the catalogue list in step. A failed request shows
// an error toast and leaves the tab as it was; the busy flag always ends.
class CustomerState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its order page")
    Q_PROPERTY(QVariant selectedCustomerId READ selectedCustomerIdForView NOTIFY selectionChanged)
    Q_PROPERTY(QVariant selectedCustomerUserModel READ selectedCustomerForView NOTIFY selectionChanged)
    Q_PROPERTY(QVariant selectedCustomerAddress READ selectedAddressForView NOTIFY selectionChanged)
    Q_PROPERTY(bool isEditCustomer READ isEditCustomer WRITE setEditCustomer NOTIFY selectionChanged)
    Q_PROPERTY(LoadingState* loadingState READ loadingState CONSTANT)
public:
    using ShowError = std::function<void(const QString& translationKey)>;

    // `orderAddress` and `customer` come from the order the page opened (both
    // none for a new order). The catalogue is the session's MenuState.
    CustomerState(std::optional<std::string> orderAddress, std::optional<CustomerUserModel> customer,
                  QObject* parent = nullptr);
    CustomerState(std::optional<std::string> orderAddress, std::optional<CustomerUserModel> customer,
                  MenuState* menu, ShowError showError, QObject* parent = nullptr);

    const std::optional<std::int64_t>& selectedCustomerId() const { return m_selectedCustomerId; }
    const std::optional<CustomerUserModel>& selectedCustomerUserModel() const { return m_selectedCustomer; }
    const std::optional<CustomerAddressModel>& selectedCustomerAddress() const { return m_selectedAddress; }
    bool isEditCustomer() const { return m_isEditCustomer; }
    void setEditCustomer(bool value);
    LoadingState* loadingState() { return &m_loadingState; }
    const std::optional<std::string>& orderAddress() const { return m_orderAddress; }

    void setSelectedCustomer(const CustomerUserModel& customer);
    // The quick order store's start and the delivery store's address pick.
    void setSelectedCustomerUserModel(std::optional<CustomerUserModel> customer);
    void setSelectedCustomerAddress(std::optional<CustomerAddressModel> address);
    QCoro::Task<> getCustomer();
    QCoro::Task<> onSaveOrChange(std::optional<CustomerUserModel> customer);
    QCoro::Task<> customerCreate(CustomerUserModel customer);
    QCoro::Task<> customerUpdate(CustomerUserModel customer);

    // The QML doors: a tapped list row, the list's add button, the form's
    // save and cancel buttons.
    Q_INVOKABLE void selectCustomer(const QVariant& customer);
    Q_INVOKABLE void showAddForm();
    Q_INVOKABLE void saveFrom(AddCustomerState* form);
    Q_INVOKABLE void closeForm();

signals:
    void selectionChanged();

private:
    void init(std::optional<CustomerUserModel> customer);
    void selectFirstOfCatalogue();
    QVariant selectedCustomerIdForView() const;
    QVariant selectedCustomerForView() const;
    QVariant selectedAddressForView() const;

    QPointer<MenuState> m_menu;
    ShowError m_showError;
    std::optional<std::string> m_orderAddress;
    std::optional<std::int64_t> m_selectedCustomerId;
    std::optional<CustomerUserModel> m_selectedCustomer;
    std::optional<CustomerAddressModel> m_selectedAddress;
    bool m_isEditCustomer = false;
    LoadingState m_loadingState;
};
