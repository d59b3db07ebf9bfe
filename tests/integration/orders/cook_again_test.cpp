// A Ready dine-in or pickup order whose guest wants a dish again goes back to the kitchen: the
// screen's save with Cook moves it to In preparation through the board, and only the save's slip of
// what changed prints. Only a Cook chosen on a copy that showed another status than the server's is
// refused.
#include "order_store_fixture.h"

#include "providers/translation/translate_key.h"
#include "store/dinein_order_state/dinein_order_state.h"
#include "store/orders/orders_state.h"
#include "store/pickup_order_state/pickup_order_state.h"
#include "unit/store/orders/orders_test_support.h"

#include <QTest>

namespace {

class CookAgain : public OrderStoreFixture {
protected:
    void SetUp() override {
        OrderStoreFixture::SetUp();
        board = std::make_unique<OrdersState>(orderstest::fakeServices(boardPrints, sounds, errors));
    }
    void TearDown() override {
        board.reset();
        OrderStoreFixture::TearDown();
    }

    // The screen's steps go through the board, as in the app.
    OrderStoreServices wired() {
        auto s = services();
        s.changeOrderStatus = [this](const OrderPostDto& o, ButtonStatus step) {
            board->changeOrderStatus(o, step);
        };
        s.subscribeOrderUpdates = [this](QObject* context, OrderStoreServices::OrderHandler handler) {
            return board->subscribeOrderUpdates(context, std::move(handler));
        };
        return s;
    }
    // A saved order of one burger in `status`, on the sim, on the board and open on its screen.
    std::unique_ptr<CourseOrderState> open(const char* type, std::int64_t id, const char* status) {
        Json extra = {{"orderStatus", status},
                      {"cookingTime", 20},
                      {"totalPrice", 9.5},
                      {"orderProducts", Json::array({simLine(1, 1)})}};
        if (std::string(type) == "DineIn")
            extra["table"] = {
                {"tableId", 1}, {"busyGuestNumber", 2}, {"table", *findById(sim.state().tables, 1)}};
        const OrderPostDto order = seedOrder(id, type, extra);
        board->addOrReplaceOrder(order);
        if (std::string(type) == "DineIn")
            return std::make_unique<DineinOrderState>(customers.get(), order, wired());
        return std::make_unique<PickupOrderState>(customers.get(), order, wired());
    }
    // The time picker's confirmation: lines marked, then the save with Cook.
    void cook(CourseOrderState& store, int minutes) {
        store.updateOrderProductStatuses();
        runTask(store.sendOrder({.minutes = minutes}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return board->loadingOrderIds().empty(); }, 5000));
    }
    std::string simStatus(std::int64_t id) {
        return (*findById(sim.state().orders, id))["orderStatus"].get<std::string>();
    }
    qsizetype statusSteps(std::int64_t id) {
        qsizetype n = 0;
        for (const auto& e : sim.journal().matching("PUT", "/v1/mobile/orders/UpdateOrderStatus"))
            for (const auto& [key, value] : e.queryItems())
                n += key == QStringLiteral("orderId") && value == QString::number(id);
        return n;
    }

    std::shared_ptr<orderstest::PrintLog> boardPrints = std::make_shared<orderstest::PrintLog>();
    std::shared_ptr<orderstest::SoundLog> sounds = std::make_shared<orderstest::SoundLog>();
    std::shared_ptr<std::vector<QString>> errors = std::make_shared<std::vector<QString>>();
    std::unique_ptr<CustomerState> customers =
        std::make_unique<CustomerState>(std::nullopt, std::nullopt, nullptr, nullptr);
    std::unique_ptr<OrdersState> board;
};

// Saved with a new dish and Cook, or cooked again with nothing changed: In preparation on the
// server and the board; the save's slip of the new dish prints once, the step prints nothing.
TEST_F(CookAgain, AReadyOrderGoesBackToTheKitchenWithTheSlipOfWhatIsNew) {
    struct Case {
        const char* type;
        bool dishAdded;
    };
    const Case cases[] = {{"DineIn", true}, {"PickUp", true}, {"DineIn", false}, {"PickUp", false}};
    std::int64_t id = 8700;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.dishAdded ? ", a dish added" : ", nothing changed"));
        auto store = open(c.type, ++id, "Ready");
        if (c.dishAdded) {
            if (!store->isEditingProducts())
                store->onCancelEditing();
            store->onMenuDishSelect(simProduct(2));
        }
        prints.clear();
        boardPrints->receipts.clear();
        errors->clear();
        sim.journal().clear();
        cook(*store, 20);
        EXPECT_EQ(simStatus(id), "InPreparation");
        EXPECT_EQ(statusSteps(id), 1);
        ASSERT_TRUE(board->findOrder(id));
        EXPECT_EQ(board->findOrder(id)->orderStatus, OrderStatus::InPreparation);
        EXPECT_TRUE(errors->empty()) << errors->front().toStdString();
        EXPECT_TRUE(boardPrints->receipts.empty()) << boardPrints->receipts.front();
        if (!c.dishAdded) {
            EXPECT_TRUE(prints.empty());
            continue;
        }
        EXPECT_EQ(simQuantities(id), (std::map<std::int64_t, std::int64_t>{{1, 1}, {2, 1}}));
        ASSERT_EQ(prints.size(), 1u);
        EXPECT_TRUE(prints[0].kitchen);
        int newLines = 0;
        for (const auto& line : prints[0].order.orderProducts)
            newLines += line.isNew && line.productId == 2;
        EXPECT_EQ(newLines, 1) << "the slip names the new dish";
    }
}

// The screen showed the order accepted while another device cooked it and marked it Ready: its Cook
// would undo a step staff never saw. It is refused as done already; nothing is sent or printed, and
// the board shows the server's Ready.
TEST_F(CookAgain, ACookChosenOnACopyThatShowedAnotherStatusIsRefused) {
    for (const char* type : {"DineIn", "PickUp"}) {
        SCOPED_TRACE(type);
        const std::int64_t id = std::string(type) == "DineIn" ? 8711 : 8712;
        auto store = open(type, id, "Accepted");
        (*findById(sim.state().orders, id))["orderStatus"] = "Ready";
        prints.clear();
        boardPrints->receipts.clear();
        errors->clear();
        sim.journal().clear();
        cook(*store, 20);
        EXPECT_EQ(simStatus(id), "Ready");
        EXPECT_EQ(statusSteps(id), 0);
        EXPECT_TRUE(prints.empty());
        EXPECT_TRUE(boardPrints->receipts.empty());
        ASSERT_EQ(errors->size(), 1u);
        EXPECT_EQ(errors->front(), translateKey(QStringLiteral("toastMessage.stepDoneAlready")));
        ASSERT_TRUE(board->findOrder(id));
        EXPECT_EQ(board->findOrder(id)->orderStatus, OrderStatus::Ready);
    }
}

} // namespace
