#include "http/api_client.h"
#include "http/api_setup.h"
#include "http/connectivity_source.h"
#include "http/token_provider.h"
#include "hub/hub_event_forwarding.h"
#include "integration/printer/printer_test_support.h"
#include "integration/socket/hub_test_support.h"
#include "providers/service_locator.h"
#include "rest/cash_desk_sim.h"
#include "rest/rest_server.h"
#include "store/cashdesk/cash_desk_state.h"
#include "store/socket/socket_state.h"
#include "store/transaction/transaction_state.h"
#include "unit/cashdesk/cash_desk_fakes.h"
#include "utils/escpos/escpos_commands.h"

using namespace std::chrono_literals;

namespace {

// The cash-desk store with the application's repositories, hub subscription
// and printing store, against the sim's REST backend and hub, printing on a
// fake network printer. Only the session and the start page are stand-ins.
class CashDeskAgainstSim : public PrinterFixture {
protected:
    void SetUp() override {
        PrinterFixture::SetUp();
        ASSERT_NE(sim.start(), 0);
        client.setTimeout(2s);
        ApiClient::setInstance(&client);
        installInterceptors(
            client, &connectivity,
            [this] {
                return ApiUrls{sim.apiUrl(), sim.altUrl()};
            },
            tokens, [] {}, 600ms);

        hub = hubtest::startHub();
        forwardHubEvents(sim.state(), *hub);
        auto& locator = ServiceLocator::instance();
        dropRegistered();
        locator.registerSingleton<SocketState>(new SocketState(
            SocketStateConfig{hub->url(), hubtest::fixedToken(hubtest::token), hubtest::scaledTimings()}));
        auto* printing = new PrinterState(services());
        locator.registerSingleton<PrinterState>(printing);
        // Connected as the printers page does it, so the drawer has a connection too.
        const auto till = lan("Till", "127.0.0.80", device.port());
        connectAll(*printing, {});
        printing->addPritner(till);
        waitForTask(printing->lanPrinterState()->connectLanPrinter(
            till, [](bool) {}, false));
        drain(*printing);
        seen = device.connections().size();
    }

    void TearDown() override {
        store.reset();
        // Queued drawer pulses run before the printer and this fixture go.
        if (ServiceLocator::instance().isRegistered<PrinterState>())
            drain(ServiceLocator::instance().get<PrinterState>());
        dropRegistered();
        ApiClient::setInstance(nullptr);
        PrinterFixture::TearDown();
    }

    static void dropRegistered() {
        auto& locator = ServiceLocator::instance();
        if (locator.isRegistered<SocketState>())
            locator.unregister(&locator.get<SocketState>());
        if (locator.isRegistered<PrinterState>())
            locator.unregister(&locator.get<PrinterState>());
    }

    // Signs in as a sim user and makes the store as the dashboard does: first
    // refresh, then the hub subscriptions.
    void signInAs(std::int64_t userId) {
        const auto issued = sim.state().issueTokens(userId);
        waitForTask(tokens->saveTokens(QString::fromStdString(issued.accessToken),
                                       QString::fromStdString(issued.refreshToken)));
        session->user = recordFromJson<UserModel>(sim.state().publicUser(userId));
        Json branch = sim.state().branch;
        branch["paymentMethods"] = sim.state().paymentMethods;
        session->branch = recordFromJson<BranchModel>(branch);

        auto services = CashDeskServices::fromApplication();
        services.session = session;
        services.navigator = navigator;
        services.timings.closedRecheck = 20ms;
        services.timings.closedDebounce = 30ms;
        services.timings.closeDeskLimit = 3s;
        services.timings.closeShiftLimit = 3s;
        store = std::make_unique<CashDeskState>(services);
        waitForTask(store->getSession());
        store->initState();
        auto& socket = ServiceLocator::instance().get<SocketState>();
        ASSERT_TRUE(waitUntil([&] {
            return hub->clientCount() == 1 && socket.connection() &&
                   socket.connection()->hasHandlers(QStringLiteral("order_payment_status_changed"));
        }));
    }

    // Opens this user's desk through the opening flow with the counted amount.
    void openDesk(double balance) {
        std::vector<QString> texts;
        LoadingState dialog;
        waitForTask(store->openNewCashDesk(
            &dialog, [&](const QString& e) { texts.push_back(e); },
            [&](const QString& s) { texts.push_back(s); }, balance));
        ASSERT_EQ(texts, (std::vector<QString>{"cashdesk.cashdeskOpened"}));
        ASSERT_TRUE(store->isCashDeskOpened());
    }

    std::unique_ptr<TransactionState> operations() {
        return std::make_unique<TransactionState>(CashDeskServices::fromApplication().backend, session,
                                                  CashDeskServices::fromApplication().printer, store.get());
    }

    // Books one operation through the form as the cashier would.
    void book(TransactionState& form, const char* type, const char* amount, const char* method) {
        form.selectTransactionType(QString::fromLatin1(type));
        form.setAmountText(QString::fromLatin1(amount));
        if (method)
            form.selectPaymentMethod(QString::fromLatin1(method));
        LoadingState page;
        waitForTask(form.confirm(&page));
        ASSERT_TRUE(form.amountText().isEmpty()) << type << " " << amount << " was not booked";
    }

    bool waitForExpected(double amount) {
        return waitUntil([&] { return store->expectedAmount() == amount; });
    }

    // Whether the printer's jobs since `seen` come to be these, in order.
    bool printedSoon(const std::vector<std::string>& jobs) {
        const bool same = waitUntil([&] { return device.allClosed() && printed() == jobs; });
        if (!same)
            ADD_FAILURE() << "printed " << ::testing::PrintToString(printed());
        return same;
    }

    // Drawer pulses and reports the printer got since `seen`, in order.
    std::vector<std::string> printed() const {
        std::vector<std::string> jobs;
        const auto pulse = escpos::drawerPulse();
        for (auto i = seen; i < device.connections().size(); ++i) {
            const auto& c = device.connections()[i];
            if (c.bytes.contains(pulse))
                jobs.push_back("drawer");
            else if (bands(c.bytes) == 3)
                jobs.push_back("report");
            else
                jobs.push_back("other");
        }
        return jobs;
    }

    RestServer sim;
    ManualConnectivitySource connectivity{true};
    std::shared_ptr<MemoryTokenProvider> tokens = std::make_shared<MemoryTokenProvider>();
    ApiClient client;
    std::unique_ptr<SimHub> hub;
    FakePrinter device{"127.0.0.80"};
    std::size_t seen = 0;
    // The signed-in session as the PIN step leaves it: a sim user with its business entity and
    // the demo branch with its payment methods.
    std::shared_ptr<FakeCashDeskSession> session = std::make_shared<FakeCashDeskSession>();
    std::shared_ptr<FakeCashDeskNavigator> navigator = std::make_shared<FakeCashDeskNavigator>();
    std::unique_ptr<CashDeskState> store;
};

TEST_F(CashDeskAgainstSim, OpeningAndCashOperationsMoveTheExpectedCash) {
    signInAs(3); // Juhan of the bar, whose desk is not open in the demo shift
    ASSERT_FALSE(store->isCashDeskOpened());
    openDesk(80);
    EXPECT_EQ(store->sessionBusinessEntity()->businessEntityId, 2);
    EXPECT_EQ(store->session()->id, 1) << "opened in the open shift";
    const auto opening = sim.journal().matching("POST", "/v1/mobile/sessions/OpenBusinessEntity");
    ASSERT_EQ(opening.size(), 1);
    EXPECT_EQ(opening[0].json()["SessionBusinessEntity"]["BalanceAtOpening"], 80.0);
    EXPECT_TRUE(printedSoon({"drawer"}));

    auto form = operations();
    book(*form, "PAY_IN", "20", "Cash");
    ASSERT_TRUE(waitForExpected(100));
    book(*form, "PAY_OUT", "5", "Card");
    book(*form, "PAY_OUT", "12.5", "Cash");
    ASSERT_TRUE(waitForExpected(87.5));
    book(*form, "SafeDrop", "30", nullptr);
    ASSERT_TRUE(waitForExpected(57.5));
    ASSERT_TRUE(waitUntil([&] { return store->transactions().size() == 4u; }));
    QTest::qWait(100);
    EXPECT_EQ(store->transactions().size(), 4u) << "each booking listed once";
    EXPECT_EQ(store->expenseTransactions().size(), 2u);

    const auto posts = sim.journal().matching("POST", "/v1/mobile/transactions");
    ASSERT_EQ(posts.size(), 4);
    const Json drop = posts[3].json();
    EXPECT_EQ(drop["transactionType"], "SafeDrop");
    EXPECT_EQ(drop["paymentMethodId"], 1) << "a safe drop is booked on Cash";
    EXPECT_EQ(drop["sessionId"], 1);
    EXPECT_EQ(drop["businessEntityId"], 2);
    EXPECT_EQ(drop["description"], "");
    EXPECT_FALSE(drop.contains("expenseCategoryId"));
    // The pay-in, the cash pay-out and the safe drop open the drawer; the card pay-out does not.
    EXPECT_TRUE(printedSoon({"drawer", "drawer", "drawer", "drawer"}));

    // A fresh refresh agrees with what the events built.
    waitForTask(store->getSession());
    EXPECT_DOUBLE_EQ(store->expectedAmount(), 57.5);
}

TEST_F(CashDeskAgainstSim, ClosingTheDeskPrintsTheReportBeforeTheStartPage) {
    signInAs(3);
    openDesk(50);
    auto form = operations();
    book(*form, "PAY_IN", "25", "Cash");
    ASSERT_TRUE(waitForExpected(75));
    drain(ServiceLocator::instance().get<PrinterState>());
    seen = device.connections().size();

    store->setFinalPrint(true);
    std::vector<QString> errors;
    waitForTask(store->closeCashDeskWithBalance([&](const QString& e) { errors.push_back(e); }, 74));
    EXPECT_TRUE(errors.empty());
    const auto closing = sim.journal().matching("PUT", "/v1/mobile/sessions");
    ASSERT_EQ(closing.size(), 1);
    EXPECT_EQ(closing[0].json()["id"], 1);
    EXPECT_EQ(closing[0].json()["SessionBusinessEntity"]["BalanceAtClosing"], 74.0);
    EXPECT_EQ(closing[0].json()["SessionBusinessEntity"]["businessEntity"]["id"], 2);
    EXPECT_EQ(sim.journal().matching("GET", "/v1/mobile/sessions/final-report/1/2").size(), 1);

    ASSERT_TRUE(waitUntil([&] { return !navigator->startPages.empty(); }));
    EXPECT_TRUE(navigator->startPages[0].showCashboxCloseToast);
    EXPECT_FALSE(navigator->startPages[0].isShowSessionClosedToast);
    EXPECT_TRUE(printedSoon({"drawer", "report"})) << "fetched, drawer kicked, report printed";
    EXPECT_FALSE(store->isPrintFinalReport());
    EXPECT_TRUE(StorageUtils::isPrintFinalReport()) << "the stored choice stays";

    // The sim computed the report from the desk it closed.
    const auto report = cashdesk_sim::finalReport(sim.state(), 1, 2);
    ASSERT_TRUE(report);
    EXPECT_EQ((*report)["expectedClosing"], 75.0);
    EXPECT_EQ((*report)["actualClosing"], 74.0);
    EXPECT_EQ((*report)["difference"], -1.0);

    // Closing it again is refused with a bare code, shown as it stands.
    waitForTask(store->closeCashDeskWithBalance([&](const QString& e) { errors.push_back(e); }, 74));
    EXPECT_EQ(errors, (std::vector<QString>{"errors.cashdesk_already_closed"}));
}

TEST_F(CashDeskAgainstSim, ClosingTheShiftNeedsTheOtherDesksClosed) {
    signInAs(1); // the demo manager, whose desk is open in the demo shift
    ASSERT_TRUE(store->isCashDeskOpened());
    EXPECT_DOUBLE_EQ(store->expectedAmount(), 200) << "150 at opening and a 50 cash pay-in";
    cashdesk_sim::openDeskFor(sim.state(), 3, 2, 10); // the bar opens its desk elsewhere

    QString key;
    QStringList names;
    const auto onError = [&](const QString& k, const QStringList& n) {
        key = k;
        names = n;
    };
    waitForTask(store->closeShift(onError, 200));
    EXPECT_EQ(key, "errors.you_still_have_active_cashboxes");
    EXPECT_EQ(names, QStringList{"Quorvel Bar OÜ"});
    EXPECT_TRUE(navigator->startPages.empty());

    cashdesk_sim::closeDesk(sim.state(), 3, 1, 2, 10);
    key.clear();
    waitForTask(store->closeShift(onError, 199));
    EXPECT_TRUE(key.isEmpty());
    const auto closing = sim.journal().matching("POST", "/v1/mobile/sessions/CloseShift");
    ASSERT_EQ(closing.size(), 2);
    EXPECT_EQ(closing[1].json()["SessionBusinessEntity"]["BalanceAtClosing"], 199.0);
    ASSERT_TRUE(waitUntil([&] { return !navigator->startPages.empty(); }));
    EXPECT_FALSE(navigator->startPages.back().showCashboxCloseToast);
    EXPECT_TRUE(navigator->startPages.back().isShowSessionClosedToast);

    // No shift is open any more: the next opening starts one.
    waitForTask(store->getSession());
    EXPECT_FALSE(store->session());
}

TEST_F(CashDeskAgainstSim, EventsFromElsewhereArriveThroughTheHub) {
    signInAs(3);
    openDesk(40);
    // Another terminal of the bar books on this desk; the kitchen books on its own.
    Json payIn{
        {"branchId", 1},  {"transactionType", "PAY_IN"}, {"amount", 15.0},       {"paymentMethodId", 1},
        {"sessionId", 1}, {"businessEntityId", 2},       {"platformType", "Pos"}};
    cashdesk_sim::createTransaction(sim.state(), 2, payIn);
    Json kitchen = payIn;
    kitchen["businessEntityId"] = 1;
    cashdesk_sim::createTransaction(sim.state(), 1, kitchen);
    ASSERT_TRUE(waitForExpected(55));
    QTest::qWait(100);
    EXPECT_EQ(store->transactions().size(), 1u) << "the kitchen's pay-in is not this desk's";

    // A refund of an order paid here is listed without touching the cash sums.
    cashdesk_sim::refundOrder(sim.state(), 512, 1, 2, 9.5);
    ASSERT_TRUE(waitUntil([&] { return store->transactions().size() == 2u; }));
    EXPECT_EQ(store->transactions().back().transactionType, TransactionType::Refunded);
    EXPECT_DOUBLE_EQ(store->expectedAmount(), 55);

    // The back office closes the desk while the final report is switched on
    // here: this terminal did not close it, so it does not wait for a report.
    store->setFinalPrint(true);
    cashdesk_sim::closeDesk(sim.state(), 1, 1, 2, 55);
    ASSERT_TRUE(waitUntil([&] { return !navigator->startPages.empty(); }));
    EXPECT_TRUE(navigator->startPages[0].showCashboxCloseToast);
}

TEST_F(CashDeskAgainstSim, OpeningRefusalsAndTheNewShift) {
    signInAs(1);
    std::vector<QString> errors;
    LoadingState dialog;
    const auto onError = [&](const QString& e) { errors.push_back(e); };
    const auto onSuccess = [&](const QString& s) { errors.push_back("success " + s); };
    // The kitchen's desk is open already.
    waitForTask(store->openNewCashDesk(&dialog, onError, onSuccess, 10));
    EXPECT_EQ(errors, (std::vector<QString>{"errors.you_still_have_active_cashboxes"}));

    // The backend asks for a new shift: the confirmation names the open desks
    // and its open action starts the shift with the counted balance.
    errors.clear();
    sim.state().askForNewShift = true;
    navigator->onNewShift = [this](SessionBusinessEntitiesModel desk,
                                   CashDeskTextCallback success) -> QCoro::Task<> {
        co_await store->createNewShift(success, desk);
    };
    dialog.startLoading();
    waitForTask(store->openNewCashDesk(&dialog, onError, onSuccess, 33));
    EXPECT_FALSE(dialog.isLoading());
    ASSERT_EQ(navigator->newShiftDialogs.size(), 1u);
    EXPECT_EQ(navigator->newShiftDialogs[0].second, "Quorvel Kitchen OÜ");
    EXPECT_EQ(errors, (std::vector<QString>{"success cashdesk.cashdeskOpened"}));
    const auto start = sim.journal().matching("POST", "/v1/mobile/sessions/StartNewShift");
    ASSERT_EQ(start.size(), 1);
    EXPECT_EQ(start[0].json()["id"], 1) << "names the shift it replaces";
    EXPECT_EQ(start[0].json()["SessionBusinessEntity"]["BalanceAtOpening"], 33.0);
    EXPECT_NE(store->session()->id, 1);
    EXPECT_TRUE(store->isCashDeskOpened());
    QTest::qWait(100);
    EXPECT_TRUE(navigator->startPages.empty()) << "the opener is not sent to the start page";
}

TEST_F(CashDeskAgainstSim, AClosedDeskOpensAgainOnlyInANewShiftAndCountsOnlyItsOwnCash) {
    signInAs(3);
    openDesk(80);
    auto form = operations();
    book(*form, "PAY_IN", "20", "Cash");
    ASSERT_TRUE(waitForExpected(100));
    ASSERT_EQ(cashdesk_sim::closeDesk(sim.state(), 3, 1, 2, 100).status, 200);
    ASSERT_TRUE(waitUntil([&] { return !navigator->startPages.empty(); }));

    // The list of a desk is the shift's for its entity: a second desk in that shift is refused.
    const auto again = cashdesk_sim::openDeskFor(sim.state(), 3, 2, 60);
    EXPECT_EQ(again.status, 400);
    EXPECT_EQ(Json::parse(again.body.toStdString())["message"], "start_new_shift");
    const auto fresh = cashdesk_sim::startNewShift(sim.state(), 3, 1, 2, 60);
    ASSERT_EQ(fresh.status, 200);
    waitForTask(store->getSession());
    ASSERT_TRUE(store->isCashDeskOpened());
    EXPECT_NE(store->session()->id, 1);
    EXPECT_DOUBLE_EQ(store->expectedAmount(), 60) << "the old desk's pay-in stays with the old shift";
}

} // namespace
