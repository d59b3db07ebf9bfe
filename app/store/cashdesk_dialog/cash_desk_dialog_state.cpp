/*
 * Keeps the count behind one cash-desk dialog and derives its sums on demand. Two fixed lists of
 * rows each pair a face value with a count, and a typed amount stands beside them; the input mode
 * decides which of the two is submitted. Edits pass through setters that drop bad input and signal
 * changes. The text getters recompute from the rows on each read, so there is no stored total to
 * keep in step. Switching the mode leaves both the counts and the typed amount as they are.
 */
#include "store/cashdesk_dialog/cash_desk_dialog_state.h"

#include "extensions/num_extension.h"
#include "utils/storage_utils.h"

#include <QVariantMap>

#include <stdexcept>

namespace {

// Face values are parsed from text, so 0.1 never passes through a double and the sums stay exact.
MoneyModel row(const char* value, bool hasDigits) {
    return MoneyModel{Decimal::parse(value), 0, hasDigits};
}

// The order matters: callers name a row by its position, so index 3 is the 50 note here and index
// 2 in coinRows() is the 0.5 coin.
std::vector<MoneyModel> banknoteRows() {
    return {row("500", false), row("200", false), row("100", false), row("50", false),
            row("20", false),  row("10", false),  row("5", false)};
}

std::vector<MoneyModel> coinRows() {
    return {row("2", false),  row("1", false),   row("0.5", true),  row("0.2", true),
            row("0.1", true), row("0.05", true), row("0.02", true), row("0.01", true)};
}

Decimal sumOf(const std::vector<MoneyModel>& rows) {
    Decimal sum;
    for (const auto& r : rows)
        sum += r.currency();
    return sum;
}

} // namespace

CashDeskDialogState::CashDeskDialogState(std::optional<Decimal> expectedAmount, SubmitAction onSubmit,
                                         QObject* parent)
    : QObject(parent), m_expectedAmount(std::move(expectedAmount)), m_onSubmit(std::move(onSubmit)),
      m_banknots(banknoteRows()), m_coins(coinRows()) {
    // Nothing can be connected to the signals yet, so a change of mode made here is seen only by
    // reading the property.
    initState();
}

Decimal CashDeskDialogState::banknotsCurrency() const {
    return sumOf(m_banknots);
}

Decimal CashDeskDialogState::coinsCurrency() const {
    return sumOf(m_coins);
}

void CashDeskDialogState::initState() {
    // Goes straight to the setter, not through onChangedInputMode(), so restoring the mode does
    // not write it back to storage.
    setCustomInputMode(StorageUtils::getCurrencyInputMode());
}

void CashDeskDialogState::onChangedInputMode(int tabIndex) {
    setCustomInputMode(tabIndex == 0);
    StorageUtils::setCurrencyInputMode(m_isCustomInputMode);
}

void CashDeskDialogState::setCustomInputMode(bool value) {
    if (m_isCustomInputMode == value)
        return;
    m_isCustomInputMode = value;
    emit isCustomInputModeChanged();
}

void CashDeskDialogState::changeBanknotsCount(int step, int index, bool isCoin) {
    const auto* list = rowsOf(isCoin);
    if (index < 0 || static_cast<std::size_t>(index) >= list->size())
        return;
    // A step that would take the count below zero is dropped whole, not cut to zero: count 3 with
    // step -5 stays 3, and no signal is sent.
    const std::int64_t count = (*list)[static_cast<std::size_t>(index)].count + step;
    if (count < 0)
        return;
    setCount(index, isCoin, count);
}

void CashDeskDialogState::changeBanknotsCountFromTextField(int count, int index, bool isCoin) {
    // The field admits digits only; a negative count can come only from a caller's fault.
    if (count < 0)
        return;
    setCount(index, isCoin, count);
}

void CashDeskDialogState::setCount(int index, bool isCoin, std::int64_t count) {
    auto* list = rowsOf(isCoin);
    // Checked here as well because the text-field path arrives without a check of its index.
    if (index < 0 || static_cast<std::size_t>(index) >= list->size())
        return;
    auto& current = (*list)[static_cast<std::size_t>(index)];
    current = copyWith(current, set(&MoneyModel::count, count));
    // One signal covers both lists and the sums and differences drawn from them. It is sent even
    // when the new count equals the old one.
    emit countsChanged();
}

void CashDeskDialogState::setCustomCurrency(const Decimal& value) {
    if (m_customCurrency == value)
        return;
    m_customCurrency = value;
    emit customCurrencyChanged();
}

void CashDeskDialogState::setIsDisableButton(bool value) {
    if (m_isDisableButton == value)
        return;
    m_isDisableButton = value;
    emit isDisableButtonChanged();
}

void CashDeskDialogState::onCustomTextChanged(const QString& text) {
    // The amount goes back to zero along with the disabled button, so the difference follows the
    // field: with 250 expected, an emptied field gives -250.
    if (text.isEmpty() || text.startsWith(QLatin1Char('.'))) {
        setIsDisableButton(true);
        setCustomCurrency(Decimal());
        return;
    }
    try {
        // Parsing comes before both setters: if it throws, neither has run and the handler below
        // starts from the old state.
        const Decimal amount = Decimal::parse(text.toStdString());
        setIsDisableButton(false);
        setCustomCurrency(amount);
    } catch (const std::invalid_argument&) {
        // The field's formatter admits only amounts; anything else is no amount.
        setIsDisableButton(true);
        setCustomCurrency(Decimal());
    }
}

QString CashDeskDialogState::onCustomFieldFocusLost(const QString& text) {
    // Text that is still there is returned untouched and the button state is left alone, so
    // rejected text keeps submit disabled.
    if (!text.isEmpty())
        return text;
    // Once onCustomTextChanged() has seen the empty text the amount is zero, so leaving the field
    // empty makes zero an amount that can be submitted.
    setIsDisableButton(false);
    return customCurrencyText();
}

QCoro::Task<> CashDeskDialogState::sendRequest() {
    // The amount is fixed before the wait, so edits made while the action runs do not change what
    // is sent. Without an action nothing happens.
    const Decimal amount = m_isCustomInputMode ? m_customCurrency : totalCurrency();
    if (m_onSubmit)
        co_await m_onSubmit(amount.toDouble());
}

QVariantList CashDeskDialogState::rows(const std::vector<MoneyModel>& list) {
    QVariantList out;
    for (const auto& r : list) {
        // A row with nothing counted gets an empty total instead of a zero. Otherwise the row's
        // kind sets the decimals: three 0.2 coins show 0.6 with two, four 50 notes show 200 with
        // none.
        const Decimal total = r.currency();
        out.append(QVariantMap{
            {QStringLiteral("value"), QString::fromStdString(r.value.toString())},
            {QStringLiteral("count"), QVariant::fromValue(static_cast<qlonglong>(r.count))},
            {QStringLiteral("hasDigits"), r.hasDigits},
            {QStringLiteral("total"),
             total.isZero() ? QString() : DecimalHelper::toCurrency(total, r.hasDigits ? 2 : 0)},
        });
    }
    return out;
}

QString CashDeskDialogState::banknotsCurrencyText() const {
    return DecimalHelper::toCurrency(banknotsCurrency());
}
QString CashDeskDialogState::coinsCurrencyText() const {
    return DecimalHelper::toCurrency(coinsCurrency());
}
QString CashDeskDialogState::totalCurrencyText() const {
    return DecimalHelper::toCurrency(totalCurrency());
}
QString CashDeskDialogState::expectedAmountText() const {
    // Without an expected amount, as when opening, this shows zero, and the differences equal the
    // counted or typed amount.
    return DecimalHelper::toCurrency(m_expectedAmount.value_or(Decimal()));
}
QString CashDeskDialogState::differenseCoinsText() const {
    return DecimalHelper::toCurrency(differenseCoins());
}
QString CashDeskDialogState::differenseCustomText() const {
    return DecimalHelper::toCurrency(differenseCustom());
}

QString CashDeskDialogState::toString() const {
    const auto list = [](const std::vector<MoneyModel>& rows) {
        QStringList parts;
        for (const auto& r : rows)
            parts << QString::fromStdString(toText(r));
        return QStringLiteral("[") + parts.join(QStringLiteral(", ")) + QStringLiteral("]");
    };
    // Plain decimal text, not the currency format of the getters above, so the dump shows the
    // exact values.
    const auto dec = [](const Decimal& d) { return QString::fromStdString(d.toString()); };
    const auto flag = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringList{
        QStringLiteral("banknots: ") + list(m_banknots),
        QStringLiteral("coins: ") + list(m_coins),
        QStringLiteral("isDisableButton: ") + flag(m_isDisableButton),
        QStringLiteral("isCustomInputMode: ") + flag(m_isCustomInputMode),
        QStringLiteral("customCurrency: ") + dec(m_customCurrency),
        QStringLiteral("isClosingMode: ") + flag(isClosingMode()),
        QStringLiteral("differenseCustom: ") + dec(differenseCustom()),
        QStringLiteral("differenseCoins: ") + dec(differenseCoins()),
        QStringLiteral("banknotsCurrency: ") + dec(banknotsCurrency()),
        QStringLiteral("coinsCurrency: ") + dec(coinsCurrency()),
        QStringLiteral("totalCurrency: ") + dec(totalCurrency()),
    }
        .join(QStringLiteral(",\n"));
}
