// Qt Quick Test entry: the application's QML module over fresh preferences, with a settings
// store as start-up would register it, a printing store whose network printer is a fake one
// on a loopback address and whose USB printers come from a fake host, a cash desk over in-memory
// fakes, and a local backend with its hub for the roads that sign in.
#include "cash_desk_test_support.h"
#include "customers_test_support.h"
#include "hooks/toast_view.h"
#include "http/api_client.h"
#include "http/api_setup.h"
#include "http/connectivity_source.h"
#include "http/storage_token_provider.h"
#include "hub/hub_event_forwarding.h"
#include "hub/sim_hub.h"
#include "menu_test_support.h"
#include "models/core/record_variant.h"
#include "order_dialogs_test_support.h"
#include "order_lines_test_support.h"
#include "order_screens_test_support.h"
#include "pay_panel_test_support.h"
#include "providers/flavor_service.h"
#include "providers/installation_settings.h"
#include "providers/register_services.h"
#include "providers/service_locator.h"
#include "providers/stores.h"
#include "providers/translation/translate_key.h"
#include "providers/translation/translation_service.h"
#include "rest/cash_desk_sim.h"
#include "rest/history_seed.h"
#include "rest/order_seed.h"
#include "rest/rest_server.h"
#include "router/router.h"
#include "store/auth/auth_state.h"
#include "store/cashdesk/cash_desk_state.h"
#include "store/device_info/device_info_state.h"
#include "store/menu/menu_state.h"
#include "store/options/options_state.h"
#include "store/orders/orders_state.h"
#include "store/printer/printer_services.h"
#include "store/printer/printer_state.h"
#include "store/service_status/service_status_state.h"
#include "store/settings/settings_state.h"
#include "store/socket/socket_state.h"
#include "store/usb_printer_state/usb_printer_state.h"
#include "support/fake_printer.h"
#include "themes/brightness_probe.h"
#include "themes/contrast.h"
#include "themes/theme.h"
#include "themes/theme_state.h"
#include "unit/usb_connector/fake_printer_channel.h"
#include "utils/storage_utils.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QJSValue>
#include <QJsonDocument>
#include <QLocale>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QtPlugin>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

Q_IMPORT_QML_PLUGIN(QuorvelPlugin)

namespace {

// The language a screenshot run starts in; none for the usual English runs.
std::optional<QString> screenshotLocale() {
    const QString locale = qEnvironmentVariable("QUORVEL_SCREENSHOT_LOCALE");
    if (locale.isEmpty())
        return std::nullopt;
    return locale;
}

} // namespace

// What the QML tests need to see or steer outside the components: the stored preferences, a
// fresh settings store and the platform's brightness.
class QmlTestSupport : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString fakePrinterAddress READ fakePrinterAddress CONSTANT)
    Q_PROPERTY(int fakePrinterPort READ fakePrinterPort CONSTANT)
public:
    explicit QmlTestSupport(QTemporaryDir* dir) : m_dir(dir) {}

    static QString fakePrinterAddress() { return QStringLiteral("127.0.0.7"); }
    FakePrinter& fakePrinter() {
        if (!m_fakePrinter)
            m_fakePrinter = std::make_unique<FakePrinter>(fakePrinterAddress());
        return *m_fakePrinter;
    }
    int fakePrinterPort() { return fakePrinter().port(); }
    FakePrinterChannel& usbHost() { return m_usbHost; }
    RestServer* simServer() { return m_sim.get(); }
    // Its sockets go while the application is still there.
    void closeFakePrinter() { m_fakePrinter.reset(); }

    // What the fake network printer received, as Latin-1 text.
    Q_INVOKABLE QString fakePrinterText() { return QString::fromLatin1(fakePrinter().allBytes()); }
    Q_INVOKABLE void addUsbPrinter(const QString& name) { usbHost().addPrinter(name); }

    Q_INVOKABLE QString preference(const QString& key) const {
        QSettings settings(m_dir->filePath(QStringLiteral("preferences.ini")), QSettings::IniFormat);
        return settings.value(key).toString();
    }
    // Saves the item's window as build/artifacts/screenshots/<name>.png (a "-xvfb" suffix when
    // drawn on a virtual display, where blur and tints show).
    Q_INVOKABLE bool saveScreenshot(QQuickItem* item, const QString& name) const {
        if (!item || !item->window())
            return false;
        QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/../artifacts/screenshots"));
        if (!dir.mkpath(QStringLiteral(".")))
            return false;
        QString suffix = QGuiApplication::platformName() == QLatin1String("offscreen")
                             ? QString()
                             : QStringLiteral("-xvfb");
        if (const auto locale = screenshotLocale())
            suffix += u'-' + locale->left(2);
        const QImage image = item->window()->grabWindow();
        return !image.isNull() && image.save(dir.filePath(name + suffix + QStringLiteral(".png")));
    }
    Q_INVOKABLE void setPlatformDark(bool dark) {
        platformBrightness() = [dark] { return dark ? Brightness::dark : Brightness::light; };
        ThemeState::instance().refreshPlatformBrightness();
    }

    // The sim on a loopback port behind the application's client, its hub on the same port
    // where the hub store looks for it, the per-user stores registered and the router at its
    // start. Its demo account signs in as "demo@quorvel.test" / "demo" with the PIN 1111.
    Q_INVOKABLE bool startBackend() {
        if (!m_sim) {
            m_sim = std::make_unique<RestServer>();
            if (m_sim->start() == 0)
                return false;
            m_hub = std::make_unique<SimHub>();
            m_hub->attach(m_sim.get());
            m_hub->setTokenValidator([sim = m_sim.get()](const QString& token) {
                return sim->state().userForAccessToken(token.toStdString()) != 0;
            });
            forwardHubEvents(m_sim->state(), *m_hub);
            // Every event the sim announces, for the tests that ask which terminals were told.
            m_sim->state().hubEvents = [this, forward = m_sim->state().hubEvents](const SocketEventDto& e) {
                m_announced << QStringLiteral("%1 %2").arg(QString::fromStdString(e.type)).arg(e.id);
                if (forward)
                    forward(e);
            };
            auto& locator = ServiceLocator::instance();
            if (!locator.isRegistered<FlavorService>()) {
                InstallationSettings installation;
                installation.printerToken = "qml-tests";
                installation.backendScheme = "http";
                installation.backendHost =
                    QStringLiteral("127.0.0.1:%1").arg(m_hub->url().port()).toStdString();
                locator.registerSingleton<FlavorService>(new FlavorService(installation));
            }
            auto& client = ApiClient::instance();
            client.clearInterceptors();
            installInterceptors(
                client, &m_connectivity,
                [this] {
                    return ApiUrls{m_sim->apiUrl(), m_sim->altUrl()};
                },
                std::make_shared<StorageTokenProvider>(), [&client] { emit client.signOutRequested(); });
            signOutOnRefusedRenewal(client);
        }
        auto& locator = ServiceLocator::instance();
        if (!locator.isRegistered<AuthState>()) {
            // The sign-in road needs all per-user stores as start-up makes them; the stand-ins
            // of the printer and shift tests give way.
            if (locator.isRegistered<PrinterState>())
                locator.unregister(&locator.get<PrinterState>());
            if (locator.isRegistered<CashDeskState>())
                locator.unregister(&locator.get<CashDeskState>());
            registerStores();
        }
        router().reset();
        return true;
    }
    // Back to what the screen tests expect, whichever file runs next: no per-user stores, and
    // the stand-in printing store again.
    Q_INVOKABLE void dropBackendStores() {
        auto& locator = ServiceLocator::instance();
        if (!locator.isRegistered<AuthState>())
            return;
        // Stops the hub and the sound and printer work as a sign-out does, then drops the fresh set.
        reRegisterStores();
        drop<AuthState>();
        drop<SocketState>();
        drop<CashDeskState>();
        drop<OptionsState>();
        drop<MenuState>();
        drop<OrdersState>();
        drop<PrinterState>();
        drop<ServiceStatusState>();
        drop<DeviceInfoState>();
        registerStandInPrinter();
        Stores::instance()->notifyReplaced();
    }
    std::function<void()> registerStandInPrinter;
    // A demo user signed in as after login and PIN, on the dashboard.
    Q_INVOKABLE bool signInAs(int userId) {
        const auto tokens = m_sim->state().issueTokens(userId);
        QCoro::waitFor(StorageUtils::setMainAccessToken(QString::fromStdString(tokens.accessToken)));
        QCoro::waitFor(StorageUtils::setMainRefreshToken(QString::fromStdString(tokens.refreshToken)));
        StorageUtils::setUserId(userId);
        auto& auth = ServiceLocator::instance().get<AuthState>();
        QCoro::waitFor(auth.getCurrentUserBranch(true));
        return auth.hasCurrentUser() && router().replaceAll(DashboardRoute());
    }
    // How long the application's client waits for an answer; 0 puts back its default.
    Q_INVOKABLE void setClientTimeout(int ms) {
        ApiClient::instance().setTimeout(ms > 0 ? std::chrono::milliseconds(ms) : ApiClient::defaultTimeout);
    }
    // The colour the window shows at a point of the scene, dialogs and popups included.
    Q_INVOKABLE QColor windowPixel(QQuickItem* item, qreal x, qreal y) const {
        if (!item || !item->window())
            return {};
        return item->window()->grabWindow().pixelColor(QPointF(x, y).toPoint());
    }
    // The strongest contrast the item's drawn pixels reach against a colour, as a reader sees text
    // or a mark (small text drawn smoothed may never reach its colour).
    Q_INVOKABLE double drawnContrast(QQuickItem* item, const QColor& background) const {
        if (!item || !item->window())
            return 0;
        const QImage image = item->window()->grabWindow();
        const QRect box =
            item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect() & image.rect();
        double best = 1;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                best = std::max(best, Contrast::ratio(image.pixelColor(x, y), background));
        return best;
    }
    // The contrast the body of a word's strokes reaches as drawn: among the pixels that differ from
    // the background, what the strongest fifth reach. A word whose only full pixels are a few
    // stroke crossings reads fainter than its colour, and a reader sees it so.
    Q_INVOKABLE double strokeContrast(QQuickItem* item, const QColor& background) const {
        if (!item || !item->window())
            return 0;
        const QImage image = item->window()->grabWindow();
        const QRect box =
            item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect() & image.rect();
        std::vector<double> ink;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (const double r = Contrast::ratio(image.pixelColor(x, y), background); r >= 1.5)
                    ink.push_back(r);
        if (ink.empty())
            return 1;
        std::sort(ink.begin(), ink.end(), std::greater<>());
        return ink[ink.size() / 5];
    }
    // A lasting message as the stores raise one: from a translation key and its arguments.
    Q_INVOKABLE void raiseLasting(const QString& key, const QStringList& args) {
        ToastView::instance().showLasting(translateKey(key, args), ToastMessageType::ERROR);
    }
    // The trouble of that lasting message is over (its key is its words).
    Q_INVOKABLE void settleLasting(const QString& key, const QStringList& args) {
        ToastView::instance().settle(ToastWords(translateKey(key, args)).text());
    }
    // How long a message's button takes no press once shown: a test that presses it as it comes
    // widens it, so a busy machine's slow frames still land inside it.
    Q_INVOKABLE void setActionSettleMs(int ms) {
        ToastView::actionSettleTime = std::chrono::milliseconds(ms);
    }
    // The printer-back message with its button: slips missed, orders ended meanwhile, receipts.
    Q_INVOKABLE void raisePrinterBack(const QString& printer, int slips, const QStringList& ended,
                                      const QStringList& receipts) {
        PrinterBackNotice notice{printer, slips, [] {}, {}, receipts, 0};
        for (const QString& order : ended)
            notice.notPrinted.emplace_back(order, OrderStatus::Ready);
        showPrinterBack(notice);
    }
    // The next requests of that method and path answer only after the delay.
    Q_INVOKABLE void delaySimRequests(const QString& method, const QString& path, int delayMs, int times) {
        m_sim->injectFault(method.toLatin1(), path, RestServer::Fault::Delay, {}, delayMs, times);
    }
    // The next request of that method and path is refused with a server error.
    Q_INVOKABLE void failSimRequest(const QString& method, const QString& path) {
        m_sim->injectFault(method.toLatin1(), path, RestServer::Fault::Reply,
                           SimReply::message(500, "server_error"));
    }
    // The next request of that method and path is refused as invalid (it surely did nothing).
    Q_INVOKABLE void refuseSimRequest(const QString& method, const QString& path) {
        m_sim->injectFault(method.toLatin1(), path, RestServer::Fault::Reply,
                           SimReply::message(400, "bad_request"));
    }
    // The raw targets (path and query) of the sim's requests of that method and path, in order.
    Q_INVOKABLE QStringList simRequestTargets(const QString& method, const QString& path) const {
        QStringList targets;
        for (const auto& entry :
             m_sim->journal().matching(method.toLatin1(), QStringLiteral("/v1/mobile") + path))
            targets << QString::fromUtf8(entry.target);
        return targets;
    }
    Q_INVOKABLE bool simBranchFlag(const QString& name) const {
        return m_sim->state().branch.value(name.toStdString(), false);
    }
    // The edit-menu roads: the branch's delivery platforms (read at the next sign-in), the demo
    // user's desk open, hub events held back between a request and its confirmation, and a
    // product as the sim keeps it.
    Q_INVOKABLE void setSimPlatforms(bool bolt, bool wolt) {
        m_sim->state().branch["subscribedToBolt"] = bolt;
        m_sim->state().branch["subscribedToWolt"] = wolt;
    }
    Q_INVOKABLE void ensureSimDeskOpen() {
        auto& state = m_sim->state();
        Json* shift = cashdesk_sim::openShift(state, 1);
        if (!shift || !cashdesk_sim::openDesk(*shift, 1))
            cashdesk_sim::openDeskFor(state, 1, 1, 150.0);
    }
    Q_INVOKABLE void holdSimHubEvents() { m_sim->state().holdHubEvents(); }
    Q_INVOKABLE void releaseSimHubEvents() { m_sim->state().releaseHubEvents(); }
    Q_INVOKABLE QString simProductField(qint64 productId, const QString& pointer) const {
        const Json* product = findById(m_sim->state().products, productId);
        const auto at = Json::json_pointer(pointer.toStdString());
        return product && product->contains(at) ? QString::fromStdString(product->at(at).get<std::string>())
                                                : QString();
    }
    // The demo board's orders in the sim, afresh (times counted from now).
    Q_INVOKABLE void seedSimOrders() {
        m_sim->state().orders = Json::array();
        seedDemoOrders(m_sim->state());
    }
    // The demo branch's past orders in the sim (times counted from now), once.
    Q_INVOKABLE void seedSimHistory() {
        if (!m_historySeeded)
            seedDemoHistory(m_sim->state());
        m_historySeeded = true;
    }
    // A field of a sim order changed elsewhere and announced on the hub.
    Q_INVOKABLE void changeSimOrder(qint64 id, const QString& field, const QVariant& value) {
        Json* order = findById(m_sim->state().orders, id);
        if (!order)
            return;
        // A script array or object arrives wrapped as a QJSValue.
        const QVariant plain =
            value.metaType() == QMetaType::fromType<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
        (*order)[field.toStdString()] = Json::parse(
            QJsonDocument::fromVariant(QVariantList{plain}).toJson(QJsonDocument::Compact).toStdString())[0];
        m_sim->state().announce(SocketEvents::ORDER_UPDATED, id);
    }
    // Another terminal changes a field of the order; the board refreshes it as after the hub's event.
    Q_INVOKABLE void changeSimOrderElsewhere(qint64 id, const QString& field, const QVariant& value) {
        changeSimOrder(id, field, value);
        QCoro::waitFor(ServiceLocator::instance().get<OrdersState>().refetchOrder(id));
    }
    // A web-shop order created elsewhere and announced on the hub; its id.
    Q_INVOKABLE qint64 announceWebShopOrder() { return ::announceWebShopOrder(m_sim->state()); }
    // An online order of that platform and kind ("delivery", "woltDrive" ...), as above; -1 for none.
    Q_INVOKABLE qint64 announceOnlineOrder(const QString& platform, const QString& kind) {
        return ::announceOnlineOrder(m_sim->state(), platform.toStdString(), kind.toStdString()).value_or(-1);
    }
    // How many requests of that method and full path the sim has answered.
    Q_INVOKABLE int simRequestCount(const QString& method, const QString& path) {
        return static_cast<int>(m_sim->journal().matching(method.toLatin1(), path).size());
    }
    // No shift open in the sim: whatever ran before, the next desk opens a new one.
    Q_INVOKABLE void clearSimShifts() {
        m_sim->state().sessions = Json::array();
        m_sim->state().transactions = Json::array();
    }
    // The registered printing store prints customer receipts (and so final reports) on the
    // fake network printer, as if staff had added and connected it there.
    Q_INVOKABLE bool useFakeReceiptPrinter() {
        auto& locator = ServiceLocator::instance();
        if (!locator.isRegistered<PrinterState>())
            return false;
        PrinterModel till;
        till.printerName = "Till";
        till.ipAddressOrProductId = fakePrinterAddress().toStdString();
        till.portOrVendorId = std::to_string(fakePrinterPort());
        auto& printer = locator.get<PrinterState>();
        printer.setSavedPrinters({till});
        printer.setConnectedPrinters({till});
        return true;
    }
    // How many jobs the fake network printer got that carry a picture (receipts, reports).
    // The pickup screen's roads: an order and a product as the sim holds them, the sim's menu
    // in the session's menu store, and the body of the last request of that method and path.
    Q_INVOKABLE QVariant simOrder(qint64 id) const {
        const Json* order = findById(m_sim->state().orders, id);
        return order ? QVariant::fromValue(recordFromJson<OrderPostDto>(*order)) : QVariant();
    }
    // The dine-in road: the id of the order the sim took last, and an order as the sim holds it
    // (its JSON text).
    Q_INVOKABLE qint64 lastSimOrderId() const {
        const Json& orders = m_sim->state().orders;
        return orders.empty() ? -1 : orders.back().value("id", qint64{-1});
    }
    Q_INVOKABLE QString simOrderJson(qint64 id) const {
        const Json* order = findById(m_sim->state().orders, id);
        return order ? QString::fromStdString(order->dump()) : QString();
    }
    Q_INVOKABLE QVariant simProduct(qint64 id) const {
        const Json* product = findById(m_sim->state().products, id);
        return product ? QVariant::fromValue(recordFromJson<ProductDto>(*product)) : QVariant();
    }
    Q_INVOKABLE QVariant simCustomer(qint64 id) const {
        const Json* customer = findById(m_sim->state().customers, id);
        return customer ? recordToVariant(recordFromJson<CustomerUserModel>(*customer)) : QVariant();
    }
    Q_INVOKABLE void loadSimMenu() {
        QCoro::waitFor(ServiceLocator::instance().get<MenuState>().getMenuRequest());
    }
    // The branch's couriers in the session's menu store, as start-up loads them.
    Q_INVOKABLE void loadSimCouriers() {
        QCoro::waitFor(ServiceLocator::instance().get<MenuState>().getCouriers());
    }
    // A saved offline pickup order of the demo branch in the sim, as the board hands it to the
    // screen: a burger and a lemonade. spec: { status, paymentStatus, customerId, discount,
    // readyMode (a quick order of the counter), tableId (seated there, two guests), userId (its
    // last editor, 1 when not given), note, clientName, platformType ("Pos" when not given) }.
    Q_INVOKABLE QVariant addSimPickup(const QVariantMap& spec) {
        auto& state = m_sim->state();
        const auto line = [&](std::int64_t productId, int index) {
            return Json{{"productId", productId},
                        {"quantity", 1},
                        {"groupIndex", 0},
                        {"productIndex", index},
                        {"product", *findById(state.products, productId)}};
        };
        Json lines = Json::array({line(1, 0), line(4, 1)});
        // A long bill: more lines of the first products.
        for (int i = 0; i < spec.value("extraLines", 0).toInt(); ++i)
            lines.push_back(line(1 + i % 4, 2 + i));
        double total = 0;
        for (const auto& l : lines)
            total += l["product"]["totalPrice"].get<double>();
        const std::int64_t id = 9500 + static_cast<std::int64_t>(state.orders.size());
        const QString payment = spec.value("paymentStatus", "UnPaid").toString();
        Json payments = Json::array();
        if (payment == QStringLiteral("Paid"))
            payments.push_back({{"paymentMethodId", 1},
                                {"amount", total},
                                {"paymentMethod", *findById(state.paymentMethods, 1)},
                                {"fiscalizationEntityId", 1}});
        Json order = {{"id", id},
                      {"dailyNumber", 60},
                      {"type", "PickUp"},
                      {"branchId", 1},
                      {"businessEntityId", 1},
                      {"mode", "Offline"},
                      {"platformType", "Pos"},
                      {"orderStatus", spec.value("status", "InPreparation").toString().toStdString()},
                      {"paymentStatus", payment.toStdString()},
                      {"cookingTime", 20},
                      {"totalPrice", total},
                      {"discount", spec.value("discount", 0.0).toDouble()},
                      {"shouldPrintKitchenReceipt", true},
                      {"shouldPrintCustomerReceipt", true},
                      {"created", DateTime::now().addSeconds(-600).toIso8601()},
                      {"updatedUser", {{"id", spec.value("userId", 1).toLongLong()}}},
                      {"orderProducts", std::move(lines)},
                      {"orderPaymentMethods", std::move(payments)}};
        if (const auto customerId = spec.value("customerId", 0).toLongLong(); customerId > 0) {
            order["customerId"] = customerId;
            order["customer"] = *findById(state.customers, customerId);
            order["clientName"] = order["customer"]["firstName"];
        }
        if (spec.value("namedEmployee").toBool())
            order["updatedUser"] = {{"id", 1}, {"firstName", "Demo"}, {"lastName", "Manager"}};
        for (const char* key : {"note", "clientName", "platformType"})
            if (spec.contains(QLatin1String(key)))
                order[key] = spec.value(QLatin1String(key)).toString().toStdString();
        if (spec.value("readyMode").toBool()) {
            order["isReadyMode"] = true;
            order["cookingTime"] = 0;
        }
        if (const auto tableId = spec.value("tableId", 0).toLongLong(); tableId > 0) {
            order["type"] = "DineIn";
            order["table"] = {
                {"tableId", tableId}, {"busyGuestNumber", 2}, {"table", *findById(state.tables, tableId)}};
        }
        state.orders.push_back(order);
        // On the board too, where status steps start from.
        QCoro::waitFor(ServiceLocator::instance().get<OrdersState>().refetchOrder(id));
        return QVariant::fromValue(recordFromJson<OrderPostDto>(order));
    }
    // The id of an order as addSimPickup returns it.
    Q_INVOKABLE qint64 simOrderId(const QVariant& order) const {
        return order.canConvert<OrderPostDto>() ? order.value<OrderPostDto>().id.value_or(-1) : -1;
    }
    // The same order as an own delivery: spec as addSimPickup's, plus { zoneId, courierId,
    // address } for its delivery details (none without any of them).
    Q_INVOKABLE QVariant addSimDelivery(const QVariantMap& spec) {
        addSimPickup(spec);
        Json& order = m_sim->state().orders.back();
        order["type"] = "Delivery";
        if (spec.contains("zoneId") || spec.contains("courierId") || spec.contains("address")) {
            const auto idOrNull = [&](const char* key) {
                return spec.contains(key) ? Json(spec.value(key).toLongLong()) : Json(nullptr);
            };
            order["deliveryDetails"] = {
                {"id", 700 + static_cast<std::int64_t>(m_sim->state().orders.size())},
                {"deliveryZoneId", idOrNull("zoneId")},
                {"courierId", idOrNull("courierId")},
                {"deliveryAddress", spec.contains("address")
                                        ? Json(spec.value("address").toString().toStdString())
                                        : Json(nullptr)},
                {"addressDetails", "korter 2"},
                {"note", ""}};
        }
        const auto id = order["id"].get<std::int64_t>();
        QCoro::waitFor(ServiceLocator::instance().get<OrdersState>().refetchOrder(id));
        return QVariant::fromValue(recordFromJson<OrderPostDto>(*findById(m_sim->state().orders, id)));
    }
    // The signed-in user's desk open in the sim and its session in the cash desk store.
    Q_INVOKABLE void openSimDesk() {
        ensureSimDeskOpen();
        QCoro::waitFor(ServiceLocator::instance().get<CashDeskState>().getSession());
    }
    Q_INVOKABLE QString lastSimBody(const QString& method, const QString& path) const {
        const auto entries =
            m_sim->journal().matching(method.toLatin1(), QStringLiteral("/v1/mobile") + path);
        return entries.empty() ? QString() : QString::fromUtf8(entries.back().body);
    }
    // The sim's shifts, oldest first: {id, closed, desks: [{entity, opening, closing, closed}]}.
    Q_INVOKABLE QVariantList simShifts() const {
        QVariantList shifts;
        for (const auto& shift : m_sim->state().sessions) {
            QVariantList desks;
            for (const auto& desk : shift["sessionBusinessEntities"])
                desks << QVariantMap{
                    {QStringLiteral("entity"),
                     QVariant::fromValue(desk.value("businessEntityId", std::int64_t{0}))},
                    {QStringLiteral("opening"), desk.value("balanceAtOpening", 0.0)},
                    {QStringLiteral("closing"),
                     desk.contains("balanceAtClosing") && desk["balanceAtClosing"].is_number()
                         ? QVariant(desk["balanceAtClosing"].get<double>())
                         : QVariant()},
                    {QStringLiteral("closed"), desk.contains("closed") && !desk["closed"].is_null()}};
            shifts << QVariantMap{
                {QStringLiteral("id"), QVariant::fromValue(shift.value("id", std::int64_t{0}))},
                {QStringLiteral("closed"), shift.contains("closed") && !shift["closed"].is_null()},
                {QStringLiteral("desks"), desks}};
        }
        return shifts;
    }
    // Another company's desk open in the sim's shift, as its own terminal opened it.
    Q_INVOKABLE void openSimDeskOf(qint64 businessEntityId, qint64 userId, double balance) {
        cashdesk_sim::openDeskFor(m_sim->state(), userId, businessEntityId, balance);
    }
    // The hub events the sim announced ("session_closed 2"), since the last call.
    Q_INVOKABLE QStringList takeSimAnnouncements() { return std::exchange(m_announced, {}); }
    // How many times the fake network printer got a drawer pulse.
    Q_INVOKABLE int fakePrinterDrawerPulses() {
        int pulses = 0;
        for (const auto& c : fakePrinter().connections())
            pulses += static_cast<int>(c.bytes.count(QByteArray("\x1B\x70", 2)));
        return pulses;
    }
    Q_INVOKABLE int fakePrinterPictureJobs() {
        int jobs = 0;
        for (const auto& c : fakePrinter().connections())
            if (c.bytes.contains(QByteArray("\x1B\x2A\x21", 3)))
                ++jobs;
        return jobs;
    }

private:
    template <class Store> static void drop() {
        auto& locator = ServiceLocator::instance();
        if (locator.isRegistered<Store>())
            locator.unregister(&locator.get<Store>());
    }

    QTemporaryDir* m_dir;
    std::unique_ptr<FakePrinter> m_fakePrinter;
    FakePrinterChannel m_usbHost;
    std::unique_ptr<RestServer> m_sim;
    bool m_historySeeded = false;
    // Goes before the sim it is attached to.
    std::unique_ptr<SimHub> m_hub;
    ManualConnectivitySource m_connectivity{true};
    QStringList m_announced;
};

class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable() {
        // No keyring in tests: the session tokens stay in memory.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quorvel-test-bus");
        StorageUtils::useSettingsFile(m_dir.filePath(QStringLiteral("preferences.ini")));
        platformBrightness() = [] { return Brightness::light; };
        auto* settings = new SettingsState();
        ServiceLocator::instance().registerSingleton<SettingsState>(settings);
        QCoro::waitFor(settings->init());
        ThemeState::instance().setChangeDuration(0);
        useControlsStyle();
        ThemeState::instance().followSettings(settings);
        registerPrinterState();
        m_support.registerStandInPrinter = [this] { registerPrinterState(); };
        // The bundled translations, starting in English whatever the machine's language, or
        // in QUORVEL_SCREENSHOT_LOCALE (e.g. "et_EE") for the screenshots of another language.
        TranslationService::instance().init(QLocale(screenshotLocale().value_or(QStringLiteral("en_US"))));
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/"));
        TranslationService::instance().setEngine(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("testSupport"), &m_support);
        engine->rootContext()->setContextProperty(QStringLiteral("cashDeskSupport"), &m_cashDesk);
        engine->rootContext()->setContextProperty(QStringLiteral("menuSupport"), &m_menu);
        engine->rootContext()->setContextProperty(QStringLiteral("orderLinesSupport"), &m_orderLines);
        engine->rootContext()->setContextProperty(QStringLiteral("customersSupport"), &m_customers);
        engine->rootContext()->setContextProperty(QStringLiteral("payPanelSupport"), &m_payPanel);
        m_orderDialogs.sim = [this] { return m_support.simServer(); };
        engine->rootContext()->setContextProperty(QStringLiteral("orderDialogsSupport"), &m_orderDialogs);
        engine->rootContext()->setContextProperty(QStringLiteral("orderScreensSupport"), &m_orderScreens);
    }
    void cleanupTestCase() {
        ServiceLocator::instance().get<PrinterState>().dispose();
        m_support.closeFakePrinter();
    }

private:
    void registerPrinterState() {
        PrinterServices services;
        services.currentBranch = [] {
            BranchModel branch;
            branch.id = 1;
            return std::optional<BranchModel>(branch);
        };
        services.getStations = [](std::int64_t) -> QCoro::Task<ImmList<StationModel>> {
            co_return ImmList<StationModel>(
                std::vector<StationModel>{{1, "Grill"}, {2, "Bar"}, {3, "Pastry"}});
        };
        services.lan.connectTimeout = std::chrono::milliseconds(1000);
        services.lan.closeDelay = std::chrono::milliseconds(50);
        services.lan.searchTimeout = std::chrono::milliseconds(500);
        // The search probes the loopback /24 on the fake printer's port.
        services.lan.searchPort = static_cast<quint16>(m_support.fakePrinterPort());
        services.lan.wifiAddress = [] { return QStringLiteral("127.0.0.1"); };
        services.makeUsbPrinterState = [this](PrinterState& owner) {
            UsbPrinterSettings settings;
            settings.scanInterval = std::chrono::milliseconds(300);
            return std::make_unique<USBPrinterState>(owner, m_usbManager, settings);
        };
        auto* printer = new PrinterState(std::move(services));
        ServiceLocator::instance().registerSingleton<PrinterState>(printer);
        QCoro::waitFor(printer->initState([](bool, QString) {}));
    }

    QTemporaryDir m_dir;
    QmlTestSupport m_support{&m_dir};
    UsbPrinterConnector m_usbConnector{&m_support.usbHost()};
    PrinterManager m_usbManager{m_usbConnector};
    CashDeskTestSupport m_cashDesk;
    MenuTestSupport m_menu;
    OrderLinesTestSupport m_orderLines;
    CustomersTestSupport m_customers;
    PayPanelTestSupport m_payPanel;
    OrderDialogsTestSupport m_orderDialogs;
    OrderScreensTestSupport m_orderScreens;
};

QUICK_TEST_MAIN_WITH_SETUP(qml_tests, Setup)

#include "qml_test_main.moc"
