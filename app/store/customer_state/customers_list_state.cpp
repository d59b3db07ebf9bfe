/*
 * Feeds a customer list view from the shared catalogue and translates taps, searches and scrolling
 * into calls on the menu store or on the store that owns the selection. Catalogue changes refill
 * the row model, and changes in the followed stores are passed on as one stateChanged, after which
 * the view reads the derived flags and ids again. When a new-order store is set it takes
 * precedence over the customer store.
 */
#include "store/customer_state/customers_list_state.h"

#include "models/core/record_variant.h"
#include "providers/service_locator.h"
#include "store/customer_state/customer_state.h"
#include "store/menu/menu_state.h"
#include "store/new_order_state/new_order_state.h"

namespace {

MenuState* sessionMenu() {
    auto& locator = ServiceLocator::instance();
    return locator.isRegistered<MenuState>() ? &locator.get<MenuState>() : nullptr;
}

QVariant idVariant(const std::optional<std::int64_t>& id) {
    return id ? QVariant(static_cast<qint64>(*id)) : QVariant();
}

} // namespace

CustomersListState::CustomersListState(QObject* parent) : CustomersListState(sessionMenu(), parent) {}

CustomersListState::CustomersListState(MenuState* menu, QObject* parent)
    : QObject(parent), m_menu(menu), m_model(this) {
    if (m_menu) {
        // A list opened while the catalogue is still filtered starts with that query in its field.
        m_initialSearchText = QString::fromStdString(m_menu->customersMeta().q);
        m_model.setCustomers(m_menu->customersList());
        connect(m_menu, &MenuState::customersListChanged, this, [this] {
            m_model.setCustomers(m_menu->customersList());
            emit stateChanged();
        });
    }
    // The guard in nextPage depends on this flag, and the view hears of it through the same signal
    // as the other state.
    connect(&m_loadingState, &LoadingState::isLoadingChanged, this, &CustomersListState::stateChanged);
}

CustomersListState::~CustomersListState() = default;

void CustomersListState::setNewOrderState(NewOrderState* state) {
    if (m_newOrderState == state)
        return;
    m_newOrderState = state;
    followSources();
}

QObject* CustomersListState::newOrderStateObject() const {
    return m_newOrderState;
}

void CustomersListState::setNewOrderStateObject(QObject* state) {
    // The cast gives null for an object of another type, which clears the store.
    setNewOrderState(qobject_cast<NewOrderState*>(state));
}

void CustomersListState::setCustomerState(CustomerState* state) {
    if (m_customerState == state)
        return;
    m_customerState = state;
    followSources();
}

// Drops the connections to the previous stores before making new ones; otherwise a replaced store
// would keep triggering updates, and one set again would trigger them twice. Both signals follow,
// because isNewOrder depends on the source and the flags and ids on the state.
void CustomersListState::followSources() {
    for (const auto& c : m_sourceConnections)
        disconnect(c);
    m_sourceConnections.clear();
    if (m_newOrderState) {
        m_sourceConnections << connect(m_newOrderState, &NewOrderState::selectionChanged, this,
                                       &CustomersListState::stateChanged);
        m_sourceConnections << connect(m_newOrderState, &OrderStoreBase::orderChanged, this,
                                       &CustomersListState::stateChanged);
    }
    if (m_customerState)
        m_sourceConnections << connect(m_customerState, &CustomerState::selectionChanged, this,
                                       &CustomersListState::stateChanged);
    emit sourceChanged();
    emit stateChanged();
}

void CustomersListState::setCustomerId(const QVariant& id) {
    m_customerId = id;
    emit sourceChanged();
    emit stateChanged();
}

void CustomersListState::setIsEnabled(bool value) {
    if (m_isEnabled == value)
        return;
    m_isEnabled = value;
    emit sourceChanged();
    emit stateChanged();
}

// False without a new-order store; order pages report payment through isEnabled instead.
bool CustomersListState::isPaid() const {
    return m_newOrderState && m_newOrderState->order().paymentStatus == PaymentStatus::Paid;
}

// Covers an empty catalogue, and for an empty search result the two kinds of screen differ. With
// the query "ann" and no rows, a new order shows the empty state and an order page shows no
// results, so the two flags are never true together.
bool CustomersListState::showEmptyState() const {
    if (!m_menu || !m_menu->customersList().empty())
        return false;
    return isNewOrder() || m_menu->customersMeta().q.empty();
}

bool CustomersListState::showNoResults() const {
    return !isNewOrder() && m_menu && m_menu->customersList().empty() && !m_menu->customersMeta().q.empty();
}

bool CustomersListState::showAddButton() const {
    if (m_newOrderState)
        return !m_newOrderState->isAddNewCustomer() && !isPaid();
    // On an order page the button needs a shown record: without one the add form is already open.
    return m_customerState && m_customerState->selectedCustomerUserModel() &&
           !m_customerState->isEditCustomer() && m_isEnabled;
}

QVariant CustomersListState::selectedId() const {
    if (m_newOrderState)
        return m_newOrderState->selectedCustomer() ? idVariant(m_newOrderState->selectedCustomer()->id)
                                                   : QVariant();
    return m_customerState ? idVariant(m_customerState->selectedCustomerId()) : QVariant();
}

// The customer stored on the order, which can differ from the selected one until the order is
// saved with it.
QVariant CustomersListState::attachedId() const {
    if (m_newOrderState)
        return idVariant(m_newOrderState->order().customerId);
    return m_customerId;
}

void CustomersListState::search(const QString& text) {
    m_debouncer.run([this, text] { runSearch(text); });
}

QCoro::Task<> CustomersListState::runSearch(QString text) {
    if (!m_menu)
        co_return;
    // Replacing the meta drops the paging and query of the previous search before the new request
    // is sent.
    m_menu->setCustomersMeta(Meta{});
    co_await m_menu->getCustomersRequest(text.trimmed().toStdString());
}

void CustomersListState::loadNextPage() {
    nextPage();
}

QCoro::Task<> CustomersListState::nextPage() {
    // The loading test keeps repeated scroll events from requesting the same page twice.
    if (!m_menu || !m_menu->customersMeta().hasNextPage() || m_loadingState.isLoading())
        co_return;
    QPointer<CustomersListState> self(this);
    QPointer<MenuState> menu = m_menu;
    m_loadingState.startLoading();
    // The page continues the query of page 0 (trimmed), not the raw field text.
    co_await menu->getCustomersRequest(menu->customersMeta().q);
    // The busy flag is a member, so it may be touched only if the list outlived the request.
    if (self)
        m_loadingState.stopLoading();
}

void CustomersListState::tapCustomer(int row) {
    // customerAt throws for a row out of range, so a stale index from the view ends here.
    if (row < 0 || row >= m_model.count())
        return;
    const CustomerUserModel& customer = m_model.customerAt(row);
    if (m_newOrderState) {
        if (!isPaid())
            m_newOrderState->setSelectedCustomer(customer);
        return;
    }
    emit customerChosen(recordToVariant(customer));
}

void CustomersListState::addCustomer() {
    if (m_newOrderState)
        m_newOrderState->setAddNewCustomer(true);
    else if (m_customerState)
        m_customerState->showAddForm();
}
