#pragma once

#include "store/order_store/payable_order_state.h"
#include "store/pay_state/pay_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The without-payment tab: the reason (kept in its own PayState), the
// receipt switch and the completion, after which the order screen is left.
class WithoutPaymentModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PayableOrderState* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(PayState* payState READ payState CONSTANT)
    Q_PROPERTY(bool closesRoute READ closesRoute WRITE setClosesRoute NOTIFY storeChanged)
    // The longest reason; -1 for no limit.
    Q_PROPERTY(int reasonLimit READ reasonLimit NOTIFY storeChanged)
    Q_PROPERTY(bool canComplete READ canComplete NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool customerReceipt READ customerReceipt NOTIFY changed)
public:
    explicit WithoutPaymentModel(QObject* parent = nullptr);

    PayableOrderState* store() const { return m_store; }
    void setStore(PayableOrderState* store);
    PayState* payState() { return &m_payState; }
    bool closesRoute() const { return m_closesRoute; }
    void setClosesRoute(bool value);
    int reasonLimit() const;
    bool canComplete() const { return !m_payState.reason().isEmpty(); }
    bool isLoading() const;
    bool customerReceipt() const;

    Q_INVOKABLE void setCustomerReceipt(bool value);
    // A tap on the button; nothing without a reason or while the store is busy.
    Q_INVOKABLE void complete();
    QCoro::Task<> runComplete();

    // Tests: what closing the screen does.
    void setCloseScreen(std::function<void()> close) { m_closeScreen = std::move(close); }

signals:
    void storeChanged();
    void changed();
    void closeRequested();

private:
    QPointer<PayableOrderState> m_store;
    PayState m_payState;
    bool m_closesRoute = true;
    std::function<void()> m_closeScreen;
};
