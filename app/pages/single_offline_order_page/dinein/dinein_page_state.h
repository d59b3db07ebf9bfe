#pragma once

#include "store/dinein_order_state/dinein_order_state.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

// The dine-in page's own state: the customer store and the order store it
// makes on its first build and owns until it closes, its actions menu, the
// leave rule and the steps that run however it closes. Dialogs and toasts are
// the page's, asked for by signals.
class DineinPageState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The route's arguments, taken when the page is built.
    Q_PROPERTY(QVariant order READ order WRITE setOrder NOTIFY storeChanged)
    Q_PROPERTY(bool isPay READ isPay WRITE setIsPay NOTIFY storeChanged)
    Q_PROPERTY(DineinOrderState* store READ store NOTIFY storeChanged)
    Q_PROPERTY(CustomerState* customerState READ customerState NOTIFY storeChanged)
    // Why no new order can be started (translated); empty when it can.
    Q_PROPERTY(QString refusal READ refusal NOTIFY storeChanged)
    Q_PROPERTY(bool isPaid READ isPaid NOTIFY orderChanged)
    Q_PROPERTY(bool isTabBarEnabled READ isTabBarEnabled NOTIFY orderChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY orderChanged)
    Q_PROPERTY(QVariant customerId READ customerId NOTIFY orderChanged)
    // The key toasted before a customer is attached or detached; empty when the change drops nothing.
    Q_PROPERTY(QString attachWarning READ attachWarning NOTIFY orderChanged)
public:
    explicit DineinPageState(QObject* parent = nullptr);
    // Tests hand in the stores' services.
    DineinPageState(std::optional<OrderPostDto> order, bool isPay, OrderStoreServices services,
                    QObject* parent = nullptr);
    ~DineinPageState() override;

    QVariant order() const { return m_order; }
    void setOrder(const QVariant& order);
    bool isPay() const { return m_isPay; }
    void setIsPay(bool isPay);
    DineinOrderState* store() const { return m_store.get(); }
    CustomerState* customerState() const { return m_customerState.get(); }
    QString refusal() const { return m_refusal; }
    bool isPaid() const;
    bool isTabBarEnabled() const;
    bool isBusy() const;
    QVariant customerId() const;
    QString attachWarning() const;

    // The actions menu as it stands now: { value, label, icon, isDanger } per entry.
    Q_INVOKABLE QVariantList menuEntries() const;
    // Print runs at once; split warns (and resets the payment entry); the
    // others ask the page for their dialog.
    Q_INVOKABLE void chooseMenuEntry(int value);
    // The cancel confirmation answered yes: cancelled, then the page leaves.
    Q_INVOKABLE void cancelConfirmed();
    // The close button: nothing while busy, a question for an unsent order with lines.
    Q_INVOKABLE void closeRequested();
    // A customer chosen in the list (a CustomerUserModel); ignored on a paid order.
    Q_INVOKABLE void selectCustomer(const QVariant& customer);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void storeChanged();
    void orderChanged();
    void closeConfirmRequested();
    void cancelConfirmRequested();
    void reassignRequested(qint64 orderId);
    // The split dialog, once the order may be split.
    void splitRequested();
    void toastRequested(const QString& text, const QString& type);
    // The page leaves (its route is popped).
    void leaveRequested();

private:
    void makeStores(OrderStoreServices services);
    std::optional<OrderPostDto> openedOrder() const;
    // Customers back to their first page, reloaded; the store stops following the board.
    void runClosingSteps();

    QVariant m_order;
    bool m_isPay = false;
    bool m_complete = false;
    QString m_refusal;
    std::unique_ptr<CustomerState> m_customerState;
    std::unique_ptr<DineinOrderState> m_store;
};
