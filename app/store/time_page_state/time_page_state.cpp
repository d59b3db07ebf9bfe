/*
 * Pairs a NewOrderState with a CookingTimeChoice and sends the order with the time chosen. A new
 * store or order kind goes through makeChoice(), which builds a fresh choice once the object is
 * complete: at construction when a store is passed in, otherwise at componentComplete(). confirm()
 * takes its minutes from the current choice and ends in confirmed() or failed(), or in no signal
 * when the store or choice is absent or this object goes during the send.
 */
#include "store/time_page_state/time_page_state.h"

#include "hooks/busy_scope.h"
#include "hooks/toast_view.h"
#include "store/new_order_state/new_order_state.h"

TimePageState::TimePageState(QObject* parent) : QObject(parent) {}

TimePageState::TimePageState(NewOrderState& store, bool isOnlineOrder, QObject* parent)
    : QObject(parent), m_store(&store), m_isOnlineOrder(isOnlineOrder), m_complete(true) {
    makeChoice();
}

TimePageState::~TimePageState() = default;

void TimePageState::setStore(NewOrderState* store) {
    if (m_store == store)
        return;
    m_store = store;
    makeChoice();
}

QObject* TimePageState::storeObject() const {
    return m_store;
}

void TimePageState::setStoreObject(QObject* store) {
    setStore(qobject_cast<NewOrderState*>(store));
}

void TimePageState::setOnlineOrder(bool value) {
    if (m_isOnlineOrder == value)
        return;
    m_isOnlineOrder = value;
    makeChoice();
}

void TimePageState::componentComplete() {
    m_complete = true;
    makeChoice();
}

// Made once the store and the instance are both known, from the start values.
void TimePageState::makeChoice() {
    // QML assigns store and isOnlineOrder one at a time before componentComplete(); building a
    // choice earlier would use half-set values.
    if (!m_complete)
        return;
    // Replacing the choice deletes the old one, so pointers from choice() must be read again on
    // storeChanged.
    m_choice.reset(m_store ? new CookingTimeChoice(*m_store, m_isOnlineOrder) : nullptr);
    emit storeChanged();
}

QCoro::Task<> TimePageState::confirm(CookingTimeChoice::FailureText failureText) {
    if (!m_store || !m_choice)
        co_return;
    QPointer<TimePageState> self(this);
    BusyScope busy(m_store->loadingState());
    try {
        m_store->updateOrderProductStatuses();
        SendOptions options;
        options.minutes = m_choice->cookingTime() + m_choice->minutes();
        co_await m_store->sendOrder(options);
    } catch (...) {
        if (self) {
            const QString message = CookingTimeChoice::failureText(failureText, std::current_exception());
            ToastView::instance().show(message, ToastMessageType::ERROR);
            emit failed(message);
        }
        co_return;
    }
    if (self)
        emit confirmed();
}

void TimePageState::runConfirm(int failureText) {
    confirm(static_cast<CookingTimeChoice::FailureText>(failureText));
}
