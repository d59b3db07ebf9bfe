#pragma once

// Kitchen slips against the sim: the real order stores and online dialog print through the
// application's printing store on fake network printers whose bytes are counted per printer (each
// is a kitchen printer only, so every image it got is a kitchen slip).
#include "order_store_fixture.h"

#include "providers/service_locator.h"
#include "store/orders/orders_state.h"
#include "store/pickup_order_state/pickup_order_state.h"
#include "store/printer/lan_printer_state.h"
#include "store/printer/print_queue.h"
#include "store/printer/printer_state.h"
#include "support/coro_wait.h"
#include "support/fake_printer.h"
#include "unit/store/orders/orders_test_support.h"
#include "utils/storage_utils.h"

#include <QTemporaryDir>

#include <map>
#include <optional>
#include <set>

// A kitchen printer on a loopback address that can stop answering and come back on the same port:
// refusing at once (stopped) or leaving the connect unanswered (silent).
struct KitchenPrinter {
    QString address;
    quint16 port = 0;
    std::optional<FakePrinter> device;
    std::optional<SilentPrinter> silent;
    // The slips it printed before it last stopped.
    int printedBefore = 0;

    explicit KitchenPrinter(const char* at) : address(QString::fromLatin1(at)) {
        device.emplace(address);
        port = device->port();
    }
    void stop() {
        printedBefore = slips();
        device.reset();
    }
    void silence() {
        stop();
        silent.emplace(address.toLatin1().constData(), port);
    }
    void start() {
        silent.reset();
        device.emplace(address, port);
    }
    // The kitchen slips it got: connections that carried a bit image.
    int slips() const {
        int n = printedBefore;
        if (device)
            for (const auto& c : device->connections())
                n += c.bytes.contains(QByteArray("\x1B\x2A\x21", 3)) ? 1 : 0;
        return n;
    }
    PrinterModel model(const std::string& name) const {
        PrinterModel p;
        p.printerName = name;
        p.ipAddressOrProductId = address.toStdString();
        p.portOrVendorId = std::to_string(port);
        p.printCustomer = false;
        return p;
    }
};

class KitchenSlipFixture : public OrderStoreFixture {
protected:
    void SetUp() override {
        OrderStoreFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        StorageUtils::useSettingsFile(dir.filePath(QStringLiteral("preferences.ini")));
        StorageUtils::removeMissedPrints();
    }
    void TearDown() override {
        dropPrinting();
        StorageUtils::useSettingsFile(QString());
        OrderStoreFixture::TearDown();
    }

    // The application's printing store with short network times; the board's statuses are the sim's
    // (the hub keeps the board current); receipts are small images.
    PrinterServices printerServices() {
        auto s = PrinterServices::fromApplication();
        s.printerSetting = [](PrinterSettingsType) { return true; };
        s.makeUsbPrinterState = nullptr;
        const BranchModel current = branch();
        s.currentBranch = [current] { return std::optional(current); };
        s.lan.connectTimeout = std::chrono::milliseconds(300);
        s.lan.closeDelay = std::chrono::milliseconds(50);
        s.lan.retryInterval = std::chrono::milliseconds(200);
        s.receiptNotDelivered = [](const QString&) {};
        s.kitchenSlipNotPrinted = [](const QString&, const QString&) {};
        s.printerAway = [](const QString&, const QStringList&, bool) {};
        s.printerBack = [this](const PrinterBackNotice& notice) {
            back[notice.printerName] = notice;
            ++backSaid;
        };
        s.customerReceiptNotPrinted = [this](const QString& order) { receiptsNotPrinted.push_back(order); };
        s.orderStatus = [this](std::int64_t id) -> std::optional<OrderStatus> {
            if (offBoard.count(id))
                return std::nullopt;
            const Json* order = findById(sim.state().orders, id);
            return order ? std::optional(recordFromJson<OrderPostDto>(*order).orderStatus) : std::nullopt;
        };
        auto image = [](int height) {
            QImage i(532, height, QImage::Format_ARGB32_Premultiplied);
            i.fill(Qt::black);
            return i;
        };
        s.renderers.kitchen = [image](const OrderPostDto&,
                                      const ImmList<StationsPrinterModel>&) -> QCoro::Task<KitchenImage> {
            co_return KitchenImage{image(10), true};
        };
        s.renderers.customer = [image](const OrderPostDto&, const auto&) -> QCoro::Task<QImage> {
            co_return image(30);
        };
        return s;
    }
    // A printing store in the locator, started (or only starting, `awaitStart` false).
    void startPrinting(bool awaitStart = true) {
        dropPrinting();
        printing = new PrinterState(printerServices());
        ServiceLocator::instance().registerSingleton<PrinterState>(printing);
        starting = printing->initState([](bool, QString) {});
        if (awaitStart)
            waitForTask(std::move(*starting));
    }
    // No printing store, and nothing of an earlier one left in the preferences.
    void forgetPrinting() {
        dropPrinting();
        StorageUtils::removePrinters();
        StorageUtils::removeConnectedPrinter();
        StorageUtils::removeMissedPrints();
        StorageUtils::removeDueSlips();
    }
    void dropPrinting() {
        if (!printing)
            return;
        drain();
        ServiceLocator::instance().unregister(printing);
        printing = nullptr;
        starting.reset();
    }
    void connect(const std::vector<PrinterModel>& printers) {
        for (const auto& p : printers) {
            printing->addPritner(p);
            waitForTask(printing->lanPrinterState()->connectLanPrinter(
                p, [](bool) {}, false));
        }
    }
    void drain() {
        ASSERT_TRUE(waitUntil([&] { return printing->printQueue()->isIdle(); }, 15000));
        QTest::qWait(100);
    }
    // Staff's press on a printer's notice: done once the printer's message is said again (an order
    // the board does not list is read first; a press with nothing left to print says nothing) and
    // what it queued has printed.
    void press(const PrinterBackNotice& notice) {
        ASSERT_TRUE(notice.printSlips);
        const int before = backSaid;
        notice.printSlips();
        waitUntil([&] { return backSaid > before; }, 1000);
        drain();
    }
    // Whether a message said so far calls a step another device's.
    bool namesAnotherDevice() const {
        return std::any_of(toasts.begin(), toasts.end(),
                           [](const QString& t) { return t.contains("Elsewhere"); });
    }
    // Staff press `step` on the board's card showing `card`; its receipts print as the board's do.
    void pressOnCard(const OrderPostDto& card, ButtonStatus step) {
        auto services = orderstest::fakeServices(std::make_shared<orderstest::PrintLog>(),
                                                 std::make_shared<orderstest::SoundLog>());
        services.printCheck = [this](const OrderPostDto& o, bool customer, bool kitchenSlip) {
            printing->printCheck(o, customer, false, kitchenSlip);
        };
        services.showError = [this](const QString& t) { toasts.push_back(t); };
        services.showNotice = [this](const QString&, const QString& t) { toasts.push_back(t); };
        OrdersState board(services);
        board.addOrReplaceOrder(card);
        board.changeOrderStatus(card, step);
        ASSERT_TRUE(waitUntil([&] { return board.loadingOrderIds().empty(); }, 5000));
        drain();
    }
    // A pickup of one burger, cooked: its kitchen slip is asked for.
    std::int64_t cookPickup() {
        PickupOrderState store(customers.get(), std::nullopt, printingServices());
        store.onMenuDishSelect(simProduct(1));
        const auto before = sim.state().orders.size();
        waitForTask(store.sendOrder({.minutes = 15}));
        EXPECT_EQ(sim.state().orders.size(), before + 1);
        return sim.state().orders.back()["id"].get<std::int64_t>();
    }

    QTemporaryDir dir;
    PrinterState* printing = nullptr;
    std::optional<QCoro::Task<>> starting;
    std::map<QString, PrinterBackNotice> back;
    int backSaid = 0;
    // Orders the board does not list (a filter, a section not loaded): their status is read by id.
    std::set<std::int64_t> offBoard;
    // Orders whose customer receipt was not printed, as said.
    std::vector<QString> receiptsNotPrinted;
    std::unique_ptr<CustomerState> customers =
        std::make_unique<CustomerState>(std::nullopt, std::nullopt, nullptr, nullptr);
};
