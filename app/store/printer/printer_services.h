#pragma once

#include "constants/settings_enums.h"
#include "models/branch/branch_model.h"
#include "models/cashdesk/transaction_model.h"
#include "models/menu/station_model.h"
#include "store/printer/receipt_renderers.h"
#include "store/printer/usb_printer_transport.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class PrinterState;

// Timings and the network facts of network printing; tests shorten the times
// and point the search at a loopback network.
struct LanPrinterSettings {
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds closeDelay{750};
    quint16 searchPort = 9100;
    std::chrono::milliseconds searchTimeout{5000};
    // How often a printer that stopped answering is tried again, outside the job queue.
    std::chrono::milliseconds retryInterval{10000};
    // The IPv4 address of the Wi-Fi interface; empty when there is none.
    std::function<QString()> wifiAddress;
};

// A printer that did not answer answers again: what it missed and what one press prints.
struct PrinterBackNotice {
    QString printerName;
    // The kitchen slips it missed for orders the kitchen is not done with; `printSlips` prints them,
    // each once, marked late.
    int slips = 0;
    std::function<void()> printSlips;
    // Orders whose missed slip is not printed, as the kitchen is done with them: the status the board
    // shows them in now (marked Ready, handed out, cancelled), none for one no longer on the board.
    std::vector<std::pair<QString, std::optional<OrderStatus>>> notPrinted;
    // Orders whose customer receipt it missed: the card's print action or history prints them.
    QStringList receipts;
    // The late slips staff's press has just sent to it.
    int printedLate = 0;
};

// What the printing store uses of the rest of the application.
struct PrinterServices {
    std::function<QCoro::Task<ImmList<StationModel>>(std::int64_t branchId)> getStations;
    // Hands the order to the companion application (opens nothing when all three are false);
    // false when the application could not be started.
    std::function<QCoro::Task<bool>(bool openDrawer, std::int64_t orderId, bool printCustomer,
                                    bool printKitchen)>
        printOrder;
    std::function<QCoro::Task<std::optional<ImmList<TransactionModel>>>(std::int64_t orderId)>
        getTransactionByOrderId;
    std::function<bool(PrinterSettingsType)> printerSetting;
    std::function<std::optional<BranchModel>()> currentBranch;
    // Tells the staff that a receipt did not reach the named printer.
    std::function<void(const QString& printerName)> receiptNotDelivered;
    // Tells the staff that the drawer job reached no drawer.
    std::function<void()> drawerNotOpened;
    // Tells the staff that the named order's kitchen slip did not print on the named printer.
    std::function<void(const QString& orderName, const QString& printerName)> kitchenSlipNotPrinted;
    // Tells the staff that the named order could not be handed to the companion application.
    std::function<void(const QString& orderName)> companionHandOffFailed;
    // The one message of a printer that stopped answering, kept up to date: the orders whose
    // slips or receipts it did not print, and whether a drawer it should have opened stayed shut.
    std::function<void(const QString& printerName, const QStringList& orders, bool drawerMissed)> printerAway;
    // The printer answers again, or staff printed its missed slips: its one message.
    std::function<void(const PrinterBackNotice&)> printerBack;
    // The status of an order as the board has it now; none when the board does not list it (a
    // filter, a section not loaded, or it left the board).
    std::function<std::optional<OrderStatus>(std::int64_t orderId)> orderStatus;
    // The server's copy of an order, for a missed slip of an order the board does not list.
    std::function<QCoro::Task<OrderPostDto>(std::int64_t orderId)> readOrder;
    // Tells the staff that the named order's customer receipt was not printed (its payments could
    // not be read).
    std::function<void(const QString& orderName)> customerReceiptNotPrinted;
    ReceiptRenderers renderers;
    std::function<std::unique_ptr<UsbPrinterTransport>(PrinterState&)> makeUsbPrinterState;
    LanPrinterSettings lan;

    // The application's own: settings, session and repositories from the
    // service locator, the receipt layouts, toasts for an undelivered
    // receipt and a drawer that did not open, the first Wi-Fi IPv4 address.
    static PrinterServices fromApplication();
};

// The error toast that names a printer a receipt did not reach.
void showReceiptNotDelivered(const QString& printerName);
// The error toast of a drawer job that reached no drawer.
void showDrawerNotOpened();
// The error toast that names an order whose kitchen slip did not print, and the printer.
void showKitchenSlipNotPrinted(const QString& orderName, const QString& printerName);
// The error toast of an order the companion application could not be started for.
void showCompanionHandOffFailed(const QString& orderName);
// The error toast of an order whose customer receipt was not printed, its payments not read.
void showCustomerReceiptNotPrinted(const QString& orderName);
// The lasting toast of a printer that stopped answering, replaced by each update.
void showPrinterAway(const QString& printerName, const QStringList& orders, bool drawerMissed);
// Replaces that toast: the printer is back, the press that prints its missed kitchen slips, and
// the receipts to print from the card or history.
void showPrinterBack(const PrinterBackNotice& notice);
// The toast of one stored network printer that the start-up tried to reconnect.
void showPrinterReconnectResult(bool connected, const QString& printerName);

class AuthState;
// The branch and user that receipts print, from the session store the printing store was made for.
std::function<ReceiptSession()> receiptSessionOf(AuthState* authState);

// The first IPv4 address of a Wi-Fi interface, or empty.
QString firstWifiIpv4Address();
