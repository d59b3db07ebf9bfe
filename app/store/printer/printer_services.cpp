/*
 * Connects the printing store to the application. One function fills a table of callbacks with
 * settings, repositories, session data, order status and staff messages, so the store itself calls
 * none of them directly. The messages are toasts built from translated templates with names filled
 * in; most pass a function instead of finished text so they can be worded again. A printer's away
 * and back messages share one key, which is how the later one takes the place of the earlier.
 */
#include "store/printer/printer_services.h"

#include "hooks/toast_view.h"
#include "http/repositories/orders_repository.h"
#include "http/repositories/transaction_repository.h"
#include "providers/service_locator.h"
#include "store/auth/auth_state.h"
#include "store/orders/orders_state.h"
#include "store/settings/settings_state.h"
#include "store/usb_printer_state/usb_printer_state.h"

#include <QCoreApplication>
#include <QNetworkInterface>
#include <QPointer>

#include <memory>

// Read when it is asked: the branch changes (its printer configuration arrives on its own) and
// employees switch. Jobs that drain after sign-out keep the last session they saw.
std::function<ReceiptSession()> receiptSessionOf(AuthState* authState) {
    // Shared by all copies of the returned function, so they also share the last session seen. The
    // guarded pointer turns null when the session store is destroyed, and calls after that return
    // the remembered values. With no store from the start, the session stays empty.
    struct Source {
        QPointer<AuthState> auth;
        ReceiptSession last;
    };
    auto source = std::make_shared<Source>(Source{authState, {}});
    return [source] {
        if (const AuthState* auth = source->auth) {
            source->last.branch = auth->currentBranch();
            const auto& user = auth->currentUser();
            // With nobody signed in the name becomes empty, while the branch is still refreshed.
            source->last.currentUserFullName = user ? user->fullName() : std::string();
        }
        return source->last;
    };
}

namespace {

// Unwraps the list from the page. A read that completes always gives a filled optional, even when
// the order has no transactions.
QCoro::Task<std::optional<ImmList<TransactionModel>>> transactionsOfOrder(std::int64_t orderId) {
    const auto page = co_await TransactionRepository::getTransactionByOrderId(orderId);
    co_return std::optional<ImmList<TransactionModel>>(page.item1);
}

// The names are the point of the notice, with or without a translation.
QString withNames(const char* key, const QStringList& names) {
    QString text = QCoreApplication::translate("", key);
    // The search resumes behind the name just inserted, so braces inside a name are not taken for
    // a placeholder. With "{} on {}" and the names "A{}" and "Bar", the first fill ends at
    // position 3, the next search finds the second placeholder, and the result is "A{} on Bar".
    qsizetype from = 0;
    for (const QString& name : names) {
        const qsizetype at = text.indexOf(QStringLiteral("{}"), from);
        if (at >= 0) {
            text.replace(at, 2, name);
            from = at + name.size();
        } else {
            // No placeholder is left, so the name goes at the end: "Failed" with A and B becomes
            // "Failed: A: B".
            text += QStringLiteral(": ") + name;
            from = text.size();
        }
    }
    return text;
}

} // namespace

namespace {
// Worded again at a change of language, names and counts kept.
ToastWords namedWords(const char* key, const QStringList& names) {
    // The key is kept as a bare pointer, so it must outlive the toast; the callers here pass
    // string literals. The names are copied.
    return ToastWords([key, names] { return withNames(key, names); });
}
} // namespace

void showReceiptNotDelivered(const QString& printerName) {
    // Lasting, as the drawer's: staff must know to print it again or write it by hand.
    ToastView::instance().showLasting(namedWords("errors.receiptNotDelivered", {printerName}),
                                      ToastMessageType::ERROR);
}

void showKitchenSlipNotPrinted(const QString& orderName, const QString& printerName) {
    // Lasting: the kitchen would otherwise wait for a slip that never came.
    ToastView::instance().showLasting(namedWords("errors.kitchenSlipNotPrinted", {orderName, printerName}),
                                      ToastMessageType::ERROR);
}

void showCompanionHandOffFailed(const QString& orderName) {
    ToastView::instance().showLasting(namedWords("errors.companionHandOffFailed", {orderName}),
                                      ToastMessageType::ERROR);
}

void showCustomerReceiptNotPrinted(const QString& orderName) {
    // Lasting: the customer waits for it; staff print it from the card once the backend answers.
    ToastView::instance().showLasting(namedWords("errors.customerReceiptNoPayments", {orderName}),
                                      ToastMessageType::ERROR);
}

void showDrawerNotOpened() {
    // No printer or order is named, so one fixed key serves every failure of this kind.
    ToastView::instance().showLasting(namedWords("toastMessage.drawerPrinterNotReached", {}),
                                      ToastMessageType::ERROR,
                                      QStringLiteral("toastMessage.drawerPrinterNotReached"));
}

namespace {
// One message per printer, whatever it says now.
QString printerToastKey(const QString& printerName) {
    // Built from the name alone, so two printers with the same name would share one message.
    return QStringLiteral("printer:") + printerName;
}
} // namespace

void showPrinterAway(const QString& printerName, const QStringList& orders, bool drawerMissed) {
    // Captures copies, since the words may be asked for again after this call has returned. The
    // orders are joined into a single name, so A and B fill one placeholder as "A, B".
    const auto words = [printerName, orders, drawerMissed] {
        QString text = orders.isEmpty() ? withNames("errors.printerAway", {printerName})
                                        : withNames("errors.printerAwayOrders",
                                                    {printerName, orders.join(QStringLiteral(", "))});
        if (drawerMissed)
            text += QLatin1Char(' ') + QCoreApplication::translate("", "errors.printerAwayDrawer");
        return text;
    };
    ToastView::instance().showLasting(words, ToastMessageType::ERROR, printerToastKey(printerName));
}

namespace {
// An order whose missed slip is not printed, with what became of it.
QString slipFate(const QString& order, std::optional<OrderStatus> status) {
    // The wording for an order without a status, and for any status not listed below.
    const char* key = "toastMessage.slipFateOffBoard";
    switch (status.value_or(OrderStatus::None)) {
    case OrderStatus::Ready:
        key = "toastMessage.slipFateMarkedReady";
        break;
    case OrderStatus::PickedUp:
    case OrderStatus::InDelivery:
    case OrderStatus::Delivered:
    case OrderStatus::NotDelivered:
    case OrderStatus::Completed:
    case OrderStatus::CompletedUnpaid:
        key = "toastMessage.slipFateHandedOut";
        break;
    case OrderStatus::Canceled:
        key = "toastMessage.slipFateCancelled";
        break;
    case OrderStatus::Rejected:
        key = "toastMessage.slipFateRejected";
        break;
    default:
        break;
    }
    return withNames(key, {order});
}
} // namespace

void showPrinterBack(const PrinterBackNotice& notice) {
    auto& toast = ToastView::instance();
    const QString key = printerToastKey(notice.printerName);
    // Holds its own copy of the notice. The sentences come in a fixed order: the printer's state
    // or the late slips just sent, slips still waiting, orders not printed with their fate, then
    // receipts. With two slips waiting and one receipt missed, three sentences are joined by
    // spaces.
    const auto words = [notice] {
        QStringList parts;
        // Counts read as words: one slip is not "1 slips".
        if (notice.printedLate == 1)
            parts << withNames("toastMessage.lateSlipSent", {notice.printerName});
        else if (notice.printedLate > 1)
            parts << withNames("toastMessage.lateSlipsSent",
                               {QString::number(notice.printedLate), notice.printerName});
        else
            parts << withNames("toastMessage.printerBack", {notice.printerName});
        if (notice.slips == 1)
            parts << QCoreApplication::translate("", "toastMessage.printerMissedSlip");
        else if (notice.slips > 1)
            parts << withNames("toastMessage.printerMissedSlips", {QString::number(notice.slips)});
        if (!notice.notPrinted.empty()) {
            QStringList fates;
            for (const auto& [order, status] : notice.notPrinted)
                fates << slipFate(order, status);
            parts << withNames("toastMessage.missedSlipsNotPrinted", {fates.join(QStringLiteral(", "))});
        }
        if (!notice.receipts.isEmpty())
            parts << withNames("toastMessage.missedReceipts", {notice.receipts.join(QStringLiteral(", "))});
        return parts.join(QLatin1Char(' '));
    };
    // Nothing is left for staff to do, so an ordinary toast replaces the lasting one. Late slips
    // just sent do not count here: three sent and nothing else open still ends in this branch.
    if (notice.slips == 0 && notice.notPrinted.empty() && notice.receipts.isEmpty()) {
        toast.show(words, ToastMessageType::WELL_DONE, key);
        return;
    }
    // Lasting: slips to print, receipts to print by hand, orders the kitchen never got.
    ToastAction action;
    // The button needs both a waiting slip and a function to print it. Otherwise the action stays
    // empty and the toast only informs.
    if (notice.slips > 0 && notice.printSlips)
        action = {notice.slips == 1
                      ? namedWords("toastMessage.printMissedSlip", {})
                      : namedWords("toastMessage.printMissedSlips", {QString::number(notice.slips)}),
                  notice.printSlips};
    toast.showLasting(words, ToastMessageType::WARNING, key, std::move(action));
}

void showPrinterReconnectResult(bool connected, const QString& printerName) {
    const char* key = connected ? "toastMessage.savedPrinterIsConnect" : "toastMessage.cantConnect";
    // The text is finished here, so unlike the toasts above it keeps the language it was made in.
    ToastView::instance().show(printerName + QLatin1Char(' ') + QCoreApplication::translate("", key),
                               connected ? ToastMessageType::WELL_DONE : ToastMessageType::ERROR);
}

QString firstWifiIpv4Address() {
    // A Wi-Fi interface without an IPv4 address is passed over and the next one is tried.
    for (const auto& iface : QNetworkInterface::allInterfaces()) {
        if (iface.type() != QNetworkInterface::Wifi)
            continue;
        for (const auto& entry : iface.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                return entry.ip().toString();
    }
    return {};
}

PrinterServices PrinterServices::fromApplication() {
    PrinterServices services;
    services.printerSetting = [](PrinterSettingsType type) {
        // Looked up at each call, so the settings store may be registered after this table is
        // made. Until then every printer setting reads as false.
        auto& locator = ServiceLocator::instance();
        return locator.isRegistered<SettingsState>() && locator.get<SettingsState>().printerSetting(type);
    };
    services.getStations = [](std::int64_t branchId) { return OrdersRepository::getStations(branchId); };
    services.printOrder = [](bool openDrawer, std::int64_t orderId, bool printCustomer, bool printKitchen) {
        return OrdersRepository::printOrder(openDrawer, orderId, printCustomer, printKitchen);
    };
    services.getTransactionByOrderId = transactionsOfOrder;
    auto& locator = ServiceLocator::instance();
    // Unlike the settings, the session store is looked up once, so it must be registered before
    // this function runs. The branch callback and the receipt layouts receive the same session
    // function and so agree on the remembered session.
    const auto session =
        receiptSessionOf(locator.isRegistered<AuthState>() ? &locator.get<AuthState>() : nullptr);
    services.currentBranch = [session] { return session().branch; };
    services.receiptNotDelivered = showReceiptNotDelivered;
    services.drawerNotOpened = showDrawerNotOpened;
    services.kitchenSlipNotPrinted = showKitchenSlipNotPrinted;
    services.companionHandOffFailed = showCompanionHandOffFailed;
    services.printerAway = showPrinterAway;
    services.printerBack = showPrinterBack;
    services.orderStatus = [](std::int64_t orderId) -> std::optional<OrderStatus> {
        auto& locator = ServiceLocator::instance();
        // A missing orders store gives the same answer as an order it does not find: no status.
        if (!locator.isRegistered<OrdersState>())
            return std::nullopt;
        const auto order = locator.get<OrdersState>().findOrder(orderId);
        return order ? std::optional(order->orderStatus) : std::nullopt;
    };
    services.readOrder = [](std::int64_t orderId) { return OrdersRepository::getOrderById(orderId); };
    services.customerReceiptNotPrinted = showCustomerReceiptNotPrinted;
    services.renderers = ReceiptRenderers::layouts(session);
    services.lan.wifiAddress = firstWifiIpv4Address;
    services.makeUsbPrinterState = ::makeUsbPrinterState;
    return services;
}
