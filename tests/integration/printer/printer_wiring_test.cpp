// The printing store as the application builds it: stations and transactions
// from the local backend, the branch and user of the session, the real
// receipt layouts, and a toast for a receipt that did not arrive.
#include "integration/http/http_fixture.h"
#include "printer_test_support.h"

#include "hooks/toast_view.h"
#include "providers/service_locator.h"
#include "store/auth/auth_state.h"

using namespace std::chrono_literals;

namespace {

// Runs the store on PrinterServices::fromApplication() instead of hand-made callbacks, with the
// simulated backend of HttpFixture behind it. The AuthState registered here is the session that
// selectBranch() changes, so it has to be in place before a store starts.
class PrinterWiringTest : public HttpFixture {
protected:
    void SetUp() override {
        HttpFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        // Preferences move to the temporary directory before signIn(), so nothing from here on
        // reads or writes the user's own settings.
        StorageUtils::useSettingsFile(dir.filePath(QStringLiteral("preferences.ini")));
        signIn();
        auth = new AuthState();
        ServiceLocator::instance().registerSingleton<AuthState>(auth);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp(), with the base fixture last because the rest was
        // built on top of it.
        ServiceLocator::instance().unregister(auth);
        StorageUtils::useSettingsFile(QString());
        HttpFixture::TearDown();
    }

    // The application's services with every printer setting on and short network times.
    static PrinterServices appServices() {
        auto s = PrinterServices::fromApplication();
        s.printerSetting = [](PrinterSettingsType) { return true; };
        // An empty factory in place of the application's, as these tests print to network printers
        // only.
        s.makeUsbPrinterState = nullptr;
        s.lan.connectTimeout = 300ms;
        s.lan.closeDelay = 50ms;
        return s;
    }

    // Has to run before initState(), which throws when the session has no branch.
    void selectBranch() {
        BranchModel branch;
        branch.id = 1;
        branch.name = "Kesklinn";
        PrinterConfigurationDto configuration;
        configuration.customerReceiptUpperText = "Tere tulemast";
        branch.printerConfiguration = configuration;
        auth->setCurrentBranch(branch);
    }

    QTemporaryDir dir;
    AuthState* auth = nullptr;
};

ImmList<StationModel> stationsOf(const PrinterState& state) {
    return state.stations();
}

} // namespace

TEST_F(PrinterWiringTest, StartUpNeedsTheSessionsBranchAndLoadsItsStations) {
    // Nothing has chosen a branch yet, so this start-up must fail.
    PrinterState withoutBranch(appServices());
    EXPECT_THROW(runTask(withoutBranch.initState([](bool, QString) {})), std::runtime_error);

    selectBranch();
    PrinterState state(appServices());
    runTask(state.initState([](bool, QString) {}));
    EXPECT_EQ(stationsOf(state), (ImmList<StationModel>{{1, "Köök"}, {2, "Baar"}}));
    // Two start-ups but one request: the one without a branch failed before it asked for stations.
    EXPECT_EQ(sim.journal().matching("GET", "/v1/mobile/stations").size(), 1);
}

TEST_F(PrinterWiringTest, ReceiptsFollowTheSessionsUserAndKeepTheLastAfterSignOut) {
    auto* own = new AuthState();
    // The returned callable is asked again after each change, so it must look up the user on each
    // call and not keep the first answer.
    auto session = receiptSessionOf(own);
    EXPECT_EQ(session().currentUserFullName, "");
    UserModel user;
    user.firstName = "Mari";
    user.lastName = "Tamm";
    own->setCurrentUser(user);
    EXPECT_EQ(session().currentUserFullName, "Mari Tamm");
    user.firstName = "Jaan";
    own->setCurrentUser(user);
    EXPECT_EQ(session().currentUserFullName, "Jaan Tamm") << "an employee switch reaches the next receipt";

    // From here the callable must answer from what it has kept, as the AuthState it was made from
    // no longer exists.
    delete own;
    EXPECT_EQ(session().currentUserFullName, "Jaan Tamm") << "jobs draining after sign-out";
}

TEST_F(PrinterWiringTest, APaidOrderPrintsTheRealReceiptWithItsTransactions) {
    selectBranch();
    // Created before the model, which needs the port this device listens on.
    FakePrinter printer("127.0.0.70");
    PrinterState state(appServices());
    runTask(state.initState([](bool, QString) {}));
    PrinterModel model;
    model.printerName = "Counter";
    model.ipAddressOrProductId = "127.0.0.70";
    model.portOrVendorId = std::to_string(printer.port());
    state.addPritner(model);
    state.setConnectedPrinter(model);

    OrderPostDto order;
    order.id = 77;
    order.paymentStatus = PaymentStatus::Paid;
    state.printCheck(order, true);
    // Its payments are read outside the queue, then the receipt is queued.
    ASSERT_TRUE(waitUntil([&] {
        return !printer.connections().empty() && state.printQueue()->isIdle() && printer.allClosed();
    }));

    EXPECT_EQ(sim.journal().matching("GET", "/v1/mobile/transactions").size(), 1);
    ASSERT_EQ(printer.connections().size(), 1u);
    // More than 5 bands of 24 rows means a receipt taller than 120 rows, while the fixture images
    // of the other tests reach 3 bands at most.
    EXPECT_GT(printer.connections()[0].bytes.count(QByteArray("\x1B\x2A\x21", 3)), 5)
        << "the customer layout, not a test image";
}

TEST_F(PrinterWiringTest, AnUndeliveredReceiptShowsAToastNamingThePrinter) {
    selectBranch();
    quint16 freePort = 0;
    {
        // Borrows a port and gives it back at the end of the scope, which leaves an address where
        // no fake printer listens and the delivery has to fail.
        FakePrinter gone("127.0.0.71");
        freePort = gone.port();
    }
    PrinterState state(appServices());
    runTask(state.initState([](bool, QString) {}));
    PrinterModel model;
    model.printerName = "Kitchen left";
    model.ipAddressOrProductId = "127.0.0.71";
    model.portOrVendorId = std::to_string(freePort);
    state.addPritner(model);
    state.setConnectedPrinter(model);

    OrderPostDto order;
    order.id = 78;
    state.printCheck(order, true);
    ASSERT_TRUE(waitUntil([&] { return state.printQueue()->isIdle(); }));

    EXPECT_TRUE(ToastView::instance().isVisible());
    EXPECT_EQ(ToastView::instance().type(), ToastMessageType::ERROR);
    // Only the printer's name is checked, so the wording around it may change.
    EXPECT_TRUE(ToastView::instance().message().contains(QStringLiteral("Kitchen left")));
}
