/*
 * Splits the amount due of one block of an order over a row of payment fields. Amounts, field
 * texts and focus nodes sit in three lists matched by index, so initState must build the amounts
 * first and size the other two from them. Typing runs from onFieldTextChanged through parseAmount
 * and onPaymentInput, which may pass the remainder to the next field, to updateTextField, which
 * writes the amounts back as text. Payability and change are computed from the amounts, not from
 * the texts.
 */
#include "store/payment_validation_state/payment_validation_state.h"

#include "extensions/num_extension.h"
#include "extensions/order_model_extension.h"
#include "hooks/change_notice.h"
#include "providers/service_locator.h"
#include "store/auth/auth_state.h"
#include "store/order_store/order_pricing.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

bool isOnline(const PaymentMethodsModel& m) {
    return m.name == "Online";
}

} // namespace

PaymentValidationState::PaymentValidationState(std::int64_t fiscalizationId, OrderPostDto order,
                                               Decimal toPay, QObject* parent)
    : QObject(parent), m_fiscalizationId(fiscalizationId), m_order(std::move(order)),
      m_toPay(std::move(toPay)) {}

// Stores the value without splitting it again: amounts stay until calculate or an input runs,
// texts until updateTextField or initControllers.
void PaymentValidationState::setToPay(Decimal toPay) {
    ChangeNotice change(*this);
    m_toPay = std::move(toPay);
}

void PaymentValidationState::setOrder(OrderPostDto order) {
    ChangeNotice change(*this);
    m_order = std::move(order);
}

void PaymentValidationState::setEnteredAmount(EnteredAmounts amounts) {
    ChangeNotice change(*this);
    m_enteredAmount = std::move(amounts);
}

// Without a registered AuthState or a current branch the list is empty, and the block then gets no
// fields.
ImmList<PaymentMethodsModel> PaymentValidationState::paymentMethods() const {
    auto& locator = ServiceLocator::instance();
    if (!locator.isRegistered<AuthState>())
        return {};
    const auto& branch = locator.get<AuthState>().currentBranch();
    if (!branch)
        return {};
    return OrderPricing::payTabMethods(*branch, m_order);
}

Decimal PaymentValidationState::sum() const {
    Decimal total;
    for (const auto& [key, amount] : m_enteredAmount)
        total += amount;
    return total;
}

// The change to give back, never negative: 50 entered for 42.30 due gives 7.70, and 40 entered
// gives 0.
Decimal PaymentValidationState::chargeAmount() const {
    return std::max(Decimal(0), sum().round(2) - m_toPay.round(2));
}

// Change has to be covered by the cash entered. With 42.30 due, card 45 and cash 5 make a change
// of 7.70 that exceeds the cash, so this is false; card 40 and cash 10 pass.
bool PaymentValidationState::canPays() const {
    if (m_toPay > sum().round(2))
        return false;
    const auto methods = paymentMethods();
    const auto cash =
        std::find_if(methods.begin(), methods.end(), [](const auto& m) { return m.name == "Cash"; });
    if (cash == methods.end())
        return true;
    const auto field = std::find_if(m_enteredAmount.begin(), m_enteredAmount.end(),
                                    [&](const auto& e) { return e.first.model == *cash; });
    return field == m_enteredAmount.end() || field->second >= chargeAmount();
}

void PaymentValidationState::initState() {
    enteredAmountInit();
    initControllers();
    initalFocuseNode();
}

// Starts over: typed amounts and edited marks are dropped, and each method except "Online" gets a
// field at zero.
void PaymentValidationState::enteredAmountInit() {
    ChangeNotice change(*this);
    m_enteredAmount.clear();
    for (const auto& method : paymentMethods())
        if (!isOnline(method))
            m_enteredAmount.emplace_back(EnteredAmount{method, m_fiscalizationId, false}, Decimal(0));
}

void PaymentValidationState::initControllers() {
    ChangeNotice change(*this);
    // Runs before the texts are made, so that they show the prefilled amounts.
    calculate();
    m_controllers.clear();
    for (const auto& [key, amount] : m_enteredAmount)
        m_controllers.push_back(amountText(amount));
}

void PaymentValidationState::initalFocuseNode() {
    ChangeNotice change(*this);
    // deleteLater keeps a node alive until control is back in the event loop, so one whose own
    // signal led here is not destroyed under its caller.
    for (auto* node : m_focusNodes)
        node->deleteLater();
    m_focusNodes.clear();
    for (std::size_t i = 0; i < m_enteredAmount.size(); ++i)
        m_focusNodes.push_back(new TextFieldState(this));
}

// Block -1 also takes payments that carry no block id; any other block needs an exact match, which
// a missing id never gives.
bool PaymentValidationState::blockOwns(const OrderPaymentModel& payment) const {
    if (m_fiscalizationId == -1)
        return !payment.fiscalizationEntityId || *payment.fiscalizationEntityId == -1;
    return payment.fiscalizationEntityId == m_fiscalizationId;
}

// Works on the amounts already in the fields: it lays the order's recorded payments over them,
// then tops up one field, and finally zeroes everything when nothing is due.
void PaymentValidationState::calculate() {
    ChangeNotice change(*this);
    const auto methods = paymentMethods();
    if (m_order.orderStatus != OrderStatus::None) {
        for (const auto& payment : m_order.orderPaymentMethods) {
            if (!blockOwns(payment))
                continue;
            // The method must be offered exactly once; an unknown or ambiguous id is skipped.
            const auto count = std::count_if(methods.begin(), methods.end(),
                                             [&](const auto& m) { return m.id == payment.paymentMethodId; });
            if (count != 1)
                continue;
            const auto& method = *std::find_if(methods.begin(), methods.end(), [&](const auto& m) {
                return m.id == payment.paymentMethodId;
            });
            auto entry = std::find_if(m_enteredAmount.begin(), m_enteredAmount.end(),
                                      [&](const auto& e) { return e.first.model == method; });
            if (entry != m_enteredAmount.end())
                entry->second = NumExtension::d(payment.amount);
        }
    }
    if (!m_enteredAmount.empty()) {
        const auto paid = OrderModelExtension::uniquePaymentMethods(m_order);
        auto target = std::find_if(m_enteredAmount.begin(), m_enteredAmount.end(), [&](const auto& e) {
            return std::any_of(paid.begin(), paid.end(),
                               [&](const auto& p) { return p.paymentMethodId == e.first.model.id; });
        });
        if (target == m_enteredAmount.end())
            target = m_enteredAmount.begin();
        // Take 100 due, cash first at 0, and card already paid with 60. Card is the target, others
        // is 0 and the sum falls short, so card becomes 100. With 50 due, card stays at 60, but a
        // first field holding 60 would be set to 50.
        const Decimal others = sum() - target->second;
        // The first field tops up what the others leave; another target (a method
        // already paid with) does so only when the block falls short, so that a
        // grown amount due lands on the method the order was paid with.
        if (others < m_toPay && (target == m_enteredAmount.begin() || sum() < m_toPay))
            target->second = m_toPay - others;
    }
    if (m_toPay.isZero())
        for (auto& entry : m_enteredAmount)
            entry.second = Decimal(0);
}

// Stores the typed amount and offers the rest to the following field only. With 100 due, 30 typed
// in the first of two fields puts 70 in the second, and 120 puts 0 there.
void PaymentValidationState::onPaymentInput(const Decimal& amount, const PaymentMethodsModel& method) {
    ChangeNotice change(*this);
    const auto typed = std::find_if(m_enteredAmount.begin(), m_enteredAmount.end(),
                                    [&](const auto& e) { return e.first.model == method; });
    if (typed == m_enteredAmount.end())
        throw std::logic_error("PaymentValidationState: " + method.name + " is not a field of this block");
    typed->second = amount;
    // The mark protects this amount: later input in the field before it no longer overwrites it.
    typed->first = copyWith(typed->first, set(&EnteredAmount::isEdited, true));
    const auto next = typed + 1;
    if (next == m_enteredAmount.end() || next->first.isEdited)
        return;
    const bool nextIsBonus = next->first.model.name == "Bonus";
    if (m_order.mode == OrderMode::Online && nextIsBonus)
        return;
    // Zeroed before summing, so its old amount does not count towards the total. A Bonus field
    // stays at zero when the customer's known bonus is not above zero.
    next->second = Decimal(0);
    const Decimal total = sum();
    const auto& customer = m_order.customer;
    if (nextIsBonus && customer && customer->bonusAmount && *customer->bonusAmount <= 0)
        return;
    next->second = total < m_toPay ? m_toPay - total : Decimal(0);
}

void PaymentValidationState::updateTextField() {
    ChangeNotice change(*this);
    if (m_toPay.isZero())
        for (auto& entry : m_enteredAmount)
            entry.second = Decimal(0);
    for (std::size_t i = 0; i < m_enteredAmount.size() && i < static_cast<std::size_t>(m_controllers.size());
         ++i) {
        // Rewriting a focused field would change the text under the user's cursor, turning "5"
        // into "5.00" in mid-typing.
        if (i < m_focusNodes.size() && m_focusNodes[i]->isFocused())
            continue;
        m_controllers[static_cast<qsizetype>(i)] = amountText(m_enteredAmount[i].second);
    }
}

// Empties all three lists together, after which fieldIndex throws for every index until initState
// fills them again.
void PaymentValidationState::dispose() {
    ChangeNotice change(*this);
    for (auto* node : m_focusNodes)
        node->deleteLater();
    m_focusNodes.clear();
    m_controllers.clear();
    m_enteredAmount.clear();
}

// Guards the entry points called with an index: it must be valid in both amounts and texts,
// otherwise this throws.
std::size_t PaymentValidationState::fieldIndex(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_enteredAmount.size() ||
        index >= m_controllers.size())
        throw std::logic_error("PaymentValidationState: no payment field " + std::to_string(index));
    return static_cast<std::size_t>(index);
}

void PaymentValidationState::onFieldTextChanged(int index, const QString& text) {
    ChangeNotice change(*this);
    const auto i = fieldIndex(index);
    // The raw text is kept first; updateTextField then leaves it alone if the field has focus and
    // otherwise replaces it with the formatted amount.
    m_controllers[index] = text;
    onPaymentInput(parseAmount(text), m_enteredAmount[i].first.model);
    updateTextField();
}

void PaymentValidationState::onFieldFocusChanged(int index, bool focused) {
    ChangeNotice change(*this);
    const auto i = fieldIndex(index);
    if (i < m_focusNodes.size())
        m_focusNodes[i]->setIsFocused(focused);
    auto& [key, amount] = m_enteredAmount[i];
    // Goes on only for a field that gains focus, was edited before and now holds zero. With 100
    // due and 70 in the other fields, it is filled with "30.00".
    if (!focused || !key.isEdited || !amount.isZero() || m_toPay.isZero())
        return;
    const Decimal total = sum();
    if (m_toPay > total) {
        amount = m_toPay - total;
        m_controllers[index] = QString::fromStdString(amount.toStringAsFixed(2));
    }
}

// Zero is shown as an empty field, and parseAmount reads an empty field back as zero.
QString PaymentValidationState::amountText(const Decimal& amount) {
    return amount.isZero() ? QString() : QString::fromStdString(amount.toStringAsFixed(2));
}

Decimal PaymentValidationState::parseAmount(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? NumExtension::d(value) : Decimal(0);
}

// A row's position is the index that onFieldTextChanged and onFieldFocusChanged expect, so the
// order must be kept.
QVariantList PaymentValidationState::fieldsForView() const {
    QVariantList fields;
    for (std::size_t i = 0; i < m_enteredAmount.size(); ++i) {
        const auto& key = m_enteredAmount[i].first;
        fields.append(QVariantMap{{QStringLiteral("name"), QString::fromStdString(key.model.name)},
                                  {QStringLiteral("methodId"), static_cast<qlonglong>(key.model.id)},
                                  {QStringLiteral("isEdited"), key.isEdited},
                                  {QStringLiteral("text"), i < static_cast<std::size_t>(m_controllers.size())
                                                               ? m_controllers[static_cast<qsizetype>(i)]
                                                               : QString()}});
    }
    return fields;
}

QString PaymentValidationState::chargeAmountText() const {
    const Decimal charge = chargeAmount();
    return charge.isZero() ? QString() : DecimalHelper::toCurrency(charge);
}
