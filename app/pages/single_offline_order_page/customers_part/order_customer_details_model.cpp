/*
 * Presents the customer selected in the CustomerState as texts and addresses for QML, and tells
 * whether that customer is the one on the order. The data come from two inputs: the customer state
 * supplies what is shown, the order store only the id compared in isAttached(). A change in either
 * input ends in changed(), and the getters, which all go through shown(), then read again. Without
 * a selected customer they return empty values.
 */
#include "pages/single_offline_order_page/customers_part/order_customer_details_model.h"

#include "extensions/double_extension.h"
#include "models/core/record_variant.h"
#include "store/add_customer_state/customer_field_rules.h"
#include "store/customer_state/customer_state.h"
#include "store/order_store/order_store_base.h"

namespace {
// One lasting empty value, so that shown() can return a reference even when there is no customer
// state.
const std::optional<CustomerUserModel> noCustomer;
}

OrderCustomerDetailsModel::OrderCustomerDetailsModel(QObject* parent) : QObject(parent) {}

QObject* OrderCustomerDetailsModel::store() const {
    return m_store;
}

void OrderCustomerDetailsModel::setStore(QObject* store) {
    // An object of another type casts to null and is treated as no store at all.
    auto* orderStore = qobject_cast<OrderStoreBase*>(store);
    if (m_store == orderStore)
        return;
    // Ends just the one stored connection, so the old store can no longer trigger changed(); on
    // the first call there is none yet and this does nothing.
    disconnect(m_orderConnection);
    m_store = orderStore;
    if (orderStore)
        m_orderConnection =
            connect(orderStore, &OrderStoreBase::orderChanged, this, &OrderCustomerDetailsModel::changed);
    // Sent for a null store as well, so bindings drop what they showed of the old one.
    emit inputChanged();
    emit changed();
}

void OrderCustomerDetailsModel::setCustomerState(CustomerState* state) {
    if (m_customerState == state)
        return;
    disconnect(m_selectionConnection);
    m_customerState = state;
    if (state)
        m_selectionConnection =
            connect(state, &CustomerState::selectionChanged, this, &OrderCustomerDetailsModel::changed);
    emit inputChanged();
    emit changed();
}

const std::optional<CustomerUserModel>& OrderCustomerDetailsModel::shown() const {
    return m_customerState ? m_customerState->selectedCustomerUserModel() : noCustomer;
}

QString OrderCustomerDetailsModel::fullName() const {
    return shown() ? QString::fromStdString(shown()->fullName()) : QString();
}

QString OrderCustomerDetailsModel::bonusText() const {
    // A customer without a bonus amount shows as 0, while no customer gives an empty text; the two
    // cases stay distinct.
    return shown() ? DoubleExtension::plainText(shown()->bonusAmount.value_or(0)) : QString();
}

QString OrderCustomerDetailsModel::phoneNumber() const {
    return shown() ? QString::fromStdString(shown()->phoneNumber.value_or("")) : QString();
}

QString OrderCustomerDetailsModel::emailAddress() const {
    return shown() ? QString::fromStdString(shown()->emailAddress.value_or("")) : QString();
}

QString OrderCustomerDetailsModel::birthdayText() const {
    return shown() && shown()->birthday ? customer_field_rules::formatBirthday(*shown()->birthday)
                                        : QString();
}

QString OrderCustomerDetailsModel::comment() const {
    return shown() ? QString::fromStdString(shown()->comment.value_or("")) : QString();
}

QStringList OrderCustomerDetailsModel::addresses() const {
    QStringList out;
    // Keeps the order of customerAddresses, so a position in this list is valid for addressAt()
    // and comparable with selectedAddressIndex().
    if (shown())
        for (const auto& address : shown()->customerAddresses)
            out << QString::fromStdString(address.fullAddress());
    return out;
}

int OrderCustomerDetailsModel::selectedAddressIndex() const {
    if (!shown() || !m_customerState || !m_customerState->selectedCustomerAddress())
        return -1;
    const auto& addresses = shown()->customerAddresses;
    // The selected address is found by comparing values, so of two equal addresses the first one
    // is reported. A selected address that is not among the customer's own gives -1, the same as
    // no selection.
    for (std::size_t i = 0; i < addresses.size(); ++i)
        if (addresses[i] == *m_customerState->selectedCustomerAddress())
            return static_cast<int>(i);
    return -1;
}

QVariant OrderCustomerDetailsModel::addressAt(int index) const {
    // The negative test comes before the cast, which would turn -1 into a huge unsigned number. An
    // index out of range gives an invalid QVariant.
    if (!shown() || index < 0 || static_cast<std::size_t>(index) >= shown()->customerAddresses.size())
        return {};
    return recordToVariant(shown()->customerAddresses[static_cast<std::size_t>(index)]);
}

bool OrderCustomerDetailsModel::isAttached() const {
    // Being selected is not enough: the order must already carry this customer's id. Without a
    // store or a customer the answer is false.
    return m_store && shown() && m_store->order().customerId == shown()->id;
}
