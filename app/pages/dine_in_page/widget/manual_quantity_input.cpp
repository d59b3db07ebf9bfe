/*
 * Edits a quantity key by key, keeping the typed text and the number in step; start must run first
 * to load the current quantity.
 */
#include "pages/dine_in_page/widget/manual_quantity_input.h"

void ManualQuantityInput::start(int quantity) {
    m_quantity = quantity;
    m_typed = QString::number(quantity);
    m_isFirstKey = true;
    emit changed();
}

void ManualQuantityInput::handlePinInput(int key) {
    if (key == backspaceKey) {
        if (m_typed.isEmpty())
            return;
        m_typed.chop(1);
        m_quantity = m_typed.isEmpty() ? 0 : m_typed.toInt();
        emit changed();
        return;
    }
    if (key < 0 || key > 9)
        return;
    // After start(12), key 5 gives 5 and a following 3 gives 53.
    const QString candidate = (m_isFirstKey ? QString() : m_typed) + QString::number(key);
    if (candidate.size() > maxDigits)
        return;
    m_typed = candidate;
    m_quantity = m_typed.toInt();
    m_isFirstKey = false;
    emit changed();
}
