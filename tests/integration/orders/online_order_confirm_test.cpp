#include "order_store_fixture.h"

#include "pages/online_order_page/online_order_confirm.h"
#include "rest/order_seed.h"
#include "store/cooking_time_choice/cooking_time_choice.h"
#include "store/new_order_state/new_order_state.h"

// Placing an online order from its dialog against the sim's seeded New
// orders: the requests in order, a refused deadline, and a retry.
class OnlineOrderConfirmSim : public OrderStoreFixture {
protected:
    void SetUp() override {
        OrderStoreFixture::SetUp();
        seedDemoOrders(sim.state());
    }
    struct Dialog {
        std::unique_ptr<NewOrderState> store;
        std::unique_ptr<CookingTimeChoice> choice;
        std::unique_ptr<OnlineOrderConfirm> confirm;
    };
    Dialog open(std::int64_t id) {
        Dialog d;
        const auto order = simOrder(id);
        d.store = std::make_unique<NewOrderState>(order, order.type, false, services());
        d.choice = std::make_unique<CookingTimeChoice>(*d.store, true);
        d.confirm = std::make_unique<OnlineOrderConfirm>(*d.store, *d.choice);
        sim.journal().clear();
        return d;
    }
    QList<JournalEntry> patches(std::int64_t id) {
        return sim.journal().matching("PATCH", QStringLiteral("/v1/mobile/orders/%1").arg(id));
    }
    QList<JournalEntry> statusPuts() {
        return sim.journal().matching("PUT", "/v1/mobile/orders/UpdateOrderStatus");
    }
};

TEST_F(OnlineOrderConfirmSim, AsapBoltOrderGoesToPreparationWithItsMinutes) {
    auto d = open(102);
    d.choice->choosePreset(5);
    EXPECT_TRUE(runTask(d.confirm->confirm()));
    ASSERT_EQ(patches(102).size(), 1);
    EXPECT_EQ(patches(102).front().json()["cookingTime"], 20);
    ASSERT_EQ(statusPuts().size(), 1);
    const auto query = statusPuts().front().queryItems();
    EXPECT_TRUE(query.contains(qMakePair(QStringLiteral("orderStatus"), QStringLiteral("InPreparation"))));
    EXPECT_TRUE(query.contains(qMakePair(QStringLiteral("cookingTime"), QStringLiteral("20"))));
    EXPECT_EQ(d.store->order().orderStatus, OrderStatus::InPreparation);
    EXPECT_FALSE(d.store->loadingState()->isLoading());
}

TEST_F(OnlineOrderConfirmSim, ATimePastTheDeadlineSendsNothing) {
    auto d = open(103);
    d.choice->choosePreset(0);
    d.choice->setSelectedHour(2);
    EXPECT_FALSE(runTask(d.confirm->confirm()));
    EXPECT_EQ(sim.journal().size(), 0);
    EXPECT_EQ(d.store->order().orderStatus, OrderStatus::New);
}

TEST_F(OnlineOrderConfirmSim, ARetrySendsTheMinutesOnceAndOnlyTheMissingSteps) {
    auto d = open(103);
    d.choice->choosePreset(10);
    sim.injectFault("PUT", "/orders/UpdateOrderStatus", RestServer::Fault::Reply,
                    SimReply::message(500, "down"));
    EXPECT_FALSE(runTask(d.confirm->confirm()));
    EXPECT_EQ(d.store->order().orderStatus, OrderStatus::New);
    // The board's refresh brings the saved minutes back before the retry.
    publish(simOrder(103));
    ASSERT_EQ(d.store->order().cookingTime, 30);

    EXPECT_TRUE(runTask(d.confirm->confirm()));
    ASSERT_EQ(patches(103).size(), 2);
    EXPECT_EQ(patches(103)[1].json()["cookingTime"], 30);
    EXPECT_EQ(statusPuts().size(), 2);
    EXPECT_EQ(simOrder(103).cookingTime, 30);
    EXPECT_EQ(simOrder(103).orderStatus, OrderStatus::Accepted);
    EXPECT_EQ(d.store->order().orderStatus, OrderStatus::Accepted);
}
