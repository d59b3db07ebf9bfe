#pragma once

#include "hooks/loading_state.h"
#include "pages/dine_in_page/pay_part/fiscal_key_list.h"
#include "store/order_store/payable_order_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The pay tab of a payment panel: its own busy flag, the blocks' keys, the
// receipt switch and checkbox, the two pay buttons and the pay action. Only
// one payment runs at a time: each button is disabled while the other's
// action runs.
class PayTabModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PayableOrderState* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(LoadingState* loadingState READ loadingState CONSTANT)
    // A popup host closes itself on closeRequested; a route host is popped here.
    Q_PROPERTY(bool closesRoute READ closesRoute WRITE setClosesRoute NOTIFY storeChanged)
    Q_PROPERTY(bool isOrderReady READ isOrderReady NOTIFY changed)
    Q_PROPERTY(bool payLoading READ payLoading NOTIFY changed)
    Q_PROPERTY(bool payDisabled READ payDisabled NOTIFY changed)
    Q_PROPERTY(bool payAndPickupLoading READ payAndPickupLoading NOTIFY changed)
    Q_PROPERTY(bool payAndPickupDisabled READ payAndPickupDisabled NOTIFY changed)
    // A table is not picked up: its order is paid and completed.
    Q_PROPERTY(QString payAndPickupKey READ payAndPickupKey NOTIFY changed)
    // The block keys, highest first ("Other", -1, last).
    Q_PROPERTY(FiscalKeyList* blocks READ blocks CONSTANT)
    Q_PROPERTY(bool showHeadings READ showHeadings NOTIFY changed)
    Q_PROPERTY(bool showDiscount READ showDiscount NOTIFY changed)
    Q_PROPERTY(bool isQuick READ isQuick NOTIFY storeChanged)
    Q_PROPERTY(bool customerReceipt READ customerReceipt NOTIFY changed)
    Q_PROPERTY(bool kitchenReceipt READ kitchenReceipt NOTIFY changed)
    Q_PROPERTY(bool kitchenEnabled READ kitchenEnabled NOTIFY changed)
public:
    explicit PayTabModel(QObject* parent = nullptr);

    PayableOrderState* store() const { return m_store; }
    void setStore(PayableOrderState* store);
    LoadingState* loadingState() { return &m_loading; }
    bool closesRoute() const { return m_closesRoute; }
    void setClosesRoute(bool value);

    bool isOrderReady() const;
    QString payAndPickupKey() const;
    bool payLoading() const;
    bool payDisabled() const;
    bool payAndPickupLoading() const;
    bool payAndPickupDisabled() const;
    FiscalKeyList* blocks() { return &m_blocks; }
    bool showHeadings() const;
    bool showDiscount() const;
    bool isQuick() const;
    bool customerReceipt() const;
    bool kitchenReceipt() const;
    bool kitchenEnabled() const;

    // The block list is shown afresh: the store's set of blocks starts empty, then the blocks are listed.
    Q_INVOKABLE void start();
    // A tap on "pay" (false) or "pay and picked up" (true); nothing while disabled or busy.
    Q_INVOKABLE void pay(bool isPickedUp);
    // The pay action; completes when the store's payment ended (a failure is toasted).
    QCoro::Task<> runPay(bool isPickedUp);
    Q_INVOKABLE void setCustomerReceipt(bool value);
    // Ignored while the customer receipt is off.
    Q_INVOKABLE void setKitchenReceipt(bool value);
    // Every block's fields rewritten from the amounts.
    Q_INVOKABLE void refreshFields();

    // Tests: what closing the screen does.
    void setCloseScreen(std::function<void()> close) { m_closeScreen = std::move(close); }

signals:
    void storeChanged();
    void changed();
    // The pay action asks to leave the order screen.
    void closeRequested();

private:
    bool payCondition() const;
    void syncBlocks();

    QPointer<PayableOrderState> m_store;
    LoadingState m_loading;
    FiscalKeyList m_blocks;
    bool m_closesRoute = true;
    // The blocks are listed once the store's set was emptied.
    bool m_started = false;
    // Made with the panel: the screen on top then is the panel's own.
    std::function<void()> m_closeScreen;
};
