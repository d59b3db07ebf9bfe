/*
 * Checks how the delivery platform flags follow the branch, the hub's events and the user's
 * switch. The flags start from the signed-in branch, and a change is expected in both the store
 * and the branch's own copy. Events travel from the sim through the hub in the first test and are
 * handed straight to the handler in the second; the third goes through toggle() and the REST
 * answer. signIn() has to come first, because the branch is read from the authenticated session.
 */
#include "dashboard_fixture.h"

#include <QSignalSpy>
#include <QTest>

namespace {

class ServiceStatus : public DashboardFixture {
protected:
    ServiceStatusState& status() { return store<ServiceStatusState>(); }
    // Dereferences the current branch without a check, so it may be called only after signIn().
    const BranchModel& branch() { return *auth().currentBranch(); }
};

TEST_F(ServiceStatus, StartsFromTheBranchAndFollowsTheEventsOfPlatformsOnAtStart) {
    signIn(); // the demo branch: Bolt on, Wolt off
    status().initState();
    EXPECT_TRUE(status().isBoltActive());
    EXPECT_FALSE(status().isWoltActive());
    // An event announced before the hub has a client would reach nobody, and the wait below would
    // time out.
    ASSERT_TRUE(waitUntil([&] { return hubConnected(); }));

    sim.state().announceStatus(SocketEvents::BOLT_STATUS_UPDATED, false);
    ASSERT_TRUE(waitUntil([&] { return !status().isBoltActive(); }));
    EXPECT_FALSE(branch().boltOrderStatus) << "the branch's copy follows";

    // Wolt was off at start-up: its events are not listened to.
    sim.state().announceStatus(SocketEvents::WOLT_STATUS_UPDATED, true);
    // Sent after the Wolt event as a marker: once this one has taken effect, the earlier one has
    // had its turn, so a Wolt flag still off means it was ignored and not merely late.
    sim.state().announceStatus(SocketEvents::BOLT_STATUS_UPDATED, true);
    ASSERT_TRUE(waitUntil([&] { return status().isBoltActive(); }));
    EXPECT_FALSE(status().isWoltActive());

    // The periodic refresh brings the server's state.
    sim.state().branch["woltOrderStatus"] = true;
    // The sim's branch was changed without an event, so the new value arrives with this fetch, and
    // getWoltStatus() then takes it into the store.
    waitForTask(auth().getCurrentUserBranch(true));
    status().getWoltStatus();
    EXPECT_TRUE(status().isWoltActive());
}

TEST_F(ServiceStatus, OnlyABoolStatusInTheFirstArgumentCounts) {
    signIn();
    status().getBoltStatus();
    ASSERT_TRUE(status().isBoltActive());
    // Bolt is on, so a payload wrongly read as "off" would show. In turn: null, no arguments, a
    // null argument, text that is not JSON, a status given as a string, a key in the wrong case,
    // and an array in place of an object.
    const std::vector<nlohmann::ordered_json> ignored = {
        nlohmann::ordered_json(),
        nlohmann::ordered_json::array(),
        nlohmann::ordered_json::array({nullptr}),
        nlohmann::ordered_json::array({"not json"}),
        nlohmann::ordered_json::array({R"({"status":"false"})"}),
        nlohmann::ordered_json::array({R"({"Status":false})"}),
        nlohmann::ordered_json::array({R"([false])"}),
    };
    for (const auto& arguments : ignored) {
        status().onEventBolt(arguments);
        EXPECT_TRUE(status().isBoltActive()) << arguments.dump();
    }
    status().onEventBolt(nlohmann::ordered_json::array({R"({"Type":"bolt_status_updated","status":false})"}));
    EXPECT_FALSE(status().isBoltActive());
    EXPECT_FALSE(branch().boltOrderStatus);
}

TEST_F(ServiceStatus, ASwitchChangesFlagAndBranchOnlyOnceTheServerAgreed) {
    signIn();
    status().initState();
    QSignalSpy switched(&status(), &ServiceStatusState::switched);
    sim.journal().clear();

    // The argument picks the platform, not the new value: true stands for Wolt and false for Bolt.
    // The value sent is the opposite of the current flag.
    status().toggle(true); // Wolt is off: switch it on
    EXPECT_TRUE(status().loadingState()->isLoading());
    ASSERT_TRUE(waitUntil([&] { return switched.count() == 1; }));
    EXPECT_TRUE(status().isWoltActive());
    EXPECT_TRUE(branch().woltOrderStatus);
    EXPECT_FALSE(status().loadingState()->isLoading());
    ASSERT_EQ(sim.journal().size(), 1);
    EXPECT_EQ(sim.journal().last().path(), QStringLiteral("/v1/mobile/branches/UpdateWoltOrderStatus"));
    EXPECT_EQ(sim.journal().last().rawQuery(), QByteArray("branchId=1&status=true"));

    sim.injectFault("PUT", QStringLiteral("/branches/UpdateBoltOrderStatus"), RestServer::Fault::Reply,
                    SimReply::message(500, "server_error"));
    status().toggle(false);
    ASSERT_TRUE(waitUntil([&] { return !status().loadingState()->isLoading(); }));
    // Leaves time for a late switched signal, which would raise the count to 2.
    QTest::qWait(50);
    EXPECT_EQ(switched.count(), 1) << "a refused switch leaves the dialog open";
    EXPECT_TRUE(status().isBoltActive());
    EXPECT_TRUE(branch().boltOrderStatus);
}

} // namespace
