#include "order_store_fixture.h"

#include "providers/service_locator.h"
#include "store/pickup_order_state/pickup_order_state.h"
#include "store/printer/lan_printer_state.h"
#include "store/printer/print_queue.h"
#include "store/printer/printer_state.h"
#include "store/quick_order_state/quick_order_state.h"
#include "support/coro_wait.h"
#include "support/fake_printer.h"
#include "utils/escpos/escpos_commands.h"
#include "utils/storage_utils.h"

#include <QTemporaryDir>

using namespace std::chrono_literals;

// Cash taken on an order before it is sent, with a network printer connected: the stores reach
// the application's printing store, and the bytes the printer gets are read back.
class PayFirstDrawer : public OrderStoreFixture {
protected:
    struct Pulse {
        int pin, onMs, offMs;
        bool operator==(const Pulse&) const = default;
        friend void PrintTo(const Pulse& p, std::ostream* os) {
            *os << "pin " << p.pin << ", " << p.onMs << " ms on, " << p.offMs << " ms off";
        }
    };

    void SetUp() override {
        OrderStoreFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        StorageUtils::useSettingsFile(dir.filePath(QStringLiteral("preferences.ini")));
        auto s = PrinterServices::fromApplication();
        s.printerSetting = [](PrinterSettingsType) { return true; };
        s.makeUsbPrinterState = nullptr;
        s.lan.connectTimeout = 300ms;
        s.lan.closeDelay = 50ms;
        s.receiptNotDelivered = [](const QString&) {};
        s.drawerNotOpened = [this] { ++drawerNotices; };
        // A printer that does not answer the pulse is away: its one message says the drawer stayed shut.
        s.printerAway = [this](const QString&, const QStringList&, bool drawerMissed) {
            drawerNotices = drawerMissed ? 1 : drawerNotices;
        };
        printing = new PrinterState(std::move(s));
        ServiceLocator::instance().registerSingleton<PrinterState>(printing);
        till.printerName = "Till";
        till.ipAddressOrProductId = "127.0.0.81";
        till.portOrVendorId = std::to_string(device.port());
        printing->addPritner(till);
        waitForTask(printing->lanPrinterState()->connectLanPrinter(
            till, [](bool) {}, false));
        ASSERT_TRUE(printing->hasConnectedPrinter());
        seen = device.connections().size();
    }
    void TearDown() override {
        drain();
        ServiceLocator::instance().unregister(printing);
        StorageUtils::useSettingsFile(QString());
        OrderStoreFixture::TearDown();
    }

    void drain() {
        ASSERT_TRUE(waitUntil([&] { return printing->printQueue()->isIdle() && device.allClosed(); }, 10000));
    }

    // The drawer pulses the printer got since the set-up: connections that hold ESC @ and one
    // ESC p m t1 t2, decoded (m 0 or 48 is pin 2, 1 or 49 pin 5; times in units of 2 ms).
    std::vector<Pulse> pulses() const { return pulses(device, seen); }
    static std::vector<Pulse> pulses(const FakePrinter& printer, std::size_t since) {
        std::vector<Pulse> out;
        const QByteArray init = escpos::initialize();
        for (auto i = since; i < printer.connections().size(); ++i) {
            const QByteArray& b = printer.connections()[i].bytes;
            if (b.size() != init.size() + 5 || !b.startsWith(init) || b[2] != '\x1B' || b[3] != 'p')
                continue;
            const auto m = static_cast<unsigned char>(b[4]);
            out.push_back({m == 0 || m == 48 ? 2 : 5, static_cast<unsigned char>(b[5]) * 2,
                           static_cast<unsigned char>(b[6]) * 2});
        }
        return out;
    }

    QTemporaryDir dir;
    FakePrinter device{"127.0.0.81"};
    PrinterModel till;
    int drawerNotices = 0;
    PrinterState* printing = nullptr;
    std::size_t seen = 0;
    std::unique_ptr<CustomerState> customers =
        std::make_unique<CustomerState>(std::nullopt, std::nullopt, nullptr, nullptr);
};

// Paid before Cook (pickup) or Ready (quick): one pulse on the printer's drawer pin when cash was
// taken, none for card, and the order's own receipts open it no second time. When the connected
// printer does not answer, the staff are told that the drawer stayed shut.
TEST_F(PayFirstDrawer, OnePulseThroughTheConnectedPrinter) {
    const struct {
        const char* why;
        bool quick;
        const char* method;
        bool answers;
        std::size_t pulses;
    } cases[] = {
        {"pickup, cash", false, "Cash", true, 1},
        {"quick, cash", true, "Cash", true, 1},
        {"pickup, card", false, "Card", true, 0},
        {"pickup, cash, the printer does not answer", false, "Cash", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        drain();
        seen = device.connections().size();
        toasts.clear();
        companionDrawers = drawerNotices = 0;
        PrinterModel gone = till;
        gone.ipAddressOrProductId = "127.0.0.82";
        // Saved as the printers page saves it: the saved record says where the drawer is.
        if (!c.answers)
            printing->addPritner(gone);
        printing->setConnectedPrinters({c.answers ? till : gone});
        std::unique_ptr<PayableOrderState> store;
        if (c.quick)
            store = std::make_unique<QuickOrderState>(customers.get(), std::nullopt, printingServices());
        else
            store = std::make_unique<PickupOrderState>(customers.get(), std::nullopt, printingServices());
        store->onMenuDishSelect(simProduct(1));
        const auto blocks = typedBlocks(*store, c.method);
        ASSERT_TRUE(store->canPay());

        runTask(store->onPay());
        drain();
        EXPECT_EQ(pulses(), std::vector<Pulse>(c.pulses, Pulse{2, 102, 96}));
        EXPECT_EQ(drawerNotices, c.answers ? 0 : 1);

        if (c.quick)
            runTask(static_cast<QuickOrderState&>(*store).onReadyPressed());
        else
            runTask(store->sendOrder({.minutes = 5}));
        drain();
        EXPECT_EQ(pulses().size(), c.pulses) << "the order's receipts kick no drawer";
        EXPECT_EQ(companionDrawers, 0);
        EXPECT_TRUE(toasts.empty());
        ASSERT_FALSE(sim.state().orders.empty());
        EXPECT_EQ(sim.state().orders.back()["paymentStatus"], "Paid");
    }
}

// Two network printers; the till's drawer is switched off on the printers page after it was
// connected (its connected copy, and the one stored for a restart, still say on). A cash sale
// pulses only the bar's drawer, once. With the bar away its message says the drawer stayed shut;
// with no drawer set on any printer no drawer words are said at all.
TEST_F(PayFirstDrawer, ThePulseGoesWhereTheSavedRecordsSayTheDrawerIs) {
    auto bar = std::make_unique<FakePrinter>("127.0.0.83");
    PrinterModel barPrinter = till;
    barPrinter.printerName = "Bar";
    barPrinter.ipAddressOrProductId = "127.0.0.83";
    barPrinter.portOrVendorId = std::to_string(bar->port());
    printing->addPritner(barPrinter);
    waitForTask(printing->lanPrinterState()->connectLanPrinter(
        barPrinter, [](bool) {}, false));
    ASSERT_EQ(printing->connectedPrinters().size(), 2u);
    const auto switchOff = [&](int index) {
        PrinterModel off = printing->savedPrinters()[static_cast<std::size_t>(index)];
        off.openDrawer = false;
        printing->repleacePrinterWith(index, off);
    };
    switchOff(0);
    const auto cashSale = [&] {
        drain();
        drawerNotices = 0;
        PickupOrderState store(customers.get(), std::nullopt, printingServices());
        store.onMenuDishSelect(simProduct(1));
        const auto blocks = typedBlocks(store, "Cash");
        ASSERT_TRUE(store.canPay());
        runTask(store.onPay());
        drain();
    };

    seen = device.connections().size();
    std::size_t barSeen = bar->connections().size();
    cashSale();
    EXPECT_TRUE(pulses().empty()) << "the till's drawer is off";
    EXPECT_EQ(pulses(*bar, barSeen), std::vector<Pulse>(1, Pulse{2, 102, 96})) << "one pulse, on the bar";
    EXPECT_EQ(drawerNotices, 0);

    bar.reset();
    seen = device.connections().size();
    cashSale();
    EXPECT_TRUE(pulses().empty());
    EXPECT_EQ(drawerNotices, 1) << "the bar's drawer stayed shut";

    switchOff(1);
    printing->setConnectedPrinters({till});
    cashSale();
    EXPECT_TRUE(pulses().empty());
    EXPECT_EQ(drawerNotices, 0) << "no printer has a drawer: no drawer words";
}
