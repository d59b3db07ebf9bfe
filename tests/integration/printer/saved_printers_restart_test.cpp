// The saved printers across a replacement of the per-user stores: the
// dashboard's start-up loads them and the branch's stations into each fresh
// printing store, so a restart neither loses nor overwrites them.
#include "integration/session/session_fixture.h"

#include "hooks/toast_view.h"
#include "pages/dashboard/dashboard_page_state.h"
#include "router/router.h"
#include "store/printer/print_queue.h"
#include "store/printer/printer_state.h"
#include "support/fake_printer.h"

namespace {

// Plays a sign-in, a dashboard start-up and a store replacement against fake network printers,
// with the stored preferences as the only link between the old store and the new one.
class SavedPrintersRestart : public SessionFixture {
protected:
    // Tokens and user id are stored first, then the branch is fetched for that user. The dashboard
    // opens after this because its start-up loads that branch's stations.
    void signIn() {
        storeTokensOf(1);
        StorageUtils::setUserId(1);
        waitForTask(auth().getCurrentUserBranch());
    }
    // Looked up on each call, because reRegisterStores() replaces the store and a kept reference
    // would point at the old one.
    PrinterState& printer() { return ServiceLocator::instance().get<PrinterState>(); }
    // The dashboard page as the app opens it, its start-up under way.
    static std::unique_ptr<DashboardPageState> openDashboard() {
        router().push(DashboardRoute());
        auto page = std::make_unique<DashboardPageState>();
        // Start-up goes on after this returns, so callers keep the page and wait for its results.
        page->start();
        return page;
    }

    // The address is passed separately and must be the one the device was created on; only the
    // port is read from it.
    static PrinterModel lan(const std::string& name, const FakePrinter& device, const char* address) {
        PrinterModel p;
        p.printerName = name;
        p.ipAddressOrProductId = address;
        p.portOrVendorId = std::to_string(device.port());
        return p;
    }
    static QStringList names(const std::vector<PrinterModel>& printers) {
        QStringList out;
        for (const auto& p : printers)
            out << QString::fromStdString(p.printerName);
        return out;
    }
};

TEST_F(SavedPrintersRestart, TwoSavedPrintersSurviveAStoreResetAndTheReportReachesTheConnectedOne) {
    FakePrinter kitchen("127.0.0.91");
    FakePrinter bar("127.0.0.92");
    ASSERT_TRUE(kitchen.listening() && bar.listening());
    signIn();
    auto dashboard = openDashboard();
    ASSERT_TRUE(waitUntil([&] { return printer().stations().size() == 2; }))
        << "the dashboard's start-up fetches the branch's stations";
    const auto kitchenPrinter = lan("Kitchen", kitchen, "127.0.0.91");
    printer().addPritner(kitchenPrinter);
    printer().addPritner(lan("Bar", bar, "127.0.0.92"));
    // Both printers are saved but only Kitchen is connected, which is the difference the last
    // check relies on.
    printer().setConnectedPrinter(kitchenPrinter);
    printer().saveConnectedPrinter();

    // The page goes before the stores it works with are replaced.
    dashboard.reset();
    reRegisterStores();
    // The fresh store starts with no printers, so the two found later can only have been loaded
    // again.
    ASSERT_TRUE(printer().savedPrinters().empty());
    signIn();
    dashboard = openDashboard();
    ASSERT_TRUE(waitUntil([&] { return printer().savedPrinters().size() == 2; }));
    EXPECT_EQ(names(printer().savedPrinters()), (QStringList{"Kitchen", "Bar"}));
    EXPECT_EQ(printer().savedPrinters()[1].stations.size(), 2u) << "stations rebuilt from the branch";
    ASSERT_TRUE(waitUntil([&] { return ToastView::instance().message().startsWith("Kitchen"); }, 5000))
        << "the reconnection of the stored connected printer is shown";
    EXPECT_EQ(ToastView::instance().type(), ToastMessageType::WELL_DONE);

    // Reconnecting may already have opened connections, so the report is recognised by one more
    // than this count, and its bytes are read from the last connection.
    const auto before = kitchen.connections().size();
    waitForTask(printer().printFinalReport(FinalReportDto{}));
    ASSERT_TRUE(
        waitUntil([&] { return kitchen.connections().size() > before && kitchen.allClosed(); }, 5000));
    EXPECT_TRUE(kitchen.connections().back().bytes.contains(QByteArray("\x1B\x2A\x21", 3)))
        << "the report's bit image";
    EXPECT_TRUE(bar.connections().empty()) << "a saved printer that is not connected gets nothing";
}

} // namespace
