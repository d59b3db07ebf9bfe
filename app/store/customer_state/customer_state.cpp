/*
 * Holds one customer selection in three parts, an id, a record and an address, and reports changes
 * to the view through a single signal. The constructor fills them from the order or from the head
 * of the catalogue. Later a tapped row changes the id at once and fetches the record, while a save
 * creates or updates depending on whether a record is held. Coroutines that touch the state after
 * a wait keep a QPointer to it and test that first, because the page may close before the server
 * answers.
 */
#include "store/customer_state/customer_state.h"

#include "hooks/toast_view.h"
#include "http/repositories/customer_repository.h"
#include "models/core/record_variant.h"
#include "providers/service_locator.h"
#include "providers/translation/translate_key.h"
#include "store/add_customer_state/add_customer_state.h"
#include "hooks/busy_scope.h"
#include "store/customer_state/customer_catalogue.h"
#include "store/menu/menu_state.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCustomers, "quorvel.customers")

namespace {

// Null when no menu store is registered; selecting from the catalogue then finds nothing.
MenuState* sessionMenu() {
    auto& locator = ServiceLocator::instance();
    return locator.isRegistered<MenuState>() ? &locator.get<MenuState>() : nullptr;
}

} // namespace

CustomerState::CustomerState(std::optional<std::string> orderAddress,
                             std::optional<CustomerUserModel> customer, QObject* parent)
    : CustomerState(
          std::move(orderAddress), std::move(customer), sessionMenu(),
          [](const QString& key) { ToastView::instance().show(translateKey(key), ToastMessageType::ERROR); },
          parent) {}

CustomerState::CustomerState(std::optional<std::string> orderAddress,
                             std::optional<CustomerUserModel> customer, MenuState* menu, ShowError showError,
                             QObject* parent)
    : QObject(parent), m_menu(menu), m_showError(std::move(showError)),
      m_orderAddress(std::move(orderAddress)) {
    // Has to come after the members are set: init matches the address against m_orderAddress and
    // may read the catalogue through m_menu.
    init(std::move(customer));
}

void CustomerState::init(std::optional<CustomerUserModel> customer) {
    if (customer && customer->id) {
        // The id is copied out before the record is moved into its member, and the address is
        // looked up last because it reads that member.
        m_selectedCustomerId = customer->id;
        m_selectedCustomer = std::move(customer);
        m_selectedAddress = customer_catalogue::addressFor(m_selectedCustomer, m_orderAddress);
        return;
    }
    if (customer) {
        // A customer without an id is shown, the list marks the catalogue's first.
        if (m_menu && !m_menu->customersList().empty())
            m_selectedCustomerId = m_menu->customersList().front().id;
        m_selectedCustomer = std::move(customer);
        m_selectedAddress = customer_catalogue::addressFor(m_selectedCustomer, m_orderAddress);
        return;
    }
    selectFirstOfCatalogue();
}

// With an empty or absent catalogue both id and record are cleared, which puts the tab on its add
// form. The address is derived again in either case, so one from an earlier customer cannot stay
// behind.
void CustomerState::selectFirstOfCatalogue() {
    if (m_menu && !m_menu->customersList().empty()) {
        m_selectedCustomer = m_menu->customersList().front();
        m_selectedCustomerId = m_selectedCustomer->id;
    } else {
        m_selectedCustomer.reset();
        m_selectedCustomerId.reset();
    }
    m_selectedAddress = customer_catalogue::addressFor(m_selectedCustomer, m_orderAddress);
    emit selectionChanged();
}

void CustomerState::setEditCustomer(bool value) {
    if (m_isEditCustomer == value)
        return;
    m_isEditCustomer = value;
    emit selectionChanged();
}

// The mark moves at once, while the old record stays visible until getCustomer brings the new one.
// Choosing the marked customer again returns early, so it neither leaves edit mode nor sends a
// request.
void CustomerState::setSelectedCustomer(const CustomerUserModel& customer) {
    if (customer.id == m_selectedCustomerId)
        return;
    m_selectedCustomerId = customer.id;
    m_isEditCustomer = false;
    emit selectionChanged();
    getCustomer();
}

void CustomerState::setSelectedCustomerUserModel(std::optional<CustomerUserModel> customer) {
    m_selectedCustomer = std::move(customer);
    emit selectionChanged();
}

void CustomerState::setSelectedCustomerAddress(std::optional<CustomerAddressModel> address) {
    m_selectedAddress = std::move(address);
    emit selectionChanged();
}

QCoro::Task<> CustomerState::getCustomer() {
    // Copied because the member can change during the wait. If 5 is tapped and then 8, the answer
    // for 5 finds 8 in the member and is dropped.
    const auto requested = m_selectedCustomerId;
    if (!requested)
        co_return;
    QPointer<CustomerState> self(this);
    BusyScope busy(&m_loadingState);
    try {
        CustomerUserModel customer = co_await CustomerRepository::getCustomer(*requested);
        // An answer for a customer no longer chosen would show the wrong one.
        if (!self || m_selectedCustomerId != requested)
            co_return;
        m_selectedCustomer = std::move(customer);
        m_selectedAddress = customer_catalogue::addressFor(m_selectedCustomer, m_orderAddress);
        emit selectionChanged();
    } catch (const std::exception& e) {
        qCWarning(lcCustomers) << "customer not reloaded:" << e.what();
        if (self && m_showError)
            m_showError(QStringLiteral("errors.unexpectedError"));
    }
}

// Takes the customer by value, so the record lives in the coroutine while the request runs. No
// customer means the form was cancelled.
QCoro::Task<> CustomerState::onSaveOrChange(std::optional<CustomerUserModel> customer) {
    QPointer<CustomerState> self(this);
    BusyScope busy(&m_loadingState);
    try {
        if (!customer) {
            setEditCustomer(false);
            // Cancelling the add form leaves no record to show, so the catalogue's first entry
            // comes back; cancelling an edit keeps the shown customer.
            if (!m_selectedCustomer)
                selectFirstOfCatalogue();
            co_return;
        }
        // A held record means the form was editing it. Adding starts by clearing the record, so an
        // empty one leads to the create below.
        if (m_selectedCustomer) {
            co_await customerUpdate(std::move(*customer));
            if (self)
                setEditCustomer(false);
            co_return;
        }
        co_await customerCreate(std::move(*customer));
        if (!self)
            co_return;
        setEditCustomer(false);
        // The new record now heads the catalogue, so selecting the first entry selects the
        // customer just created.
        selectFirstOfCatalogue();
    } catch (const std::exception& e) {
        qCWarning(lcCustomers) << "customer not saved:" << e.what();
        if (self && m_showError)
            m_showError(QStringLiteral("errors.unexpectedError"));
    }
}

QCoro::Task<> CustomerState::customerCreate(CustomerUserModel customer) {
    co_await customer_catalogue::create(m_menu, std::move(customer));
}

QCoro::Task<> CustomerState::customerUpdate(CustomerUserModel customer) {
    QPointer<CustomerState> self(this);
    // Sends a copy, since the record is needed afterwards as the new selection. When the catalogue
    // did not hold the id, the selection stays untouched.
    const bool listed = co_await customer_catalogue::update(m_menu, customer);
    if (!self || !listed)
        co_return;
    m_selectedCustomerId = customer.id;
    m_selectedCustomer = std::move(customer);
    emit selectionChanged();
}

void CustomerState::selectCustomer(const QVariant& customer) {
    if (const auto record = recordFromVariant<CustomerUserModel>(customer))
        setSelectedCustomer(*record);
}

// Clearing the record is what opens the add form. The id is kept, so the list still marks the
// previous customer.
void CustomerState::showAddForm() {
    setSelectedCustomerUserModel(std::nullopt);
}

void CustomerState::saveFrom(AddCustomerState* form) {
    if (!form)
        return;
    // The task is not awaited: onSaveOrChange reports standard exceptions itself and works on its
    // own copy of the record.
    form->onAddCustommer([this](const CustomerUserModel& record) { onSaveOrChange(record); });
}

void CustomerState::closeForm() {
    onSaveOrChange(std::nullopt);
}

QVariant CustomerState::selectedCustomerIdForView() const {
    // The cast picks QVariant's qint64 constructor on platforms where std::int64_t is a different
    // type. No id gives an invalid QVariant, which QML sees as undefined.
    return m_selectedCustomerId ? QVariant(static_cast<qint64>(*m_selectedCustomerId)) : QVariant();
}

QVariant CustomerState::selectedCustomerForView() const {
    return m_selectedCustomer ? recordToVariant(*m_selectedCustomer) : QVariant();
}

QVariant CustomerState::selectedAddressForView() const {
    return m_selectedAddress ? recordToVariant(*m_selectedAddress) : QVariant();
}
