/*
 * Completes an order without payment, given a reason. A tap enters through complete(), which
 * checks the reason and the busy state, then starts the coroutine runComplete(). That one pays
 * through the store and afterwards either stays, moves a quick panel on to another order, or
 * closes the screen.
 */
#include "pages/dine_in_page/pay_part/without_payment_model.h"

#include "hooks/busy_scope.h"
#include "pages/dine_in_page/pay_part/pay_failure.h"
#include "pages/dine_in_page/pay_part/pay_panel_rules.h"

WithoutPaymentModel::WithoutPaymentModel(QObject* parent)
    : QObject(parent), m_closeScreen(ownScreenCloser()) {
    // canComplete reads the reason and is notified by changed, so the button follows the typing.
    connect(&m_payState, &PayState::reasonChanged, this, &WithoutPaymentModel::changed);
}

void WithoutPaymentModel::setStore(PayableOrderState* store) {
    if (m_store == store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store) {
        connect(m_store, &OrderStoreBase::orderChanged, this, &WithoutPaymentModel::changed);
        connect(m_store->loadingState(), &LoadingState::isLoadingChanged, this,
                &WithoutPaymentModel::changed);
    }
    emit storeChanged();
    emit changed();
}

void WithoutPaymentModel::setClosesRoute(bool value) {
    if (m_closesRoute == value)
        return;
    m_closesRoute = value;
    emit storeChanged();
}

// Gives -1 both without a store and for a panel kind that has no limit.
int WithoutPaymentModel::reasonLimit() const {
    return m_store ? PayPanelRules::reasonLimit(m_store->panelKind()).value_or(-1) : -1;
}

bool WithoutPaymentModel::isLoading() const {
    return m_store && m_store->loadingState()->isLoading();
}

bool WithoutPaymentModel::customerReceipt() const {
    return m_store && m_store->order().shouldPrintCustomerReceipt;
}

void WithoutPaymentModel::setCustomerReceipt(bool value) {
    if (m_store)
        m_store->onChangedCustomerPrint(value);
}

void WithoutPaymentModel::complete() {
    if (!canComplete() || isLoading())
        return;
    runComplete();
}

QCoro::Task<> WithoutPaymentModel::runComplete() {
    // The store and this model may both be destroyed while the payment is awaited. The guarded
    // pointers turn null then, and are tested again before use.
    QPointer<PayableOrderState> store = m_store;
    QPointer<WithoutPaymentModel> self = this;
    if (!store)
        co_return;
    // These values are copied before the wait because they must hold even if this model is gone,
    // or the order's status has changed, by the time it ends.
    const auto close = m_closeScreen;
    const bool closesRoute = m_closesRoute;
    const bool quick = PayPanelRules::isQuick(store->panelKind());
    const OrderStatus before = store->order().orderStatus;
    bool failed = false;
    {
        // The inner block ends the busy scope before the screen is left or the order changed.
        BusyScope busy(store->loadingState());
        try {
            co_await store->onPay(false, true, m_payState.reason());
        } catch (...) {
            // The store left the order as it was; the reason stays for another try.
            failed = true;
            reportPayFailure(store);
        }
    }
    if (failed || !store)
        co_return;
    // The reason is read now: one emptied meanwhile keeps a not-ready offline order here.
    const bool reasonGiven = self && !self->m_payState.reason().isEmpty();
    // An order that was Ready before the payment, or is online, goes on even if the reason was
    // emptied. A destroyed model counts as no reason given.
    if (before != OrderStatus::Ready && store->order().mode != OrderMode::Online && !reasonGiven)
        co_return;
    // A quick panel keeps its screen, so neither closeRequested nor the closer runs.
    if (quick) {
        store->onChangeOrder();
        co_return;
    }
    if (self)
        emit self->closeRequested();
    // Uses the local copies, as a handler of closeRequested may already have destroyed this model.
    if (closesRoute && close)
        close();
}
