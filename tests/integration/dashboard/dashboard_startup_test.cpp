/*
 * Drives the dashboard's start-up against the sim: the order in which the stores load, the retry
 * after a failing step, and the reload when a section is chosen. Each test signs in first, then
 * awaits initState() or the page's startUp(), and reads the result from the shared CashDeskState.
 * Changes made behind the application's back go straight into the sim's state, so a new expected
 * amount shows that the desk was fetched again. The sim's journal shows which requests were sent
 * and in what order.
 */
#include "dashboard_fixture.h"

#include "hooks/toast_view.h"
#include "pages/dashboard/dashboard_page_state.h"
#include "providers/translation/translate_key.h"
#include "rest/cash_desk_sim.h"
#include "store/dashboard/dashboard_state.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {

class DashboardStartup : public DashboardFixture {
protected:
    // A cash pay-in booked by another terminal, unknown here until a refresh.
    void payInElsewhere(double amount) {
        // Calls the sim's cash desk code directly, so the pay-in leaves no request in the journal.
        // The assertion below leaves this helper alone on failure; the calling test runs on.
        const auto reply = cashdesk_sim::createTransaction(sim.state(), 2,
                                                           {{"sessionId", 1},
                                                            {"businessEntityId", 1},
                                                            {"transactionType", "PAY_IN"},
                                                            {"amount", amount},
                                                            {"paymentMethodId", 1}});
        ASSERT_EQ(reply.status, 200);
    }
    CashDeskState& cashDesk() { return store<CashDeskState>(); }
};

TEST_F(DashboardStartup, StartsTheStoresInOrderAndLoadsTheDeskAndItsFinalReportChoice) {
    StorageUtils::setPrintFinalReport(true);
    signIn();
    // Drops the sign-in requests, so the positions compared below belong to the start-up.
    sim.journal().clear();
    // A tick of one hour keeps the periodic refresh out of this test, so its requests cannot mix
    // with those of the start-up.
    DashboardState dashboard(DashboardCalls::fromLocator(), {1h, 1});
    waitForTask(dashboard.initState([](bool, QString) {}));
    EXPECT_TRUE(dashboard.isTimerRunning());
    EXPECT_TRUE(cashDesk().isCashDeskOpened());
    EXPECT_EQ(cashDesk().expectedAmount(), 200);
    EXPECT_TRUE(waitUntil([&] { return cashDesk().isPrintFinalReport(); }));

    const QStringList sent = requests();
    const auto at = [&](const char* request) { return sent.indexOf(QString::fromLatin1(request)); };
    // indexOf() gives -1 for a request that was never sent, and -1 would pass the comparison below
    // as "earlier"; both positions are therefore checked first.
    ASSERT_GE(at("GET /v1/mobile/sessions"), 0) << sent.join(QLatin1Char('\n')).toStdString();
    ASSERT_GE(at("GET /v1/mobile/stations"), 0) << sent.join(QLatin1Char('\n')).toStdString();
    EXPECT_LT(at("GET /v1/mobile/sessions"), at("GET /v1/mobile/stations"))
        << "the cash desk comes before the printers";
    EXPECT_TRUE(waitUntil([&] { return hubConnected(); })) << "the hub was started";
}

TEST_F(DashboardStartup, AFailingStepIsShownOnceAndRetriedOnTheScheduleUntilItSucceeds) {
    signIn();
    // The last argument makes the fault answer twice: the attempt inside initState() and the first
    // retry are refused, the second retry gets through.
    sim.injectFault("GET", QStringLiteral("/sessions"), RestServer::Fault::Reply,
                    SimReply::message(500, "server_error"), 0, 2);
    ToastView::instance().show(QStringLiteral("before"), ToastMessageType::WELL_DONE);
    DashboardState dashboard(DashboardCalls::fromLocator(), {30ms, 0.004}); // retries after 20 and 40 ms
    waitForTask(dashboard.initState([](bool, QString) {}));
    EXPECT_EQ(ToastView::instance().message(), translateKey(QStringLiteral("errors.unexpectedError")));
    EXPECT_FALSE(dashboard.isTimerRunning());
    // Overwrites the error toast, so that a second one from the refused retry would replace
    // "after" and be noticed.
    ToastView::instance().show(QStringLiteral("after"), ToastMessageType::WELL_DONE);
    // Cleared after the first refusal, which is why two session requests are expected below and
    // not three.
    sim.journal().clear();

    ASSERT_TRUE(waitUntil([&] { return dashboard.isTimerRunning(); }));
    EXPECT_EQ(ToastView::instance().message(), QStringLiteral("after")) << "the failure is shown once";
    EXPECT_TRUE(cashDesk().isCashDeskOpened());
    EXPECT_EQ(requests().count(QStringLiteral("GET /v1/mobile/sessions")), 2)
        << "one more refusal, then success";

    // The timer runs: its seventh tick refreshes the desk.
    payInElsewhere(30);
    // 200 in the desk plus the 30 paid in. Seven ticks of 30 ms make about 210 ms, so the wait has
    // to outlast that.
    EXPECT_TRUE(waitUntil([&] { return cashDesk().expectedAmount() == 230; }));
}

TEST_F(DashboardStartup, TheShiftSectionReloadsTheTransactionsEachTimeItIsChosen) {
    signIn();
    router().push(DashboardRoute());
    DashboardPageState page;
    waitForTask(page.startUp());
    ASSERT_EQ(cashDesk().expectedAmount(), 200);

    payInElsewhere(30);
    page.selectSection(3);
    EXPECT_TRUE(waitUntil([&] { return cashDesk().expectedAmount() == 230; }));
    EXPECT_EQ(page.dashboard()->index(), 3);
    EXPECT_EQ(router().stack().back().children.front().name, QStringLiteral("ShiftRoute"));
    EXPECT_EQ(router().topRouteName(), QStringLiteral("DashboardRoute"))
        << "a section is no route of its own";
}

} // namespace
