#include "order_store_fixture.h"

#include "extensions/product_groups.h"
#include "pages/online_order_page/online_order_confirm.h"
#include "pages/online_order_page/online_order_page_state.h"
#include "rest/order_seed.h"
#include "store/cooking_time_choice/cooking_time_choice.h"
#include "store/delivery_order_state/delivery_order_state.h"
#include "store/dinein_order_state/dinein_order_state.h"
#include "store/new_order_state/new_order_state.h"
#include "store/pickup_order_state/pickup_order_state.h"
#include "store/split_order_state/split_order_state.h"
#include "store/time_page_state/time_page_state.h"
#include "widget/printer_check_widget/kitchen_receipt.h"
#include "widget/printer_check_widget/receipt_format.h"

// The first kitchen receipt of an order lists every line, whatever was done to
// the lines before it was sent (a hand-set price marks a line edited): each
// order screen's create road and the online accept road, read as the kitchen
// printer renders them.
class FirstKitchenReceipt : public OrderStoreFixture {
protected:
    ProductDto product(std::int64_t id) {
        return recordFromJson<ProductDto>(*findById(sim.state().products, id));
    }

    // "I:Juustuburger 1|II:Kanaburger 1,Jäätis 1" for a printer of every station;
    // a line marked new, edited or deleted carries "+", "✎" or "-".
    static std::string printed(const OrderPostDto& order) {
        KitchenStationIds stations;
        for (const auto& line : order.orderProducts)
            if (line.product && line.product->stationId)
                stations.push_back(*line.product->stationId);
        std::string out;
        for (const auto& course : KitchenReceipt::content(order, stations).courses) {
            out += out.empty() ? "" : "|";
            out += course.showHeader ? romanNumeral(course.index + 1).toStdString() + ":" : "";
            for (std::size_t i = 0; i < course.lines.size(); ++i) {
                const auto& l = course.lines[i].line;
                out +=
                    (i ? "," : "") + receipt_format::printedName(l.product->nameTranslations).toStdString();
                out += l.isNew ? "+" : l.isEdited ? "✎" : l.isDeleted ? "-" : "";
                out += " " + std::to_string(l.quantity);
            }
        }
        return out;
    }

    // Cheeseburger in course I, chicken burger and ice cream in course II, the
    // ice cream at a hand-set price.
    template <typename Store> void composeInCourses(Store& store) {
        store.onMenuDishSelect(product(1));
        store.addGroup(0);
        store.onMenuDishSelect(product(2));
        store.onMenuDishSelect(product(13));
        store.updateProductPrice(1, 1, 2.5);
    }

    std::unique_ptr<CustomerState> customers;
};

TEST_F(FirstKitchenReceipt, EveryOrderScreenSendsEveryLineToTheKitchen) {
    const std::string inCourses = "I:Juustuburger 1|II:Kanaburger 1,Jäätis 1";
    struct Case {
        const char* name;
        std::function<void()> compose;
        std::string expected;
    };
    std::unique_ptr<QObject> keep;
    const Case cases[] = {
        {"pickup",
         [&] {
             customers = std::make_unique<CustomerState>(std::nullopt, std::nullopt, nullptr, nullptr);
             auto store = std::make_unique<PickupOrderState>(customers.get(), std::nullopt, services());
             composeInCourses(*store);
             runTask(store->sendOrder({.minutes = 15}));
             keep = std::move(store);
         },
         inCourses},
        {"dine-in",
         [&] {
             customers = std::make_unique<CustomerState>(std::nullopt, std::nullopt, nullptr, nullptr);
             auto store = std::make_unique<DineinOrderState>(customers.get(), std::nullopt, services());
             store->chooseTable(3);
             composeInCourses(*store);
             runTask(store->sendOrder({.minutes = 15}));
             keep = std::move(store);
         },
         inCourses},
        {"delivery",
         [&] {
             customers = std::make_unique<CustomerState>(std::nullopt, std::nullopt, nullptr, nullptr);
             auto s = services();
             s.couriers = [] {
                 EmployeeModel courier;
                 courier.id = 4;
                 courier.firstName = "Mart";
                 courier.lastName = "Kuller";
                 return std::vector<EmployeeModel>{courier};
             };
             auto store = std::make_unique<DeliveryOrderState>(customers.get(), std::nullopt, s);
             composeInCourses(*store);
             store->chooseZone(1, "", "", "Pikk 5");
             store->chooseCourier(0, "", "", "Pikk 5");
             store->choice()->choosePreset(15);
             runTask(store->confirmCookingTime());
             keep = std::move(store);
         },
         inCourses},
        {"new order",
         [&] {
             auto store = std::make_unique<NewOrderState>(std::nullopt, OrderType::PickUp, false, services());
             store->onMenuDishSelect(product(1));
             store->onMenuDishSelect(product(13));
             store->updateProductPrice(1, 2.5);
             runTask(store->sendOrder({.minutes = 15}));
             keep = std::move(store);
         },
         "Juustuburger 1,Jäätis 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prints.clear();
        sim.journal().clear();
        c.compose();
        ASSERT_EQ(prints.size(), 1u);
        EXPECT_TRUE(prints[0].kitchen);
        EXPECT_EQ(printed(prints[0].order), c.expected);
        // The server keeps no marks of a new order (the board's copy would carry them to the
        // kitchen); the hand-set price travels.
        const Json lines = sim.journal().matching("POST", "/v1/mobile/orders")[0].json()["orderProducts"];
        for (const auto& line : lines)
            EXPECT_FALSE(line["isEdited"].get<bool>() || line["isNew"].get<bool>());
        EXPECT_EQ(lines.back()["manualPrice"], 2.5);
    }
}

TEST_F(FirstKitchenReceipt, AcceptingAnOnlineOrderSendsEveryLineToTheKitchen) {
    seedDemoOrders(sim.state());
    // The web shop's pickup (two cheeseburgers, one more dish), paid at the counter, so its lines can
    // still change: one cheeseburger more before accepting.
    Json& shop = *findById(sim.state().orders, 101);
    shop["orderPaymentMethods"] = Json::array();
    shop["paymentStatus"] = "UnPaid";
    auto page = std::make_unique<OnlineOrderPageState>(simOrder(101), services());
    page->store()->onDishCountChange(1, 0);
    page->timePageState()->choice()->choosePreset(10);
    ASSERT_TRUE(runTask(page->confirmRoad()->confirm()))
        << (toasts.empty() ? "" : toasts.back().toStdString());
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_TRUE(prints[0].kitchen);
    // Every line, none marked, the cheeseburgers at their new quantity.
    EXPECT_EQ(printed(prints[0].order), "Juustuburger 3,Limonaad 2");
}

// A split of an order never sent creates every part: each goes to the kitchen for the first time.
TEST_F(FirstKitchenReceipt, EachPartOfASplitOrderNeverSentGoesToTheKitchen) {
    customers = std::make_unique<CustomerState>(std::nullopt, std::nullopt, nullptr, nullptr);
    auto screen = std::make_unique<PickupOrderState>(customers.get(), std::nullopt, services());
    composeInCourses(*screen);
    screen->onDishCountChange(1, 0, 0);
    const auto args = SplitOrderState::dialogArguments(*screen, screen->isEditingProducts());
    SplitOrderState split(false, true, args["order"].value<OrderPostDto>(), std::nullopt, services());
    split.splitOrders()[0]->onSelectLine(0, true);
    split.splitOrders()[0]->onSelectLine(1, true);
    split.onMove(-2);
    runTask(split.onTapPlaceOrder());

    ASSERT_EQ(prints.size(), 2u);
    EXPECT_EQ(count("POST", "/orders"), 2);
    for (const auto& job : prints) {
        EXPECT_TRUE(job.kitchen);
        EXPECT_NE(job.order.id, OrderPostDto::kUnsavedId);
    }
    EXPECT_EQ(printed(prints[0].order), "Juustuburger 1,Jäätis 1");
    EXPECT_EQ(printed(prints[1].order), "Juustuburger 1,Kanaburger 1");
}
