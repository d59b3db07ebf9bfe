#pragma once

#include "store/customer_state/customer_state.h"
#include "store/order_store/order_store_base.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

// What the pickup, quick and delivery order pages share: the screen's customer and
// order stores made from the route's order and kept until the page closes,
// leaving (once), the closing steps, the order in view texts, the warning
// before a change of the lines, and the dialogs the page is asked to open.
class OrderPageState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS
    Q_PROPERTY(QVariant openingOrder READ openingOrder WRITE setOpeningOrder NOTIFY storesChanged)
    Q_PROPERTY(CustomerState* customerState READ customerState NOTIFY storesChanged)
    // Why the screen cannot open (a translation key); empty when it can.
    Q_PROPERTY(QString refusal READ refusal NOTIFY storesChanged)
    Q_PROPERTY(bool isPaid READ isPaid NOTIFY orderChanged)
    Q_PROPERTY(bool hasLines READ hasLines NOTIFY orderChanged)
    Q_PROPERTY(bool hasPayments READ hasPayments NOTIFY orderChanged)
    // The key warned before a customer is attached or detached; empty when that clears nothing.
    Q_PROPERTY(QString attachWarning READ attachWarning NOTIFY orderChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY orderChanged)
    Q_PROPERTY(double totalPrice READ totalPrice NOTIFY orderChanged)
    Q_PROPERTY(QString clientName READ clientName NOTIFY orderChanged)
    Q_PROPERTY(QString note READ note NOTIFY orderChanged)
    Q_PROPERTY(bool kitchenPrint READ kitchenPrint NOTIFY orderChanged)
    Q_PROPERTY(QVariant customerId READ customerId NOTIFY orderChanged)
    Q_PROPERTY(QVariant shownLines READ shownLines NOTIFY orderChanged)
public:
    ~OrderPageState() override;

    void classBegin() override {}
    void componentComplete() override;

    QVariant openingOrder() const;
    void setOpeningOrder(const QVariant& order);
    CustomerState* customerState() const { return m_customerState.get(); }
    OrderStoreBase* orderStore() const { return m_store.get(); }
    QString refusal() const { return m_refusal; }

    bool isPaid() const;
    bool hasLines() const;
    bool hasPayments() const;
    // The total as money, and " (-<discount>)" after it when there is one.
    QString totalText() const;
    double totalPrice() const;
    QString clientName() const;
    QString note() const;
    bool kitchenPrint() const;
    QVariant customerId() const;
    // The lines not marked deleted, as the read-only line list takes them.
    QVariant shownLines() const;

    // The close button: nothing while busy; a question for an unsent order with lines.
    Q_INVOKABLE void closeRequested();
    // Closes this screen's route entry, once.
    Q_INVOKABLE void leave();
    // The message shown before a change of the lines; empty for none.
    Q_INVOKABLE virtual QString lineChangeWarning() const;
    QString attachWarning() const;
    Q_INVOKABLE void warnBeforeLineChange();
    // A dish picked in the menu: the warning, then the line.
    Q_INVOKABLE void pickProduct(const QVariant& product);
    // A customer tapped in the list.
    Q_INVOKABLE void selectCustomer(const QVariant& customer);
    // The actions menu: print runs at once, split runs the screen's own
    // check first, reassign and cancel ask the page for their dialog.
    Q_INVOKABLE void chooseMenuEntry(int number);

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

protected:
    explicit OrderPageState(QObject* parent);
    // Tests hand in the services of the stores (their closeScreen closes the page).
    OrderPageState(std::optional<OrderPostDto> order, OrderStoreServices services, QObject* parent);

    // The screen's order store over `customers`.
    virtual std::unique_ptr<OrderStoreBase> makeStore(CustomerState* customers,
                                                      std::optional<OrderPostDto> order,
                                                      const OrderStoreServices& services) = 0;
    // Why a new order cannot be started here; none when it can (the default).
    virtual std::optional<QString> refusalToStart(const OrderStoreServices&) const { return std::nullopt; }
    // Made once, when the route's order and the services are both known.
    void makeStores();
    void showWarning(const QString& key) const;
    // The split entry: the screen's check, then requestSplit.
    virtual void chooseSplit() = 0;
    // The order the reassign entry acts on: the one on screen.
    virtual std::optional<std::int64_t> reassignedOrderId() const;
    // The split dialog is asked for with the order on screen.
    void requestSplit(bool isEditing);

    std::optional<OrderPostDto> m_openingOrder;
    std::optional<OrderStoreServices> m_services;

private:
    void runClosingSteps();

    std::unique_ptr<CustomerState> m_customerState;
    std::unique_ptr<OrderStoreBase> m_store;
    QString m_refusal;
    bool m_left = false;
    bool m_closed = false;
};
