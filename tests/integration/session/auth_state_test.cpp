/*
 * Checks how AuthState loads the current user and branch from the sim, and how sign-out, a refused
 * token renewal and the route guard treat that state. The loading tests put tokens or a user in
 * place, run the coroutine to its end and compare the request journal with an exact ordered list,
 * which shows where a load stopped. A sign-out replaces the stores, so auth() is fetched anew for
 * each check, and a test that needs the old store holds it in a QPointer.
 */
#include "session_fixture.h"

#include "providers/error_reporter/error_reporter.h"
#include "providers/stores.h"
#include "store/settings/settings_state.h"

#include <QPointer>
#include <QSignalSpy>

namespace {

using Fault = RestServer::Fault;

// Leaves out users/me, which goes first when no user is set or a reload is forced. The lists are
// compared exactly, so a changed order fails too.
const QStringList fullLoad = {"GET /v1/mobile/tables", "GET /v1/mobile/delivery-zones",
                              "GET /v1/mobile/payment-methods", "GET /v1/configurations/GetForPrinter/1",
                              "GET /v1/loyalty-program/GetForPrinter"};

UserModel userFromSim(RestServer& sim, std::int64_t id) {
    return recordFromJson<UserModel>(sim.state().publicUser(id));
}

TEST_F(SessionFixture, BranchIsLoadedStepByStepInItsOrder) {
    storeTokensOf(1);
    waitForTask(auth().getCurrentUserBranch());

    QStringList expected = {"GET /v1/mobile/users/me"};
    expected += fullLoad;
    EXPECT_EQ(requests(), expected);
    ASSERT_TRUE(auth().currentUser());
    EXPECT_EQ(auth().currentUser()->id, 1);
    const auto& branch = auth().currentBranch();
    ASSERT_TRUE(branch);
    EXPECT_EQ(branch->id, 1);
    EXPECT_EQ(branch->tables.size(), 6u);
    EXPECT_EQ(branch->deliveryZones.size(), 2u);
    EXPECT_EQ(branch->paymentMethods.size(), 4u);
    ASSERT_TRUE(branch->printerConfiguration);
    EXPECT_EQ(branch->printerConfiguration->customerReceiptUpperText, "Aitäh!");
    ASSERT_TRUE(branch->loyaltyProgram);
    EXPECT_EQ(auth().deliveryZones().size(), 2u);
    EXPECT_EQ(auth().currentBranchName(), QStringLiteral("Quorvel Demo"));
    // Error reports name who was signed in and where.
    const auto reported = ErrorReporter::instance().event("E", "m", "error").at("user");
    EXPECT_EQ(reported.at("id"), "1");
    EXPECT_EQ(reported.at("email"), *auth().currentUser()->email);
    EXPECT_EQ(reported.at("name"), auth().currentUser()->fullName());
    EXPECT_EQ(reported.at("data").at("branchId"), 1);
    EXPECT_EQ(reported.at("data").at("branchName"), "Quorvel Demo");
    EXPECT_EQ(reported.at("data").at("accountId"), *auth().currentUser()->accountId);

    // With a current user whose entity has a branch, the user is not asked for again.
    sim.journal().clear();
    auth().setCurrentBranch(std::nullopt);
    waitForTask(auth().getCurrentUserBranch());
    EXPECT_EQ(requests(), fullLoad);
}

TEST_F(SessionFixture, ForcedReloadKeepsTheListsUntilAFailedStepEndsItQuietly) {
    storeTokensOf(1);
    waitForTask(auth().getCurrentUserBranch());
    sim.journal().clear();
    // users/me still succeeds, so the reload puts a new user and branch in place before the tables
    // step fails; the later steps then do not run and no exception gets out.
    sim.injectFault("GET", "/tables", Fault::Reply, SimReply::message(500, "boom"));

    std::vector<std::size_t> tablesSeen;
    QObject::connect(&auth(), &AuthState::currentBranchChanged, [this, &tablesSeen] {
        tablesSeen.push_back(auth().currentBranch() ? auth().currentBranch()->tables.size() : 0);
    });
    EXPECT_NO_THROW(waitForTask(auth().getCurrentUserBranch(true)));

    EXPECT_EQ(requests(), QStringList({"GET /v1/mobile/users/me", "GET /v1/mobile/tables"}));
    // One change, already with six tables: the reloaded branch takes over the earlier lists
    // instead of passing through an empty state.
    EXPECT_EQ(tablesSeen, std::vector<std::size_t>({6u}));
    ASSERT_TRUE(auth().currentBranch());
    EXPECT_EQ(auth().currentBranch()->paymentMethods.size(), 4u);
    EXPECT_FALSE(auth().currentBranch()->printerConfiguration)
        << "the branch of the reloaded user starts without what the later steps fill";
}

TEST_F(SessionFixture, UserWithoutBranchLeavesTheBranchEmptyWithoutBranchRequests) {
    // users[1] is the user with id 2; entity 99 leaves that user without a branch, so the load
    // ends after its first request.
    sim.state().users[1]["businessEntityId"] = 99;
    storeTokensOf(2);
    waitForTask(auth().getCurrentUserBranch());
    EXPECT_EQ(requests(), QStringList({"GET /v1/mobile/users/me"}));
    EXPECT_TRUE(auth().currentUser());
    EXPECT_FALSE(auth().currentBranch());
    EXPECT_TRUE(auth().deliveryZones().empty());
}

TEST_F(SessionFixture, UserWithoutAccountIdFailsAfterThePrinterConfiguration) {
    sim.state().users[0].erase("accountId");
    storeTokensOf(1);
    // Unlike the failed request in the reload test, a missing accountId throws out of the task.
    // Steps done before it stay applied, so the branch has its printer configuration but no
    // loyalty program.
    EXPECT_THROW(waitForTask(auth().getCurrentUserBranch()), std::runtime_error);
    ASSERT_TRUE(auth().currentBranch());
    EXPECT_TRUE(auth().currentBranch()->printerConfiguration);
    EXPECT_FALSE(auth().currentBranch()->loyaltyProgram);
}

TEST_F(SessionFixture, LateAnswerNeverTouchesADroppedStore) {
    storeTokensOf(1);
    auth().setCurrentUser(userFromSim(sim, 1));
    // The 150 ms delay stays below the client's 800 ms time-out and leaves the request open while
    // the stores are replaced. With the user already set, tables is the first request; that it is
    // also the last shows that the load stops once its store is gone.
    sim.injectFault("GET", "/tables", Fault::Delay, {}, 150);
    QPointer<AuthState> old = &auth();
    auto loading = old->getCurrentUserBranch();
    reRegisterStores();
    waitForTask(std::move(loading));
    EXPECT_FALSE(auth().currentBranch());
    EXPECT_EQ(requests(), QStringList({"GET /v1/mobile/tables"}));
}

TEST_F(SessionFixture, LogoutClearsTheSessionAndRenewsTheStores) {
    for (const bool fromPinPage : {false, true}) {
        SCOPED_TRACE(fromPinPage ? "from the PIN page" : "from the dashboard");
        storeTokensOf(1);
        StorageUtils::setUserId(2);
        StorageUtils::setDeviceId(QStringLiteral("1700000000000000windows"));
        StorageUtils::setThemeMode(QStringLiteral("dark"));
        auth().setMainUser(userFromSim(sim, 1));
        auth().setCurrentUser(userFromSim(sim, 1));
        ASSERT_TRUE(router().push(DashboardRoute()));
        ServiceLocator::instance().get<SettingsState>().selectMenuItem(2);
        // A QPointer turns null when the old store is deleted, so the comparison below holds even
        // if the new store gets the same address.
        QPointer<AuthState> old = &auth();
        ErrorReporter::instance().setUser({{"id", "1"}});

        waitForTask(AuthState::logout(fromPinPage));

        // A logout from the PIN page leaves the stack alone, while one from the dashboard returns
        // to the start.
        if (fromPinPage)
            EXPECT_EQ(routeNames(), QStringList({"InitialRoute", "DashboardRoute"}));
        else
            EXPECT_EQ(routeNames(), QStringList({"InitialRoute"}));
        const auto& args = std::get<InitialRouteArgs>(router().stack().front().args);
        EXPECT_FALSE(args.showCashboxCloseToast || args.isShowSessionClosedToast);
        EXPECT_FALSE(StorageUtils::getUserId());
        EXPECT_FALSE(waitForTask(StorageUtils::getMainAccessToken()));
        EXPECT_FALSE(waitForTask(StorageUtils::getMainRefreshToken()));
        EXPECT_EQ(StorageUtils::getDeviceId(), QStringLiteral("1700000000000000windows"));
        EXPECT_EQ(StorageUtils::getThemeMode(), QStringLiteral("dark"));
        EXPECT_NE(&auth(), old.data());
        EXPECT_FALSE(auth().currentUser());
        EXPECT_FALSE(ErrorReporter::instance().event("E", "m", "error").contains("user"));
        EXPECT_EQ(Stores::instance()->auth(), &auth());
        EXPECT_EQ(ServiceLocator::instance().get<SettingsState>().selectedMenuItemIndex(), 0);
        router().reset();
    }
}

TEST_F(SessionFixture, RefusedRenewalSignsOut) {
    storeTokensOf(1);
    auth().setCurrentUser(userFromSim(sim, 1));
    router().push(DashboardRoute());
    // Expired access tokens get the first request refused and revoked refresh tokens get the
    // renewal refused, which triggers the sign-out that the fixture wires up with
    // signOutOnRefusedRenewal.
    sim.state().expireAllAccessTokens();
    sim.state().revokeRefreshTokens();

    EXPECT_NO_THROW(waitForTask(auth().getCurrentUserBranch(true)));
    // The sign-out ends on its own after the failed call.
    EXPECT_TRUE(waitUntil([this] { return !auth().currentUser(); }));
    EXPECT_EQ(routeNames(), QStringList({"InitialRoute"}));
    EXPECT_FALSE(waitForTask(StorageUtils::getMainAccessToken()));
}

TEST_F(SessionFixture, GuardClosesEveryRouteButTheStartWhileNobodyActs) {
    for (const auto& route : {DashboardRoute(), ShiftRoute(), PrintersRoute(), SettingsRoute()}) {
        SCOPED_TRACE(route.name.toStdString());
        router().reset();
        EXPECT_FALSE(router().push(route));
        // A refused push returns false yet leaves a second InitialRoute on the stack; the reset on
        // each pass keeps the expected list at two.
        EXPECT_EQ(routeNames(), QStringList({"InitialRoute", "InitialRoute"}));
    }
    // A current user is enough for the guard; no main user or branch is set here.
    auth().setCurrentUser(userFromSim(sim, 2));
    EXPECT_TRUE(router().push(ShiftRoute()));
}

} // namespace
