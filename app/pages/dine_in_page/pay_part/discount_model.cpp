/*
 * Keeps the discount row's text, percent switch and error in step with a PayableOrderState. Typing
 * and switching write to the store while m_editing is set, which makes followStore ignore the
 * signals those writes raise. Changes made elsewhere come back through followStore, which compares
 * the store with the last mode and discount seen, or through onOrderChanged when the order id
 * differs. Neither takes anything from the store until start has recorded the first values.
 */
#include "pages/dine_in_page/pay_part/discount_model.h"

#include "extensions/double_extension.h"
#include "extensions/num_extension.h"
#include "pages/dine_in_page/pay_part/pay_panel_rules.h"
#include "providers/service_locator.h"
#include "store/auth/auth_state.h"
#include "store/order_store/order_pricing.h"

#include <cmath>
#include <stdexcept>

namespace {

// The number of a typed text, exactly; long digit strings neither throw nor overflow.
std::optional<Decimal> readDecimal(const QString& text) {
    // Text that is no number gives an empty result, leaving the fallback to the caller.
    try {
        return Decimal::parse(text.trimmed().toStdString());
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

} // namespace

void DiscountModel::setStore(PayableOrderState* store) {
    if (m_store == store)
        return;
    // Drops all connections from the old store to this object, so its signals no longer reach the
    // row.
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store) {
        connect(m_store, &OrderStoreBase::orderChanged, this, &DiscountModel::onOrderChanged);
        connect(m_store, &PayableOrderState::paymentChanged, this, &DiscountModel::followStore);
    }
    if (m_started) {
        // A new switch for another store.
        m_started = false;
        start();
    }
    emit storeChanged();
}

QString DiscountModel::currency() const {
    auto& locator = ServiceLocator::instance();
    if (!locator.isRegistered<AuthState>())
        return {};
    const auto& branch = locator.get<AuthState>().currentBranch();
    return branch ? QString::fromStdString(branch->currency) : QString();
}

// Segment 1 is the percentage, typed in whole digits; segment 0 is an amount of money.
QString DiscountModel::inputRule() const {
    return m_segment == 1 ? QStringLiteral("digits") : QStringLiteral("currency");
}

QString DiscountModel::initialText(const OrderPostDto& order, bool isPercent) {
    if (order.discount == 0)
        return {};
    if (!isPercent)
        return DoubleExtension::plainText(order.discount);
    // A percentage is of the lines without a hand price, the only ones it reaches; none of nothing.
    const Decimal base = OrderPricing::discountableTotal(order);
    if (base.isZero())
        return {};
    // A discount of 30 on a base of 200 gives 30 / 200 * 100 = 15, shown as "15". The result is
    // rounded to a whole number, as percent input takes digits only.
    const Decimal percent = NumExtension::d(order.discount) / base * Decimal(100);
    return QString::fromStdString(percent.round(0).toStringAsFixed(0));
}

// The text as the user typed it wins over one computed from the order. m_store must be set.
QString DiscountModel::storeText() const {
    return m_store->typedDiscount().value_or(initialText(m_store->order(), m_store->isPercent()));
}

void DiscountModel::start() {
    if (m_started || !m_store)
        return;
    m_started = true;
    m_segment = m_store->isPercent() ? 1 : 0;
    m_seenPercent = m_store->isPercent();
    m_seenDiscount = m_store->order().discount;
    m_orderId = m_store->order().id;
    m_text = storeText();
    resetFlag();
    emit changed();
    emit textChanged();
}

void DiscountModel::followStore() {
    if (!m_started || !m_store || m_editing)
        return;
    const bool percent = m_store->isPercent();
    const double value = m_store->order().discount;
    // A switched mode or a discount that falls to zero counts as a reset. Going from 5 to 0
    // rewrites the row; going from 5 to 8 only updates the value seen.
    const bool reset = percent != m_seenPercent || (value == 0 && m_seenDiscount != 0);
    m_seenPercent = percent;
    m_seenDiscount = value;
    if (!reset)
        return;
    // Reset elsewhere (the payment reset of a line edit, attach or split): the row shows the
    // store's mode and discount, or the next number typed would be read under the wrong switch.
    m_segment = percent ? 1 : 0;
    m_validating = false;
    m_error.clear();
    // Computed from the order rather than through storeText, so a typed text the store still holds
    // is not brought back.
    m_text = initialText(m_store->order(), percent);
    resetFlag();
    emit changed();
    emit textChanged();
}

void DiscountModel::setText(const QString& text) {
    if (m_text == text)
        return;
    m_text = text;
    m_validating = true;
    emit textChanged();
}

void DiscountModel::validate() {
    if (!m_store)
        return;
    // The store's validator also clears the invalid flag of an acceptable text.
    const QString checked = m_store->onValidateDiscountPrice(m_text);
    // Until the text has been changed the message is held back, though the store's check has
    // already run.
    const QString message = m_validating ? checked : QString();
    if (m_error == message)
        return;
    m_error = message;
    emit changed();
}

// A discount of zero has nothing to be invalid; for any other value the flag is left alone.
void DiscountModel::resetFlag() {
    if (m_store && m_store->order().discount == 0)
        m_store->setInvalidDiscount(false);
}

void DiscountModel::refill() {
    // The percent-mode refill writes the percentage, as the first display does.
    setText(storeText());
}

void DiscountModel::onOrderChanged() {
    if (!m_started || !m_store)
        return;
    const auto id = m_store->order().id;
    if (id == m_orderId)
        return;
    m_orderId = id;
    if (PayPanelRules::refillsDiscountOnOrderChange(m_store->panelKind()))
        refill();
    // Gives followStore the new order's discount to compare with, or a new order without one could
    // look like a reset.
    m_seenDiscount = m_store->order().discount;
}

void DiscountModel::textEdited(const QString& text) {
    if (!m_store)
        return;
    setText(text);
    // Needed besides setText, which returns early for an unchanged text and would leave this off.
    m_validating = true;
    m_editing = true;
    m_store->onChangedDiscount(text);
    m_store->updateTextFields();
    validate();
    m_editing = false;
    // Records the row's own change. If clearing the text takes the discount from 5 to 0, the 0 is
    // stored here, and the next paymentChanged does not mistake it for a reset.
    m_seenPercent = m_store->isPercent();
    m_seenDiscount = m_store->order().discount;
}

void DiscountModel::selectSegment(int segment) {
    if (!m_store || segment == m_segment || (segment != 0 && segment != 1))
        return;
    m_segment = segment;
    m_editing = true;
    resetFlag();
    // Percentages are whole, so "12.75" becomes "12" and unreadable text "0"; an empty field stays
    // empty. Switching back to money leaves the text as it is.
    if (segment == 1 && !m_text.isEmpty()) {
        const auto number = readDecimal(m_text);
        setText(QString::fromStdString((number ? number->truncate(0) : Decimal(0)).toStringAsFixed(0)));
    }
    // The mode is set before the value, so the store never holds the new number under the old
    // switch.
    m_store->setPercent(segment == 1);
    const auto number = m_text.isEmpty() ? std::optional<Decimal>(Decimal(0)) : readDecimal(m_text);
    const double value = number ? number->toDouble() : 0;
    // Empty or unreadable text counts as 0, and so does a number that does not come out finite as
    // a double.
    m_store->setDiscount(std::isfinite(value) ? value : 0);
    m_store->onChangedDiscount(m_text);
    validate();
    m_store->updateTextFields();
    m_editing = false;
    m_seenPercent = m_store->isPercent();
    m_seenDiscount = m_store->order().discount;
    emit changed();
}
