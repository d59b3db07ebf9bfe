#include "store/printer/printer_services.h"

#include "hooks/toast_view.h"
#include "http/repositories/orders_repository.h"
#include "http/repositories/transaction_repository.h"
#include "providers/service_locator.h"
#include "store/auth/auth_state.h"
#include "store/settings/settings_state.h"
#include "store/usb_printer_state/usb_printer_state.h"

#include <QCoreApplication>
#include <QNetworkInterface>
#include <QPointer>

#include <memory>

// Read when it is asked: the branch changes (its printer configuration arrives on its own) and
// employees switch. Jobs that drain after sign-out keep the last session they saw.
std::function<ReceiptSession()> receiptSessionOf(AuthState* authState) {
    struct Source {
        QPointer<AuthState> auth;
        ReceiptSession last;
    };
    auto source = std::make_shared<Source>(Source{authState, {}});
    return [source] {
        if (const AuthState* auth = source->auth) {
            source->last.branch = auth->currentBranch();
            const auto& user = auth->currentUser();
            source->last.currentUserFullName = user ? user->fullName() : std::string();
        }
        return source->last;
    };
}

namespace {

QCoro::Task<std::optional<ImmList<TransactionModel>>> transactionsOfOrder(std::int64_t orderId) {
    const auto page = co_await TransactionRepository::getTransactionByOrderId(orderId);
    co_return std::optional<ImmList<TransactionModel>>(page.item1);
}

// The names are the point of the notice, with or without a translation.
QString withNames(const char* key, const QStringList& names) {
    QString text = QCoreApplication::translate("", key);
    qsizetype from = 0;
    for (const QString& name : names) {
        const qsizetype at = text.indexOf(QStringLiteral("{}"), from);
        if (at >= 0) {
            text.replace(at, 2, name);
            from = at + name.size();
        } else {
            text += QStringLiteral(": ") + name;
            from = text.size();
        }
    }
    return text;
}

} // namespace

void showReceiptNotDelivered(const QString& printerName) {
    // Lasting, as the drawer's: staff must know to print it again or write it by hand.
    ToastView::instance().showLasting(withNames("errors.receiptNotDelivered", {printerName}),
                                      ToastMessageType::ERROR);
}

void showKitchenSlipNotPrinted(const QString& orderName, const QString& printerName) {
    // Lasting: the kitchen would otherwise wait for a slip that never came.
    ToastView::instance().showLasting(withNames("errors.kitchenSlipNotPrinted", {orderName, printerName}),
                                      ToastMessageType::ERROR);
}

void showCompanionHandOffFailed(const QString& orderName) {
    ToastView::instance().showLasting(withNames("errors.companionHandOffFailed", {orderName}),
                                      ToastMessageType::ERROR);
}

void showDrawerNotOpened() {
    ToastView::instance().showLasting(QCoreApplication::translate("", "toastMessage.drawerPrinterNotReached"),
                                      ToastMessageType::ERROR);
}

namespace {
// One message per printer, whatever it says now.
QString printerToastKey(const QString& printerName) {
    return QStringLiteral("printer:") + printerName;
}
} // namespace

void showPrinterAway(const QString& printerName, const QStringList& orders, bool drawerMissed) {
    QString text = orders.isEmpty() ? withNames("errors.printerAway", {printerName})
                                    : withNames("errors.printerAwayOrders",
                                                {printerName, orders.join(QStringLiteral(", "))});
    if (drawerMissed)
        text += QLatin1Char(' ') + QCoreApplication::translate("", "errors.printerAwayDrawer");
    ToastView::instance().showLasting(text, ToastMessageType::ERROR, printerToastKey(printerName));
}

void showPrinterBack(const QString& printerName, const QStringList& orders) {
    auto& toast = ToastView::instance();
    if (orders.isEmpty()) {
        toast.show(withNames("toastMessage.printerBack", {printerName}), ToastMessageType::WELL_DONE,
                   printerToastKey(printerName));
        return;
    }
    // Lasting: the slips it missed are still to be printed by hand.
    toast.showLasting(
        withNames("toastMessage.printerBackReprint", {printerName, orders.join(QStringLiteral(", "))}),
        ToastMessageType::WARNING, printerToastKey(printerName));
}

void showPrinterReconnectResult(bool connected, const QString& printerName) {
    const char* key = connected ? "toastMessage.savedPrinterIsConnect" : "toastMessage.cantConnect";
    ToastView::instance().show(printerName + QLatin1Char(' ') + QCoreApplication::translate("", key),
                               connected ? ToastMessageType::WELL_DONE : ToastMessageType::ERROR);
}

QString firstWifiIpv4Address() {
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
        auto& locator = ServiceLocator::instance();
        return locator.isRegistered<SettingsState>() && locator.get<SettingsState>().printerSetting(type);
    };
    services.getStations = [](std::int64_t branchId) { return OrdersRepository::getStations(branchId); };
    services.printOrder = [](bool openDrawer, std::int64_t orderId, bool printCustomer, bool printKitchen) {
        return OrdersRepository::printOrder(openDrawer, orderId, printCustomer, printKitchen);
    };
    services.getTransactionByOrderId = transactionsOfOrder;
    auto& locator = ServiceLocator::instance();
    const auto session =
        receiptSessionOf(locator.isRegistered<AuthState>() ? &locator.get<AuthState>() : nullptr);
    services.currentBranch = [session] { return session().branch; };
    services.receiptNotDelivered = showReceiptNotDelivered;
    services.drawerNotOpened = showDrawerNotOpened;
    services.kitchenSlipNotPrinted = showKitchenSlipNotPrinted;
    services.companionHandOffFailed = showCompanionHandOffFailed;
    services.printerAway = showPrinterAway;
    services.printerBack = showPrinterBack;
    services.renderers = ReceiptRenderers::layouts(session);
    services.lan.wifiAddress = firstWifiIpv4Address;
    services.makeUsbPrinterState = ::makeUsbPrinterState;
    return services;
}
