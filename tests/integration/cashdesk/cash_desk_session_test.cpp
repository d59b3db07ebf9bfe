#include "integration/session/session_fixture.h"

#include "store/cashdesk/cash_desk_state.h"

#include <QPointer>

namespace {

CashDeskState& cashDesk() {
    return ServiceLocator::instance().get<CashDeskState>();
}

// The registered cash desk reads the user and branch of the session it was
// made in, and nothing of the next session once a sign-out has replaced the stores.
TEST_F(SessionFixture, RegisteredCashDeskFollowsItsOwnSessionOnly) {
    storeTokensOf(1);
    waitForTask(auth().getCurrentUserBranch());
    QPointer<CashDeskState> first = &cashDesk();
    ASSERT_TRUE(first->currentUser());
    EXPECT_EQ(first->currentUser()->id, 1);
    ASSERT_TRUE(first->currentBranch());
    EXPECT_EQ(first->currentBranch()->id, 1);
    waitForTask(first->getSession());
    EXPECT_TRUE(first->isCashDeskOpened()) << "the manager's entity has an open desk in the demo shift";
    ASSERT_TRUE(first->sessionBusinessEntity());
    EXPECT_EQ(first->sessionBusinessEntity()->businessEntityId, 1);

    waitForTask(AuthState::logout());
    ASSERT_FALSE(first.isNull()) << "replaced stores go with the next deferred deletion";
    ASSERT_NE(first.data(), &cashDesk());
    EXPECT_FALSE(first->currentUser());
    EXPECT_FALSE(first->currentBranch());
    EXPECT_FALSE(cashDesk().currentUser());

    // The next session's user arrives before the replaced stores are deleted.
    auth().setCurrentUser(recordFromJson<UserModel>(sim.state().publicUser(3)));
    EXPECT_FALSE(first->currentUser()) << "the old desk never reads the next session's user";
    ASSERT_TRUE(cashDesk().currentUser());
    EXPECT_EQ(cashDesk().currentUser()->id, 3);

    storeTokensOf(3);
    waitForTask(auth().getCurrentUserBranch());
    waitForTask(cashDesk().getSession());
    ASSERT_TRUE(cashDesk().session()) << "the new session's branch was asked for its shift";
    EXPECT_EQ(cashDesk().session()->id, 1);
    EXPECT_FALSE(cashDesk().isCashDeskOpened()) << "the bar's desk is not open in the demo shift";
}

} // namespace
