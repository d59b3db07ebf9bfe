#include "hub_test_support.h"

#include "providers/service_locator.h"
#include "store/cashdesk/cash_desk_state.h"
#include "store/dashboard/dashboard_state.h"
#include "store/menu/menu_state.h"
#include "store/orders/orders_state.h"
#include "store/socket/socket_state.h"

using namespace hubtest;

namespace {

class DashboardReconnectTest : public ::testing::Test {
protected:
    void SetUp() override {
        ServiceLocator::instance().reset();
        hub = startHub();
    }
    void TearDown() override { ServiceLocator::instance().reset(); }

    DashboardState::ReconnectSteps recordingSteps() {
        return {[this] { steps.push_back("board"); },
                [this]() -> QCoro::Task<> {
                    steps.push_back("cashdesk");
                    co_return;
                },
                [this]() -> QCoro::Task<> {
                    steps.push_back("menu");
                    co_return;
                }};
    }

    std::unique_ptr<SimHub> hub;
    std::vector<std::string> steps;
};

TEST_F(DashboardReconnectTest, EachHubReconnectionRefetchesOnceInOrder) {
    auto& locator = ServiceLocator::instance();
    locator.registerSingleton<OrdersState>(new OrdersState());
    locator.registerSingleton<CashDeskState>(new CashDeskState());
    locator.registerSingleton<MenuState>(new MenuState());
    SocketState socket(SocketStateConfig{hub->url(), fixedToken(token), scaledTimings()});
    DashboardState dashboard;
    dashboard.setReconnectSteps(recordingSteps());
    dashboard.connectHub(socket);
    ASSERT_TRUE(waitUntil([&] { return socket.connection()->state() == HubConnection::State::Connected; }));
    EXPECT_TRUE(steps.empty()) << "the first connection is no reconnection";

    hub->dropAll();
    ASSERT_TRUE(waitUntil([&] { return steps.size() == 3; }));
    EXPECT_EQ(steps, (std::vector<std::string>{"board", "cashdesk", "menu"}));
    QTest::qWait(100);
    EXPECT_EQ(steps.size(), 3u);
}

TEST_F(DashboardReconnectTest, StepsOfUnregisteredStoresAreSkipped) {
    ServiceLocator::instance().registerSingleton<CashDeskState>(new CashDeskState());
    DashboardState dashboard;
    dashboard.setReconnectSteps(recordingSteps());
    EXPECT_EQ(failureOf(dashboard.onReconnect()), "");
    EXPECT_EQ(steps, (std::vector<std::string>{"cashdesk"}));
}

} // namespace
