#pragma once

#include "models/order/order_post_dto.h"
#include "models/printer/printer_model.h"
#include "models/report/final_report_dto.h"
#include "store/printer/lan_connection.h"
#include "store/printer/missed_prints.h"
#include "store/printer/printer_services.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class LanPrinterState;
class PrintQueue;

// Local printing for one session: the saved printers, the printers that take
// jobs now, the branch's kitchen stations, and one queue through which every
// receipt, drawer pulse, report and network connect runs, one at a time.
//
// Dropped with deleteLater at every re-registration: while queued jobs remain,
// the store (with its queue and transports) stays alive until they have run.
class PrinterState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the service locator")
    Q_PROPERTY(bool hasAnyDisabledPrinter READ hasAnyDisabledPrinter NOTIFY hasAnyDisabledPrinterChanged)
public:
    PrinterState();
    explicit PrinterState(PrinterServices services, QObject* parent = nullptr);
    ~PrinterState() override;

    const std::vector<PrinterModel>& savedPrinters() const { return m_savedPrinters; }
    const std::vector<PrinterModel>& connectedPrinters() const { return m_connectedPrinters; }
    const ImmList<StationModel>& stations() const { return m_stations; }
    bool hasAnyDisabledPrinter() const { return !m_usb->disabledUsbPrinters().empty(); }
    // A printer the drawer job reaches: a connected LAN printer or this device's USB printer.
    bool hasConnectedPrinter() const { return !m_connectedPrinters.empty() || m_usb->localSavedPrinter(); }
    // A printer left the connected set because a receipt could not reach it: until it answers
    // again (or is deleted), the receipts, slips and drawer it should have handled are said in its
    // one message, and none of them goes to the companion application as if it had printed. It
    // stays in the stored set and is tried again every retry interval, outside the queue.
    bool hasUnreachedPrinter() const;
    // Tries every unreached printer now; one that answers takes jobs again.
    void retryUnreached();
    // Staff's one press once the printer answers again: each kitchen slip it missed for an order the
    // kitchen is not done with, once, from the copy kept when it was missed, marked late. An order the
    // board does not list is read by id first. Slips of orders marked Ready, handed out or ended are
    // not printed and not offered again; those whose order could not be read stay offered.
    void printMissedSlips(const PrinterModel& printer);
    // The kitchen slip of a step an earlier run of this terminal left unknown, now read as landed:
    // offered as missed on each printer that cooks its lines (one press prints it), never printed by
    // itself, since the kitchen may have been told meanwhile.
    void offerKitchenSlip(const OrderPostDto& order);
    // The printers that keep the order's kitchen slip as missed, or will (away while it is due).
    QStringList slipKeptFor(std::int64_t orderId) const;
    LanPrinterState* lanPrinterState() const { return m_lan; }
    UsbPrinterTransport* usbPrinterState() const { return m_usb.get(); }
    PrintQueue* printQueue() const { return m_queue; }
    LanConnection* lanConnection() const { return m_lanConnection; }
    const PrinterServices& services() const { return m_services; }

    // Stations, saved printers, network reconnection of the stored connected set
    // (onConnectResult per printer), then the USB printers.
    QCoro::Task<> initState(std::function<void(bool connected, QString printerName)> onConnectResult);
    // Queues a receipt job; errors go to the log, never to the caller. A kitchen slip is saved as
    // due for every printer that cooks its lines before this returns, so that neither a closed screen
    // nor a restart can lose it; a paid order's payments are read for its customer receipt only.
    void printCheck(const OrderPostDto& order, bool shouldPrintCustomerReceipt, bool openDrawer = false,
                    bool printKitchen = false);
    // Queues a drawer job when the DRAWER setting is on.
    void openDrawer();
    // The drawer job itself (the order screens queue it too).
    QCoro::Task<> drawerJob();
    QCoro::Task<> printFinalReport(FinalReportDto report);
    void dispose();

    // Store operations of the printers page and the add-printer dialog.
    void savePrinters();
    void resetPrinter();
    void repleacePrinterWith(int index, const PrinterModel& printer);
    void addPritner(const PrinterModel& printer);
    // By value: the printer may come from a list that marking it reached changes.
    void setConnectedPrinter(PrinterModel printer);
    void saveConnectedPrinter();

    // For the transports: replace the lists they own the rules of.
    void setSavedPrinters(std::vector<PrinterModel> printers);
    void setConnectedPrinters(std::vector<PrinterModel> printers);
    void removeConnectedPrinter(const PrinterModel& printer);
    void replaceLanConnection(LanConnection* connection);
    void notifyDisabledPrintersChanged() { emit hasAnyDisabledPrinterChanged(); }

    // Loads the saved printers and the connected set from the preferences.
    void getPrinters();
    // Active station entries for every branch station (new or USB printers).
    ImmList<StationsPrinterModel> allStationsActive() const;

    QString toText() const;

    // Set by the kitchen rendering: whether the last kitchen receipt held anything.
    bool hasKitchenContent = true;

signals:
    void savedPrintersChanged();
    void connectedPrintersChanged();
    void stationsChanged();
    void hasAnyDisabledPrinterChanged();
    // A receipt could not be delivered to this printer (network or USB); the
    // kitchen must not wait for a ticket that never came.
    void receiptNotDelivered(QString printerName);
    // A drawer job reached no drawer although a connected network printer has one.
    void drawerNotOpened();
    // The named order's kitchen slip did not print on this printer (away, or unreached since).
    void kitchenSlipNotPrinted(QString orderName, QString printerName);
    // The companion application could not be started for the named order's receipts.
    void companionHandOffFailed(QString orderName);
    // The named order's customer receipt was not printed: its payments could not be read.
    void customerReceiptNotPrinted(QString orderName);
    // An unreached printer's message changed: what it did not print, whether a drawer stayed shut.
    void printerAway(QString printerName, QStringList orders, bool drawerMissed);

protected:
    bool event(QEvent* event) override;

private:
    QCoro::Task<> getStations();
    QCoro::Task<> printCheckJob(OrderPostDto order, bool shouldPrintCustomerReceipt, bool openDrawer,
                                bool printKitchen, std::optional<std::int64_t> due);
    QCoro::Task<> finalReportJob(FinalReportDto report);
    // Saves the order's kitchen slip as due for every kitchen printer that cooks its lines; none when
    // no printer does.
    std::optional<std::int64_t> makeDueSlip(const OrderPostDto& order);
    void dropDue(std::int64_t key, const PrinterModel& printer);
    // Due slips found at start-up: each printer's part becomes one of its missed slips.
    void offerDueAsMissed();
    // Adds the slip to the printer's record (made, as back, when it has none); not stored yet.
    MissedPrints* keepMissed(const PrinterModel& printer, const MissedSlip& slip);
    // Printer by printer, kitchen before customer: the due slip (`due`) to each printer it is due on,
    // each leaving the record once it took the bytes or its part became a missed slip, and the
    // customer receipt where it prints.
    QCoro::Task<> printerByPrinter(OrderPostDto order, std::optional<std::int64_t> due, bool customer,
                                   std::optional<ImmList<TransactionModel>> transactions);
    bool anyPrintsCustomer() const;
    // A paid order's customer receipt: its payments read once, outside the queue, so that no slip
    // waits on the backend; a failed read loses that receipt only, and says so.
    QCoro::Task<> readPaymentsThenPrint(OrderPostDto order);
    ImmList<StationsPrinterModel> activeStations(const PrinterModel& saved) const;
    // orderName names the order whose slip a failure is told for (empty for the final report).
    // `order`: the order printed and when it was sent (none for the final report); a kitchen slip
    // the printer missed because it left the connected set is kept for staff's press.
    QCoro::Task<> printerCommand(std::optional<QImage> customerImage, PrinterModel printer,
                                 std::optional<QImage> kitchenImageUint,
                                 std::optional<MissedSlip> order = std::nullopt);
    QCoro::Task<> missedSlipsJob(PrinterModel printer, std::vector<MissedSlip> slips);
    // Adds the order to the message of each unreached printer that should have printed its receipt.
    void sayUnreached(const OrderPostDto& order);
    void forgetUnsavedUnreached();
    using Unreached = MissedPrints;
    // The record of a printer away (`back` false) or back with slips to offer (`back` true).
    Unreached* missedRecord(const PrinterModel& printer, bool back);
    Unreached* unreachedRecord(const PrinterModel& printer) { return missedRecord(printer, false); }
    // A network printer that stopped answering: kept for its message and its retries.
    void markUnreached(const PrinterModel& printer);
    // It answers (or was connected again by staff): its message says it is back.
    void markReached(const PrinterModel& printer);
    // Adds an order whose slip (kept as `slip`) or receipt the printer missed to its one message,
    // kept up to date.
    void noteMissed(Unreached& record, const MissedSlip& slip, bool slipMissed, bool receiptMissed);
    void sayAway(const Unreached& record);
    // `printedLate`: staff's press has just sent that many slips.
    void sayBack(const Unreached& record, std::optional<int> printedLate = std::nullopt);
    // Where the order stands for the kitchen, as the board lists it or a read by id showed it:
    // Cooking when Accepted, In preparation, or Ready as it was made (a quick order) and not handed
    // out; Done once it is past that; Unknown while neither tells (not listed, not read).
    enum class Kitchen { Cooking, Done, Unknown };
    Kitchen kitchenState(const OrderPostDto& order) const;
    // Its missed slip is still offered: the kitchen cooks it, or its status is not known yet.
    bool stillInKitchen(const OrderPostDto& order) const;
    // The order's status as the board shows it now, else as its last read by id showed it.
    std::optional<OrderStatus> boardStatus(const OrderPostDto& order) const;
    // Reads each order of the printer's missed slips that the board does not list, then presses.
    QCoro::Task<> readThenPrintMissed(PrinterModel printer);
    void printMissedSlipsNow(const PrinterModel& printer);
    // Whether one of its missed slips is still for the kitchen: the press is offered.
    bool offersSlips(const Unreached& record) const;
    void storeMissed() const { storeMissedPrints(m_missed); }
    // The records kept before a restart: printers away are tried again, slips still offered.
    void restoreMissed();
    QCoro::Task<> probe(PrinterModel printer);
    bool unreachedOpensDrawer() const;
    // The drawer flag of the printer's saved record (none saved: no drawer).
    bool savedOpensDrawer(const PrinterModel& printer) const;
    bool setting(PrinterSettingsType type) const;
    ImmList<StationsPrinterModel> rebuiltStations(const PrinterModel& printer) const;
    LanConnection* ensureLanConnection();

    PrinterServices m_services;
    std::vector<PrinterModel> m_savedPrinters;
    std::vector<PrinterModel> m_connectedPrinters;
    std::vector<Unreached> m_missed;
    std::vector<DueSlip> m_due;
    std::int64_t m_lastDueKey = 0;
    // Statuses of orders off the board, as read by id for a press.
    std::map<std::int64_t, OrderStatus> m_readStatus;
    std::vector<PrinterModel> m_probing;
    // Printers whose press is reading its orders.
    std::vector<PrinterModel> m_pressing;
    QTimer m_retryTimer;
    ImmList<StationModel> m_stations;
    PrintQueue* m_queue = nullptr;
    LanPrinterState* m_lan = nullptr;
    std::unique_ptr<UsbPrinterTransport> m_usb;
    QPointer<LanConnection> m_lanConnection;
};

// Whether a line goes to a printer with these station entries: lines without a
// product or a station always do.
bool activeStationProducts(const OrderProductModel& line, const ImmList<StationsPrinterModel>& stations);
