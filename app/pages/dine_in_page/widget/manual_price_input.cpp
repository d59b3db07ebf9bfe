/*
 * Builds a price from keypad presses by keeping the raw digits and deriving the shown text from
 * them after each accepted key.
 */
#include "pages/dine_in_page/widget/manual_price_input.h"

#include "extensions/num_extension.h"
#include "utils/decimal.h"

QString ManualPriceInput::moneyText() const {
    return DecimalHelper::toCurrency(Decimal::parse(m_displayText.toStdString()));
}

void ManualPriceInput::handlePinInput(int key) {
    if (key == backspaceKey) {
        if (m_digits.isEmpty())
            return;
        m_digits.chop(1);
    } else {
        if (key < 0 || key > 9 || m_digits.size() + 1 > maxDigits)
            return;
        m_digits += QString::number(key);
    }
    // Digits 1, 2, 5 read as 125 cents and show 1.25; a backspace leaves 12, shown as 0.12.
    const Decimal cents = m_digits.isEmpty() ? Decimal(0) : Decimal::parse(m_digits.toStdString());
    m_displayText = QString::fromStdString((cents / Decimal(100)).toStringAsFixed(2));
    emit changed();
}
