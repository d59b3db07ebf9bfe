// Printers that stop answering and come back: every one the store knows stays known (connected,
// stored, printing, its name whole), and the kitchen slips it missed are printed on one press of
// staff's, once each, marked late.
#include "printer_test_support.h"

#include "utils/escpos/escpos_commands.h"

#include <QSignalSpy>

#include <optional>

namespace {

class PrintersAwayTest : public PrinterFixture {
protected:
    static QStringList names(const std::vector<PrinterModel>& printers) {
        QStringList out;
        for (const auto& p : printers)
            out << QString::fromStdString(p.printerName);
        return out;
    }
    static QStringList stored() {
        const auto text = StorageUtils::getConnectedPrinter();
        return text ? names(printersFromJsonText(text->toStdString()).value_or(std::vector<PrinterModel>{}))
                    : QStringList{};
    }
    static OrderPostDto numbered(std::int64_t id, std::int64_t daily) {
        auto o = order({line(std::nullopt, true)}, id);
        o.dailyNumber = daily;
        return o;
    }
    // The receipts a printer got: connections that carried a bit image, with their band count.
    static std::vector<int> printed(const FakePrinter& printer) {
        std::vector<int> out;
        for (const auto& c : printer.connections())
            if (bands(c.bytes) > 0)
                out.push_back(bands(c.bytes));
        return out;
    }
};

// A sink that stops and starts again on the same address and port.
struct Sink {
    QString address;
    quint16 port = 0;
    std::optional<FakePrinter> device;
    explicit Sink(const char* at) : address(QString::fromLatin1(at)) {
        device.emplace(address);
        port = device->port();
    }
    void stop() { device.reset(); }
    void start() { device.emplace(address, port); }
    std::size_t receipts() const {
        std::size_t n = 0;
        if (device)
            for (const auto& c : device->connections())
                n += c.bytes.contains(QByteArray("\x1B\x2A\x21", 3)) ? 1 : 0;
        return n;
    }
};

// Kitchen and Bar stop in one tick (a router restart), a sale's receipt is missed by both, the terminal
// restarts, and they come back one after the other, in either order: each ends connected, stored
// and printing under its whole name; the one still away is never listed as connected; the orders
// they missed are still named after the restart.
TEST_F(PrintersAwayTest, TwoPrintersAwayTogetherComeBackInEitherOrderWhole) {
    const std::string kitchenName = "Кухня, горячая линия, принтер у плиты";
    const std::string barName = "Бар у окна, второй этаж";
    for (const bool kitchenFirst : {true, false}) {
        SCOPED_TRACE(kitchenFirst ? "kitchen back first" : "bar back first");
        StorageUtils::removeMissedPrints();
        Sink kitchen("127.0.0.82"), bar("127.0.0.83");
        ASSERT_TRUE(kitchen.device->listening() && bar.device->listening());
        auto s = services();
        std::map<QString, QStringList> away;
        s.printerAway = [&](const QString& printer, const QStringList& orders, bool) {
            away[printer] = orders;
        };
        std::vector<PrinterBackNotice> back;
        s.printerBack = [&](const PrinterBackNotice& notice) { back.push_back(notice); };
        auto state = std::make_unique<PrinterState>(s);
        const auto k = lan(kitchenName, "127.0.0.82", kitchen.port);
        const auto b = lan(barName, "127.0.0.83", bar.port);
        connectAll(*state, {k, b});
        state->saveConnectedPrinter();

        kitchen.stop();
        bar.stop();
        // A sale's receipt, which both print: nothing waits for a press once they are back.
        state->printCheck(numbered(701, 1), true, false, false);
        drain(*state);
        ASSERT_TRUE(state->connectedPrinters().empty());
        EXPECT_EQ(stored(),
                  (QStringList{QString::fromStdString(kitchenName), QString::fromStdString(barName)}));

        // A restart while both are away: both tried, both still named with the order they missed.
        state.reset();
        away.clear();
        state = std::make_unique<PrinterState>(s);
        waitForTask(state->initState([](bool, QString) {}));
        ASSERT_TRUE(state->connectedPrinters().empty()) << "a printer away is not listed as connected";
        EXPECT_EQ(away[QString::fromStdString(kitchenName)], QStringList{"701 - 1"});
        EXPECT_EQ(away[QString::fromStdString(barName)], QStringList{"701 - 1"});

        Sink& first = kitchenFirst ? kitchen : bar;
        Sink& second = kitchenFirst ? bar : kitchen;
        const std::string firstName = kitchenFirst ? kitchenName : barName;
        const std::string secondName = kitchenFirst ? barName : kitchenName;
        first.start();
        ASSERT_TRUE(waitUntil([&] { return !state->connectedPrinters().empty(); }, 5000));
        QTest::qWait(400);
        EXPECT_EQ(names(state->connectedPrinters()), QStringList{QString::fromStdString(firstName)})
            << "only the one that answers, under its whole name";
        EXPECT_TRUE(state->hasUnreachedPrinter());
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0].printerName, QString::fromStdString(firstName));
        EXPECT_EQ(stored().size(), 2) << "the one still away stays stored";

        second.start();
        ASSERT_TRUE(waitUntil([&] { return state->connectedPrinters().size() == 2; }, 5000));
        EXPECT_FALSE(state->hasUnreachedPrinter());
        EXPECT_EQ(stored(),
                  (QStringList{QString::fromStdString(firstName), QString::fromStdString(secondName)}));

        const auto before = std::make_pair(kitchen.receipts(), bar.receipts());
        state->printCheck(numbered(702, 2), false, false, true);
        drain(*state);
        EXPECT_EQ(kitchen.receipts(), before.first + 1);
        EXPECT_EQ(bar.receipts(), before.second + 1);

        // And after the next restart both are connected again.
        state.reset();
        state = std::make_unique<PrinterState>(s);
        waitForTask(state->initState([](bool, QString) {}));
        EXPECT_EQ(state->connectedPrinters().size(), 2u);
        EXPECT_FALSE(state->hasUnreachedPrinter());
    }
}

// Three Cooks and a cash sale while the only kitchen printer is away, one of the orders cancelled
// meanwhile: once it answers, nothing prints by itself and no drawer opens late; its message offers
// the two slips of orders still in the kitchen, lists the cancelled one and the receipts it missed;
// one press prints each once, marked late, and they are never offered again.
TEST_F(PrintersAwayTest, MissedKitchenSlipsPrintOnOnePressOnceEachMarkedLate) {
    for (const bool printsReceipts : {false, true}) {
        SCOPED_TRACE(printsReceipts ? "kitchen-and-bill printer" : "kitchen-only printer");
        StorageUtils::removeMissedPrints();
        Sink kitchen("127.0.0.84");
        auto s = services();
        std::map<std::int64_t, OrderStatus> board{{801, OrderStatus::InPreparation},
                                                  {802, OrderStatus::Accepted},
                                                  {803, OrderStatus::Canceled},
                                                  {804, OrderStatus::Completed}};
        s.orderStatus = [&](std::int64_t id) -> std::optional<OrderStatus> {
            const auto found = board.find(id);
            return found == board.end() ? std::nullopt : std::optional(found->second);
        };
        std::vector<PrinterBackNotice> back;
        s.printerBack = [&](const PrinterBackNotice& notice) { back.push_back(notice); };
        PrinterState state(s);
        auto k = lan("Kitchen", "127.0.0.84", kitchen.port);
        k.printCustomer = printsReceipts;
        k.openDrawer = true;
        connectAll(state, {k});

        kitchen.stop();
        for (const std::int64_t id : {801, 802, 803})
            state.printCheck(numbered(id, id - 800), false, false, true);
        state.openDrawer();
        state.printCheck(numbered(804, 4), true, true, false);
        drain(state);
        ASSERT_TRUE(state.hasUnreachedPrinter());

        kitchen.start();
        ASSERT_TRUE(waitUntil([&] { return !back.empty(); }, 5000));
        QTest::qWait(500);
        EXPECT_TRUE(printed(*kitchen.device).empty()) << "nothing prints by itself";
        EXPECT_FALSE(kitchen.device->allBytes().contains(escpos::drawerPulse())) << "no drawer opens late";
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0].slips, 2);
        ASSERT_EQ(back[0].notPrinted.size(), 1u);
        EXPECT_EQ(back[0].notPrinted[0].first, QStringLiteral("803 - 3"));
        EXPECT_EQ(back[0].notPrinted[0].second, OrderStatus::Canceled);
        EXPECT_EQ(back[0].receipts, printsReceipts ? QStringList{"804 - 4"} : QStringList{});
        ASSERT_TRUE(back[0].printSlips);

        const auto press = back[0].printSlips;
        press();
        drain(state);
        // Each late slip carries its band above the slip (10 rows: one band; with the band: more).
        const auto slips = printed(*kitchen.device);
        ASSERT_EQ(slips.size(), 2u);
        for (const int b : slips)
            EXPECT_GT(b, 1) << "marked late";
        ASSERT_EQ(back.size(), 2u);
        EXPECT_EQ(back[1].printedLate, 2);
        EXPECT_EQ(back[1].slips, 0);
        EXPECT_FALSE(back[1].printSlips);
        EXPECT_EQ(back[1].receipts, back[0].receipts) << "the receipts stay listed";

        press();
        drain(state);
        EXPECT_EQ(printed(*kitchen.device).size(), 2u) << "a slip that printed is never offered again";
        EXPECT_FALSE(StorageUtils::getMissedPrints().has_value());
    }
}

} // namespace
