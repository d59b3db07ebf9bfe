#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class CustomerState;
class DineinOrderState;

// The dine-in page's own state: the customer store and the order store it
// makes on its first build and owns until it closes, its actions menu, the
// warnings and the leave rule, and the steps that run however it closes.
class DineinPageState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The route's arguments, read once when the page is built.
    Q_PROPERTY(QVariant order READ order WRITE setOrder NOTIFY storeChanged)
    Q_PROPERTY(bool isPay READ isPay WRITE setIsPay NOTIFY storeChanged)
    Q_PROPERTY(DineinOrderState* store READ store NOTIFY storeChanged)
    Q_PROPERTY(CustomerState* customerState READ customerState NOTIFY storeChanged)
    // No new order can be started (no branch, cash desk or table): the text to show.
    Q_PROPERTY(QString refusal READ refusal NOTIFY storeChanged)
public:
    explicit DineinPageState(QObject* parent = nullptr);
    ~DineinPageState() override;

    QVariant order() const { return m_order; }
    void setOrder(const QVariant& order);
    bool isPay() const { return m_isPay; }
    void setIsPay(bool isPay);
    DineinOrderState* store() const { return m_store.get(); }
    CustomerState* customerState() const { return m_customerState.get(); }
    QString refusal() const { return m_refusal; }

    // The actions menu as it stands now: {value, icon, label, red} per entry.
    Q_INVOKABLE QVariantList menuItems() const;
    // The print entry: the customer receipt, nothing else.
    Q_INVOKABLE void print();
    // Before the split dialog: the refusal to show (no lines), else the payment
    // entry reset with its warning; `canOpen` tells whether the dialog opens.
    Q_INVOKABLE QVariantMap prepareSplit();
    // A close is ignored while the store is busy.
    Q_INVOKABLE bool canClose() const;
    // An unsent order with lines asks before the page closes.
    Q_INVOKABLE bool asksBeforeClose() const;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void storeChanged();

private:
    // Customers back to their first page, reloaded; the store stops following the board.
    void runClosingSteps();

    QVariant m_order;
    bool m_isPay = false;
    bool m_complete = false;
    QString m_refusal;
    std::unique_ptr<CustomerState> m_customerState;
    std::unique_ptr<DineinOrderState> m_store;
};
