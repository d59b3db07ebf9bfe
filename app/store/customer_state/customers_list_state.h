#pragma once

#include "hooks/debouncer.h"
#include "hooks/loading_state.h"
#include "store/customer_state/customer_state.h"
#include "store/customer_state/customers_list_model.h"
#include "store/menu/menu_state.h"
#include "store/new_order_state/new_order_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <chrono>

// The customers list of an order screen: search field text, next-page busy
// flag and search debounce live here and end with the list, so a search
// still waiting when the list goes away never runs. The list works either on
// the new-order store or on an order page's customer store; the catalogue is
// the session's MenuState.
class CustomersListState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // QObject in the view: the new-order store is not a QML type of its own.
    Q_PROPERTY(
        QObject* newOrderState READ newOrderStateObject WRITE setNewOrderStateObject NOTIFY sourceChanged)
    Q_PROPERTY(CustomerState* customerState READ customerState WRITE setCustomerState NOTIFY sourceChanged)
    // Order pages: the order's customerId when the list was built, and whether the order is not paid.
    Q_PROPERTY(QVariant customerId READ customerId WRITE setCustomerId NOTIFY sourceChanged)
    Q_PROPERTY(bool isEnabled READ isEnabled WRITE setIsEnabled NOTIFY sourceChanged)
    Q_PROPERTY(CustomersListModel* model READ model CONSTANT)
    Q_PROPERTY(LoadingState* loadingState READ loadingState CONSTANT)
    Q_PROPERTY(QString initialSearchText READ initialSearchText CONSTANT)
    Q_PROPERTY(bool isNewOrder READ isNewOrder NOTIFY sourceChanged)
    Q_PROPERTY(bool showEmptyState READ showEmptyState NOTIFY stateChanged)
    Q_PROPERTY(bool showNoResults READ showNoResults NOTIFY stateChanged)
    Q_PROPERTY(bool showAddButton READ showAddButton NOTIFY stateChanged)
    Q_PROPERTY(QVariant selectedId READ selectedId NOTIFY stateChanged)
    Q_PROPERTY(QVariant attachedId READ attachedId NOTIFY stateChanged)
public:
    // The search debounce; tests shorten it.
    static inline std::chrono::milliseconds searchDelay{750};

    explicit CustomersListState(QObject* parent = nullptr);
    CustomersListState(MenuState* menu, QObject* parent = nullptr);
    ~CustomersListState() override;

    NewOrderState* newOrderState() const { return m_newOrderState; }
    void setNewOrderState(NewOrderState* state);
    QObject* newOrderStateObject() const;
    void setNewOrderStateObject(QObject* state);
    CustomerState* customerState() const { return m_customerState; }
    void setCustomerState(CustomerState* state);
    QVariant customerId() const { return m_customerId; }
    void setCustomerId(const QVariant& id);
    bool isEnabled() const { return m_isEnabled; }
    void setIsEnabled(bool value);
    CustomersListModel* model() { return &m_model; }
    LoadingState* loadingState() { return &m_loadingState; }
    QString initialSearchText() const { return m_initialSearchText; }
    bool isNewOrder() const { return m_newOrderState != nullptr; }

    bool showEmptyState() const;
    bool showNoResults() const;
    bool showAddButton() const;
    QVariant selectedId() const;
    QVariant attachedId() const;

    // Each change of the field: the search runs once the typing pauses.
    Q_INVOKABLE void search(const QString& text);
    // The scroll reached the end: the next page, unless one is loading.
    Q_INVOKABLE void loadNextPage();
    QCoro::Task<> nextPage();
    // A tapped row: the new-order store takes it (unless paid); an order
    // page hands it on through customerChosen.
    Q_INVOKABLE void tapCustomer(int row);
    Q_INVOKABLE void addCustomer();

signals:
    void sourceChanged();
    void stateChanged();
    void customerChosen(const QVariant& customer);

private:
    QCoro::Task<> runSearch(QString text);
    bool isPaid() const;
    void followSources();

    QPointer<MenuState> m_menu;
    QPointer<NewOrderState> m_newOrderState;
    QPointer<CustomerState> m_customerState;
    QVariant m_customerId;
    bool m_isEnabled = true;
    CustomersListModel m_model;
    LoadingState m_loadingState;
    QString m_initialSearchText;
    Debouncer m_debouncer{searchDelay};
    QList<QMetaObject::Connection> m_sourceConnections;
};
