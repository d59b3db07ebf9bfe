// Each kitchen slip prints once, on every road: the real order stores and online dialog against the
// sim, printing through the application's printing store on fake network printers whose bytes are
// counted per printer (each is a kitchen printer only, so every image it got is a kitchen slip).
#include "order_store_fixture.h"

#include "extensions/order_display_extension.h"
#include "integration/orders/second_device.h"
#include "pages/online_order_page/online_order_confirm.h"
#include "pages/online_order_page/online_order_page_state.h"
#include "providers/service_locator.h"
#include "rest/order_seed.h"
#include "store/cooking_time_choice/cooking_time_choice.h"
#include "store/orders/orders_state.h"
#include "store/pickup_order_state/pickup_order_state.h"
#include "store/printer/lan_printer_state.h"
#include "store/printer/print_queue.h"
#include "store/printer/printer_state.h"
#include "store/quick_order_state/quick_order_state.h"
#include "store/time_page_state/time_page_state.h"
#include "support/coro_wait.h"
#include "support/fake_printer.h"
#include "unit/store/orders/orders_test_support.h"
#include "utils/storage_utils.h"

#include <QTemporaryDir>

#include <map>
#include <optional>

using namespace std::chrono_literals;

namespace {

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

class KitchenSlipOnce : public OrderStoreFixture {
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
        s.lan.connectTimeout = 300ms;
        s.lan.closeDelay = 50ms;
        s.lan.retryInterval = 200ms;
        s.receiptNotDelivered = [](const QString&) {};
        s.kitchenSlipNotPrinted = [](const QString&, const QString&) {};
        s.printerAway = [](const QString&, const QStringList&, bool) {};
        s.printerBack = [this](const PrinterBackNotice& notice) { back[notice.printerName] = notice; };
        s.orderStatus = [this](std::int64_t id) -> std::optional<OrderStatus> {
            if (!boardLoaded)
                return std::nullopt;
            const Json* order = findById(sim.state().orders, id);
            return order ? std::optional(recordFromJson<OrderPostDto>(*order).orderStatus) : std::nullopt;
        };
        auto image = [](int height) {
            QImage i(532, height, QImage::Format_ARGB32_Premultiplied);
            i.fill(Qt::black);
            return i;
        };
        s.boardLoaded = [this] { return boardLoaded; };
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
    // The board has loaded its sections (before that it knows no order's status).
    bool boardLoaded = true;
    std::unique_ptr<CustomerState> customers =
        std::make_unique<CustomerState>(std::nullopt, std::nullopt, nullptr, nullptr);
};

// The Accept of the web-shop order paid online: its save lands but its answer is lost, another device
// raises or lowers the order, the retry is refused and sends nothing; then the next press in the same
// dialog, or a press in the dialog opened again, accepts it: the kitchen gets one slip in all.
TEST_F(KitchenSlipOnce, AnAcceptAfterItsOwnLostSaveAndAChangeElsewherePrintsOneSlip) {
    using namespace seconddevice;
    KitchenPrinter kitchen("127.0.0.91");
    startPrinting();
    connect({kitchen.model("Kitchen")});
    for (const bool reopened : {false, true})
        for (const Change change : {Change::DishAdded, Change::DishRemoved}) {
            SCOPED_TRACE(std::string(name(change)) +
                         (reopened ? ", the dialog opened again" : ", next press"));
            sim.state().orders.clear();
            seedDemoOrders(sim.state());
            OrderWriteGate::forgetOwnSteps();
            OrderEdit::forgetUnanswered();
            drain();
            const int before = kitchen.slips();
            auto page = std::make_unique<OnlineOrderPageState>(simOrder(101), printingServices());
            page->timePageState()->choice()->choosePreset(10);
            sim.injectFault("PATCH", QStringLiteral("/orders/101"), RestServer::Fault::HandleThenDrop);
            EXPECT_FALSE(runTask(page->confirmRoad()->confirm()));
            // On the server only: the dialog has not heard of it.
            apply(sim.state(), *findById(sim.state().orders, 101), change, "Accepted", "InPreparation");
            toasts.clear();
            EXPECT_FALSE(runTask(page->confirmRoad()->confirm())) << "the retry is refused";
            EXPECT_EQ(toasts.size(), 1u);
            if (reopened) {
                page.reset();
                page = std::make_unique<OnlineOrderPageState>(simOrder(101), printingServices());
                page->timePageState()->choice()->choosePreset(10);
            }
            EXPECT_TRUE(runTask(page->confirmRoad()->confirm()));
            EXPECT_EQ(simOrder(101).orderStatus, OrderStatus::InPreparation);
            drain();
            EXPECT_EQ(kitchen.slips() - before, 1) << "one kitchen slip for the accept";
        }
}

// The Accept's slip belongs to its step to In preparation: it prints as soon as that step is known to
// have landed (its answer, or the read after its lost answer), whatever the payment step after it
// does, and never again: not on the next press, not in the dialog opened again from the card that
// still shows New (which offers to finish the accept and names no other device), not on the card's
// own step. The controls printed their one slip before this too.
TEST_F(KitchenSlipOnce, AnAcceptsSlipPrintsOnceItsStepToTheKitchenLandedWhateverFollows) {
    KitchenPrinter kitchen("127.0.0.92");
    startPrinting();
    connect({kitchen.model("Kitchen")});
    enum class Kind { PaidOnlinePickup, CashPickup, DineIn, PaidOnlineDelivery };
    const struct Row {
        const char* why;
        Kind kind;
        const char* path;
        RestServer::Fault fault;
        int times;
        // The first press goes through (the dialog closes).
        bool firstPressThrough;
    } rows[] = {
        {"pickup paid online, its payment step answers 503", Kind::PaidOnlinePickup,
         "/orders/UpdatePaymentStatus", RestServer::Fault::Reply, 1, false},
        {"pickup paid online, its payment answer lost on the re-send too", Kind::PaidOnlinePickup,
         "/orders/UpdatePaymentStatus", RestServer::Fault::HandleThenDrop, 2, false},
        {"cash pickup, its status answer lost on the re-send too", Kind::CashPickup,
         "/orders/UpdateOrderStatus", RestServer::Fault::HandleThenDrop, 2, true},
        {"dine-in, its status answer lost on the re-send too", Kind::DineIn, "/orders/UpdateOrderStatus",
         RestServer::Fault::HandleThenDrop, 2, true},
        // Controls.
        {"delivery paid online, its payment step answers 503", Kind::PaidOnlineDelivery,
         "/orders/UpdatePaymentStatus", RestServer::Fault::Reply, 1, false},
        {"pickup paid online, one lost status answer the re-send heals", Kind::PaidOnlinePickup,
         "/orders/UpdateOrderStatus", RestServer::Fault::HandleThenDrop, 1, true},
        {"pickup paid online, no fault", Kind::PaidOnlinePickup, nullptr, RestServer::Fault::Reply, 0, true},
    };
    const auto elsewhere = [](const std::vector<QString>& said) {
        return std::any_of(said.begin(), said.end(),
                           [](const QString& t) { return t.contains("Elsewhere"); });
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        sim.state().orders.clear();
        seedDemoOrders(sim.state());
        Json& order = *findById(sim.state().orders, 101);
        if (row.kind == Kind::CashPickup || row.kind == Kind::DineIn) {
            order["orderPaymentMethods"] = Json::array();
            order["paymentStatus"] = "UnPaid";
        }
        if (row.kind == Kind::DineIn)
            order["type"] = "DineIn";
        if (row.kind == Kind::PaidOnlineDelivery) {
            order["type"] = "Delivery";
            order["deliveryDetails"] = {{"courierId", nullptr},
                                        {"deliveryZoneId", 1},
                                        {"deliveryAddress", "Tammsaare tee 104, Tallinn"},
                                        {"deliveryFee", 0.0}};
        }
        OrderWriteGate::forgetOwnSteps();
        OrderEdit::forgetUnanswered();
        drain();
        toasts.clear();
        const int before = kitchen.slips();
        // The card shows New throughout: the board has not heard of the accept.
        const OrderPostDto card = simOrder(101);

        auto page = std::make_unique<OnlineOrderPageState>(card, printingServices());
        page->timePageState()->choice()->choosePreset(10);
        if (row.path)
            sim.injectFault("PUT", QString::fromLatin1(row.path), row.fault, SimReply::message(503, "busy"),
                            0, row.times);
        EXPECT_EQ(runTask(page->confirmRoad()->confirm()), row.firstPressThrough);
        sim.clearFaults();
        EXPECT_EQ(simOrder(101).orderStatus, OrderStatus::InPreparation);
        drain();
        if (row.kind != Kind::PaidOnlineDelivery)
            EXPECT_EQ(kitchen.slips() - before, 1) << "one slip on the first press";
        if (!row.firstPressThrough) {
            ASSERT_FALSE(toasts.empty());
            EXPECT_TRUE(toasts.back().contains("acceptedAndSent")) << "the order is in the kitchen";
        }

        // Opened again from the card: an unfinished accept is offered to be finished.
        page = std::make_unique<OnlineOrderPageState>(card, printingServices());
        EXPECT_EQ(page->confirmLabel(), row.firstPressThrough ? QStringLiteral("acceptWidget.placeOrder")
                                                              : QStringLiteral("acceptWidget.finishAccept"));
        EXPECT_TRUE(runTask(page->confirmRoad()->confirm()));
        EXPECT_EQ(simOrder(101).paymentStatus, row.kind == Kind::CashPickup || row.kind == Kind::DineIn
                                                   ? PaymentStatus::UnPaid
                                                   : PaymentStatus::Paid);

        // The card's own step.
        auto boardPrints = std::make_shared<orderstest::PrintLog>();
        auto services = orderstest::fakeServices(boardPrints, std::make_shared<orderstest::SoundLog>());
        services.printCheck = [this](const OrderPostDto& o, bool customer, bool kitchenSlip) {
            printing->printCheck(o, customer, false, kitchenSlip);
        };
        services.showError = [this](const QString& t) { toasts.push_back(t); };
        services.showNotice = [this](const QString&, const QString& t) { toasts.push_back(t); };
        OrdersState board(services);
        board.addOrReplaceOrder(card);
        board.changeOrderStatus(card, ButtonStatus::APPROVE);
        ASSERT_TRUE(waitUntil([&] { return board.loadingOrderIds().empty(); }, 5000));
        drain();
        EXPECT_EQ(kitchen.slips() - before, 1) << "one slip in all";
        EXPECT_FALSE(elsewhere(toasts))
            << "no press names another device: "
            << QStringList(toasts.begin(), toasts.end()).join(" | ").toStdString();
    }
}

// A quick order paid and a pickup cooked while the kitchen printer is away; the kitchen marks the
// pickup Ready meanwhile. Once the printer answers, the quick order's slip is offered (it is Ready
// from the start and not handed out) and printed once on the press; the pickup is listed as marked
// Ready, not printed.
TEST_F(KitchenSlipOnce, AMissedSlipIsOfferedWhileTheKitchenIsNotDoneWithItsOrder) {
    KitchenPrinter kitchen("127.0.0.92");
    startPrinting();
    connect({kitchen.model("Kitchen")});
    kitchen.stop();

    QuickOrderState quick(customers.get(), std::nullopt, printingServices());
    quick.onMenuDishSelect(simProduct(1));
    waitForTask(quick.onReadyPressed());
    ASSERT_TRUE(quick.order().id);
    const auto quickId = *quick.order().id;
    {
        const auto blocks = cashBlocks(quick);
        waitForTask(quick.onPay(false));
    }
    const auto pickupId = cookPickup();
    const auto pickupName = OrderNumberExtension::text(pickupId, simOrder(pickupId).dailyNumber);
    drain();
    ASSERT_TRUE(printing->hasUnreachedPrinter());
    changeElsewhere(pickupId, [](Json& order) { order["orderStatus"] = "Ready"; });
    ASSERT_EQ(simOrder(quickId).orderStatus, OrderStatus::Ready);

    kitchen.start();
    ASSERT_TRUE(waitUntil([&] { return back.count(QStringLiteral("Kitchen")) > 0; }));
    const PrinterBackNotice offered = back[QStringLiteral("Kitchen")];
    EXPECT_EQ(offered.slips, 1) << "the quick order's slip";
    ASSERT_EQ(offered.notPrinted.size(), 1u);
    EXPECT_EQ(offered.notPrinted[0].first, pickupName);
    EXPECT_EQ(offered.notPrinted[0].second, OrderStatus::Ready);
    ASSERT_TRUE(offered.printSlips);
    EXPECT_EQ(kitchen.slips(), 0) << "nothing prints by itself";

    offered.printSlips();
    drain();
    EXPECT_EQ(kitchen.slips(), 1);
    EXPECT_EQ(back[QStringLiteral("Kitchen")].printedLate, 1);
    offered.printSlips();
    drain();
    EXPECT_EQ(kitchen.slips(), 1) << "printed once";
}

// Two stored kitchen printers away at a restart (they missed a drawer before it), a Cook while their
// first connects are still unanswered, both back: each prints the Cook's slip once.
TEST_F(KitchenSlipOnce, ARestartWithTwoPrintersAwayPrintsTheSlipOnceOnEach) {
    KitchenPrinter grill("127.0.0.93"), bar("127.0.0.94");
    startPrinting();
    connect({grill.model("Grill"), bar.model("Bar")});
    grill.silence();
    bar.silence();
    printing->openDrawer();
    drain();
    ASSERT_TRUE(printing->hasUnreachedPrinter());

    startPrinting(false);
    // The Cook comes once the stored printers are restored, while their first connects are unanswered.
    ASSERT_TRUE(waitUntil([&] { return printing->savedPrinters().size() == 2; }));
    const auto cooked = cookPickup();
    ASSERT_NE(cooked, 0);
    waitForTask(std::move(*starting));
    drain();
    grill.start();
    bar.start();
    ASSERT_TRUE(waitUntil([&] { return back.size() == 2 && !printing->hasUnreachedPrinter(); }, 10000));
    for (const char* name : {"Grill", "Bar"}) {
        SCOPED_TRACE(name);
        const PrinterBackNotice notice = back[QString::fromLatin1(name)];
        EXPECT_EQ(notice.slips, 1);
        ASSERT_TRUE(notice.printSlips);
        notice.printSlips();
        drain();
    }
    EXPECT_EQ(grill.slips(), 1);
    EXPECT_EQ(bar.slips(), 1);
}

// Right after a restart, with the printer back before the board's first load: a missed slip pressed
// then is neither printed blind nor dropped (its order's status is not known yet); it stays offered,
// and the press after the board loaded prints it once.
TEST_F(KitchenSlipOnce, AMissedSlipPressedBeforeTheBoardLoadsStaysOfferedAndPrintsOnce) {
    KitchenPrinter kitchen("127.0.0.95");
    startPrinting();
    connect({kitchen.model("Kitchen")});
    kitchen.stop();
    const auto cooked = cookPickup();
    drain();
    ASSERT_TRUE(printing->hasUnreachedPrinter());
    ASSERT_EQ(simOrder(cooked).orderStatus, OrderStatus::InPreparation);

    boardLoaded = false;
    startPrinting();
    kitchen.start();
    ASSERT_TRUE(waitUntil([&] { return back.count(QStringLiteral("Kitchen")) > 0; }, 10000));
    const PrinterBackNotice offered = back[QStringLiteral("Kitchen")];
    EXPECT_EQ(offered.slips, 1);
    ASSERT_TRUE(offered.printSlips);
    offered.printSlips();
    drain();
    EXPECT_EQ(kitchen.slips(), 0) << "not printed blind";
    const PrinterBackNotice waiting = back[QStringLiteral("Kitchen")];
    EXPECT_TRUE(waiting.notPrinted.empty()) << "not said to be done with";
    EXPECT_EQ(waiting.slips, 1) << "still offered";
    ASSERT_TRUE(waiting.printSlips);

    boardLoaded = true;
    waiting.printSlips();
    drain();
    EXPECT_EQ(kitchen.slips(), 1);
    waiting.printSlips();
    drain();
    EXPECT_EQ(kitchen.slips(), 1) << "printed once";
}

} // namespace
