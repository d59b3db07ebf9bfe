/*
 * Holds the three typed texts and works out each field's error from its text. The setters all pass
 * through setField, which fills in a missing value, lets kept() adjust it, stores it, emits
 * textsChanged and then runs that field's check. A listener on textsChanged therefore still sees
 * the previous error.
 */
#include "store/printer_page/printer_form_state.h"

std::optional<QString> printerFieldError(const std::optional<QString>& value) {
    if (!value || value->isEmpty())
        return QString(QLatin1String(""));
    return std::nullopt;
}

QVariant PrinterFormState::errorValue(const std::optional<QString>& error) {
    return error ? QVariant(*error) : QVariant();
}

void PrinterFormState::setField(Field field, std::optional<QString> value) {
    // Before the reactions are installed a missing value stays missing, so isComplete() is false
    // even though no field shows an error.
    if (m_reactionsInstalled && !value)
        value = clearedText(field);
    value = kept(std::move(value));
    switch (field) {
    case Field::name:
        m_deviceNameText = std::move(value);
        break;
    case Field::ip:
        m_ipText = std::move(value);
        break;
    case Field::port:
        m_portText = std::move(value);
        break;
    }
    emit textsChanged();
    if (!m_reactionsInstalled)
        return;
    switch (field) {
    case Field::name:
        onChangedPrinterName(m_deviceNameText);
        break;
    case Field::ip:
        onChangedPrinterIp(m_ipText);
        break;
    case Field::port:
        onChangedPrinterPort(m_portText);
        break;
    }
}

void PrinterFormState::onChangedPrinterName(const std::optional<QString>& value) {
    m_deviceErrorNameText = printerFieldError(value);
    emit errorsChanged();
}

void PrinterFormState::onChangedPrinterIp(const std::optional<QString>& value) {
    m_ipErrorText = printerFieldError(value);
    emit errorsChanged();
}

void PrinterFormState::onChangedPrinterPort(const std::optional<QString>& value) {
    m_portErrorText = printerFieldError(value);
    emit errorsChanged();
}

// Sends each text through its own setter, so a text never set becomes clearedText() and is then
// checked like a typed one.
void PrinterFormState::revalidate() {
    setDeviceNameText(m_deviceNameText);
    setIpText(m_ipText);
    setPortText(m_portText);
}
