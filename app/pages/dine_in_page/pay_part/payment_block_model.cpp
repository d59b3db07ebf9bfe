/*
 * Connects one payment block on screen to the order store: it creates the block's validation
 * state, registers it with the store and turns its entries into field maps for the view. Setting
 * the store and fiscal id prepares the model, and start() creates the first state. After that,
 * order changes either replace the state through renew() or update it in place through refresh(),
 * judged against the method count, order id, discount and amount due remembered from the last
 * time. Edits travel back by field index, with the Bonus balance checked on the way.
 */
#include "pages/dine_in_page/pay_part/payment_block_model.h"

#include "extensions/double_extension.h"
#include "extensions/num_extension.h"
#include "pages/dine_in_page/pay_part/pay_panel_rules.h"
#include "providers/service_locator.h"
#include "providers/translation/translate_key.h"
#include "providers/translation/translation_service.h"
#include "store/menu/menu_state.h"
#include "themes/theme_state.h"
#include "widget/payment_method_icon.h"

#include <QColor>
#include <QVariantMap>

#include <algorithm>

PaymentBlockModel::~PaymentBlockModel() {
    // The state has no other owner here; left alive, it would stay in the store's set after its
    // block is gone.
    release();
}

void PaymentBlockModel::setStore(PayableOrderState* store) {
    if (m_store == store)
        return;
    // The old state goes before the store is swapped, so it never outlives its link to the store
    // it was registered with.
    release();
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    // The heading of the block without a fiscal entity is worded in the language in force.
    connect(&TranslationService::instance(), &TranslationService::localeChanged, this,
            &PaymentBlockModel::changed, Qt::UniqueConnection);
    if (m_store) {
        connect(m_store, &OrderStoreBase::orderChanged, this, &PaymentBlockModel::onOrderChanged);
        connect(m_store, &PayableOrderState::paymentChanged, this, &PaymentBlockModel::changed);
        connect(m_store, &PayableOrderState::paymentBlocksRenewed, this, [this] {
            // Before start() there is no state to replace, and renewing would register a block too
            // early.
            if (m_started)
                renew();
        });
    }
    if (m_started)
        renew();
    emit storeChanged();
}

void PaymentBlockModel::setFiscalId(qint64 id) {
    if (m_fiscalId == id)
        return;
    m_fiscalId = id;
    // The state is built for one fiscal id and its amount due, so a new id needs a new state.
    if (m_started)
        renew();
    emit storeChanged();
    emit changed();
}

void PaymentBlockModel::start() {
    // A repeated call is ignored, as renewing would throw away the amounts already typed.
    if (m_started)
        return;
    m_started = true;
    connect(&ThemeState::instance(), &ThemeState::isDarkModeChanged, this, &PaymentBlockModel::changed,
            Qt::UniqueConnection);
    renew();
}

int PaymentBlockModel::offeredMethodCount() const {
    const auto methods = m_store->paymentMethods();
    // "Online" is left out of the count, so its coming or going alone does not renew the block and
    // lose what was typed.
    return static_cast<int>(
        std::count_if(methods.begin(), methods.end(), [](const auto& m) { return m.name != "Online"; }));
}

void PaymentBlockModel::release() {
    // The guarded pointer is null after the delete, so calling this twice in a row is harmless.
    if (!m_block)
        return;
    m_block->dispose();
    // Leaves the order store's set: a disposed block must not hold paying back.
    delete m_block.data();
}

void PaymentBlockModel::renew() {
    // Done even when no store is set, so a model that lost its store keeps no state.
    release();
    if (!m_store)
        return;
    const auto& order = m_store->order();
    // Created without a parent: this model owns it and release() deletes it.
    m_block = new PaymentValidationState(m_fiscalId, order, m_store->toPay(m_fiscalId));
    connect(m_block, &PaymentValidationState::changed, this, &PaymentBlockModel::changed);
    // Also records the discount and amount due that onOrderChanged() compares with later.
    refresh();
    m_store->addPaymentBlock(m_block);
    m_block->initState();
    // Together with the order id, this is the mark by which onOrderChanged() tells that a renewal
    // is due.
    m_methodCount = offeredMethodCount();
    m_orderId = order.id;
    // A fresh block has no bonus typed into it.
    m_store->setBonusValid(true);
    emit changed();
}

void PaymentBlockModel::refresh() {
    if (!m_block || !m_store)
        return;
    // Remembered and handed over together; updating the state without these copies would make the
    // next order change look like a new one.
    m_discount = m_store->order().discount;
    m_toPay = m_store->toPay(m_fiscalId);
    m_block->setToPay(m_toPay);
    m_block->setOrder(m_store->order());
}

void PaymentBlockModel::onOrderChanged() {
    if (!m_started || !m_store)
        return;
    const auto& order = m_store->order();
    // Quick panels look at the order's id alone here, the others at the number of offered methods.
    // A swap of one method for another leaves the count equal and does not renew.
    const bool renewed = PayPanelRules::renewsBlockPerOrder(m_store->panelKind())
                             ? order.id != m_orderId
                             : offeredMethodCount() != m_methodCount;
    // The order of the tests matters, because a discount also moves the amount due. If a discount
    // of 5 takes 20 down to 15, the second test catches it and the state is updated in place. If
    // 20 becomes 15 with the same discount, the last test starts a fresh state.
    if (renewed)
        renew();
    else if (order.discount != m_discount)
        refresh();
    else if (m_store->toPay(m_fiscalId) != m_toPay)
        // The lines changed under the block (another device, a reset): what was typed was for
        // another amount due, so the block starts again from the amount due now.
        renew();
    emit changed();
}

QString PaymentBlockModel::headingName() const {
    auto& locator = ServiceLocator::instance();
    // The key -1 has no fiscal entity. An id not found in the menu, or a menu not loaded yet,
    // falls through to the same "Other" heading.
    if (m_fiscalId != -1 && locator.isRegistered<MenuState>()) {
        if (const auto& models = locator.get<MenuState>().fiscalizationModels())
            for (const auto& model : *models)
                if (model.id == m_fiscalId)
                    return QString::fromStdString(model.name);
    }
    return translateKey(QStringLiteral("Other"));
}

QString PaymentBlockModel::amountToPayText() const {
    if (!m_store)
        return {};
    // The quick screen shows what its block was last given.
    if (PayPanelRules::isQuick(m_store->panelKind()) && m_block)
        return DecimalHelper::toCurrency(m_block->toPay());
    return DecimalHelper::toCurrency(m_store->toPay(m_fiscalId));
}

QString PaymentBlockModel::changeText() const {
    if (!m_block)
        return {};
    // Zero change gives an empty text, not a zero amount.
    const Decimal charge = m_block->chargeAmount();
    return charge.isZero() ? QString() : DecimalHelper::toCurrency(charge);
}

QVariantList PaymentBlockModel::fields() const {
    QVariantList fields;
    if (!m_block || !m_store)
        return fields;
    const auto& order = m_store->order();
    const bool dark = ThemeState::instance().isDarkMode();
    const bool hint = PayPanelRules::showsBonusHint(m_store->panelKind());
    const auto& entries = m_block->enteredAmount();
    const auto& texts = m_block->controllers();
    // A block whose lines are paid for asks 0.00: it takes no amount in any field.
    const bool asksNothing = m_store->toPay(m_fiscalId).round(2).isZero();
    // The position in this list is the index the view passes back to textEdited() and
    // focusChanged(), so no entry may be skipped or reordered.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& method = entries[i].first.model;
        const bool isBonus = method.name == "Bonus";
        // Null means no customer or no known balance, which is different from a balance of zero:
        // only the known one makes the field read-only below.
        const double* balance =
            order.customer && order.customer->bonusAmount ? &*order.customer->bonusAmount : nullptr;
        const bool online = order.mode == OrderMode::Online;
        QVariantMap field;
        field[QStringLiteral("name")] = QString::fromStdString(method.name);
        field[QStringLiteral("icon")] = PaymentMethodIcon::assetFor(method.name);
        field[QStringLiteral("color")] = QColor::fromRgba(method.color(dark));
        field[QStringLiteral("text")] =
            i < static_cast<std::size_t>(texts.size()) ? texts[static_cast<qsizetype>(i)] : QString();
        // The amount due is compared after rounding to two places, so a remainder such as 0.004
        // locks the fields too.
        field[QStringLiteral("readOnly")] =
            asksNothing || (isBonus && (online || (balance && *balance <= 0)));
        // Differs from read-only in one case: an offline Bonus field with a balance of zero or
        // less takes no text but can still be focused.
        field[QStringLiteral("focusable")] = !asksNothing && !(isBonus && online);
        field[QStringLiteral("hintValue")] =
            hint && isBonus && balance ? DoubleExtension::plainText(*balance) : QString();
        field[QStringLiteral("error")] = bonusError(entries[i]);
        fields.append(field);
    }
    return fields;
}

QString PaymentBlockModel::bonusError(const std::pair<EnteredAmount, Decimal>& entry) const {
    const auto& customer = m_store->order().customer;
    if (entry.first.model.name != "Bonus" || entry.second.isZero() || !customer)
        return {};
    // Typed or filled in for the rest, an amount over the balance holds paying back and says why;
    // without a balance nothing can be spent.
    const double balance = customer->bonusAmount.value_or(0);
    // Spending the whole balance is allowed. With a balance of 10, an entry of 10 passes and 10.01
    // gives the "Max" message; a missing balance counts as 0.
    if (entry.second <= NumExtension::d(balance))
        return {};
    return QStringLiteral("Max ") + DoubleExtension::plainText(balance);
}

void PaymentBlockModel::validateBonus(int index, const QString& text) {
    const auto& order = m_store->order();
    // Needs a live store and state and an index in range, which textEdited() checks before
    // calling.
    if (m_block->enteredAmount()[static_cast<std::size_t>(index)].first.model.name != "Bonus")
        return;
    // An empty Bonus field spends nothing, so nothing holds paying back.
    if (text.isEmpty()) {
        m_store->setBonusValid(true);
        return;
    }
    // Without a customer there is no balance to compare with, so the store's flag stays as it was.
    if (!order.customer)
        return;
    const auto& balance = order.customer->bonusAmount;
    // With no known balance, a non-empty text marks the bonus invalid without being parsed.
    m_store->setBonusValid(balance && PaymentValidationState::parseAmount(text) <= NumExtension::d(*balance));
}

void PaymentBlockModel::textEdited(int index, const QString& text) {
    if (!m_block || !m_store || index < 0 ||
        static_cast<std::size_t>(index) >= m_block->enteredAmount().size())
        return;
    // The store's bonus flag is settled before the state takes in the text, so whatever reacts to
    // the new amount finds the flag up to date.
    validateBonus(index, text);
    m_block->onFieldTextChanged(index, text);
}

void PaymentBlockModel::focusChanged(int index, bool focused) {
    // The view may report a focus change for a field whose state was just replaced by one with
    // fewer entries, so the index is checked here as well.
    if (!m_block || index < 0 || static_cast<std::size_t>(index) >= m_block->enteredAmount().size())
        return;
    m_block->onFieldFocusChanged(index, focused);
}
