#include "order_store_fixture.h"

#include "store/dinein_order_state/dinein_order_state.h"
#include "store/new_order_state/new_order_state.h"
#include "store/pickup_order_state/pickup_order_state.h"

// A price set by hand on a saved line, alone, is an edit the server takes.
class HandPriceSim : public OrderStoreFixture {
protected:
    std::unique_ptr<CustomerState> customers =
        std::make_unique<CustomerState>(std::nullopt, std::nullopt, nullptr, nullptr);
};

TEST_F(HandPriceSim, AHandSetPriceOnASavedLineReachesTheServer) {
    struct Screen {
        const char* name;
        std::function<std::unique_ptr<OrderStoreBase>(const OrderPostDto&)> open;
        std::function<void(OrderStoreBase&)> price;
        Json extra;
    };
    const Json table = {{"tableId", 1}, {"busyGuestNumber", 2}, {"table", *findById(sim.state().tables, 1)}};
    const auto inCourses = [](OrderStoreBase& s) { s.updateProductPrice(0, 0, 4.5); };
    const Screen screens[] = {
        {"pickup",
         [&](const OrderPostDto& o) {
             return std::make_unique<PickupOrderState>(customers.get(), o, services());
         },
         inCourses, Json::object()},
        {"dine-in",
         [&](const OrderPostDto& o) {
             return std::make_unique<DineinOrderState>(customers.get(), o, services());
         },
         inCourses,
         {{"table", table}}},
        {"new order",
         [&](const OrderPostDto& o) {
             return std::make_unique<NewOrderState>(o, OrderType::PickUp, false, services());
         },
         [](OrderStoreBase& s) { static_cast<NewOrderState&>(s).updateProductPrice(0, 4.5); },
         Json::object()},
    };
    std::int64_t id = 720;
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.name);
        ++id;
        // An ice cream of 3.90, the one dish whose price may be set by hand.
        Json extra = {{"totalPrice", 3.9}, {"orderProducts", Json::array({simLine(13, 1)})}};
        extra.update(screen.extra);
        auto store =
            screen.open(seedOrder(id, screen.name == std::string("dine-in") ? "DineIn" : "PickUp", extra));
        screen.price(*store);
        ASSERT_DOUBLE_EQ(store->order().totalPrice, 4.5);

        runTask(store->sendOrder({.minutes = 10}));

        const Json& order = *findById(sim.state().orders, id);
        ASSERT_EQ(order["orderProducts"].size(), 1u);
        EXPECT_EQ(order["orderProducts"][0].value("manualPrice", Json(nullptr)), Json(4.5));
        EXPECT_DOUBLE_EQ(order["totalPrice"].get<double>(), 4.5);
        EXPECT_DOUBLE_EQ(store->order().orderProducts[0].manualPrice.value_or(0), 4.5);
    }
}

// The update asks for no nested records, and a backend may answer its lines without their
// products: the total is never mended from such lines (they are not worth 0). A plain edit sends
// one update; after another device's line, whose price this screen does not know, the order is
// read back and the total mended from the lines the server holds.
TEST_F(HandPriceSim, AnAnswerWithoutProductRecordsNeverMendsTheTotalFromUnknownPrices) {
    sim.state().updateAnswersBareLines = true;
    struct Case {
        const char* name;
        bool addedElsewhere; // a chicken burger (8.90)
        int patches;
        int reads;
        double total;
    };
    const Case cases[] = {
        {"a plain edit", false, 1, 1, 9.5 + 4.5 + 3.5},
        {"another device added a line", true, 2, 2, 9.5 + 4.5 + 3.5 + 8.9},
    };
    std::int64_t id = 730;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        Json iceCream = simLine(13, 1);
        iceCream["manualPrice"] = 4.5;
        auto store = std::make_unique<PickupOrderState>(
            customers.get(),
            seedOrder(id, "PickUp",
                      {{"totalPrice", 14.0}, {"orderProducts", Json::array({simLine(1, 1), iceCream})}}),
            services());
        if (c.addedElsewhere)
            addedElsewhere(id, 2);
        sim.journal().clear();
        store->onMenuDishSelect(simProduct(3));
        runTask(store->sendOrder({.minutes = 10}));

        const QString path = QStringLiteral("/orders/%1").arg(id);
        EXPECT_EQ(count("PATCH", path), c.patches);
        EXPECT_EQ(count("GET", path), c.reads);
        EXPECT_DOUBLE_EQ((*findById(sim.state().orders, id))["totalPrice"].get<double>(), c.total);
        EXPECT_DOUBLE_EQ(store->order().totalPrice, c.total);
    }
}
