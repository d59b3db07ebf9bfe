#include "order_store_fixture.h"

#include "http/api_client.h"
#include "http/interceptors/interceptor.h"
#include "store/delivery_order_state/delivery_order_state.h"
#include "store/dinein_order_state/dinein_order_state.h"
#include "store/new_order_state/new_order_state.h"
#include "store/order_store/order_write_gate.h"
#include "store/orders/orders_state.h"
#include "store/payment_validation_state/payment_validation_state.h"
#include "store/pickup_order_state/pickup_order_state.h"
#include "store/quick_order_state/quick_order_state.h"
#include "unit/store/orders/orders_test_support.h"

#include <QTest>
#include <QTimer>

#include <utility>

// An edit of a saved order sent again after its first send failed: each
// screen's save road against the sim, with the update's answer lost after the
// sim applied it, or the request dropped before.
class EditExactlyOnce : public OrderStoreFixture {
protected:
    // A saved order with one burger as the sim holds it, with `extra` members laid over.
    OrderPostDto saved(std::int64_t id, const char* type, Json extra) {
        Json order = {{"totalPrice", 9.5},
                      {"created", DateTime::now().addSeconds(-300).toIso8601()},
                      {"orderProducts", Json::array({simLine(1, 1)})}};
        order.update(extra);
        return seedOrder(id, type, order);
    }
    std::int64_t quantityOn(std::int64_t orderId, std::int64_t productId) {
        return simQuantities(orderId)[productId];
    }

    // Pays the whole order in cash, as the pay tab does.
    void payInCash(PayableOrderState& store) {
        const auto blocks = cashBlocks(store);
        runTask(store.onPay(true));
    }
    // The fault run's edit on a saved order of 2 × 1, 1 × 2 and 1 × 3: a 4
    // added, the first line raised to 3, the third removed.
    std::unique_ptr<PickupOrderState> editedPickup(std::int64_t id) {
        Json extra = {{"orderProducts", Json::array({simLine(1, 2), simLine(2, 1), simLine(3, 1)})},
                      {"updated", DateTime::now().addSeconds(-200).toIso8601()}};
        auto store =
            std::make_unique<PickupOrderState>(customers.get(), saved(id, "PickUp", extra), services());
        store->onMenuDishSelect(simProduct(4));
        store->onDishCountChange(1, 0, 0);
        store->onDishCountChange(-1, 2, 0);
        return store;
    }
    // The sim holds the edit once, paid in full, and the screen shows what the sim holds.
    void expectEditedOnceAndPaid(std::int64_t id, const OrderStoreBase& store) {
        EXPECT_EQ(quantityOn(id, 1), 3);
        EXPECT_EQ(quantityOn(id, 2), 1);
        EXPECT_EQ(quantityOn(id, 3), 0);
        EXPECT_EQ(quantityOn(id, 4), 1);
        const Json& order = *findById(sim.state().orders, id);
        double paid = 0;
        for (const auto& p : order.at("orderPaymentMethods"))
            paid += p["amount"].get<double>();
        EXPECT_NEAR(paid, order.at("totalPrice").get<double>(), 0.001);
        EXPECT_EQ(order["paymentStatus"], "Paid");
        int shown = 0;
        for (const auto& l : store.order().orderProducts)
            if (l.productId == 4 && !l.isDeleted)
                shown += static_cast<int>(l.quantity);
        EXPECT_EQ(shown, 1);
    }

    // A saved pickup, and a saved table for two, opened on their screens.
    std::unique_ptr<PickupOrderState> pickupScreen(std::int64_t id) {
        return std::make_unique<PickupOrderState>(customers.get(), saved(id, "PickUp", Json::object()),
                                                  services());
    }
    std::unique_ptr<DineinOrderState> dineinScreen(std::int64_t id) {
        Json table = {{"tableId", 1}, {"busyGuestNumber", 2}, {"table", *findById(sim.state().tables, 1)}};
        return std::make_unique<DineinOrderState>(customers.get(), saved(id, "DineIn", {{"table", table}}),
                                                  services());
    }

    std::unique_ptr<CustomerState> customers =
        std::make_unique<CustomerState>(std::nullopt, std::nullopt, nullptr, nullptr);
};

TEST_F(EditExactlyOnce, AnEditSentAgainAfterAFailedSendHoldsItsLinesOnce) {
    using Store = std::unique_ptr<OrderStoreBase>;
    struct Screen {
        const char* name;
        std::function<Store(std::int64_t id)> open;
        std::function<QCoro::Task<>(OrderStoreBase&)> press;
    };
    const auto send = [](OrderStoreBase& s) { return s.sendOrder({.minutes = 10}); };
    const Screen screens[] = {
        {"pickup", [&](std::int64_t id) -> Store { return pickupScreen(id); }, send},
        {"dine-in", [&](std::int64_t id) -> Store { return dineinScreen(id); }, send},
        {"delivery",
         [&](std::int64_t id) -> Store {
             Json details = {{"id", 31},
                             {"deliveryZoneId", 1},
                             {"courierId", nullptr},
                             {"deliveryAddress", "Pikk 5"},
                             {"deliveryFee", 2.5}};
             return std::make_unique<DeliveryOrderState>(
                 customers.get(), saved(id, "Delivery", {{"deliveryDetails", details}}), services());
         },
         send},
        {"new order",
         [&](std::int64_t id) -> Store {
             return std::make_unique<NewOrderState>(saved(id, "PickUp", Json::object()), OrderType::PickUp,
                                                    false, services());
         },
         send},
        {"quick",
         [&](std::int64_t id) -> Store {
             auto s = services();
             s.readyOrders = [] { return std::vector<OrderPostDto>{}; };
             auto store = std::make_unique<QuickOrderState>(
                 customers.get(),
                 saved(id, "PickUp", {{"isReadyMode", true}, {"orderStatus", "Ready"}, {"cookingTime", 0}}),
                 s);
             // Back opens the saved lines for editing.
             runTask(store->onReadyPressed());
             return store;
         },
         [](OrderStoreBase& s) { return static_cast<QuickOrderState&>(s).onReadyPressed(); }},
    };
    struct Fault {
        const char* name;
        RestServer::Fault fault;
        int patches;
    };
    const Fault faults[] = {
        {"answer lost after the update", RestServer::Fault::HandleThenDrop, 1},
        {"5xx after the update", RestServer::Fault::HandleThenReply, 1},
        {"dropped before the update", RestServer::Fault::Drop, 2},
    };
    std::int64_t id = 700;
    for (const auto& screen : screens)
        for (const auto& fault : faults) {
            SCOPED_TRACE(std::string(screen.name) + ", " + fault.name);
            ++id;
            sim.journal().clear();
            auto store = screen.open(id);
            store->onMenuDishSelect(simProduct(4));
            const QString path = QStringLiteral("/orders/%1").arg(id);
            sim.injectFault("PATCH", path, fault.fault, SimReply::message(503, "down"));
            EXPECT_ANY_THROW(runTask(screen.press(*store)));

            runTask(screen.press(*store));
            EXPECT_EQ(quantityOn(id, 4), 1);
            EXPECT_EQ(quantityOn(id, 1), 1);
            EXPECT_EQ(count("PATCH", path), fault.patches);
            EXPECT_EQ(count("GET", path), 2);
            // Pressed once more, the road starts afresh and sends no line again.
            runTask(screen.press(*store));
            EXPECT_EQ(quantityOn(id, 4), 1);
        }
}

TEST_F(EditExactlyOnce, TheKitchenHearsOfAnEditAppliedOnTheFirstSendOnce) {
    auto store = pickupScreen(750);
    store->onMenuDishSelect(simProduct(4));
    sim.injectFault("PATCH", "/orders/750", RestServer::Fault::HandleThenDrop);
    EXPECT_ANY_THROW(runTask(store->sendOrder({.minutes = 10})));
    EXPECT_TRUE(prints.empty());

    runTask(store->sendOrder({.minutes = 10}));
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_TRUE(prints[0].kitchen);
    const auto lines = prints[0].order.orderProducts.toVector();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FALSE(lines[0].isNew);
    EXPECT_TRUE(lines[1].isNew);
    EXPECT_EQ(lines[1].productId, 4);
}

TEST_F(EditExactlyOnce, APaymentWhoseStatusStepFailedIsNotSentAgain) {
    auto store = pickupScreen(760);
    const auto blocks = cashBlocks(*store);
    // Twice: the client's own re-send of a PUT after a lost answer is lost as well.
    sim.injectFault("PUT", "/orders/UpdatePaymentStatus", RestServer::Fault::HandleThenDrop, {}, 0, 2);
    EXPECT_ANY_THROW(runTask(store->onPay(true)));

    runTask(store->onPay(true));
    EXPECT_EQ(count("PATCH", "/orders/760"), 1);
    const Json& order = *findById(sim.state().orders, 760);
    EXPECT_EQ(order["orderPaymentMethods"].size(), 1u);
    EXPECT_EQ(order["paymentStatus"], "Paid");
    EXPECT_EQ(order["orderStatus"], "Completed");
}

// A cash Pay whose update landed without an answer (the answer lost, or a 503 after applying) is
// pressed again: it ends as the first press would have, and nothing is booked or sent twice.
TEST_F(EditExactlyOnce, APayThatLandedUnansweredEndsWhenPressedAgain) {
    using Store = std::unique_ptr<PayableOrderState>;
    const std::pair<const char*, std::function<Store(std::int64_t)>> screens[] = {
        {"pickup", [&](std::int64_t id) -> Store { return pickupScreen(id); }},
        {"dine-in", [&](std::int64_t id) -> Store { return dineinScreen(id); }},
    };
    const std::pair<const char*, RestServer::Fault> faults[] = {
        {"answer lost", RestServer::Fault::HandleThenDrop},
        {"answered 503 after applying", RestServer::Fault::HandleThenReply},
    };
    std::int64_t id = 770;
    for (const auto& [screen, open] : screens)
        for (const auto& [fault, kind] : faults) {
            SCOPED_TRACE(std::string(screen) + ", " + fault);
            ++id;
            sim.journal().clear();
            prints.clear();
            drawerKicks = 0;
            closes = 0;
            auto store = open(id);
            const QString path = QStringLiteral("/orders/%1").arg(id);
            const auto blocks = cashBlocks(*store);
            sim.injectFault("PATCH", path, kind, SimReply::message(503, "down"));
            EXPECT_ANY_THROW(runTask(store->onPay(false)));
            EXPECT_TRUE(prints.empty());
            EXPECT_EQ(drawerKicks, 0);

            runTask(store->onPay(false));
            const Json& order = *findById(sim.state().orders, id);
            ASSERT_EQ(order["orderPaymentMethods"].size(), 1u);
            EXPECT_DOUBLE_EQ(order["orderPaymentMethods"][0]["amount"].get<double>(), 9.5);
            EXPECT_EQ(order["paymentStatus"], "Paid");
            EXPECT_EQ(count("PATCH", path), 1);
            EXPECT_LE(count("PUT", "/orders/UpdatePaymentStatus"), 1);
            ASSERT_EQ(prints.size(), 1u);
            EXPECT_TRUE(prints[0].customer);
            EXPECT_EQ(drawerKicks, 1);
            EXPECT_EQ(closes, 1);
        }
}

// A status step pressed on the order screen whose request landed without an answer (the client's
// own re-send lost as well) is pressed again: the server holds the step already, so the press
// finishes it without sending it again, and the board shows it (the screen follows the hub's copy).
TEST_F(EditExactlyOnce, AStatusStepThatLandedUnansweredEndsWhenPressedAgain) {
    auto errors = std::make_shared<std::vector<QString>>();
    OrdersState board(orderstest::fakeServices(std::make_shared<orderstest::PrintLog>(),
                                               std::make_shared<orderstest::SoundLog>(), errors));
    auto wired = services();
    wired.changeOrderStatus = [&board](const OrderPostDto& o, ButtonStatus step) {
        board.changeOrderStatus(o, step);
    };
    wired.subscribeOrderUpdates = [&board](QObject* context, OrderStoreServices::OrderHandler handler) {
        return board.subscribeOrderUpdates(context, std::move(handler));
    };
    const auto order = saved(765, "PickUp", {{"orderStatus", "InPreparation"}, {"cookingTime", 10}});
    board.addOrReplaceOrder(order);
    auto store = std::make_unique<PickupOrderState>(customers.get(), order, wired);
    const auto stepDone = [&] {
        return QTest::qWaitFor([&] { return board.loadingOrderIds().empty(); }, 5000);
    };
    sim.journal().clear();
    sim.injectFault("PUT", "/orders/UpdateOrderStatus", RestServer::Fault::HandleThenDrop, {}, 0, 2);
    runTask(store->updateOrderStatus(false));
    // The refetch after the failure gets no answer either (nor the client's own re-send of it):
    // the board still shows the order cooking.
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("PUT", "/orders/UpdateOrderStatus") > 0; }, 5000));
    sim.injectFault("GET", "/orders/765", RestServer::Fault::Drop, {}, 0, 2);
    ASSERT_TRUE(stepDone());
    // The step's own read, then the refetch and its re-send.
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("GET", "/orders/765") >= 3; }, 5000));
    ASSERT_FALSE(errors->empty());
    ASSERT_EQ((*findById(sim.state().orders, 765))["orderStatus"], "Ready");
    const auto puts = count("PUT", "/orders/UpdateOrderStatus");
    errors->clear();

    runTask(store->updateOrderStatus(false));
    ASSERT_TRUE(stepDone());
    EXPECT_TRUE(errors->empty()) << errors->front().toStdString();
    EXPECT_EQ(count("PUT", "/orders/UpdateOrderStatus"), puts);
    EXPECT_EQ((*findById(sim.state().orders, 765))["orderStatus"], "Ready");
    ASSERT_TRUE(board.findOrder(765));
    EXPECT_EQ(board.findOrder(765)->orderStatus, OrderStatus::Ready);
}

// The whole edit of the fault run (a dish added, a quantity raised, a line
// removed) sent again after each kind of failure, then paid: the sim holds
// the edit once and the payment.
TEST_F(EditExactlyOnce, AnEditSentAgainAndThenPaidHoldsWhatTheScreenShowed) {
    struct Case {
        const char* name;
        RestServer::Fault fault;
        int delayMs;
        bool readBackLost;
    };
    const Case cases[] = {
        {"answer lost after the update", RestServer::Fault::HandleThenDrop, 0, false},
        {"5xx after the update", RestServer::Fault::HandleThenReply, 0, false},
        {"answer after the time-out", RestServer::Fault::Delay, 700, false},
        {"dropped before the update", RestServer::Fault::Drop, 0, false},
        {"5xx after the update, its read-back lost", RestServer::Fault::HandleThenReply, 0, true},
    };
    std::int64_t id = 780;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = editedPickup(++id);
        const QString path = QStringLiteral("/orders/%1").arg(id);
        sim.injectFault("PATCH", path, c.fault, SimReply::message(503, "down"), c.delayMs);
        EXPECT_ANY_THROW(runTask(store->sendOrder({.minutes = 20, .updateStatus = false})));
        if (c.readBackLost) {
            sim.injectFault("GET", path, RestServer::Fault::Drop, {}, 0, 3);
            EXPECT_ANY_THROW(runTask(store->sendOrder({.minutes = 20, .updateStatus = false})));
        }
        QTest::qWait(c.delayMs + 100);
        runTask(store->sendOrder({.minutes = 20, .updateStatus = false}));
        payInCash(*store);
        expectEditedOnceAndPaid(id, *store);
        const auto patches = sim.journal().matching("PATCH", "/v1/mobile" + path);
        ASSERT_FALSE(patches.empty());
        for (const auto& l : patches.last().json()["orderProducts"]["value"])
            EXPECT_FALSE(l["isNew"].get<bool>() || l["isEdited"].get<bool>() || l["isDeleted"].get<bool>())
                << l.dump();
    }
}

// Copies of the order from the board that arrive late, or that already hold
// the screen's own edit whose answer has not come (or was lost): the screen
// takes none of the edit's lines for another device's and sends them once.
TEST_F(EditExactlyOnce, BoardCopiesOfTheScreensOwnEditAreNotTakenForAnotherDevicesLines) {
    std::int64_t id = 790;
    const auto send = [](PickupOrderState& s) { return s.sendOrder({.minutes = 20, .updateStatus = false}); };
    {
        SCOPED_TRACE("a copy from before the edit arrives after its answer");
        auto store = editedPickup(++id);
        const auto before = simOrder(id);
        runTask(send(*store));
        publish(before);
        payInCash(*store);
        expectEditedOnceAndPaid(id, *store);
    }
    {
        SCOPED_TRACE("the edit's own copy arrives while its answer is lost");
        auto store = editedPickup(++id);
        sim.injectFault("PATCH", QStringLiteral("/orders/%1").arg(id), RestServer::Fault::HandleThenDrop);
        EXPECT_ANY_THROW(runTask(send(*store)));
        publish(simOrder(id));
        runTask(send(*store));
        payInCash(*store);
        expectEditedOnceAndPaid(id, *store);
    }
    {
        SCOPED_TRACE("the edit's own copy arrives before its answer");
        auto store = editedPickup(++id);
        sim.injectFault("PATCH", QStringLiteral("/orders/%1").arg(id), RestServer::Fault::Delay, {}, 200);
        QTimer::singleShot(80, store.get(), [&] { publish(simOrder(id)); });
        runTask(send(*store));
        payInCash(*store);
        expectEditedOnceAndPaid(id, *store);
    }
}

TEST_F(EditExactlyOnce, APressRightAfterALostAnswerWaitsForTheOrdersHubEventOrAMoment) {
    // A request without an answer may still be on its way: read back at once, the copy would
    // not show it, and the edit would be sent twice.
    OrderEdit::readBackAfter = std::chrono::milliseconds(300);
    struct Case {
        const char* name;
        std::function<void(std::int64_t id)> meanwhile;
    };
    const Case cases[] = {
        {"the order's hub event", [&](std::int64_t id) { publish(simOrder(id)); }},
        {"a moment", [](std::int64_t) { QTest::qWait(350); }},
    };
    std::int64_t id = 760;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        auto store = pickupScreen(id);
        store->onMenuDishSelect(simProduct(4));
        const QString path = QStringLiteral("/orders/%1").arg(id);
        sim.injectFault("PATCH", path, RestServer::Fault::HandleThenDrop);
        EXPECT_ANY_THROW(runTask(store->sendOrder({.minutes = 10})));

        try {
            runTask(store->sendOrder({.minutes = 10}));
            ADD_FAILURE() << "sent again at once";
        } catch (const OrderStepRefused& refused) {
            EXPECT_STREQ(refused.what(), "errors.changeOutcomeUnknown");
        }
        EXPECT_EQ(count("GET", path), 1);

        c.meanwhile(id);
        runTask(store->sendOrder({.minutes = 10}));
        EXPECT_EQ(count("GET", path), 2);
        EXPECT_EQ(count("PATCH", path), 1);
        EXPECT_EQ(quantityOn(id, 4), 1);
    }
}

// The wait after an update that got no answer ends on a copy that shows the update, or at its
// time: another device's newer copy from before the update landed ends nothing, or the press
// after it would read that copy back, miss the edit and send it a second time.
TEST_F(EditExactlyOnce, AnotherDevicesChangeDoesNotEndTheWaitForAnUnansweredUpdate) {
    OrderEdit::readBackAfter = std::chrono::milliseconds(5000);
    const std::int64_t id = 799;
    const QString path = QStringLiteral("/orders/%1").arg(id);
    const auto send = [](PickupOrderState& s) { return s.sendOrder({.minutes = 20, .updateStatus = false}); };
    auto store = editedPickup(id);
    // Held on the way for 3 s: the client gives up long before the sim applies it.
    sim.injectFault("PATCH", path, RestServer::Fault::HoldThenHandle, {}, 3000);
    EXPECT_ANY_THROW(runTask(send(*store)));
    QTest::qWait(300);
    changeElsewhere(id, [](Json& o) {
        o["note"] = "allergy";
        o["updated"] = DateTime::now().toIso8601();
    });
    try {
        runTask(send(*store));
        ADD_FAILURE() << "read back before the update could land";
    } catch (const OrderStepRefused& refused) {
        EXPECT_STREQ(refused.what(), "errors.changeOutcomeUnknown");
    }
    EXPECT_EQ(count("GET", path), 1);

    // The update lands; its copy ends the wait.
    QTest::qWait(2800);
    publish(simOrder(id));
    runTask(send(*store));
    payInCash(*store);
    expectEditedOnceAndPaid(id, *store);
    EXPECT_EQ(findById(sim.state().orders, id)->value("note", ""), "allergy");
}

// The backend freezes mid-step and applies the request when it wakes: each press ends with the
// message that the server did not answer and the step may have been applied, not "unexpected"
// and never silently.
TEST_F(EditExactlyOnce, AStepTheFrozenBackendLeftUnansweredSaysSo) {
    struct Press {
        const char* name;
        QByteArray method;
        QString path;
        const char* message;
        std::function<OrderStoreBase*()> press;
    };
    std::unique_ptr<NewOrderState> fresh;
    std::unique_ptr<PickupOrderState> saved770;
    // The blocks live while the Pay runs, as the panel's do.
    std::vector<std::unique_ptr<PaymentValidationState>> blocks770;
    const Press presses[] = {
        {"create", "POST", "/orders", "errors.orderOutcomeUnknown",
         [&] {
             fresh = std::make_unique<NewOrderState>(std::nullopt, OrderType::PickUp, false, services());
             fresh->onMenuDishSelect(simProduct(1));
             fresh->send(15);
             return fresh.get();
         }},
        {"pay", "PATCH", "/orders/770", "errors.changeOutcomeUnknown",
         [&] {
             saved770 = pickupScreen(770);
             blocks770 = cashBlocks(*saved770);
             saved770->pay(true);
             return saved770.get();
         }},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(press.name);
        toasts.clear();
        const auto applied = count(press.method, press.path);
        // Held far beyond the client's wait; applied when the backend wakes.
        sim.injectFault(press.method, press.path, RestServer::Fault::HoldThenHandle, {}, 1500);
        OrderStoreBase* store = press.press();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !toasts.empty(); }, 30000));
        // A saved order is named; a create has no number yet.
        const QString message = QString::fromLatin1(press.message);
        EXPECT_EQ(toasts, std::vector<QString>{store == fresh.get()
                                                   ? message
                                                   : OrderWriteGate::aboutOrder(store->order(), message)});
        EXPECT_FALSE(store->loadingState()->isLoading());
        EXPECT_EQ(count(press.method, press.path), applied + 1);
    }
    QTest::qWait(1600);
}

// The backend goes down as it answers the read before the edit and is back while the client waits
// for its connection: the edit, refused, goes out again then, is applied and loses its answer.
// The next press reads the order back instead of sending the new line a second time.
TEST_F(EditExactlyOnce, AnEditReSentAfterAnOutageThatLostItsAnswerIsNotSentAgain) {
    const std::int64_t id = 740;
    const QString path = QStringLiteral("/orders/%1").arg(id);
    struct OutageAfterRead : Interceptor {
        QString path;
        std::function<void()> outage;
        QCoro::Task<ApiResponse> onResponse(ApiResponse response) override {
            if (outage && response.request.method == "GET" && response.request.path == path)
                std::exchange(outage, nullptr)();
            co_return response;
        }
    };
    auto read = std::make_shared<OutageAfterRead>();
    read->path = path;
    read->outage = [this, path] {
        const quint16 port = sim.port();
        sim.stop();
        connectivity.setOnline(false);
        QTimer::singleShot(100, &sim, [this, path, port] {
            sim.start(port);
            sim.injectFault("PATCH", path, RestServer::Fault::HandleThenDrop);
            connectivity.setOnline(true);
        });
    };
    ApiClient::instance().addInterceptor(read);
    auto store = pickupScreen(id);
    store->onMenuDishSelect(simProduct(4));
    EXPECT_ANY_THROW(runTask(store->sendOrder({.minutes = 10})));
    EXPECT_FALSE(read->outage);
    EXPECT_EQ(count("PATCH", path), 1);

    runTask(store->sendOrder({.minutes = 10}));
    EXPECT_EQ(quantityOn(id, 4), 1);
    EXPECT_EQ(quantityOn(id, 1), 1);
    EXPECT_EQ(count("PATCH", path), 1);
}
