/*
 * Drops a dashboard's connection to a simulated hub and checks which refetches follow. The
 * dashboard, its stores and its hub connection are real, but the fetch calls only append a name to
 * steps, so the vector holds both which calls ran and in what order. The test runs the start-up,
 * empties steps, cuts the connection and reads what the reconnection added.
 */
#include "hub_test_support.h"

#include "providers/service_locator.h"
#include "store/cashdesk/cash_desk_state.h"
#include "store/dashboard/dashboard_state.h"
#include "store/menu/menu_state.h"
#include "store/orders/orders_state.h"
#include "store/socket/socket_state.h"
#include "support/preferences_fixture.h"

using namespace hubtest;
using namespace std::chrono_literals;

namespace {

class DashboardReconnectTest : public PreferencesFixture {
protected:
    void SetUp() override {
        PreferencesFixture::SetUp();
        // The locator is one shared instance, so it is emptied before and after each test;
        // otherwise stores registered by one test would still be there for the next.
        ServiceLocator::instance().reset();
        hub = startHub();
        StorageUtils::setUserId(1);
    }
    void TearDown() override {
        ServiceLocator::instance().reset();
        PreferencesFixture::TearDown();
    }

    // The real hub connection; every store step records its name instead.
    DashboardCalls recordingCalls() {
        auto calls = DashboardCalls::fromLocator();
        const auto nothing = []() -> QCoro::Task<> { co_return; };
        calls.initMenu = calls.initOptions = calls.initOrders = calls.initDevice = nothing;
        calls.initPrinters = [](DashboardCalls::OnConnectResult) -> QCoro::Task<> { co_return; };
        calls.initServiceStatus = calls.initCashDesk = [] {};
        calls.getSession = [this]() -> QCoro::Task<> {
            steps.push_back("cashdesk");
            co_return;
        };
        calls.getAllOrders = [this](bool isFetchNew) -> QCoro::Task<> {
            // The flag chooses the name, which lets the test tell a call with true ("board") from
            // a call with false ("four lists").
            steps.push_back(isFetchNew ? "board" : "four lists");
            co_return;
        };
        calls.getMenuRequest = [this]() -> QCoro::Task<> {
            steps.push_back("menu");
            co_return;
        };
        return calls;
    }

    std::unique_ptr<SimHub> hub;
    std::vector<std::string> steps;
};

TEST_F(DashboardReconnectTest, EachHubReconnectionRefetchesOnceInOrder) {
    auto& locator = ServiceLocator::instance();
    locator.registerSingleton<OrdersState>(new OrdersState());
    locator.registerSingleton<CashDeskState>(new CashDeskState());
    locator.registerSingleton<MenuState>(new MenuState());
    locator.registerSingleton<SocketState>(
        new SocketState(SocketStateConfig{hub->url(), fixedToken(token), scaledTimings()}));
    auto& socket = locator.get<SocketState>();
    DashboardState dashboard(recordingCalls(), {1h, 1});
    EXPECT_EQ(failureOf(dashboard.initState({})), "");
    EXPECT_EQ(steps, std::vector<std::string>{"cashdesk"}) << "the start-up's own refresh";
    steps.clear();
    ASSERT_TRUE(waitUntil([&] { return socket.connection()->state() == HubConnection::State::Connected; }));
    EXPECT_TRUE(steps.empty()) << "the first connection is no reconnection";

    hub->dropAll();
    ASSERT_TRUE(waitUntil([&] { return steps.size() == 3; }));
    EXPECT_EQ(steps, (std::vector<std::string>{"board", "cashdesk", "menu"}));
    // The wait above ends at the third step, so another 100 ms gives a second, unwanted refetch
    // time to appear as a fourth.
    QTest::qWait(100);
    EXPECT_EQ(steps.size(), 3u);
}

} // namespace
