#include "integration/session/session_fixture.h"

#include "pages/dashboard/dashboard_placeholder_state.h"
#include "rest/cash_desk_sim.h"
#include "store/cashdesk/cash_desk_state.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {

// The dashboard's start against the sim: the manager's desk is open in the
// demo shift with 150 at opening and a cash pay-in of 50.
class DashboardCashDesk : public SessionFixture {
protected:
    void signIn() {
        storeTokensOf(1);
        waitForTask(auth().getCurrentUserBranch());
    }
    CashDeskState& cashDesk() { return ServiceLocator::instance().get<CashDeskState>(); }
    // A cash pay-in booked by another terminal, unknown here until a refresh.
    void payInElsewhere(double amount) {
        const auto reply = cashdesk_sim::createTransaction(sim.state(), 2,
                                                           {{"sessionId", 1},
                                                            {"businessEntityId", 1},
                                                            {"transactionType", "PAY_IN"},
                                                            {"amount", amount},
                                                            {"paymentMethodId", 1}});
        ASSERT_EQ(reply.status, 200);
    }
};

TEST_F(DashboardCashDesk, StartLoadsTheDeskAndTheFinalReportChoiceAndTheShiftEntryReloadsTransactions) {
    StorageUtils::setPrintFinalReport(true);
    signIn();
    DashboardPlaceholderState dashboard(1h);
    ASSERT_TRUE(
        waitUntil([&] { return cashDesk().isCashDeskOpened() && cashDesk().expectedAmount() == 200; }));
    EXPECT_TRUE(waitUntil([&] { return cashDesk().isPrintFinalReport(); }))
        << "the desk's start-up loads the stored final-report choice";

    payInElsewhere(30);
    dashboard.openSection(QStringLiteral("ShiftRoute"));
    EXPECT_TRUE(waitUntil([&] { return cashDesk().expectedAmount() == 230; }));
    EXPECT_EQ(routeNames().last(), QStringLiteral("ShiftRoute"));
}

TEST_F(DashboardCashDesk, EverySeventhTickRefreshesTheDesk) {
    signIn();
    DashboardPlaceholderState dashboard(20ms);
    ASSERT_TRUE(waitUntil([&] { return cashDesk().expectedAmount() == 200; }));
    sim.journal().clear();
    payInElsewhere(30);
    QTest::qWait(60);
    EXPECT_EQ(cashDesk().expectedAmount(), 200) << "no refresh before the seventh tick";
    EXPECT_TRUE(waitUntil([&] { return cashDesk().expectedAmount() == 230; }));
    // The printers' start-up may still ask for the stations; the tick asks for the shift.
    EXPECT_TRUE(requests().contains(QStringLiteral("GET /v1/mobile/sessions")))
        << requests().join(", ").toStdString();
}

} // namespace
