/*
 * Drives the LAN side of PrinterState against fake printers on loopback addresses and checks what
 * each of them received. The tests connect one printer, fail to connect, search the local network
 * and reconnect a stored set at start-up. Each adjusts the services first, builds PrinterState
 * from them, then waits for the task or for the printer to see its sockets close. A connect shows
 * its outcome in the callback, in the connected set in memory and in the JSON text kept in
 * storage.
 */
#include "printer_test_support.h"

#include "utils/escpos/escpos_commands.h"
#include "utils/escpos/test_page.h"

#include <algorithm>

using namespace std::chrono_literals;

class LanPrinterTest : public PrinterFixture {};

TEST_F(LanPrinterTest, ConnectingWritesInitialiseAndTheTestPageThenClosesAfter750ms) {
    auto s = services();
    s.lan.closeDelay = 750ms;
    PrinterState state(s);
    FakePrinter printer("127.0.0.2");
    ASSERT_TRUE(printer.listening());
    const auto p = lan("Bar", "127.0.0.2", printer.port());
    state.addPritner(p);

    std::vector<bool> results;
    waitForTask(state.lanPrinterState()->connectLanPrinter(p, [&](bool ok) { results.push_back(ok); }));

    EXPECT_EQ(results, std::vector<bool>{true});
    ASSERT_EQ(state.connectedPrinters().size(), 1u);
    EXPECT_EQ(StorageUtils::getConnectedPrinter(), QString::fromStdString(printersToJsonText({p})));
    // The printer's side learns of the close through the event loop, so the bytes and times are
    // read only after it has seen the socket end.
    ASSERT_TRUE(waitUntil([&] { return printer.connections().size() == 1 && printer.allClosed(); }));
    QByteArray expected = escpos::initialize();
    for (const auto& piece :
         escpos::testPagePieces({"Printer IP:", "127.0.0.2", "Port:", QString::number(printer.port()),
                                 escpos::feed(1) + escpos::feed(1)}))
        expected += piece;
    const auto& c = printer.connections()[0];
    EXPECT_EQ(c.bytes.toHex(' '), expected.toHex(' '));
    // The bound sits 100 ms under the 750 ms delay because a late-noted accept shortens the span
    // the printer measures.
    EXPECT_GE(c.closedAt - c.openedAt, 650) << "seen from the printer's side, under load";
    EXPECT_LT(c.closedAt - c.openedAt, 1500);
}

TEST_F(LanPrinterTest, APrinterThatCannotBeReachedIsReportedAndLeavesTheSet) {
    // The fake printer lives only long enough to lend a port number; once it is gone, a connect
    // there is refused.
    quint16 freePort = 0;
    {
        FakePrinter gone("127.0.0.9");
        freePort = gone.port();
    }
    SilentPrinter silent("127.0.0.10");
    struct Case {
        const char* why;
        PrinterModel printer;
    };
    auto lettersInPort = lan("Letters", "127.0.0.9", 0);
    // The last two characters are letters, so the text is no number and printerPort gives 0.
    lettersInPort.portOrVendorId = "91OO";
    auto usb = lan("Kitchen", "USB", 0);
    usb.portOrVendorId = "Windows printer";
    usb.isUsb = true;
    const Case cases[] = {
        {"refused", lan("Refusing", "127.0.0.9", freePort)},
        {"silent: the time-out", lan("Silent", "127.0.0.10", silent.port())},
        {"a port that is not a number goes to port 0", lettersInPort},
        {"a spooler printer has no network address", usb},
    };
    for (const auto& c : cases) {
        PrinterState state(services());
        // The printer is put into the set and into storage first; otherwise the checks for an
        // empty set and no stored text would pass even if a failed connect removed nothing.
        state.setConnectedPrinter(c.printer);
        state.saveConnectedPrinter();
        std::vector<bool> results;
        QElapsedTimer t;
        t.start();
        waitForTask(
            state.lanPrinterState()->connectLanPrinter(c.printer, [&](bool ok) { results.push_back(ok); }));
        EXPECT_LT(t.elapsed(), 2000) << c.why;
        EXPECT_EQ(results, std::vector<bool>{false}) << c.why;
        EXPECT_TRUE(state.connectedPrinters().empty()) << c.why;
        EXPECT_FALSE(StorageUtils::getConnectedPrinter()) << c.why;
    }
    EXPECT_EQ(printerPort(lettersInPort), 0);
}

TEST_F(LanPrinterTest, SearchFindsTheListeningHostsOfTheLoopbackNetwork) {
    FakePrinter first("127.0.0.20");
    ASSERT_TRUE(first.listening());
    // Both hosts have to share a port, because the search gets a single searchPort for all
    // addresses.
    FakePrinter second("127.0.0.21", first.port());
    ASSERT_TRUE(second.listening());
    auto s = services();
    s.lan.searchPort = first.port();
    s.lan.wifiAddress = [] { return QStringLiteral("127.0.0.77"); };
    PrinterState state(s);
    auto* lanState = state.lanPrinterState();

    lanState->search();
    ASSERT_TRUE(waitUntil([&] { return lanState->foundPrinters().size() >= 2; }));
    // Let every other probe end (refused at once on loopback, or timed out).
    waitUntil([] { return false; }, 700);

    std::vector<std::string> hosts;
    for (const auto& p : lanState->foundPrinters()) {
        EXPECT_EQ(p.printerName, "No name");
        EXPECT_EQ(p.portOrVendorId, std::to_string(first.port()));
        EXPECT_FALSE(p.isUsb);
        EXPECT_TRUE(p.printCustomer && p.printKitchen && p.openDrawer);
        EXPECT_TRUE(p.stations.empty());
        hosts.push_back(p.ipAddressOrProductId);
    }
    // Probes may end in any order, so the hosts are sorted before the comparison.
    std::sort(hosts.begin(), hosts.end());
    EXPECT_EQ(hosts, (std::vector<std::string>{"127.0.0.20", "127.0.0.21"}));
    EXPECT_EQ(first.connections().size(), 1u);

    // No Wi-Fi address: nothing changes, not even the list.
    auto none = services();
    none.lan.wifiAddress = [] { return QString(); };
    PrinterState offline(none);
    offline.lanPrinterState()->search();
    EXPECT_TRUE(offline.lanPrinterState()->foundPrinters().empty());
}

TEST_F(LanPrinterTest, StartUpReconnectsTheStoredSetOneByOne) {
    FakePrinter printer("127.0.0.40");
    const auto a = lan("A", "127.0.0.40", printer.port());
    auto usb = lan("U", "USB", 0);
    usb.portOrVendorId = "Windows printer";
    usb.isUsb = true;
    // Storage has to be filled before initState, which takes the printers to reconnect from there.
    StorageUtils::setPrinters(QString::fromStdString(printersToJsonText({a, usb})));
    StorageUtils::setConnectedPrinter(QString::fromStdString(printersToJsonText({a, usb})));

    PrinterState state(services());
    std::vector<std::pair<bool, QString>> results;
    waitForTask(state.initState([&](bool ok, QString name) { results.emplace_back(ok, name); }));

    // Results come in stored order, and the failure of U leaves A connected.
    EXPECT_EQ(results, (std::vector<std::pair<bool, QString>>{{true, "A"}, {false, "U"}}));
    ASSERT_EQ(state.connectedPrinters().size(), 1u);
    EXPECT_EQ(state.connectedPrinters()[0].printerName, "A");
    EXPECT_EQ(state.stations().size(), 2u);
    ASSERT_TRUE(waitUntil([&] { return printer.connections().size() == 1 && printer.allClosed(); }));
    EXPECT_EQ(printer.connections()[0].bytes, escpos::initialize()) << "no test page at start-up";
}
