/*
 * Runs the pay tab: it derives the state of the two pay buttons, lists the payment blocks and
 * carries out a payment. Two busy flags work together, the store's and the tab's own, and their
 * combination tells which button spins and which is merely disabled. The store must be set before
 * start(), which empties the store's block set and only then lets syncBlocks list keys. A tap goes
 * through pay(), which checks the buttons, to runPay(), which awaits the store and may then close
 * the screen.
 */
#include "pages/dine_in_page/pay_part/pay_tab_model.h"

#include "hooks/busy_scope.h"
#include "pages/dine_in_page/pay_part/pay_failure.h"
#include "pages/dine_in_page/pay_part/pay_panel_rules.h"
#include "providers/translation/translate_key.h"

#include <algorithm>
#include <functional>
#include <optional>

PayTabModel::PayTabModel(QObject* parent) : QObject(parent), m_closeScreen(ownScreenCloser()) {
    connect(&m_loading, &LoadingState::isLoadingChanged, this, &PayTabModel::changed);
}

void PayTabModel::setStore(PayableOrderState* store) {
    if (m_store == store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store) {
        // The list is rebuilt with the order: a key that comes or goes adds or removes a block.
        connect(m_store, &OrderStoreBase::orderChanged, this, &PayTabModel::syncBlocks);
        connect(m_store, &PayableOrderState::paymentChanged, this, &PayTabModel::changed);
        connect(m_store->loadingState(), &LoadingState::isLoadingChanged, this, &PayTabModel::changed);
    }
    // Lists the new store's keys at once if the tab was started; before start() this leaves the
    // list empty.
    syncBlocks();
    emit storeChanged();
    emit changed();
}

void PayTabModel::setClosesRoute(bool value) {
    if (m_closesRoute == value)
        return;
    m_closesRoute = value;
    emit storeChanged();
}

bool PayTabModel::isQuick() const {
    return m_store && PayPanelRules::isQuick(m_store->panelKind());
}

bool PayTabModel::isOrderReady() const {
    return m_store && PayPanelRules::isOrderReady(m_store->panelKind(), m_store->order().orderStatus);
}

QString PayTabModel::payAndPickupKey() const {
    return m_store && m_store->order().type == OrderType::DineIn
               ? QStringLiteral("orderStatus.payAndComplete")
               : QStringLiteral("orderStatus.payAndPickup");
}

bool PayTabModel::payCondition() const {
    return m_store && m_store->canPay() && !m_store->invalidDiscount();
}

bool PayTabModel::payLoading() const {
    if (!m_store)
        return false;
    const bool storeBusy = m_store->loadingState()->isLoading();
    // A quick "pay and picked up" raises both flags, so the store's flag alone would make both
    // buttons spin. With both on, this one reports no loading and the other does; with only the
    // store's on, it is the reverse.
    return isQuick() ? storeBusy && !m_loading.isLoading() : storeBusy;
}

bool PayTabModel::payDisabled() const {
    return !payCondition() || m_loading.isLoading();
}

bool PayTabModel::payAndPickupLoading() const {
    return m_loading.isLoading();
}

bool PayTabModel::payAndPickupDisabled() const {
    if (!m_store)
        return true;
    // The quick panel goes by the store's own flag here, while the other panels need canPay() and
    // a valid discount, as the plain button does.
    const bool enabled = isQuick() ? m_store->isEnabledPayButtons() : payCondition();
    return !enabled || m_store->loadingState()->isLoading();
}

void PayTabModel::syncBlocks() {
    std::vector<qint64> keys;
    // Until start() has emptied the store's set no key is listed, since a listed key creates a
    // block that registers itself there.
    if (m_store && m_started)
        for (const auto& [key, price] : m_store->priceListByFiscals())
            keys.push_back(key);
    // FiscalKeyList::setKeys relies on this fixed order between calls. Keys 3, -1 and 7 become 7,
    // 3, -1.
    std::sort(keys.begin(), keys.end(), std::greater<>());
    m_blocks.setKeys(keys);
    emit changed();
}

bool PayTabModel::showHeadings() const {
    return m_blocks.keys().size() > 1;
}

bool PayTabModel::showDiscount() const {
    return m_store && m_store->order().mode == OrderMode::Offline;
}

bool PayTabModel::customerReceipt() const {
    return m_store && m_store->order().shouldPrintCustomerReceipt;
}

bool PayTabModel::kitchenReceipt() const {
    // The kitchen receipt depends on the customer receipt: with the latter off this reads false,
    // whatever the order's kitchen flag holds.
    return m_store && m_store->order().shouldPrintCustomerReceipt &&
           m_store->order().shouldPrintKitchenReceipt;
}

bool PayTabModel::kitchenEnabled() const {
    return customerReceipt();
}

void PayTabModel::start() {
    if (!m_store)
        return;
    // Before any block of this list registers.
    m_store->clearPaymentBlocks();
    m_started = true;
    syncBlocks();
}

void PayTabModel::pay(bool isPickedUp) {
    // The buttons' state is checked again here, so a second tap that arrives while a payment runs
    // starts nothing.
    if (isPickedUp ? (payAndPickupDisabled() || payAndPickupLoading()) : (payDisabled() || payLoading()))
        return;
    runPay(isPickedUp);
}

QCoro::Task<> PayTabModel::runPay(bool isPickedUp) {
    // The panel may go away while the store pays (the host shows the paid view).
    QPointer<PayableOrderState> store = m_store;
    // A guarded pointer to a member: it turns null when the model is destroyed, so the scope below
    // is not left with a dangling flag.
    QPointer<LoadingState> own = &m_loading;
    QPointer<PayTabModel> self = this;
    if (!store)
        co_return;
    const bool quick = isQuick();
    // Copied before the await, because the members can't be read afterwards if the model is gone.
    const auto close = m_closeScreen;
    const bool closesRoute = m_closesRoute;
    // Taken before the payment, which may change the status; the decision to close at the end
    // needs the earlier one.
    OrderStatus before = store->order().orderStatus;
    // A saved order's hand-out is a step of its own after the payment: its failure says which.
    const QString handOutButton =
        isPickedUp && before != OrderStatus::None ? translateKey(payAndPickupKey()) : QString();
    bool failed = false;
    {
        // Both flags end on every way out, the store's first.
        std::optional<BusyScope> ownBusy;
        std::optional<BusyScope> storeBusy;
        if (isPickedUp)
            ownBusy.emplace(own);
        // Plain pay raises the store's flag, "pay and picked up" the tab's own, and on the quick
        // panel the latter raises both.
        if (quick || !isPickedUp)
            storeBusy.emplace(store->loadingState());
        try {
            co_await store->onPay(isPickedUp);
        } catch (...) {
            // The store left the order as it was: the typed amounts stay for another try.
            failed = true;
            // Must be called inside the catch block, since it reads the current exception. It
            // copes with a store that has gone meanwhile.
            reportPayFailure(store, handOutButton);
        }
    }
    if (failed)
        co_return;
    if (quick || !store)
        co_return;
    // An order that was Ready before the payment, or an online one, leaves the screen; an offline
    // order that was not Ready stays open after it is paid.
    if (before == OrderStatus::Ready || store->order().mode == OrderMode::Online) {
        if (self)
            emit self->closeRequested();
        // Runs even when the model is gone, as the closer and the flag are local copies.
        if (closesRoute && close)
            close();
    }
}

void PayTabModel::setCustomerReceipt(bool value) {
    if (m_store)
        m_store->onChangedCustomerPrint(value);
}

void PayTabModel::setKitchenReceipt(bool value) {
    // Tests the same condition as kitchenEnabled(), so a stray toggle can't reach the store while
    // the checkbox is disabled.
    if (m_store && m_store->order().shouldPrintCustomerReceipt)
        m_store->onChangedKitchenPrint(value);
}

void PayTabModel::refreshFields() {
    if (m_store)
        m_store->updateTextFields();
}
