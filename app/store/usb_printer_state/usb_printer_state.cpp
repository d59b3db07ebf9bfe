/*
 * Finds the host's USB printers, lists them ahead of the other saved printers in PrinterState and
 * keeps one of them open for printing. A timed scan asks the PrinterManager for devices, leaves
 * out the hidden ones, tries the remembered printer and then the found ones while none is
 * connected, and publishes the new list last. Printing, the test page and the drawer pulse pass
 * through sendBytesToPrint(), where a failed send takes the printer out of the connected set and
 * closes it. Scans and other coroutines interleave at their awaits, so shared lists are copied or
 * read again around them.
 */
#include "store/usb_printer_state/usb_printer_state.h"

#include "hooks/toast_view.h"
#include "models/core/json_text.h"
#include "providers/translation/translate_key.h"
#include "store/printer/printer_state.h"
#include "utils/escpos/escpos_commands.h"
#include "utils/escpos/escpos_image.h"
#include "utils/escpos/test_page.h"
#include "utils/storage_utils.h"

#include <QDebug>
#include <QPointer>

namespace {

// A scan or a close that nobody awaits: its error goes to the log.
QCoro::Task<> logFailure(QCoro::Task<> task, const char* what) {
    try {
        // The task lives in this coroutine's frame and is awaited here, so a caller can drop the
        // result and an exception is still caught.
        co_await std::move(task);
    } catch (const std::exception& error) {
        qWarning("USB printers: %s failed: %s", what, error.what());
    }
}

std::vector<PrinterModel> withoutUsbPrinters(const std::vector<PrinterModel>& printers) {
    std::vector<PrinterModel> rest;
    for (const PrinterModel& printer : printers)
        if (!printer.isUsb)
            rest.push_back(printer);
    return rest;
}

std::string printerText(const PrinterModel& printer) {
    std::string text;
    ValueTraits<PrinterModel>::text(text, printer);
    return text;
}

// A device brings only its name; the two identifier fields get fixed texts, the same for each
// device, so the name is what tells two such records apart.
PrinterModel defaultUsbRecord(const QString& name) {
    PrinterModel record;
    record.printerName = name.toStdString();
    record.ipAddressOrProductId = "USB";
    record.portOrVendorId = "Windows printer";
    record.isUsb = true;
    return record;
}

} // namespace

USBPrinterState::USBPrinterState(PrinterState& printerState, PrinterManager& manager,
                                 UsbPrinterSettings settings, QObject* parent)
    : QObject(parent), m_printerState(printerState), m_manager(manager), m_settings(std::move(settings)) {}

USBPrinterState::~USBPrinterState() = default;

QCoro::Task<> USBPrinterState::initState() {
    setLocalSavedPrinter(getUsbConnectedPrinter());
    // Read before the scan starts, because the scan leaves out the printers in this list.
    getDisabledUsbPrinters();
    scanUsbChanel();
    checkStatus();
    co_return;
}

std::optional<PrinterModel> USBPrinterState::getUsbConnectedPrinter() {
    const std::optional<QString> stored = StorageUtils::getLocalSavedPrinter();
    if (!stored)
        return std::nullopt;
    // Text that does not parse or is no object counts as no remembered printer, so a damaged entry
    // does not stop a scan.
    try {
        const Json json = json_text::parse(stored->toStdString());
        if (!json.is_object())
            return std::nullopt;
        return recordFromJson<PrinterModel>(json);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void USBPrinterState::getDisabledUsbPrinters() {
    const std::optional<QString> stored = StorageUtils::getDisabledUsbPrinters();
    if (!stored)
        return;
    try {
        const std::optional<std::vector<PrinterModel>> printers = printersFromJsonText(stored->toStdString());
        if (!printers || printers->empty())
            return;
        m_disabledUsbPrinters.insert(m_disabledUsbPrinters.end(), printers->begin(), printers->end());
    } catch (const std::exception& error) {
        // An unreadable list hides nothing; the other printer data does not depend on it.
        qWarning("USB printers: the hidden printers cannot be read: %s", error.what());
        return;
    }
    emit disabledUsbPrintersChanged();
    m_printerState.notifyDisabledPrintersChanged();
}

void USBPrinterState::scanUsbChanel() {
    startScan();
    if (m_scanTimer)
        return;
    m_scanTimer = new QTimer(this);
    m_scanTimer->setInterval(m_settings.scanInterval);
    // Each tick scans without waiting for the scan of an earlier tick.
    QObject::connect(m_scanTimer, &QTimer::timeout, this, &USBPrinterState::startScan);
    m_scanTimer->start();
}

void USBPrinterState::startScan() {
    logFailure(updateUsbPrinters(), "a scan");
}

void USBPrinterState::checkStatus() {
    // The host reports no status changes; the stream ends at once.
    [](QCoro::AsyncGenerator<USBStatus> stream) -> QCoro::Task<> {
        // The stream is a parameter, not a capture: parameters live in the coroutine frame, while
        // a capture would go with the lambda object at the end of this statement.
        for (auto it = co_await stream.begin(); it != stream.end(); co_await ++it) {
        }
    }(m_manager.stateUSB());
}

QCoro::Task<> USBPrinterState::updateUsbPrinters() {
    QPointer<USBPrinterState> self(this);
    // A connect() that fails clears only the member, not the stored record, so reading it again
    // here gives that printer another try at the next scan.
    setLocalSavedPrinter(getUsbConnectedPrinter());
    const std::vector<PrinterDevice> devices = co_await m_manager.discoverAll();
    if (!self)
        co_return;

    std::vector<PrinterModel> savedUsb;
    for (const PrinterModel& printer : m_printerState.savedPrinters())
        if (printer.isUsb)
            savedUsb.push_back(printer);

    std::vector<PrinterModel> found;
    for (const PrinterDevice& device : devices) {
        PrinterModel record = defaultUsbRecord(device.name);
        if (indexOfSamePrinter(m_disabledUsbPrinters, record) >= 0)
            continue;
        const int saved = indexOfSamePrinter(savedUsb, record);
        // A saved record wins over the default one, which keeps its settings, such as openDrawer.
        if (saved >= 0)
            record = savedUsb[static_cast<std::size_t>(saved)];
        // A USB printer always prints for every station of the branch.
        record.stations = m_printerState.allStationsActive();
        // Adding at the front reverses the order: devices A, B give B, A.
        found.insert(found.begin(), record);
    }

    // The remembered printer goes first and prints no test page. If it does not open, connect()
    // clears m_localSavedPrinter, which lets the loop below try the found printers.
    if (!m_isConnected && m_localSavedPrinter) {
        const PrinterModel local = *m_localSavedPrinter;
        co_await connect(local, false);
        if (!self)
            co_return;
    }
    if (!m_isConnected) {
        for (const PrinterModel& record : found) {
            // Set by a connect() that succeeded, so the loop stops at the first printer that
            // opens. connect() takes only saved printers, and the found ones are saved at the end
            // of the scan, so a new device is tried one scan later.
            if (m_localSavedPrinter)
                break;
            const PrinterModel candidate = record;
            co_await connect(candidate, true);
            if (!self)
                co_return;
        }
    }

    // The USB part is replaced as a whole, so a printer that is unplugged or hidden drops out. The
    // other printers are read now, after the awaits, to keep changes made meanwhile.
    std::vector<PrinterModel> saved = std::move(found);
    for (const PrinterModel& printer : withoutUsbPrinters(m_printerState.savedPrinters()))
        saved.push_back(printer);
    m_printerState.setSavedPrinters(std::move(saved));
}

QCoro::Task<> USBPrinterState::connect(PrinterModel printer, bool sholdPrintCheck) {
    if (!printer.isUsb)
        co_return;
    const std::vector<PrinterModel>& saved = m_printerState.savedPrinters();
    const int index = indexOfSamePrinter(saved, printer);
    if (index < 0)
        co_return;
    // Copied before the await, during which the saved list may be replaced.
    const PrinterModel entry = saved[static_cast<std::size_t>(index)];

    QPointer<USBPrinterState> self(this);
    const UsbPrinterInput input{QString::fromStdString(entry.printerName)};
    const bool opened = co_await m_manager.connect(input);
    if (!self)
        co_return;

    // The host has one printer slot: whatever the outcome, no other USB printer is open now.
    std::vector<PrinterModel> connected = withoutUsbPrinters(m_printerState.connectedPrinters());
    if (!opened) {
        m_printerState.setConnectedPrinters(std::move(connected));
        setLocalSavedPrinter(std::nullopt);
        setIsConnected(false);
        co_return;
    }
    setLocalSavedPrinter(entry);
    connected.push_back(entry);
    m_printerState.setConnectedPrinters(std::move(connected));
    StorageUtils::setLocalSavedPrinter(QString::fromStdString(recordToJson(entry).dump()));
    setIsConnected(true);
    if (sholdPrintCheck)
        co_await testPrinter();
}

QCoro::Task<> USBPrinterState::testPrinter() {
    const PrinterModel printer = m_localSavedPrinter.value_or(PrinterModel{});
    const std::vector<QByteArray> pieces = escpos::testPagePieces(
        {QStringLiteral("Printer Product Id:"), QString::fromStdString(printer.ipAddressOrProductId),
         QStringLiteral("Vendor Id:"), QString::fromStdString(printer.portOrVendorId), escpos::feed(2)});
    // One spooler document per piece, one after the other.
    for (const QByteArray& piece : pieces)
        co_await sendBytesToPrint(piece);
}

QCoro::Task<> USBPrinterState::print(QImage image) {
    // Each part is awaited before the next is sent, so the cut cannot overtake the image.
    co_await sendBytesToPrint(escpos::imageBands(image));
    co_await sendBytesToPrint(escpos::feed(2));
    co_await sendBytesToPrint(escpos::cut());
}

QCoro::Task<> USBPrinterState::openDrawer() {
    const std::optional<PrinterModel> printer = connectedUsbPrinter();
    if (printer && printer->openDrawer)
        co_await sendBytesToPrint(escpos::drawerPulse());
}

QCoro::Task<> USBPrinterState::sendBytesToPrint(QByteArray bytes) {
    QPointer<USBPrinterState> self(this);
    bool sent = false;
    try {
        sent = co_await m_manager.send(std::move(bytes));
    } catch (const std::exception& error) {
        // The call failed and so did the close after it: the printer is gone all the same.
        qWarning("USB printers: sending failed: %s", error.what());
    }
    // A false answer and an exception end alike, in sendFailed(); the caller gets no sign of the
    // lost piece.
    if (!sent && self)
        sendFailed();
}

void USBPrinterState::sendFailed() {
    // The printer leaves the connected set, so that receipts go to the other
    // printers or, with none left, to the companion application instead of
    // being lost; staff connect it again from the printers page.
    const std::vector<PrinterModel>& connected = m_printerState.connectedPrinters();
    const auto usb =
        std::find_if(connected.begin(), connected.end(), [](const PrinterModel& p) { return p.isUsb; });
    // When several pieces of one receipt fail, the first failure has already removed the printer,
    // so the notice is given once.
    if (usb != connected.end()) {
        // The name is copied first because replacing the connected list may end the life of the
        // record that usb points to.
        const QString name = QString::fromStdString(usb->printerName);
        m_printerState.setConnectedPrinters(withoutUsbPrinters(connected));
        m_printerState.saveConnectedPrinter();
        if (m_settings.sendFailed)
            m_settings.sendFailed(name);
    }
    logFailure(disconnect(), "closing the USB printer");
}

QCoro::Task<> USBPrinterState::disconnect() {
    // Forgotten before the await, so a scan that runs meanwhile reads no remembered printer.
    // m_isConnected is left as it is: after a failed send it stays true, and the scans, which
    // connect only while it is false, do not reopen the printer.
    setLocalSavedPrinter(std::nullopt);
    StorageUtils::removeLocalSavedPrinter();
    co_await m_manager.disconnect();
}

QCoro::Task<> USBPrinterState::disablePrinter(PrinterModel printer) {
    // A printer already hidden is not added twice and sends no signal; the list is stored and a
    // scan runs in both cases.
    if (indexOfSamePrinter(m_disabledUsbPrinters, printer) < 0) {
        m_disabledUsbPrinters.push_back(std::move(printer));
        emit disabledUsbPrintersChanged();
        m_printerState.notifyDisabledPrintersChanged();
    }
    StorageUtils::setDisabledUsbPrinters(QString::fromStdString(printersToJsonText(m_disabledUsbPrinters)));
    startScan();
    co_return;
}

void USBPrinterState::clearDisabledPrinters() {
    m_disabledUsbPrinters.clear();
    emit disabledUsbPrintersChanged();
    m_printerState.notifyDisabledPrintersChanged();
    StorageUtils::setDisabledUsbPrinters(QStringLiteral("[]"));
    startScan();
}

void USBPrinterState::dispose() {
    // Stops further ticks, not a scan already running; with the pointer null, scanUsbChanel() can
    // start a new timer.
    delete m_scanTimer;
    m_scanTimer = nullptr;
}

// Returns the saved record, not the connected copy, so openDrawer() follows the settings in the
// saved list.
std::optional<PrinterModel> USBPrinterState::connectedUsbPrinter() const {
    const std::vector<PrinterModel>& connected = m_printerState.connectedPrinters();
    for (const PrinterModel& printer : m_printerState.savedPrinters())
        if (printer.isUsb && indexOfSamePrinter(connected, printer) >= 0)
            return printer;
    return std::nullopt;
}

QString USBPrinterState::localSavedPrinterName() const {
    return m_localSavedPrinter ? QString::fromStdString(m_localSavedPrinter->printerName) : QString();
}

void USBPrinterState::setLocalSavedPrinter(std::optional<PrinterModel> printer) {
    // Compared by text before printer is moved from. Each scan sets the stored value again, and
    // without this test localSavedPrinterChanged would fire at every tick.
    const bool same = printer.has_value() == m_localSavedPrinter.has_value() &&
                      (!printer || printerText(*printer) == printerText(*m_localSavedPrinter));
    m_localSavedPrinter = std::move(printer);
    if (!same)
        emit localSavedPrinterChanged();
}

void USBPrinterState::setIsConnected(bool connected) {
    if (m_isConnected == connected)
        return;
    m_isConnected = connected;
    emit isConnectedChanged();
}

QString USBPrinterState::toText() const {
    std::string disabled = "[";
    for (std::size_t i = 0; i < m_disabledUsbPrinters.size(); ++i)
        disabled += (i ? ", " : "") + printerText(m_disabledUsbPrinters[i]);
    disabled += "]";
    // The three values go into one arg() call, so a printer name that holds "%2" is kept as text;
    // chained calls would take it for a place marker.
    return QStringLiteral("localSavedPrinter: %1\nisConnected: %2\ndisabledUsbPrinters: %3")
        .arg(m_localSavedPrinter ? QString::fromStdString(printerText(*m_localSavedPrinter))
                                 : QStringLiteral("null"),
             m_isConnected ? QStringLiteral("true") : QStringLiteral("false"),
             QString::fromStdString(disabled));
}

// Failed sends are logged and toasted with the printer's name; the other settings, such as the
// scan interval, keep their defaults.
std::unique_ptr<UsbPrinterTransport> makeUsbPrinterState(PrinterState& printerState) {
    UsbPrinterSettings settings;
    settings.sendFailed = [](const QString& name) {
        qWarning("USB printers: a receipt did not reach %s; it left the connected printers",
                 qPrintable(name));
        ToastView::instance().show(translateKey(QStringLiteral("printerPage.usbSendFailed"), {name}),
                                   ToastMessageType::ERROR);
    };
    return std::make_unique<USBPrinterState>(printerState, PrinterManager::instance(), std::move(settings));
}
