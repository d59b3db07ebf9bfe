/*
 * Keeps the selection as a position in PrinterState's saved list and turns edits and button
 * presses into changes of that list or calls to the network and USB stores. When the list changes,
 * onSavedPrintersChanged looks up the chosen printer in m_listed, the copy from the last change,
 * finds its new position and reloads the form if another printer is now shown. Edits work on a
 * copy of the selected printer, which is handed back to PrinterState by index. Connecting and
 * closing run as detached coroutines.
 */
#include "store/printer_page/printer_page_state.h"

#include "store/printer/lan_printer_state.h"
#include "store/printer_page/saved_printers_model.h"
#include "store/usb_printer_state/usb_printer_state.h"

#include <QLoggingCategory>
#include <QVariantList>

#include <algorithm>

Q_LOGGING_CATEGORY(lcPrinterPage, "quorvel.printerPage")

namespace {

// Work started from the page that nobody awaits: a failure goes to the log.
QCoro::Task<> runDetached(QCoro::Task<> task, const char* what) {
    // The task is a by-value parameter, so it lives in this coroutine's frame until it finishes,
    // although callers drop the returned Task. The label is only a pointer and must live as long;
    // callers pass string literals.
    try {
        co_await std::move(task);
    } catch (const std::exception& error) {
        qCWarning(lcPrinterPage) << what << "failed:" << error.what();
    }
}

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// The position of the one network printer `now` holds beyond `before`: one that staff added.
std::optional<int> addedPrinter(const std::vector<PrinterModel>& before,
                                const std::vector<PrinterModel>& now) {
    // Exactly one more entry counts as an addition: 3 to 4 qualifies, 3 to 5 or a one-for-one swap
    // does not. If the extra entry is a USB printer, the loop finds nothing and the selection
    // stays with the chosen printer.
    if (now.size() != before.size() + 1)
        return std::nullopt;
    for (std::size_t i = 0; i < now.size(); ++i)
        if (!now[i].isUsb && indexOfSamePrinter(before, now[i]) < 0)
            return static_cast<int>(i);
    return std::nullopt;
}

} // namespace

// The keys are the property names that QML reads. Stations keep their order, because
// onChangePrinterStationSetting addresses a station by its position.
QVariantMap printerToVariant(const PrinterModel& printer) {
    QVariantList stations;
    for (const auto& station : printer.stations)
        stations.append(QVariantMap{{QStringLiteral("id"), static_cast<qlonglong>(station.id)},
                                    {QStringLiteral("name"), text(station.name)},
                                    {QStringLiteral("isActive"), station.isActive}});
    return {{QStringLiteral("printerName"), text(printer.printerName)},
            {QStringLiteral("ipAddressOrProductId"), text(printer.ipAddressOrProductId)},
            {QStringLiteral("portOrVendorId"), text(printer.portOrVendorId)},
            {QStringLiteral("isUsb"), printer.isUsb},
            {QStringLiteral("printCustomer"), printer.printCustomer},
            {QStringLiteral("printKitchen"), printer.printKitchen},
            {QStringLiteral("openDrawer"), printer.openDrawer},
            {QStringLiteral("stations"), stations}};
}

PrinterPageState::PrinterPageState(QObject* parent) : PrinterPageState(nullptr, parent) {}

// The row model is created in the initializer list because setPrinterState passes the store on to
// it. The page is its parent and deletes it.
PrinterPageState::PrinterPageState(PrinterState* printerState, QObject* parent)
    : PrinterFormState(parent), m_printers(new SavedPrintersModel(this)) {
    setPrinterState(printerState);
}

PrinterPageState::~PrinterPageState() = default;

void PrinterPageState::setPrinterState(PrinterState* printerState) {
    // A null store is let through even when m_printerState is already null: QPointer has cleared
    // itself by the time destroyed is emitted, and the rows, selection and bindings still have to
    // be refreshed.
    if (m_printerState == printerState && printerState)
        return;
    // Drops every connection from the old store to this page, the destroyed handler included, so a
    // store that was replaced can't reset the page later.
    if (m_printerState)
        m_printerState->disconnect(this);
    m_printerState = printerState;
    if (printerState) {
        connect(printerState, &PrinterState::savedPrintersChanged, this,
                &PrinterPageState::onSavedPrintersChanged);
        connect(printerState, &PrinterState::connectedPrintersChanged, this,
                &PrinterPageState::printerModelChanged);
        connect(printerState, &PrinterState::hasAnyDisabledPrinterChanged, this,
                &PrinterPageState::hasAnyDisabledPrinterChanged);
        // A replaced store (sign-out) takes its lists with it.
        connect(printerState, &QObject::destroyed, this, [this] { setPrinterState(nullptr); });
    }
    // The rows model connects to the store after the page did, and Qt calls slots in connection
    // order, so on a list change the selection moves before the rows are refreshed.
    m_printers->setPrinterState(printerState);
    emit printerStateChanged();
    emit hasAnyDisabledPrinterChanged();
    onSavedPrintersChanged();
}

// Returns a copy, so callers may keep it while the list changes. Having a value also implies that
// the store is set, which callers rely on when they use m_printerState without another check.
std::optional<PrinterModel> PrinterPageState::printerModel() const {
    if (!m_printerState)
        return std::nullopt;
    const auto& saved = m_printerState->savedPrinters();
    if (m_selectedPrinterIndex < 0 || static_cast<std::size_t>(m_selectedPrinterIndex) >= saved.size())
        return std::nullopt;
    return saved[static_cast<std::size_t>(m_selectedPrinterIndex)];
}

QVariant PrinterPageState::printerModelValue() const {
    const auto printer = printerModel();
    return printer ? QVariant(printerToVariant(*printer)) : QVariant();
}

bool PrinterPageState::isConnectedPrinter() const {
    const auto printer = printerModel();
    return printer && indexOfSamePrinter(m_printerState->connectedPrinters(), *printer) >= 0;
}

bool PrinterPageState::stationsSelectable() const {
    const auto printer = printerModel();
    return printer && !printer->isUsb && printer->printKitchen && !printer->stations.empty();
}

bool PrinterPageState::hasAnyDisabledPrinter() const {
    return m_printerState && m_printerState->hasAnyDisabledPrinter();
}

void PrinterPageState::onSavedPrintersChanged() {
    std::vector<PrinterModel> saved;
    if (m_printerState)
        saved = m_printerState->savedPrinters();
    // The printer staff chose stays chosen wherever the list moves it (a USB scan adds or drops
    // printers before it); a network printer just added is the one staff work on next.
    std::optional<PrinterModel> chosen;
    if (m_selectedPrinterIndex >= 0 && static_cast<std::size_t>(m_selectedPrinterIndex) < m_listed.size())
        chosen = m_listed[static_cast<std::size_t>(m_selectedPrinterIndex)];
    // The selected index still refers to the old list, so the chosen printer and the added one are
    // both worked out before m_listed is overwritten. An empty old list counts as the first load,
    // not as an addition.
    const std::optional<int> added = m_listed.empty() ? std::nullopt : addedPrinter(m_listed, saved);
    m_listed = saved;
    // An added printer wins over the chosen one. Otherwise the chosen one is followed: with B
    // selected at 1 in A, B, C, a printer U put in front gives U, A, B, C and the index becomes 2.
    if (added)
        setSelectedPrinterIndex(*added);
    else if (const int at = chosen ? indexOfSamePrinter(saved, *chosen) : -1; at >= 0)
        setSelectedPrinterIndex(at);
    // If the chosen printer is gone the index is kept and only brought into range: 2 in a list
    // that shrank from three to two becomes 1.
    clampSelection();
    // Emitted even when the index did not move, since the printer at that position may have new
    // values.
    emit printerModelChanged();
    followShownPrinter();
}

void PrinterPageState::clampSelection() {
    const int size = m_printerState ? static_cast<int>(m_printerState->savedPrinters().size()) : 0;
    // An empty list gives 0, not -1; printerModel() then returns nothing because 0 is out of
    // range.
    setSelectedPrinterIndex(std::clamp(m_selectedPrinterIndex, 0, std::max(size - 1, 0)));
}

void PrinterPageState::setSelectedPrinterIndex(int index) {
    if (m_selectedPrinterIndex == index)
        return;
    m_selectedPrinterIndex = index;
    emit selectedPrinterIndexChanged();
    emit printerModelChanged();
}

void PrinterPageState::followShownPrinter() {
    if (!reactionsInstalled())
        return;
    const auto printer = printerModel();
    // With no printer selected, the typed texts and m_shownPrinter stay as they are.
    if (printer && !(m_shownPrinter && printer->isSameWith(*m_shownPrinter)))
        loadTexts(*printer);
}

// Overwrites whatever was typed. While the reactions are installed, each setter also checks its
// field, so an empty saved value shows its error at once.
void PrinterPageState::loadTexts(const PrinterModel& printer) {
    m_shownPrinter = printer;
    setDeviceNameText(text(printer.printerName));
    setIpText(text(printer.ipAddressOrProductId));
    setPortText(text(printer.portOrVendorId));
}

// A cleared field falls back to the saved value of the shown printer.
QString PrinterPageState::clearedText(Field field) const {
    // Cleared means no value at all. An empty string from the screen is a value: it stays empty
    // and shows the error.
    const auto printer = printerModel();
    if (!printer)
        return QString(QLatin1String(""));
    switch (field) {
    case Field::name:
        return text(printer->printerName);
    case Field::ip:
        return text(printer->ipAddressOrProductId);
    case Field::port:
        return text(printer->portOrVendorId);
    }
    return QString(QLatin1String(""));
}

void PrinterPageState::setupReactions() {
    if (reactionsInstalled())
        return;
    // Set before the texts are loaded, because setField skips the checks while the flag is off. A
    // second call does nothing until dispose() turns it off again.
    setReactionsInstalled(true);
    // The panel starts from the saved values of the printer it shows.
    if (const auto printer = printerModel()) {
        loadTexts(*printer);
        return;
    }
    // With no printer to load, the current texts are checked instead, and those never set become
    // empty and show an error.
    revalidate();
}

void PrinterPageState::dispose() {
    setReactionsInstalled(false);
    m_shownPrinter.reset();
}

void PrinterPageState::selectPrinter(int index) {
    if (!m_printerState || m_printerState->savedPrinters().empty())
        return;
    const int last = static_cast<int>(m_printerState->savedPrinters().size()) - 1;
    // Out-of-range positions are pulled in: with three printers, 7 selects 2 and -1 selects 0.
    // Picking the printer already selected still reloads its texts and drops unsaved typing.
    setSelectedPrinterIndex(std::clamp(index, 0, last));
    loadTexts(*printerModel());
}

void PrinterPageState::savePrinter() {
    const auto printer = printerModel();
    // Texts never set are as good as empty ones: nothing to save.
    if (!printer || !isComplete())
        return;
    // Starting from the saved printer carries over its flags and stations; only the three texts
    // are replaced. isComplete() above guarantees that the optionals read here hold values.
    PrinterModel edited = *printer;
    edited.printerName = deviceNameText()->toStdString();
    edited.ipAddressOrProductId = ipText()->toStdString();
    edited.portOrVendorId = portText()->toStdString();
    m_printerState->repleacePrinterWith(m_selectedPrinterIndex, edited);
}

void PrinterPageState::connectPrinterAndSave(std::function<void(bool)> onResult) {
    const auto printer = printerModel();
    if (!printer)
        return;
    // The USB branch returns without using onResult, and the callback is likewise not called when
    // there is no printer or the form is incomplete.
    if (printer->isUsb) {
        if (USBPrinterState* usb = usbPrinterState())
            runDetached(usb->connect(*printer, true), "connecting the USB printer");
        return;
    }
    // An empty field disables the button; nothing is saved or sent then.
    if (!isComplete())
        return;
    // Saved first and then read again through printerModel(), so the connection uses the edited
    // address and port.
    savePrinter();
    runDetached(
        m_printerState->lanPrinterState()->connectLanPrinter(*printerModel(), std::move(onResult), true),
        "connecting the network printer");
}

void PrinterPageState::connectPrinterAndSave() {
    // The outcome may arrive after the page was closed, so the callback holds a QPointer and does
    // nothing once the page is gone.
    QPointer<PrinterPageState> self(this);
    connectPrinterAndSave([self](bool connected) {
        if (self)
            emit self->connectionResult(connected);
    });
}

// Hides QObject::disconnect inside this class, so signals are disconnected through the sender's
// own disconnect(this).
void PrinterPageState::disconnect() {
    if (const auto printer = printerModel())
        disconnectPrinter(*printer);
}

// Needs m_printerState to be set, which holds for callers because their printer came from it.
// Closing the USB device is not awaited; the connected list is shortened first and then saved.
void PrinterPageState::disconnectPrinter(const PrinterModel& printer) {
    if (printer.isUsb)
        if (USBPrinterState* usb = usbPrinterState())
            runDetached(usb->disconnect(), "closing the USB printer");
    m_printerState->removeConnectedPrinter(printer);
    m_printerState->saveConnectedPrinter();
}

void PrinterPageState::removePrinter(int index) {
    if (!m_printerState || index < 0 ||
        static_cast<std::size_t>(index) >= m_printerState->savedPrinters().size())
        return;
    // A copy, since the removal changes the list and a reference into it could dangle.
    const PrinterModel printer = m_printerState->savedPrinters()[static_cast<std::size_t>(index)];
    if (printer.isUsb)
        removeUsbPrinter(index, printer);
    else
        removeLanPrinter(index, printer);
    if (const auto shown = printerModel())
        loadTexts(*shown);
}

void PrinterPageState::removeLanPrinter(int index, const PrinterModel& printer) {
    if (indexOfSamePrinter(m_printerState->connectedPrinters(), printer) >= 0)
        disconnectPrinter(printer);
    // Moved before the list changes, so that onSavedPrintersChanged follows the neighbour and not
    // the removed printer: removing B at 1 from A, B, C selects A at 0. Removing position 0 keeps
    // 0, where the next printer moves up.
    setSelectedPrinterIndex(std::max(index - 1, 0));
    auto rest = m_printerState->savedPrinters();
    rest.erase(rest.begin() + index);
    m_printerState->setSavedPrinters(std::move(rest));
    m_printerState->savePrinters();
}

void PrinterPageState::removeUsbPrinter(int index, const PrinterModel& printer) {
    if (indexOfSamePrinter(m_printerState->connectedPrinters(), printer) >= 0)
        disconnectPrinter(printer);
    // Hidden, not deleted: the host keeps reporting it, and the rescan that
    // hiding starts drops it from the saved list.
    if (USBPrinterState* usb = usbPrinterState())
        runDetached(usb->disablePrinter(printer), "hiding the USB printer");
    setSelectedPrinterIndex(std::max(index - 1, 0));
}

void PrinterPageState::restoreUsbPrinters() {
    if (USBPrinterState* usb = usbPrinterState())
        usb->clearDisabledPrinters();
}

// apply edits a copy and returns whether to store it; on false, or with no printer selected, the
// saved list is left untouched.
template <class Apply> void PrinterPageState::changeSelected(Apply apply) {
    auto printer = printerModel();
    if (!printer || !apply(*printer))
        return;
    // Stored at once; the connected set keeps the printer, whose identity did not change.
    m_printerState->repleacePrinterWith(m_selectedPrinterIndex, *printer);
}

void PrinterPageState::onChangePrinterKitchenSetting(bool value) {
    changeSelected([value](PrinterModel& p) {
        p.printKitchen = value;
        return true;
    });
}

void PrinterPageState::onChangePrinterCustomerSetting(bool value) {
    changeSelected([value](PrinterModel& p) {
        p.printCustomer = value;
        return true;
    });
}

void PrinterPageState::onChangePrinterDrawerSetting(bool value) {
    changeSelected([value](PrinterModel& p) {
        p.openDrawer = value;
        return true;
    });
}

void PrinterPageState::onChangePrinterStationSetting(int position, bool value) {
    changeSelected([position, value](PrinterModel& p) {
        if (position < 0 || static_cast<std::size_t>(position) >= p.stations.size())
            return false;
        // The station list is replaced as a whole: copied to a vector, changed at one position and
        // wrapped in a new ImmList.
        auto stations = p.stations.toVector();
        stations[static_cast<std::size_t>(position)].isActive = value;
        p.stations = ImmList<StationsPrinterModel>(std::move(stations));
        return true;
    });
}

// Null without a store or when the USB transport is of another type, so callers test the result
// before using it.
USBPrinterState* PrinterPageState::usbPrinterState() const {
    return m_printerState ? dynamic_cast<USBPrinterState*>(m_printerState->usbPrinterState()) : nullptr;
}
