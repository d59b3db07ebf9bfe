/*
 * Links the customer panel and the add/edit form to the current NewOrderState. The getters read
 * the store's selected customer on each call, the actions write back to the store, and the store's
 * signals return to the view as customerChanged. Once reloading is started, a changed selection
 * triggers a fetch, whose result may change the selection again until the record settles. The
 * coroutines hold guarded pointers to this object and the store, as either may be destroyed during
 * a request.
 */
#include "pages/dine_in_page/customers_part/new_order_customers_state.h"

#include "extensions/double_extension.h"
#include "hooks/busy_scope.h"
#include "hooks/toast_view.h"
#include "models/core/record_variant.h"
#include "providers/service_locator.h"
#include "providers/translation/translate_key.h"
#include "store/add_customer_state/add_customer_state.h"
#include "store/add_customer_state/customer_field_rules.h"
#include "store/customer_state/customer_catalogue.h"
#include "store/menu/menu_state.h"
#include "store/new_order_state/new_order_state.h"
#include "store/order_store/reset_warning.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcNewOrderCustomers, "quorvel.customers.newOrder")

namespace {

MenuState* sessionMenu() {
    auto& locator = ServiceLocator::instance();
    return locator.isRegistered<MenuState>() ? &locator.get<MenuState>() : nullptr;
}

// The key is translated when the toast is shown, not when this callable is made.
NewOrderCustomersState::Toast toast(ToastMessageType type) {
    return [type](const QString& key) { ToastView::instance().show(translateKey(key), type); };
}

// selected() returns a reference, so the empty case needs an object that outlives the call.
const std::optional<CustomerUserModel> noCustomer;

} // namespace

NewOrderCustomersState::NewOrderCustomersState(QObject* parent)
    : NewOrderCustomersState(sessionMenu(), toast(ToastMessageType::WARNING), toast(ToastMessageType::ERROR),
                             parent) {}

NewOrderCustomersState::NewOrderCustomersState(MenuState* menu, Toast warning, Toast error, QObject* parent)
    : QObject(parent), m_menu(menu), m_warning(std::move(warning)), m_error(std::move(error)) {}

QObject* NewOrderCustomersState::newOrderStateObject() const {
    return m_newOrderState;
}

// An object of another type casts to null and therefore clears the store.
void NewOrderCustomersState::setNewOrderStateObject(QObject* state) {
    setNewOrderState(qobject_cast<NewOrderState*>(state));
}

// The old store's connections are cut by their saved handles, or it would keep driving this panel.
// Returning early for the same store avoids connecting twice. The signal is sent for a null store
// too, since the getters then turn empty.
void NewOrderCustomersState::setNewOrderState(NewOrderState* state) {
    if (m_newOrderState == state)
        return;
    for (const auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_newOrderState = state;
    if (state) {
        m_connections << connect(state, &NewOrderState::selectionChanged, this,
                                 &NewOrderCustomersState::onSelectionChanged);
        m_connections << connect(state, &OrderStoreBase::orderChanged, this,
                                 &NewOrderCustomersState::customerChanged);
    }
    emit customerChanged();
}

const std::optional<CustomerUserModel>& NewOrderCustomersState::selected() const {
    return m_newOrderState ? m_newOrderState->selectedCustomer() : noCustomer;
}

bool NewOrderCustomersState::hasCustomer() const {
    return selected().has_value();
}

QVariant NewOrderCustomersState::customerForView() const {
    return selected() ? recordToVariant(*selected()) : QVariant();
}

QString NewOrderCustomersState::fullName() const {
    return selected() ? QString::fromStdString(selected()->fullName()) : QString();
}

QString NewOrderCustomersState::bonusText() const {
    return selected() ? DoubleExtension::plainText(selected()->bonusAmount.value_or(0)) : QString();
}

QString NewOrderCustomersState::phoneNumber() const {
    return selected() ? QString::fromStdString(selected()->phoneNumber.value_or("")) : QString();
}

QString NewOrderCustomersState::emailAddress() const {
    return selected() ? QString::fromStdString(selected()->emailAddress.value_or("")) : QString();
}

QString NewOrderCustomersState::birthdayText() const {
    return selected() && selected()->birthday ? customer_field_rules::formatBirthday(*selected()->birthday)
                                              : QString();
}

QString NewOrderCustomersState::comment() const {
    return selected() ? QString::fromStdString(selected()->comment.value_or("")) : QString();
}

QStringList NewOrderCustomersState::addresses() const {
    QStringList out;
    if (selected())
        for (const auto& address : selected()->customerAddresses)
            out << QString::fromStdString(address.fullAddress());
    return out;
}

// Addresses are compared by value, so of two equal ones the first index is given. The result is -1
// when nothing is chosen or the chosen address is not in the customer's list.
int NewOrderCustomersState::selectedAddressIndex() const {
    if (!selected() || !m_newOrderState || !m_newOrderState->selectedCustomerAddress())
        return -1;
    const auto& addresses = selected()->customerAddresses;
    for (std::size_t i = 0; i < addresses.size(); ++i)
        if (addresses[i] == *m_newOrderState->selectedCustomerAddress())
            return static_cast<int>(i);
    return -1;
}

// Read from the order's own customerId: a selected customer whose id differs from it counts as not
// attached.
bool NewOrderCustomersState::isAttached() const {
    return m_newOrderState && selected() && m_newOrderState->order().customerId == selected()->id;
}

// Takes effect once; later calls return at the flag. With no customer selected yet, reload ends at
// once and m_shown stays empty, so the first selection differs from it and is fetched.
void NewOrderCustomersState::startReloads() {
    if (m_reloading)
        return;
    m_reloading = true;
    m_shown = selected();
    reload();
}

// Say record A is fetched and the server holds a newer A2: the selection becomes A2, which differs
// from m_shown, so A2 is stored and fetched again. If A2 comes back, it equals m_shown and no
// further request starts. m_shown is set before the reload so that signals raised during it are
// compared with the record asked for.
void NewOrderCustomersState::onSelectionChanged() {
    emit customerChanged();
    if (!m_reloading || selected() == m_shown)
        return;
    // A changed record (a new choice or the server's newer copy) is reloaded
    // once more; the chain ends when the server's record is unchanged.
    m_shown = selected();
    reload();
}

QCoro::Task<> NewOrderCustomersState::reload() {
    QPointer<NewOrderCustomersState> self(this);
    QPointer<NewOrderState> order = m_newOrderState;
    if (!order || !selected())
        co_return;
    // Reloads can overlap. With two running, the first to end lowers the count to 1 and leaves the
    // busy flag on; the second reaches 0 and clears it. The early return above comes before the
    // count, so it needs no matching decrement.
    ++m_reloadsRunning;
    m_loadingState.startLoading();
    bool failed = false;
    try {
        co_await order->getCustomer();
    } catch (const std::exception& e) {
        qCWarning(lcNewOrderCustomers) << "customer not reloaded:" << e.what();
        // Only noted here, because the toast needs members and this object must first be found
        // alive.
        failed = true;
    }
    if (!self)
        co_return;
    if (failed && m_error)
        m_error(QStringLiteral("errors.unexpectedError"));
    // A customer with addresses gets the first one as default, but only when none is chosen, so a
    // reload keeps the user's choice. The store is tested again as it may have gone during the
    // wait.
    if (!failed && order && !order->selectedCustomerAddress() && order->selectedCustomer() &&
        !order->selectedCustomer()->customerAddresses.empty())
        order->setSelectedCustomerAddress(order->selectedCustomer()->customerAddresses.front(),
                                          order->selectedCustomer()->id);
    if (--m_reloadsRunning == 0)
        m_loadingState.stopLoading();
}

void NewOrderCustomersState::edit() {
    if (!m_newOrderState)
        return;
    // The edit flag goes first, so it already holds when the second one changes.
    m_newOrderState->setEditCustomer(true);
    m_newOrderState->setAddNewCustomer(true);
}

void NewOrderCustomersState::selectAddress(int index) {
    if (!m_newOrderState || !selected() || index < 0 ||
        index >= static_cast<int>(selected()->customerAddresses.size()))
        return;
    // Copied because selected() refers into the store, which the next call changes.
    const auto customer = *selected();
    m_newOrderState->setSelectedCustomerAddress(customer.customerAddresses[static_cast<std::size_t>(index)],
                                                customer.id);
}

// The warnings come before attach or detach because they describe the order as it stands. A zone
// triggers the delivery warning for any order type, a courier only for a delivery order. The
// payment warning is for other types only, so a non-delivery order with a zone can show both.
void NewOrderCustomersState::pressAttachButton() {
    if (!m_newOrderState)
        return;
    const bool delivery = m_newOrderState->orderType() == OrderType::Delivery;
    if (m_warning) {
        if (m_newOrderState->selectedZone() || (delivery && m_newOrderState->selectedCourier()))
            m_warning(QStringLiteral("errors.deliveryWasReset"));
        // Money taken stays through a customer change: only a payment not taken yet is reset.
        if (const QString key = ResetWarning::customerChangeKey(m_newOrderState->order());
            !delivery && !key.isEmpty())
            m_warning(key);
    }
    if (isAttached())
        m_newOrderState->detach();
    else
        m_newOrderState->attach();
}

void NewOrderCustomersState::saveFrom(AddCustomerState* form) {
    if (!form)
        return;
    // The mode is read now and captured by value, so the save keeps it even if the form changes
    // before calling back.
    const bool isEdit = form->isEdit();
    form->onAddCustommer([this, isEdit](const CustomerUserModel& record) { save(record, isEdit); });
}

void NewOrderCustomersState::cancelForm(AddCustomerState* form) {
    if (form)
        form->dispose();
    if (!m_newOrderState)
        return;
    m_newOrderState->setEditCustomer(false);
    m_newOrderState->setAddNewCustomer(false);
}

// The record is taken by value because the caller's reference may be gone once the coroutine
// resumes.
QCoro::Task<> NewOrderCustomersState::save(CustomerUserModel record, bool isEdit) {
    QPointer<NewOrderCustomersState> self(this);
    QPointer<NewOrderState> order = m_newOrderState;
    if (!order)
        co_return;
    BusyScope busy(order->loadingState());
    try {
        // An update yields no record here, so the one sent becomes the selection; a create
        // replaces it with the returned one. The copy is made before record is moved from.
        CustomerUserModel saved = record;
        if (isEdit)
            co_await customer_catalogue::update(m_menu, record);
        else
            saved = co_await customer_catalogue::create(m_menu, std::move(record));
        // Depends on the store alone: a saved customer is still selected when this panel has gone,
        // whereas the error toast below needs the panel.
        if (order)
            order->setSelectedCustomer(saved);
    } catch (const std::exception& e) {
        qCWarning(lcNewOrderCustomers) << "customer not saved:" << e.what();
        if (self && m_error)
            m_error(QStringLiteral("errors.unexpectedError"));
    }
}
