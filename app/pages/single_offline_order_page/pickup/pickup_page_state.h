#pragma once

#include "store/customer_state/customer_state.h"
#include "store/pickup_order_state/pickup_order_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

// The page store of the pickup screen: makes the screen's customer and order
// stores from the opening order and keeps them until the page closes, and
// holds the screen's own rules: the cook action, the picker's confirm, the
// action menu, leaving, the warnings before a change of the lines and the
// locks of a paid order. Dialogs are opened by the page when asked.
class PickupPageState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariant openingOrder READ openingOrder WRITE setOpeningOrder NOTIFY storesChanged)
    Q_PROPERTY(PickupOrderState* store READ store NOTIFY storesChanged)
    Q_PROPERTY(CustomerState* customerState READ customerState NOTIFY storesChanged)
    // Why the screen cannot open (a translation key); empty when it can.
    Q_PROPERTY(QString refusal READ refusal NOTIFY storesChanged)
    Q_PROPERTY(bool isPaid READ isPaid NOTIFY orderChanged)
    Q_PROPERTY(bool isTabBarEnabled READ isTabBarEnabled NOTIFY orderChanged)
    Q_PROPERTY(bool hasLines READ hasLines NOTIFY orderChanged)
    Q_PROPERTY(bool hasPayments READ hasPayments NOTIFY orderChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY orderChanged)
    Q_PROPERTY(QString clientName READ clientName NOTIFY orderChanged)
    Q_PROPERTY(QString note READ note NOTIFY orderChanged)
    Q_PROPERTY(bool kitchenPrint READ kitchenPrint NOTIFY orderChanged)
    Q_PROPERTY(QVariant customerId READ customerId NOTIFY orderChanged)
    // The lines not marked deleted, as the read-only line list takes them.
    Q_PROPERTY(QVariant shownLines READ shownLines NOTIFY orderChanged)
public:
    enum MenuEntry { Print = 0, Split = 1, Reassign = 2, Cancel = 3 };
    Q_ENUM(MenuEntry)

    explicit PickupPageState(QObject* parent = nullptr);
    // Tests hand in the services of the stores (their closeScreen closes the page).
    PickupPageState(std::optional<OrderPostDto> order, OrderStoreServices services,
                    QObject* parent = nullptr);
    ~PickupPageState() override;

    void classBegin() override {}
    void componentComplete() override;

    QVariant openingOrder() const;
    void setOpeningOrder(const QVariant& order);
    PickupOrderState* store() const { return m_store.get(); }
    CustomerState* customerState() const { return m_customerState.get(); }
    QString refusal() const { return m_refusal; }

    bool isPaid() const;
    bool isTabBarEnabled() const;
    bool hasLines() const;
    bool hasPayments() const;
    // The total as money, and " (-<discount>)" after it when there is one.
    QString totalText() const;
    QString clientName() const;
    QString note() const;
    bool kitchenPrint() const;
    QVariant customerId() const;
    QVariant shownLines() const;

    // The entries shown when the menu opens, each { value, icon, label, isDanger }.
    Q_INVOKABLE QVariantList menuEntries() const;
    // Print runs at once; split answers with splitRequested; the others ask
    // the page for their dialog.
    Q_INVOKABLE void chooseMenuEntry(int number);
    // The cancel confirmation answered yes.
    Q_INVOKABLE void cancelConfirmed();
    QCoro::Task<> cancelOrder();

    // The close button: nothing while busy, a question for an unsent order with lines.
    Q_INVOKABLE void closeRequested();
    // Closes this screen's route entry, once.
    Q_INVOKABLE void leave();

    // The message shown before a change of the lines; empty for none.
    Q_INVOKABLE QString lineChangeWarning() const;
    Q_INVOKABLE void warnBeforeLineChange();
    // A dish picked in the menu: the warning, then the line.
    Q_INVOKABLE void pickProduct(const QVariant& product);
    // A customer tapped in the list.
    Q_INVOKABLE void selectCustomer(const QVariant& customer);
    // Payment reset with its warning (the split entry).
    Q_INVOKABLE void resetPaymentWithWarning();

    // The cook button's press.
    Q_INVOKABLE void cook();
    QCoro::Task<> cookAction();
    // The cooking-time picker's confirm: the order sent with its cooking
    // time plus the chosen minutes, then the screen closes; a failure shows
    // "errors.unexpectedError" and the picker stays.
    Q_INVOKABLE void confirmCookingTime();
    QCoro::Task<> confirm();

signals:
    void storesChanged();
    void orderChanged();
    void closeConfirmRequested();
    void cancelConfirmRequested();
    void reassignRequested(qint64 orderId);
    // order: the order without deleted lines; saved: the saved copy or undefined.
    void splitRequested(const QVariant& order, const QVariant& saved, bool isEditing);
    // The screen closed (by the page or by the store's road).
    void left();

private:
    void makeStores();
    void showWarning(const QString& key) const;
    void runClosingSteps();

    std::optional<OrderPostDto> m_openingOrder;
    std::optional<OrderStoreServices> m_services;
    std::unique_ptr<CustomerState> m_customerState;
    std::unique_ptr<PickupOrderState> m_store;
    QString m_refusal;
    bool m_left = false;
    bool m_closed = false;
};
