/*
 * Backs the add-printer dialog: a form filled by hand or from a network search result, then handed
 * to the printer store as a new saved printer. The found printers stay in the store's
 * LanPrinterState; only an index into them is kept here, and it is checked again whenever that
 * list changes. Picking a result copies its name, address and port into the form, and adding reads
 * them back from the form, so both ways pass the same validation and duplicate check.
 */
#include "store/printer_dialog/printer_dialog_state.h"

#include "store/printer/lan_printer_state.h"
#include "store/printer_page/printer_page_state.h"

#include <algorithm>

PrinterDialogState::PrinterDialogState(QObject* parent) : PrinterDialogState(nullptr, parent) {}

PrinterDialogState::PrinterDialogState(PrinterState* printerState, QObject* parent)
    : PrinterFormState(parent) {
    setPrinterState(printerState);
}

// Null detaches the dialog. The old store is disconnected before the pointer changes, so its
// searches no longer reach this form, and the closing call checks the current pick against the new
// store's list.
void PrinterDialogState::setPrinterState(PrinterState* printerState) {
    if (m_printerState == printerState)
        return;
    if (m_printerState)
        m_printerState->lanPrinterState()->disconnect(this);
    m_printerState = printerState;
    if (printerState)
        connect(printerState->lanPrinterState(), &LanPrinterState::foundPrintersChanged, this,
                &PrinterDialogState::onFoundPrintersChanged);
    emit printerStateChanged();
    onFoundPrintersChanged();
}

void PrinterDialogState::setShowSearchPage(bool show) {
    if (m_showSearchPage == show)
        return;
    m_showSearchPage = show;
    emit showSearchPageChanged();
}

// Resolves the index at each call and returns a copy, so the result outlives a list change. The
// negative check must come before the cast, which would turn -1 into a huge position.
std::optional<PrinterModel> PrinterDialogState::selectedPrinter() const {
    if (!m_printerState || m_selectedPrinterIndex < 0)
        return std::nullopt;
    const auto& found = m_printerState->lanPrinterState()->foundPrinters();
    if (static_cast<std::size_t>(m_selectedPrinterIndex) >= found.size())
        return std::nullopt;
    return found[static_cast<std::size_t>(m_selectedPrinterIndex)];
}

void PrinterDialogState::setSelectedPrinterIndex(int index) {
    const int size =
        m_printerState ? static_cast<int>(m_printerState->lanPrinterState()->foundPrinters().size()) : 0;
    // With three printers found, 0 to 2 are kept, while 3 or -5 become -1. Folding before the
    // comparison means a bad index emits nothing when no printer was picked.
    if (index < 0 || index >= size)
        index = -1;
    if (m_selectedPrinterIndex == index)
        return;
    m_selectedPrinterIndex = index;
    emit selectedPrinterChanged();
}

void PrinterDialogState::onFoundPrintersChanged() {
    // A new search empties the list: a pick from the old one means nothing now.
    if (!selectedPrinter())
        setSelectedPrinterIndex(-1);
    emit foundPrintersChanged();
}

QVariantList PrinterDialogState::foundPrinters() const {
    QVariantList rows;
    if (m_printerState)
        for (const auto& printer : m_printerState->lanPrinterState()->foundPrinters())
            rows.append(printerToVariant(printer));
    return rows;
}

// The form's fields hold at most maxFieldLength characters, whoever sets them.
std::optional<QString> PrinterDialogState::kept(std::optional<QString> value) const {
    if (value && value->size() > maxFieldLength)
        value->truncate(maxFieldLength);
    return value;
}

void PrinterDialogState::setupReactions() {
    if (reactionsInstalled())
        return;
    setReactionsInstalled(true);
    revalidate();
}

void PrinterDialogState::dispose() {
    setReactionsInstalled(false);
}

// True only when the printer was handed to the store. An invalid form, a missing store and a
// duplicate all give false, but only the duplicate runs the callback.
bool PrinterDialogState::addPrinter(std::function<void()> onAlreadySaved) {
    setupReactions();
    if (!isValid() || !m_printerState)
        return false;
    PrinterModel printer;
    printer.printerName = deviceNameText()->toStdString();
    printer.ipAddressOrProductId = ipText()->toStdString();
    printer.portOrVendorId = portText()->toStdString();
    const auto& saved = m_printerState->savedPrinters();
    // One physical printer is one address and port, whatever it is called.
    const bool known = std::any_of(saved.begin(), saved.end(), [&](const PrinterModel& p) {
        // Compared as exact text: the same address with another port counts as a new printer.
        return p.ipAddressOrProductId == printer.ipAddressOrProductId &&
               p.portOrVendorId == printer.portOrVendorId;
    });
    if (known) {
        if (onAlreadySaved)
            onAlreadySaved();
        return false;
    }
    m_printerState->addPritner(printer);
    emit printerAdded();
    return true;
}

bool PrinterDialogState::addPrinter() {
    return addPrinter([this] { emit alreadySaved(); });
}

void PrinterDialogState::selectPrinter() {
    const auto picked = selectedPrinter();
    if (!picked)
        return;
    setDeviceNameText(QString::fromStdString(picked->printerName));
    setIpText(QString::fromStdString(picked->ipAddressOrProductId));
    setPortText(QString::fromStdString(picked->portOrVendorId));
    setShowSearchPage(false);
    // Runs after the fields are filled, so the search page opens next time without an old pick.
    setSelectedPrinterIndex(-1);
}

void PrinterDialogState::search() {
    setShowSearchPage(true);
    searchPrinters();
}

void PrinterDialogState::refresh() {
    setSelectedPrinterIndex(-1);
    searchPrinters();
}

void PrinterDialogState::back() {
    setShowSearchPage(false);
    setSelectedPrinterIndex(-1);
}

void PrinterDialogState::searchPrinters() {
    if (m_printerState)
        m_printerState->lanPrinterState()->search();
}
