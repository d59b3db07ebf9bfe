/*
 * Keeps a draft of the history filters apart from the store. Attaching a store copies its couriers
 * and three choices, the setters then touch only these copies, and onTapApply hands all three back
 * together. The period is the exception: it is not copied but read from the store whenever the
 * button state is asked for. One signal, changed, serves every notifying property, and without a
 * store the draft can still be edited while applying and closing do nothing.
 */
#include "store/orders_custom_filter_state/orders_custom_filter_state.h"

#include "extensions/enum_extensions.h"

namespace {
template <class E> QString nameOf(const std::optional<E>& value) {
    return value ? QString::fromStdString(enumName(*value)) : QString();
}
} // namespace

// Setting the store already attached returns early and keeps the draft, without seeding again.
// Setting null detaches but leaves the last choices and couriers in place.
void OrdersCustomFilterState::setHistoryState(OrderHistoryState* history) {
    if (m_history == history)
        return;
    if (m_history)
        disconnect(m_history, nullptr, this, nullptr);
    m_history = history;
    if (history) {
        m_couriers = history->couriers();
        m_selectedOrderMode = history->selectedOrderMode();
        m_selectedCourier = history->selectedCourier();
        m_statusFilterType = history->statusFilterType();
        // Only the period is forwarded, because isDisabledButton reads it live; the copied values
        // do not follow the store.
        connect(history, &OrderHistoryState::periodChanged, this, &OrdersCustomFilterState::changed);
    }
    emit changed();
}

QString OrdersCustomFilterState::selectedOrderModeName() const {
    return nameOf(m_selectedOrderMode);
}

QString OrdersCustomFilterState::statusFilterTypeName() const {
    return nameOf(m_statusFilterType);
}

QString OrdersCustomFilterState::selectedCourierName() const {
    return m_selectedCourier ? QString::fromStdString(m_selectedCourier->fullName()) : QString();
}

QStringList OrdersCustomFilterState::courierNames() const {
    QStringList names;
    for (const auto& courier : m_couriers)
        names << QString::fromStdString(courier.fullName());
    return names;
}

QStringList OrdersCustomFilterState::statusFilterNames() const {
    QStringList names;
    for (const auto status : statusFilters())
        names << QString::fromStdString(enumName(status));
    return names;
}

// With a custom period that has a start but no end this is true; with another period type the
// dates do not matter. Without a store it is false, so apply tests for the store itself.
bool OrdersCustomFilterState::isDisabledButton() const {
    return m_history && m_history->receiptsFilterType() == ReceiptsFilterType::CUSTOM &&
           (!m_history->startDate() || !m_history->endDate());
}

// An unknown name leaves the choice untouched and sends no signal.
void OrdersCustomFilterState::setStatus(const QString& statusName) {
    if (const auto status = enumFromName<OrderStatus>(statusName.toStdString())) {
        m_statusFilterType = status;
        emit changed();
    }
}

void OrdersCustomFilterState::setMode(const QString& modeName) {
    if (const auto mode = enumFromName<OrderMode>(modeName.toStdString())) {
        m_selectedOrderMode = mode;
        emit changed();
    }
}

// The index counts in the order of courierNames, which walks the same vector; one out of range is
// ignored.
void OrdersCustomFilterState::selectCourier(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_couriers.size())
        return;
    m_selectedCourier = m_couriers[static_cast<std::size_t>(index)];
    emit changed();
}

// Empties the draft only; the store keeps its filters until the empty choices are applied.
void OrdersCustomFilterState::cleareAll() {
    m_selectedOrderMode.reset();
    m_selectedCourier.reset();
    m_statusFilterType.reset();
    emit changed();
}

// Empty choices are passed on too, which is how a cleared filter reaches the store.
void OrdersCustomFilterState::onTapApply() {
    if (m_history)
        m_history->applyFilters(m_selectedOrderMode, m_selectedCourier, m_statusFilterType);
}

void OrdersCustomFilterState::apply() {
    if (!m_history || isDisabledButton())
        return;
    onTapApply();
    m_history->reload();
}

void OrdersCustomFilterState::close() {
    if (m_history)
        m_history->setIsOptionalFilterOpen(false);
}
