#include "store/printer/printer_state.h"

#include "extensions/order_display_extension.h"
#include "extensions/order_model_extension.h"
#include "store/printer/lan_connection.h"
#include "store/printer/lan_printer_state.h"
#include "store/printer/late_slip.h"
#include "store/printer/print_queue.h"
#include "utils/storage_utils.h"

#include <QEvent>
#include <QLoggingCategory>

#include <algorithm>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcPrinter, "quorvel.printer")

namespace {

// Receipt and drawer jobs have no caller to tell: their failures are reported here.
QCoro::Task<> reportFailure(QCoro::Task<> job, const char* what) {
    try {
        co_await std::move(job);
    } catch (const std::exception& e) {
        qCWarning(lcPrinter) << what << "failed:" << e.what();
    }
}

bool requireFlag(const std::optional<bool>& flag, const char* name) {
    if (!flag)
        throw std::runtime_error(std::string("the branch's printer configuration has no ") + name);
    return *flag;
}

// The changed lines, or every line when none changed, decide whether a printer gets a slip.
bool hasKitchenLines(const OrderPostDto& order, const ImmList<StationsPrinterModel>& stations) {
    std::vector<OrderProductModel> candidates = OrderModelExtension::changedProducts(order);
    if (candidates.empty())
        candidates = order.orderProducts.toVector();
    return std::any_of(candidates.begin(), candidates.end(),
                       [&](const auto& line) { return activeStationProducts(line, stations); });
}

// As the board names the order.
QString orderName(const OrderPostDto& order) {
    return OrderNumberExtension::text(order.id, order.dailyNumber);
}

} // namespace

bool activeStationProducts(const OrderProductModel& line, const ImmList<StationsPrinterModel>& stations) {
    if (!line.product || !line.product->stationId)
        return true;
    const auto stationId = *line.product->stationId;
    return std::any_of(stations.begin(), stations.end(),
                       [&](const StationsPrinterModel& s) { return s.id == stationId && s.isActive; });
}

PrinterState::PrinterState() : PrinterState(PrinterServices::fromApplication()) {}

PrinterState::PrinterState(PrinterServices services, QObject* parent)
    : QObject(parent), m_services(std::move(services)) {
    m_queue = new PrintQueue(this);
    m_lan = new LanPrinterState(*this, m_services.lan);
    m_lan->setParent(this);
    if (m_services.makeUsbPrinterState)
        m_usb = m_services.makeUsbPrinterState(*this);
    if (!m_usb)
        m_usb = std::make_unique<NoUsbPrinters>();
    if (m_services.receiptNotDelivered)
        connect(this, &PrinterState::receiptNotDelivered, this, m_services.receiptNotDelivered);
    if (m_services.drawerNotOpened)
        connect(this, &PrinterState::drawerNotOpened, this, m_services.drawerNotOpened);
    if (m_services.kitchenSlipNotPrinted)
        connect(this, &PrinterState::kitchenSlipNotPrinted, this, m_services.kitchenSlipNotPrinted);
    if (m_services.companionHandOffFailed)
        connect(this, &PrinterState::companionHandOffFailed, this, m_services.companionHandOffFailed);
    if (m_services.printerAway)
        connect(this, &PrinterState::printerAway, this, m_services.printerAway);
    if (m_services.customerReceiptNotPrinted)
        connect(this, &PrinterState::customerReceiptNotPrinted, this, m_services.customerReceiptNotPrinted);
    m_retryTimer.setInterval(m_services.lan.retryInterval);
    connect(&m_retryTimer, &QTimer::timeout, this, &PrinterState::retryUnreached);
}

PrinterState::~PrinterState() = default;

bool PrinterState::event(QEvent* event) {
    // Queued jobs run to their end after the store was dropped: postpone the
    // deletion until the queue has drained.
    if (event->type() == QEvent::DeferredDelete && !m_queue->isIdle()) {
        connect(m_queue, &PrintQueue::drained, this, &QObject::deleteLater, Qt::UniqueConnection);
        return true;
    }
    return QObject::event(event);
}

bool PrinterState::setting(PrinterSettingsType type) const {
    return m_services.printerSetting && m_services.printerSetting(type);
}

QCoro::Task<> PrinterState::initState(std::function<void(bool, QString)> onConnectResult) {
    QPointer<PrinterState> self(this);
    co_await getStations();
    if (!self)
        co_return;
    getPrinters();
    restoreMissed();
    // Every restored printer's connect is queued at once, so that a receipt asked for meanwhile waits
    // for the answers: it then prints on the printers that answered and is kept as missed on the
    // others, never both.
    const auto restored = m_connectedPrinters;
    std::vector<QCoro::Task<>> connects;
    for (const auto& printer : restored) {
        const QString name = QString::fromStdString(printer.printerName);
        std::function<void(bool)> onResult = [onConnectResult, name, self, printer](bool connected) {
            // A printer away since before the start is as unreached as one that went away since.
            if (!connected && self)
                self->markUnreached(printer);
            onConnectResult(connected, name);
        };
        connects.push_back(m_lan->connectLanPrinter(printer, std::move(onResult), false));
    }
    for (auto& connect : connects) {
        co_await std::move(connect);
        if (!self)
            co_return;
    }
    co_await m_usb->initState();
}

QCoro::Task<> PrinterState::getStations() {
    const auto branch = m_services.currentBranch ? m_services.currentBranch() : std::nullopt;
    if (!branch)
        throw std::runtime_error("no branch is selected");
    if (!m_services.getStations)
        throw std::runtime_error("the station request is not available");
    QPointer<PrinterState> self(this);
    auto stations = co_await m_services.getStations(branch->id);
    if (!self)
        co_return;
    m_stations = std::move(stations);
    emit stationsChanged();
}

ImmList<StationsPrinterModel> PrinterState::allStationsActive() const {
    std::vector<StationsPrinterModel> entries;
    entries.reserve(m_stations.size());
    for (const auto& station : m_stations)
        entries.push_back({station.id, station.name, true});
    return ImmList<StationsPrinterModel>(std::move(entries));
}

ImmList<StationsPrinterModel> PrinterState::rebuiltStations(const PrinterModel& printer) const {
    if (printer.isUsb)
        return allStationsActive();
    std::vector<StationsPrinterModel> entries;
    entries.reserve(m_stations.size());
    for (const auto& station : m_stations) {
        const auto stored = std::find_if(printer.stations.begin(), printer.stations.end(),
                                         [&](const StationsPrinterModel& s) { return s.id == station.id; });
        entries.push_back({station.id, station.name, stored == printer.stations.end() || stored->isActive});
    }
    return ImmList<StationsPrinterModel>(std::move(entries));
}

void PrinterState::getPrinters() {
    const auto stored = StorageUtils::getPrinters();
    if (!stored)
        return;
    try {
        const auto printers = printersFromJsonText(stored->toStdString());
        if (!printers)
            return;
        for (auto printer : *printers) {
            printer.stations = rebuiltStations(printer);
            m_savedPrinters.push_back(std::move(printer));
        }
        emit savedPrintersChanged();
        m_lan->getConnectedPrinter();
    } catch (const std::exception& e) {
        // Start without printers rather than with half a list; the connected set
        // goes too, since its preference is removed with the saved one.
        qCWarning(lcPrinter) << "stored printers could not be read, starting without printers:" << e.what();
        m_savedPrinters.clear();
        m_connectedPrinters.clear();
        StorageUtils::removePrinters();
        StorageUtils::removeConnectedPrinter();
        emit savedPrintersChanged();
        emit connectedPrintersChanged();
    }
}

void PrinterState::printCheck(const OrderPostDto& order, bool shouldPrintCustomerReceipt, bool openDrawer,
                              bool printKitchen) {
    const auto due =
        printKitchen && setting(PrinterSettingsType::KITCHEN) ? makeDueSlip(order) : std::nullopt;
    reportFailure(m_queue->add([this, order, shouldPrintCustomerReceipt, openDrawer, printKitchen, due] {
        return printCheckJob(order, shouldPrintCustomerReceipt, openDrawer, printKitchen, due);
    }),
                  "receipt job");
}

QCoro::Task<> PrinterState::printCheckJob(OrderPostDto order, bool shouldPrintCustomerReceipt,
                                          bool openDrawer, bool printKitchen,
                                          std::optional<std::int64_t> due) {
    const bool customer = shouldPrintCustomerReceipt && setting(PrinterSettingsType::CUSTOMER);
    const bool kitchen = printKitchen && setting(PrinterSettingsType::KITCHEN);
    if (customer)
        sayUnreached(order);
    if (!m_connectedPrinters.empty()) {
        // A paid order's customer receipt needs its payments: read outside the queue, after the slips.
        const bool paid = order.paymentStatus == PaymentStatus::Paid;
        co_await printerByPrinter(order, due, customer && !paid, std::nullopt);
        if (customer && paid && anyPrintsCustomer())
            reportFailure(readPaymentsThenPrint(order), "the customer receipt's payments");
        co_return;
    }
    // The slip of each printer away is kept as missed.
    if (due)
        co_await printerByPrinter(order, due, false, std::nullopt);
    // A printer away is still this terminal's printer: the companion application does not stand
    // in for it (staff would be told of one nobody installed, and the kitchen would count a slip
    // twice once the printer is back).
    if (hasUnreachedPrinter())
        co_return;
    if (!order.id)
        throw std::runtime_error("the order has no id");
    std::optional<BranchModel> branch;
    auto configuration = [&]() -> const PrinterConfigurationDto& {
        if (!branch && m_services.currentBranch)
            branch = m_services.currentBranch();
        if (!branch || !branch->printerConfiguration)
            throw std::runtime_error("the branch has no printer configuration");
        return *branch->printerConfiguration;
    };
    const bool kitchenPart = kitchen && requireFlag(configuration().printCookFragment, "printCookFragment");
    const bool customerPart =
        customer && requireFlag(configuration().printCustomerFragment, "printCustomerFragment");
    const bool drawerPart = openDrawer && setting(PrinterSettingsType::DRAWER);
    if (!m_services.printOrder)
        throw std::runtime_error("the companion application hand-off is not available");
    QPointer<PrinterState> self(this);
    const bool handedOff = co_await m_services.printOrder(drawerPart, *order.id, customerPart, kitchenPart);
    if (self && !handedOff)
        emit companionHandOffFailed(orderName(order));
}

void PrinterState::sayUnreached(const OrderPostDto& order) {
    for (auto& record : m_missed) {
        if (record.back)
            continue;
        const int index = indexOfSamePrinter(m_savedPrinters, record.printer);
        if (index >= 0 && m_savedPrinters[static_cast<std::size_t>(index)].printCustomer)
            noteMissed(record, MissedSlip{order, DateTime::now()}, false, true);
    }
}

std::optional<std::int64_t> PrinterState::makeDueSlip(const OrderPostDto& order) {
    DueSlip due{++m_lastDueKey, MissedSlip{order, DateTime::now()}, {}};
    // Every kitchen printer that cooks its lines: whether it takes jobs, or is away, is known when the
    // job runs (a job before it may take one out of the connected set).
    for (const auto& saved : m_savedPrinters)
        if (saved.printKitchen && hasKitchenLines(order, saved.stations))
            due.printers.push_back(saved);
    if (due.printers.empty())
        return std::nullopt;
    m_due.push_back(std::move(due));
    storeDueSlips(m_due);
    return m_lastDueKey;
}

void PrinterState::dropDue(std::int64_t key, const PrinterModel& printer) {
    const auto found =
        std::find_if(m_due.begin(), m_due.end(), [&](const DueSlip& due) { return due.key == key; });
    if (found == m_due.end())
        return;
    std::erase_if(found->printers, [&](const PrinterModel& p) { return p.isSameWith(printer); });
    if (found->printers.empty())
        m_due.erase(found);
    storeDueSlips(m_due);
}

ImmList<StationsPrinterModel> PrinterState::activeStations(const PrinterModel& saved) const {
    std::vector<StationsPrinterModel> active;
    std::copy_if(saved.stations.begin(), saved.stations.end(), std::back_inserter(active),
                 [](const StationsPrinterModel& s) { return s.isActive; });
    return ImmList<StationsPrinterModel>(std::move(active));
}

QCoro::Task<> PrinterState::printerByPrinter(OrderPostDto order, std::optional<std::int64_t> due,
                                             bool customer,
                                             std::optional<ImmList<TransactionModel>> transactions) {
    std::optional<DueSlip> slip;
    if (due) {
        const auto found =
            std::find_if(m_due.begin(), m_due.end(), [&](const DueSlip& d) { return d.key == *due; });
        if (found != m_due.end())
            slip = *found;
    }
    const auto slipDueOn = [&](const PrinterModel& printer) {
        return slip && indexOfSamePrinter(slip->printers, printer) >= 0;
    };
    // Named, not temporaries inside co_await: GCC 12 copies such temporaries bitwise into the
    // coroutine frame.
    const std::optional<MissedSlip> sent = slip ? slip->slip : MissedSlip{order, DateTime::now()};
    const auto printers = m_connectedPrinters;
    for (const auto& connected : printers) {
        const int index = indexOfSamePrinter(m_savedPrinters, connected);
        if (index < 0)
            continue;
        const PrinterModel saved = m_savedPrinters[static_cast<std::size_t>(index)];
        const bool kitchen = slipDueOn(saved);
        const bool receipt = customer && saved.printCustomer;
        // Away since the job began: its message names what it missed, and its slip is kept.
        if (Unreached* record = unreachedRecord(saved)) {
            if (kitchen || receipt)
                noteMissed(*record, *sent, kitchen, receipt);
            if (kitchen)
                dropDue(*due, saved);
            continue;
        }
        std::optional<QImage> kitchenImage;
        if (kitchen && saved.printKitchen) {
            auto rendered = co_await m_services.renderers.kitchen(order, activeStations(saved));
            hasKitchenContent = rendered.hasContent;
            if (hasKitchenContent)
                kitchenImage = std::move(rendered.image);
        }
        std::optional<QImage> customerImage;
        if (receipt)
            customerImage = co_await m_services.renderers.customer(order, transactions);
        co_await printerCommand(customerImage, saved, kitchenImage, sent);
        // Taken, or kept as missed by printerCommand: either way no longer due.
        if (kitchen)
            dropDue(*due, saved);
    }
    // Printers away that are not in the connected set: their part is kept as missed. One neither
    // connected nor away takes no jobs.
    const auto left =
        std::find_if(m_due.begin(), m_due.end(), [&](const DueSlip& d) { return due && d.key == *due; });
    if (left == m_due.end())
        co_return;
    const auto rest = left->printers;
    for (const auto& printer : rest) {
        if (Unreached* record = unreachedRecord(printer))
            noteMissed(*record, slip->slip, true, false);
        dropDue(*due, printer);
    }
}

bool PrinterState::anyPrintsCustomer() const {
    return std::any_of(m_connectedPrinters.begin(), m_connectedPrinters.end(), [&](const PrinterModel& p) {
        const int index = indexOfSamePrinter(m_savedPrinters, p);
        return index >= 0 && m_savedPrinters[static_cast<std::size_t>(index)].printCustomer;
    });
}

QCoro::Task<> PrinterState::readPaymentsThenPrint(OrderPostDto order) {
    QPointer<PrinterState> self(this);
    std::optional<ImmList<TransactionModel>> transactions;
    try {
        if (!order.id)
            throw std::runtime_error("the order has no id");
        if (!m_services.getTransactionByOrderId)
            throw std::runtime_error("the transaction request is not available");
        transactions = co_await m_services.getTransactionByOrderId(*order.id);
    } catch (const std::exception& e) {
        qCWarning(lcPrinter) << "customer receipt not printed, its payments could not be read:" << e.what();
        if (self)
            emit customerReceiptNotPrinted(orderName(order));
        co_return;
    }
    if (!self)
        co_return;
    reportFailure(m_queue->add([this, order, transactions] {
        return printerByPrinter(order, std::nullopt, true, transactions);
    }),
                  "customer receipt");
}

QCoro::Task<> PrinterState::printerCommand(std::optional<QImage> customerImage, PrinterModel printer,
                                           std::optional<QImage> kitchenImageUint,
                                           std::optional<MissedSlip> order) {
    const std::pair<std::optional<QImage>*, bool> images[] = {{&kitchenImageUint, true},
                                                              {&customerImage, false}};
    const QString printerName = QString::fromStdString(printer.printerName);
    const QString orderName = order ? ::orderName(order->order) : QString();
    auto sayLost = [&](bool isKitchen) {
        if (isKitchen && !orderName.isEmpty())
            emit kitchenSlipNotPrinted(orderName, printerName);
        else
            emit receiptNotDelivered(printerName);
    };
    for (const auto& [image, isKitchen] : images) {
        if (!*image)
            continue;
        if (printer.isUsb) {
            co_await m_usb->print(**image);
            continue;
        }
        if (!co_await m_lan->print(ensureLanConnection(), **image, printer, isKitchen)) {
            // A printer that cannot be reached has left the connected set: its next receipts would
            // only cost another time-out. Its one message names what it did not print.
            if (indexOfSamePrinter(m_connectedPrinters, printer) < 0 && order) {
                markUnreached(printer);
                // The kitchen slip goes first: when it fails, the customer receipt is not tried.
                if (Unreached* record = unreachedRecord(printer))
                    noteMissed(*record, *order, isKitchen, customerImage.has_value());
                co_return;
            }
            sayLost(isKitchen);
            if (indexOfSamePrinter(m_connectedPrinters, printer) < 0) {
                markUnreached(printer);
                co_return;
            }
        }
    }
}

LanConnection* PrinterState::ensureLanConnection() {
    if (!m_lanConnection)
        replaceLanConnection(new LanConnection());
    return m_lanConnection;
}

void PrinterState::replaceLanConnection(LanConnection* connection) {
    if (m_lanConnection)
        m_lanConnection->deleteLater();
    connection->setParent(this);
    m_lanConnection = connection;
}

void PrinterState::openDrawer() {
    if (!setting(PrinterSettingsType::DRAWER))
        return;
    reportFailure(m_queue->add([this] { return drawerJob(); }), "drawer job");
}

QCoro::Task<> PrinterState::drawerJob() {
    // The USB channel does not answer a pulse: a USB printer counts as opening its drawer.
    bool opened = false;
    if (m_usb->localSavedPrinter()) {
        co_await m_usb->openDrawer();
        opened = true;
    }
    bool lanDrawer = false;
    const auto connected = m_connectedPrinters;
    if (!connected.empty()) {
        const auto pulses = co_await m_lan->openDrawer(ensureLanConnection());
        lanDrawer = pulses.anyDrawer;
        opened = opened || pulses.reached;
        // One that did not answer is away: its one message says the drawer stayed shut, and the
        // receipts it misses next.
        for (const auto& printer : connected)
            if (!printer.isUsb && indexOfSamePrinter(m_connectedPrinters, printer) < 0)
                markUnreached(printer);
    }
    if (opened)
        co_return;
    // A printer away should have opened it: its one message says so. A connected printer should
    // have: the staff must know to open it by hand. Without either the drawer is not this
    // terminal's to open (the companion application's, or none), and nothing is said here.
    if (unreachedOpensDrawer()) {
        for (auto& record : m_missed) {
            if (!record.back && savedOpensDrawer(record.printer) && !record.drawerMissed) {
                record.drawerMissed = true;
                storeMissed();
                sayAway(record);
            }
        }
        co_return;
    }
    if (lanDrawer)
        emit drawerNotOpened();
}

bool PrinterState::savedOpensDrawer(const PrinterModel& printer) const {
    const int index = indexOfSamePrinter(m_savedPrinters, printer);
    return index >= 0 && m_savedPrinters[static_cast<std::size_t>(index)].openDrawer;
}

bool PrinterState::unreachedOpensDrawer() const {
    return std::any_of(m_missed.begin(), m_missed.end(), [this](const Unreached& record) {
        return !record.back && savedOpensDrawer(record.printer);
    });
}

bool PrinterState::hasUnreachedPrinter() const {
    return std::any_of(m_missed.begin(), m_missed.end(),
                       [](const Unreached& record) { return !record.back; });
}

PrinterState::Unreached* PrinterState::missedRecord(const PrinterModel& printer, bool back) {
    const auto found = std::find_if(m_missed.begin(), m_missed.end(), [&](const Unreached& record) {
        return record.back == back && record.printer.isSameWith(printer);
    });
    return found == m_missed.end() ? nullptr : &*found;
}

void PrinterState::markUnreached(const PrinterModel& printer) {
    // A spooler printer is the USB scan's to connect again.
    if (printer.isUsb)
        return;
    if (!unreachedRecord(printer)) {
        // Away again before staff printed what it missed last time: those slips wait with the rest.
        if (Unreached* back = missedRecord(printer, true)) {
            // Its receipts were said when it came back; the slips still wait.
            back->back = false;
            back->receipts.clear();
            back->orders.clear();
            for (const auto& slip : back->slips)
                if (!back->orders.contains(orderName(slip.order)))
                    back->orders.push_back(orderName(slip.order));
        } else
            m_missed.push_back({printer, {}, {}, {}, false, false});
        storeMissed();
    }
    if (!m_retryTimer.isActive())
        m_retryTimer.start();
    // Its receipt's failure took it out of the stored set too: the next start tries it again.
    saveConnectedPrinter();
}

void PrinterState::markReached(const PrinterModel& printer) {
    Unreached* found = unreachedRecord(printer);
    if (!found)
        return;
    // A drawer that stayed shut was opened by hand or not at all: it is never pulsed late.
    found->drawerMissed = false;
    found->back = true;
    const Unreached record = *found;
    // Receipts are printed from the card or history: only slips of orders still in the kitchen
    // wait for the press.
    if (!offersSlips(record))
        m_missed.erase(m_missed.begin() + (found - m_missed.data()));
    if (!hasUnreachedPrinter())
        m_retryTimer.stop();
    storeMissed();
    sayBack(record);
}

void PrinterState::noteMissed(Unreached& record, const MissedSlip& slip, bool slipMissed,
                              bool receiptMissed) {
    const QString name = orderName(slip.order);
    if (!record.orders.contains(name))
        record.orders.push_back(name);
    if (receiptMissed && !record.receipts.contains(name))
        record.receipts.push_back(name);
    if (slipMissed)
        record.slips.push_back(slip);
    storeMissed();
    sayAway(record);
}

void PrinterState::sayAway(const Unreached& record) {
    emit printerAway(QString::fromStdString(record.printer.printerName), record.orders, record.drawerMissed);
}

void PrinterState::sayBack(const Unreached& record, std::optional<int> printedLate) {
    if (!m_services.printerBack)
        return;
    PrinterBackNotice notice;
    notice.printerName = QString::fromStdString(record.printer.printerName);
    notice.receipts = record.receipts;
    const bool pressed = printedLate.has_value();
    notice.printedLate = printedLate.value_or(0);
    for (const auto& slip : record.slips) {
        const QString name = orderName(slip.order);
        // After the press, what is left was not printed: the kitchen is done with its order, or its
        // status is not known yet and the slip is still offered.
        const Kitchen kitchen = kitchenState(slip.order);
        if (kitchen == Kitchen::Unknown || (!pressed && kitchen == Kitchen::Cooking)) {
            ++notice.slips;
            continue;
        }
        if (std::none_of(notice.notPrinted.begin(), notice.notPrinted.end(),
                         [&](const auto& listed) { return listed.first == name; }))
            notice.notPrinted.emplace_back(name, boardStatus(slip.order));
    }
    if (notice.slips > 0) {
        notice.printSlips = [self = QPointer<PrinterState>(this), printer = record.printer] {
            if (self)
                self->printMissedSlips(printer);
        };
    }
    m_services.printerBack(notice);
}

bool PrinterState::offersSlips(const Unreached& record) const {
    return std::any_of(record.slips.begin(), record.slips.end(),
                       [this](const MissedSlip& slip) { return stillInKitchen(slip.order); });
}

std::optional<OrderStatus> PrinterState::boardStatus(const OrderPostDto& order) const {
    if (!m_services.orderStatus || !order.id)
        return std::nullopt;
    if (const auto listed = m_services.orderStatus(*order.id))
        return listed;
    const auto read = m_readStatus.find(*order.id);
    return read == m_readStatus.end() ? std::nullopt : std::optional(read->second);
}

PrinterState::Kitchen PrinterState::kitchenState(const OrderPostDto& order) const {
    if (!m_services.orderStatus || !order.id)
        return Kitchen::Cooking;
    const auto status = boardStatus(order);
    if (!status)
        return Kitchen::Unknown;
    // An order made Ready from the start (a quick order) is Ready while the kitchen cooks it.
    const bool createdReady = order.isReadyMode || order.type == OrderType::Quick;
    return status == OrderStatus::Accepted || status == OrderStatus::InPreparation ||
                   (status == OrderStatus::Ready && createdReady)
               ? Kitchen::Cooking
               : Kitchen::Done;
}

bool PrinterState::stillInKitchen(const OrderPostDto& order) const {
    return kitchenState(order) != Kitchen::Done;
}

void PrinterState::printMissedSlips(const PrinterModel& printer) {
    if (!missedRecord(printer, true) || indexOfSamePrinter(m_pressing, printer) >= 0)
        return;
    m_pressing.push_back(printer);
    reportFailure(readThenPrintMissed(printer), "late kitchen slips");
}

QCoro::Task<> PrinterState::readThenPrintMissed(PrinterModel printer) {
    QPointer<PrinterState> self(this);
    std::vector<std::int64_t> offBoard;
    if (const Unreached* record = missedRecord(printer, true))
        for (const auto& slip : record->slips)
            if (slip.order.id && m_services.orderStatus && !m_services.orderStatus(*slip.order.id) &&
                std::find(offBoard.begin(), offBoard.end(), *slip.order.id) == offBoard.end())
                offBoard.push_back(*slip.order.id);
    // The board's list is no judge of an order it does not show (a filter, a section not loaded):
    // its own copy is. One that cannot be read keeps its slip offered.
    for (const auto id : offBoard) {
        std::optional<OrderStatus> status;
        try {
            if (m_services.readOrder)
                status = (co_await m_services.readOrder(id)).orderStatus;
        } catch (const std::exception& e) {
            qCWarning(lcPrinter) << "the order of a missed slip could not be read:" << e.what();
        }
        if (!self)
            co_return;
        if (status)
            m_readStatus[id] = *status;
        else
            m_readStatus.erase(id);
    }
    std::erase_if(m_pressing, [&](const PrinterModel& p) { return p.isSameWith(printer); });
    printMissedSlipsNow(printer);
}

void PrinterState::printMissedSlipsNow(const PrinterModel& printer) {
    Unreached* found = missedRecord(printer, true);
    if (!found)
        return;
    Unreached record = *found;
    m_missed.erase(m_missed.begin() + (found - m_missed.data()));
    std::vector<MissedSlip> slips;
    std::vector<MissedSlip> waiting;
    std::vector<MissedSlip> left;
    for (const auto& slip : record.slips) {
        const Kitchen kitchen = kitchenState(slip.order);
        (kitchen == Kitchen::Cooking ? slips : kitchen == Kitchen::Unknown ? waiting : left).push_back(slip);
    }
    // A slip of an order whose status is not known (not listed, its read failed) is never dropped:
    // it stays offered for the next press.
    if (!waiting.empty()) {
        Unreached kept = record;
        kept.slips = waiting;
        kept.receipts.clear();
        kept.orders.clear();
        for (const auto& slip : waiting)
            if (!kept.orders.contains(orderName(slip.order)))
                kept.orders.push_back(orderName(slip.order));
        m_missed.push_back(std::move(kept));
    }
    storeMissed();
    // What is left to say: the receipts, the orders that ended before the press, the slips waiting.
    record.slips = std::move(left);
    record.slips.insert(record.slips.end(), waiting.begin(), waiting.end());
    sayBack(record, static_cast<int>(slips.size()));
    reportFailure(m_queue->add([this, printer, slips] { return missedSlipsJob(printer, slips); }),
                  "late kitchen slips");
}

QCoro::Task<> PrinterState::missedSlipsJob(PrinterModel printer, std::vector<MissedSlip> slips) {
    const int index = indexOfSamePrinter(m_savedPrinters, printer);
    if (index < 0)
        co_return;
    const PrinterModel saved = m_savedPrinters[static_cast<std::size_t>(index)];
    const ImmList<StationsPrinterModel> stations = activeStations(saved);
    for (const auto& slip : slips) {
        // Away again meanwhile: the slip waits with what it misses next.
        if (Unreached* record = unreachedRecord(saved)) {
            noteMissed(*record, slip, true, false);
            continue;
        }
        auto rendered = co_await m_services.renderers.kitchen(slip.order, stations);
        if (!rendered.hasContent)
            continue;
        // Named, not temporaries inside co_await (see printerByPrinter).
        const std::optional<QImage> none;
        const std::optional<QImage> late = lateSlip(rendered.image, slip.sentAt);
        const std::optional<MissedSlip> sent = slip;
        co_await printerCommand(none, saved, late, sent);
    }
}

void PrinterState::retryUnreached() {
    for (const auto& record : m_missed) {
        if (record.back || indexOfSamePrinter(m_probing, record.printer) >= 0)
            continue;
        m_probing.push_back(record.printer);
        reportFailure(probe(record.printer), "trying an unreached printer");
    }
}

QCoro::Task<> PrinterState::probe(PrinterModel printer) {
    QPointer<PrinterState> self(this);
    const bool answers = co_await m_lan->answers(printer);
    if (!self)
        co_return;
    std::erase_if(m_probing, [&](const PrinterModel& p) { return p.isSameWith(printer); });
    if (!answers || !unreachedRecord(printer))
        co_return;
    setConnectedPrinter(printer);
    saveConnectedPrinter();
}

void PrinterState::restoreMissed() {
    m_missed = loadMissedPrints();
    forgetUnsavedUnreached();
    offerDueAsMissed();
    std::erase_if(m_missed, [this](const Unreached& record) { return record.back && !offersSlips(record); });
    // The printers away are tried at start-up as every stored printer; until one answers, its
    // message names what it missed before the restart.
    for (const auto& record : m_missed) {
        if (record.back)
            sayBack(record);
        else if (!record.orders.isEmpty() || record.drawerMissed)
            sayAway(record);
    }
    if (hasUnreachedPrinter())
        m_retryTimer.start();
}

PrinterState::Unreached* PrinterState::keepMissed(const PrinterModel& printer, const MissedSlip& slip) {
    Unreached* record = missedRecord(printer, false);
    if (!record)
        record = missedRecord(printer, true);
    if (!record) {
        m_missed.push_back({printer, {}, {}, {}, false, true});
        record = &m_missed.back();
    }
    // Kept as missed already when a restart came between the two saves.
    const bool kept = std::any_of(record->slips.begin(), record->slips.end(), [&](const MissedSlip& s) {
        return s.order.id == slip.order.id && s.sentAt == slip.sentAt;
    });
    if (!kept) {
        record->slips.push_back(slip);
        const QString name = orderName(slip.order);
        if (!record->orders.contains(name))
            record->orders.push_back(name);
    }
    return record;
}

void PrinterState::offerDueAsMissed() {
    for (const auto& due : loadDueSlips())
        for (const auto& printer : due.printers)
            if (indexOfSamePrinter(m_connectedPrinters, printer) >= 0 || unreachedRecord(printer))
                keepMissed(printer, due.slip);
    storeMissed();
    storeDueSlips({});
}

QStringList PrinterState::slipKeptFor(std::int64_t orderId) const {
    QStringList names;
    const auto add = [&](const PrinterModel& printer) {
        const QString name = QString::fromStdString(printer.printerName);
        if (!names.contains(name))
            names << name;
    };
    for (const auto& record : m_missed)
        if (std::any_of(record.slips.begin(), record.slips.end(),
                        [&](const MissedSlip& slip) { return slip.order.id == orderId; }))
            add(record.printer);
    for (const auto& due : m_due)
        if (due.slip.order.id == orderId)
            for (const auto& printer : due.printers)
                if (std::any_of(m_missed.begin(), m_missed.end(), [&](const Unreached& record) {
                        return !record.back && record.printer.isSameWith(printer);
                    }))
                    add(printer);
    return names;
}

void PrinterState::offerKitchenSlip(const OrderPostDto& order) {
    if (!setting(PrinterSettingsType::KITCHEN))
        return;
    const MissedSlip slip{order, DateTime::now()};
    for (const auto& saved : m_savedPrinters) {
        const bool inUse = indexOfSamePrinter(m_connectedPrinters, saved) >= 0 || unreachedRecord(saved);
        if (!inUse || !saved.printKitchen || !hasKitchenLines(order, saved.stations))
            continue;
        const Unreached* record = keepMissed(saved, slip);
        storeMissed();
        if (record->back)
            sayBack(*record);
        else
            sayAway(*record);
    }
}

QCoro::Task<> PrinterState::printFinalReport(FinalReportDto report) {
    // Named, not a temporary inside co_await: GCC 12 copies such temporaries
    // bitwise into the coroutine frame.
    PrintQueue::Job job = [this, report] { return finalReportJob(report); };
    co_await m_queue->add(std::move(job));
}

QCoro::Task<> PrinterState::finalReportJob(FinalReportDto report) {
    const auto printers = m_connectedPrinters;
    for (const auto& connected : printers) {
        const int index = indexOfSamePrinter(m_savedPrinters, connected);
        if (index < 0)
            continue;
        const PrinterModel saved = m_savedPrinters[static_cast<std::size_t>(index)];
        if (!saved.printCustomer)
            continue;
        const std::optional<QImage> image = co_await m_services.renderers.finalReport(report);
        const std::optional<QImage> none;
        co_await printerCommand(image, saved, none);
    }
}

void PrinterState::dispose() {
    m_usb->dispose();
}

void PrinterState::setSavedPrinters(std::vector<PrinterModel> printers) {
    m_savedPrinters = std::move(printers);
    forgetUnsavedUnreached();
    emit savedPrintersChanged();
}

void PrinterState::forgetUnsavedUnreached() {
    // A deleted (or readdressed) printer is no longer one the staff wait for.
    const auto forgotten = std::erase_if(m_missed, [&](const Unreached& record) {
        return indexOfSamePrinter(m_savedPrinters, record.printer) < 0;
    });
    if (!hasUnreachedPrinter())
        m_retryTimer.stop();
    if (forgotten)
        storeMissed();
}

void PrinterState::setConnectedPrinters(std::vector<PrinterModel> printers) {
    m_connectedPrinters = std::move(printers);
    for (const auto& printer : m_connectedPrinters)
        markReached(printer);
    emit connectedPrintersChanged();
}

void PrinterState::setConnectedPrinter(PrinterModel printer) {
    markReached(printer);
    if (indexOfSamePrinter(m_connectedPrinters, printer) >= 0)
        return;
    m_connectedPrinters.push_back(printer);
    emit connectedPrintersChanged();
}

void PrinterState::removeConnectedPrinter(const PrinterModel& printer) {
    const auto removed =
        std::erase_if(m_connectedPrinters, [&](const PrinterModel& p) { return p.isSameWith(printer); });
    if (removed)
        emit connectedPrintersChanged();
}

void PrinterState::saveConnectedPrinter() {
    // A printer away is still the one staff print on: the next start tries it again.
    std::vector<PrinterModel> stored = m_connectedPrinters;
    for (const auto& record : m_missed)
        if (!record.back && indexOfSamePrinter(stored, record.printer) < 0)
            stored.push_back(record.printer);
    if (!stored.empty()) {
        StorageUtils::setConnectedPrinter(QString::fromStdString(printersToJsonText(stored)));
        return;
    }
    StorageUtils::removeConnectedPrinter();
}

void PrinterState::savePrinters() {
    if (!m_savedPrinters.empty()) {
        StorageUtils::setPrinters(QString::fromStdString(printersToJsonText(m_savedPrinters)));
        return;
    }
    resetPrinter();
    StorageUtils::removeConnectedPrinter();
    StorageUtils::removePrinters();
}

void PrinterState::resetPrinter() {
    m_connectedPrinters.clear();
    m_missed.clear();
    storeMissed();
    m_retryTimer.stop();
    emit connectedPrintersChanged();
    m_lan->disconnectPrinterLater();
    reportFailure(m_usb->disconnect(), "closing the USB printer");
}

void PrinterState::repleacePrinterWith(int index, const PrinterModel& printer) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_savedPrinters.size()) {
        qCWarning(lcPrinter) << "no saved printer at index" << index;
        return;
    }
    m_savedPrinters[static_cast<std::size_t>(index)] = printer;
    forgetUnsavedUnreached();
    emit savedPrintersChanged();
    savePrinters();
}

void PrinterState::addPritner(const PrinterModel& printer) {
    PrinterModel added = printer;
    added.stations = allStationsActive();
    m_savedPrinters.push_back(std::move(added));
    emit savedPrintersChanged();
    savePrinters();
}

QString PrinterState::toText() const {
    auto text = [](const auto& list) {
        std::string out;
        ValueTraits<std::decay_t<decltype(list)>>::text(out, list);
        return QString::fromStdString(out);
    };
    return QStringLiteral("savedPrinters: %1\nconnectedPrinters: %2\nstations: %3\nhasAnyDisabledPrinter: %4")
        .arg(text(ImmList<PrinterModel>(m_savedPrinters)), text(ImmList<PrinterModel>(m_connectedPrinters)),
             text(m_stations), hasAnyDisabledPrinter() ? QStringLiteral("true") : QStringLiteral("false"));
}
