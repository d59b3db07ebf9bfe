#include "order_store_fixture.h"

#include "extensions/num_extension.h"
#include "extensions/order_display_extension.h"
#include "extensions/order_model_extension.h"
#include "http/repositories/orders_repository.h"
#include "integration/orders/second_device.h"
#include "providers/translation/translate_key.h"
#include "providers/translation/translation_service.h"
#include "store/order_store/order_money.h"
#include "store/order_store/order_pricing.h"
#include "store/pickup_order_state/pickup_order_state.h"
#include "store/quick_order_state/quick_order_state.h"
#include "store/split_order_state/split_order_state.h"
#include "support/coro_wait.h"
#include "support/wait_until.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <tuple>

// Placing a split against the sim: the requests in order, read back from the
// journal, the prints and where the dialog goes; a placement that fails
// half-way goes on without sending anything twice.
class SplitOrderPlacing : public OrderStoreFixture {
protected:
    // Rows that read the message in words switch to English: the next test in this process
    // compares keys.
    void TearDown() override {
        TranslationService::instance().unload();
        OrderStoreFixture::TearDown();
    }
    // A saved pickup of three burgers and a drink, open on its screen with a dish added, unsaved.
    std::unique_ptr<PickupOrderState> editedPickup(std::int64_t id) {
        seedOrder(id, "PickUp", {{"orderProducts", Json::array({simLine(1, 3), simLine(3, 1)})}});
        auto screen = std::make_unique<PickupOrderState>(customers.get(), simOrder(id), services());
        screen->onMenuDishSelect(simProduct(13));
        return screen;
    }
    Json simLine(std::int64_t productId, int quantity, std::optional<double> manualPrice = std::nullopt) {
        Json line = {{"productId", productId},
                     {"quantity", quantity},
                     {"groupIndex", 0},
                     {"productIndex", 0},
                     {"product", *findById(sim.state().products, productId)}};
        if (manualPrice)
            line["manualPrice"] = *manualPrice;
        return line;
    }
    // A saved order as the sim holds it: three cheeseburgers and a lemonade unless told otherwise.
    OrderPostDto savedOrder(OrderStatus status, OrderType type = OrderType::DineIn, Json lines = nullptr) {
        if (lines.is_null())
            lines = Json::array({simLine(1, 3), simLine(3, 1)});
        Json order = {{"id", 700},
                      {"type", enumName(type)},
                      {"branchId", 1},
                      {"businessEntityId", 1},
                      {"mode", "Offline"},
                      {"platformType", "Pos"},
                      {"orderStatus", enumName(status)},
                      {"paymentStatus", "UnPaid"},
                      {"cookingTime", 20},
                      {"totalPrice", 32.0},
                      {"discount", 2.0},
                      {"orderProducts", std::move(lines)},
                      {"orderPaymentMethods", Json::array()}};
        sim.state().orders.push_back(order);
        return recordFromJson<OrderPostDto>(order);
    }
    OrderPostDto unsentOrder() {
        auto order = savedOrder(OrderStatus::None);
        sim.state().orders.erase(sim.state().orders.end() - 1);
        order.id = OrderPostDto::kUnsavedId;
        return order;
    }
    std::unique_ptr<SplitOrderState> split(const OrderPostDto& order, bool editing = false,
                                           bool changed = false) {
        const auto saved = order.orderStatus == OrderStatus::None ? std::nullopt : std::optional(order);
        return std::make_unique<SplitOrderState>(editing, changed, order, saved, services());
    }
    // The split dialog as an order screen opens it.
    std::unique_ptr<SplitOrderState> splitFrom(const OrderStoreBase& screen, bool editing) {
        const auto args = SplitOrderState::dialogArguments(screen, editing);
        const auto order = args["order"].value<OrderPostDto>();
        const auto saved =
            args["tmpOrder"].isValid() ? std::optional(args["tmpOrder"].value<OrderPostDto>()) : std::nullopt;
        auto store = std::make_unique<SplitOrderState>(args["isEditingProducts"].toBool(),
                                                       SplitOrderState::isOrderChangedFor(order, saved),
                                                       order, saved, services());
        if (args["isSaveUnresolved"].toBool())
            store->setSaveUnresolved(std::chrono::milliseconds(args["readBackWaitMs"].toInt()));
        return store;
    }
    // Each line as its product, its options' ids and its quantity.
    std::vector<std::tuple<std::int64_t, std::vector<std::int64_t>, std::int64_t>> linesOf(std::int64_t id) {
        std::vector<std::tuple<std::int64_t, std::vector<std::int64_t>, std::int64_t>> out;
        for (const auto& line : (*findById(sim.state().orders, id))["orderProducts"]) {
            std::vector<std::int64_t> options;
            for (const auto& option : line.value("options", Json::array()))
                options.push_back(option["id"].get<std::int64_t>());
            out.emplace_back(line["productId"].get<std::int64_t>(), options,
                             line["quantity"].get<std::int64_t>());
        }
        return out;
    }
    std::unique_ptr<CustomerState> customers =
        std::make_unique<CustomerState>(std::nullopt, std::nullopt, nullptr, nullptr);
    // One unit of the first line moved into each named part.
    void moveOne(SplitOrderState& store, std::int64_t targetId, std::size_t line = 0) {
        auto* first = store.splitOrders().front();
        first->onSelectLine(static_cast<int>(line), true);
        store.onMove(targetId);
    }
    std::vector<QByteArray> requests() {
        std::vector<QByteArray> out;
        for (const auto& entry : sim.journal().entries())
            out.push_back(entry.method + " " + entry.target.split('?').front().mid(10) + " " +
                          QUrlQuery(QString::fromUtf8(entry.target.split('?').value(1)))
                              .queryItemValue("orderStatus")
                              .toUtf8());
        return out;
    }
    std::int64_t lastOrderId() { return sim.state().orders.back()["id"].get<std::int64_t>(); }
    // The split's words read in English, its read-back after a lost answer made soon: the burger's
    // name as the words give it.
    QString readInEnglish() {
        OrderEdit::readBackAfter = std::chrono::milliseconds(100);
        TranslationService::instance().setLocale(QStringLiteral("en"), QStringLiteral("US"));
        return QString::fromStdString(
            simProduct(1).name(TranslationService::instance().languageCode().toStdString()));
    }
    // The split undone over a payment made elsewhere: no part asks for the burger, nothing to give
    // back, said once naming the burger put back, and no customer receipt printed here.
    // `units`: the units put back as the words name them; `parts`: the parts made before.
    void expectUndoneOverPayment(std::int64_t id, const QString& units, qsizetype parts = 0) {
        const auto original = simOrder(id);
        EXPECT_EQ(count("POST", "/orders"), parts) << "no part asks for the burger";
        EXPECT_FALSE(OrderMoney::over(original)) << "nothing to give back";
        EXPECT_FALSE(OrderMoney::rest(original));
        const QString number = OrderNumberExtension::text(id, original.dailyNumber);
        ASSERT_EQ(toasts.size(), 1u) << "said once";
        EXPECT_EQ(toasts[0],
                  translateKey(QStringLiteral("splitOrderPage.splitUndone"), {number, number, units}) +
                      QLatin1Char(' ') + translateKey(QStringLiteral("splitOrderPage.paidWithThatOrder")));
        for (const auto& job : prints)
            EXPECT_FALSE(job.customer) << "no customer receipt for money taken elsewhere";
    }
    Json option(std::int64_t ingredientId, int quantity) {
        return simjson::option(sim.state(), ingredientId, quantity);
    }
    // The order as the terminal reads it back, and what its lines are worth with their options.
    Decimal readBackValue(std::int64_t id) {
        const auto order = runTask(OrdersRepository::getOrderById(id));
        Decimal value = Decimal::fromDouble(order.totalPrice);
        for (const auto& line : order.orderProducts)
            value += OrderModelExtension::optionsPrice(line);
        return value;
    }
    void place(SplitOrderState& store) { runTask(store.onTapPlaceOrder()); }
    // Places the split while the test goes on acting as another device; `done` once it ended.
    static QCoro::Task<> placeThenMark(SplitOrderState& store, bool& done) {
        co_await store.onTapPlaceOrder();
        done = true;
    }
    // Another device's Pay of `amount` by card through the real client, as a Pay reads and sends it:
    // its read, its update with the card line, its payment status; the board hears it.
    void payElsewhere(std::int64_t id, double amount) {
        const OrderPostDto seen = waitForTask(OrdersRepository::getOrderById(id));
        EXPECT_EQ(seen.paymentStatus, PaymentStatus::UnPaid);
        UpdateOrderDto paying;
        OrderPaymentModel card;
        card.paymentMethodId = 2;
        card.amount = amount;
        card.fiscalizationEntityId = 1;
        paying.orderPaymentMethods = ImmList<OrderPaymentModel>({card});
        paying.change = 0;
        waitForTask(OrdersRepository::updateOrder(id, paying));
        waitForTask(OrdersRepository::updateOrderPaymentStatus(id, PaymentStatus::Paid));
        publish(simOrder(id));
    }
};

TEST_F(SplitOrderPlacing, SavedReadyOrderIsUpdatedThenTheNewPartCreatedEachWithItsStatus) {
    auto store = split(savedOrder(OrderStatus::Ready));
    QSignalSpy finished(store.get(), &SplitOrderState::finished);
    moveOne(*store, -2);
    store->splitOrders()[1]->onChangeClientName("Tiit");
    place(*store);

    const auto created = lastOrderId();
    // The original is read again before the part is made and after: a payment met since would count
    // the burger.
    EXPECT_EQ(requests(), (std::vector<QByteArray>{"GET /orders/700 ", "PATCH /orders/700 ",
                                                   "PUT /orders/UpdateOrderStatus Ready", "GET /orders/700 ",
                                                   "POST /orders ", "PUT /orders/UpdateOrderStatus Ready",
                                                   "GET /orders/700 "}));
    const Json update = sim.journal().matching("PATCH", "/v1/mobile/orders/700").front().json();
    EXPECT_EQ(update["discount"]["value"], 0.0);
    EXPECT_EQ(update["totalPrice"]["value"], 9.5 * 2 + 3.5);
    const Json create = sim.journal().entries()[4].json();
    EXPECT_EQ(create["orderStatus"], "Ready");
    EXPECT_EQ(create["totalPrice"], 9.5);
    EXPECT_EQ(create["clientName"], "Tiit");
    EXPECT_EQ(create["cookingTime"], 15);
    EXPECT_EQ(create["discount"], 0.0);
    EXPECT_FALSE(create.contains("customerId"));
    EXPECT_EQ(create["orderProducts"].size(), 1u);
    EXPECT_TRUE(create["orderPaymentMethods"].empty());

    // Both receipts queued, no kitchen one: the order had no unsent changes.
    ASSERT_EQ(prints.size(), 2u);
    EXPECT_EQ(prints[0].order.id, 700);
    EXPECT_EQ(prints[0].order.orderProducts.size(), 2u);
    EXPECT_FALSE(prints[0].kitchen);
    EXPECT_EQ(prints[1].order.id, created);
    EXPECT_FALSE(prints[1].kitchen);
    EXPECT_FALSE(prints[1].customer);
    EXPECT_EQ(dashboardPops, 1);
    ASSERT_EQ(finished.size(), 1);
    EXPECT_FALSE(finished[0][0].isValid());
    EXPECT_FALSE(store->loadingState()->isLoading());
}

// The sim applies only marked lines, as the backend does: the first part's update must mark
// units moved out as an edited quantity and a line moved out whole as deleted.
TEST_F(SplitOrderPlacing, TheOriginalOrderKeepsOnlyWhatStayed) {
    struct Case {
        const char* name;
        Json savedLines;
        std::vector<std::size_t> moved;                              // rows of the first part, one unit each
        std::vector<std::pair<std::int64_t, std::int64_t>> original; // productId, quantity
        std::vector<std::pair<std::int64_t, std::int64_t>> created;
    };
    Json twoCourses = Json::array({simLine(1, 2), simLine(1, 1)});
    twoCourses[1]["groupIndex"] = 1;
    const Case cases[] = {
        {"one of three burgers", Json::array({simLine(1, 3)}), {0}, {{1, 2}}, {{1, 1}}},
        {"a line moved whole",
         Json::array({simLine(1, 3), simLine(3, 1)}),
         {0, 1},
         {{1, 2}},
         {{1, 1}, {3, 1}}},
        {"one burger of a line split over two courses", twoCourses, {0}, {{1, 2}}, {{1, 1}}},
    };
    auto quantities = [](const Json& lines) {
        std::vector<std::pair<std::int64_t, std::int64_t>> out;
        for (const auto& line : lines)
            out.emplace_back(line["productId"].get<std::int64_t>(), line["quantity"].get<std::int64_t>());
        return out;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim.state().orders = Json::array();
        auto store = split(savedOrder(OrderStatus::Ready, OrderType::DineIn, c.savedLines));
        for (const auto row : c.moved)
            store->splitOrders().front()->onSelectLine(static_cast<int>(row), true);
        store->onMove(-2);
        place(*store);
        ASSERT_TRUE(toasts.empty());
        EXPECT_EQ(quantities((*findById(sim.state().orders, 700))["orderProducts"]), c.original);
        EXPECT_EQ(quantities(sim.state().orders.back()["orderProducts"]), c.created);
    }
}

TEST_F(SplitOrderPlacing, TargetStatusPerOrderAndEditing) {
    struct Case {
        const char* name;
        OrderStatus status;
        bool editing;
        std::vector<QByteArray> expected;
    };
    const Case cases[] = {
        {"never sent",
         OrderStatus::None,
         false,
         {"POST /orders ", "PUT /orders/UpdateOrderStatus InPreparation", "POST /orders ",
          "PUT /orders/UpdateOrderStatus InPreparation"}},
        {"in preparation: no status request for the first part",
         OrderStatus::InPreparation,
         false,
         {"GET /orders/700 ", "PATCH /orders/700 ", "GET /orders/700 ", "POST /orders ",
          "PUT /orders/UpdateOrderStatus InPreparation", "GET /orders/700 "}},
        {"ready but edited",
         OrderStatus::Ready,
         true,
         {"GET /orders/700 ", "PATCH /orders/700 ", "PUT /orders/UpdateOrderStatus InPreparation",
          "GET /orders/700 ", "POST /orders ", "PUT /orders/UpdateOrderStatus InPreparation",
          "GET /orders/700 "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim.journal().clear();
        sim.state().orders = Json::array();
        prints.clear();
        auto order = c.status == OrderStatus::None ? unsentOrder() : savedOrder(c.status);
        auto store = split(order, c.editing, c.editing);
        moveOne(*store, -2);
        place(*store);
        EXPECT_EQ(requests(), c.expected);
        EXPECT_TRUE(toasts.empty());
        // The update of an order with unsent changes asks for a kitchen receipt; the parts of an
        // order never sent both do, as its first Cook would have.
        const bool neverSent = c.status == OrderStatus::None;
        ASSERT_EQ(prints.size(), 2u);
        EXPECT_EQ(prints[0].kitchen, c.editing || neverSent);
        EXPECT_EQ(prints[1].kitchen, neverSent);
        if (c.status == OrderStatus::None)
            EXPECT_EQ(sim.journal().entries()[0].json()["orderStatus"], "Ready");
    }
}

TEST_F(SplitOrderPlacing, ReadyModeCreatesQuickOrdersAndHandsBackTheFirstPart) {
    auto order = savedOrder(OrderStatus::Ready, OrderType::PickUp);
    order.isReadyMode = true;
    auto store = split(order);
    QSignalSpy finished(store.get(), &SplitOrderState::finished);
    moveOne(*store, -2);
    place(*store);

    EXPECT_EQ(requests(), (std::vector<QByteArray>{"GET /orders/700 ", "PATCH /orders/700 ",
                                                   "PUT /orders/UpdateOrderStatus Ready", "GET /orders/700 ",
                                                   "POST /orders/QuickOrder ", "GET /orders/700 "}));
    EXPECT_EQ(sim.journal().entries()[4].json()["cookingTime"], 1);
    for (const auto& job : prints) {
        EXPECT_FALSE(job.customer);
        EXPECT_FALSE(job.kitchen);
    }
    EXPECT_EQ(dashboardPops, 0);
    ASSERT_EQ(finished.size(), 1);
    const auto result = finished[0][0].value<OrderPostDto>();
    EXPECT_EQ(result.id, 700);
    EXPECT_EQ(result.orderProducts.size(), 2u);
    EXPECT_EQ(result.orderProducts[0].quantity, 2);
}

// One delivery, one fee: the first part keeps it, the others carry none.
TEST_F(SplitOrderPlacing, DeliveryPartsPayTheirTotalTheFirstOneTheFee) {
    auto order =
        savedOrder(OrderStatus::InPreparation, OrderType::Delivery, Json::array({simLine(1, 3, 10.0)}));
    order.deliveryDetails = DeliveryDetails{
        .id = 55, .courierId = 2, .deliveryZoneId = 1, .deliveryAddress = "Narva mnt 5", .deliveryFee = 5.0};
    order.customerId = 4;
    // The server holds the order as the screen shows it.
    *findById(sim.state().orders, 700) = recordToJson(order);
    auto store = split(order);
    moveOne(*store, -2);
    place(*store);

    const auto method = branch().offlinePaymentMethods()[0].id;
    const Json update = sim.journal().matching("PATCH", "/v1/mobile/orders/700").front().json();
    ASSERT_EQ(update["orderPaymentMethods"]["value"].size(), 1u);
    EXPECT_EQ(update["orderPaymentMethods"]["value"][0]["paymentMethodId"], method);
    EXPECT_DOUBLE_EQ(update["orderPaymentMethods"]["value"][0]["amount"].get<double>(), 25);
    const Json create = sim.journal().matching("POST", "/v1/mobile/orders").front().json();
    EXPECT_EQ(create["orderPaymentMethods"][0]["paymentMethodId"], method);
    EXPECT_DOUBLE_EQ(create["orderPaymentMethods"][0]["amount"].get<double>(), 10);
    EXPECT_EQ(create["deliveryDetails"]["deliveryFee"], 0.0);
    EXPECT_EQ(create["customerId"], 4);
    EXPECT_FALSE(create["deliveryDetails"].contains("id"));
    EXPECT_EQ(create["deliveryDetails"]["deliveryAddress"], "Narva mnt 5");
}

// A delivery never sent, split in two: the sim holds one fee in all, paid once.
TEST_F(SplitOrderPlacing, ANeverSentDeliverySplitCarriesOneFee) {
    auto order = unsentOrder();
    order.type = OrderType::Delivery;
    order.discount = 0;
    order.deliveryDetails = DeliveryDetails{
        .courierId = 2, .deliveryZoneId = 1, .deliveryAddress = "Narva mnt 5", .deliveryFee = 2.5};
    order.customerId = 4;
    auto store = split(order);
    moveOne(*store, -2);
    place(*store);

    ASSERT_EQ(sim.state().orders.size(), 2u);
    double fees = 0, paid = 0, lines = 0;
    for (const auto& placed : sim.state().orders) {
        fees += placed["deliveryDetails"].value("deliveryFee", 0.0);
        lines += placed["totalPrice"].get<double>();
        for (const auto& payment : placed["orderPaymentMethods"])
            paid += payment["amount"].get<double>();
    }
    EXPECT_DOUBLE_EQ(fees, 2.5);
    EXPECT_DOUBLE_EQ(paid, lines + 2.5);
    EXPECT_EQ(sim.state().orders[0]["deliveryDetails"]["deliveryFee"], 2.5);
}

TEST_F(SplitOrderPlacing, EmptyPartsAreSkipped) {
    auto store = split(savedOrder(OrderStatus::InPreparation));
    store->onAddSplitItem();
    moveOne(*store, -3);
    place(*store);
    EXPECT_EQ(count("POST", "/orders"), 1);
    EXPECT_EQ(sim.journal().matching("POST", "/v1/mobile/orders").front().json()["orderProducts"].size(), 1u);
}

// The second create is refused: the first part stays placed and locked, the error shows, the
// dialog stays; placing again sends only the missing part.
TEST_F(SplitOrderPlacing, APartialPlacementGoesOnWithOnlyWhatIsMissing) {
    auto store = split(savedOrder(OrderStatus::Ready));
    QSignalSpy finished(store.get(), &SplitOrderState::finished);
    store->onAddSplitItem();
    moveOne(*store, -2);
    moveOne(*store, -3);
    sim.injectFault("POST", "/orders", RestServer::Fault::Reply, SimReply::message(400, "refused"), 0, 1);
    sim.injectFault("PUT", "/orders/UpdateOrderStatus", RestServer::Fault::Reply,
                    SimReply::message(500, "down"), 0, 1);
    place(*store);

    // The first part's update went through, its status request failed.
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], translateKey("errors.unexpectedError"));
    EXPECT_EQ(lastingToasts, toasts) << "a split stopped halfway is said until closed";
    EXPECT_FALSE(store->loadingState()->isLoading());
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_EQ(dashboardPops, 0);
    EXPECT_TRUE(store->hasPlacedParts());
    auto* first = store->splitOrders()[0];
    EXPECT_TRUE(first->isLocked());
    EXPECT_FALSE(store->splitOrders()[1]->isLocked());
    // Nothing moves into or out of a part on the server.
    first->onSelectLine(0, true);
    EXPECT_TRUE(first->selectedProducts().empty());
    const auto linesBefore = first->orderModel().orderProducts;
    store->splitOrders()[1]->onSelectLine(0, true);
    store->onMove(700);
    EXPECT_EQ(first->orderModel().orderProducts, linesBefore);

    place(*store);
    ASSERT_EQ(toasts.size(), 2u);
    place(*store);
    EXPECT_EQ(toasts.size(), 2u);
    EXPECT_EQ(count("PATCH", "/orders/700"), 1);
    EXPECT_EQ(count("POST", "/orders"), 3);
    EXPECT_EQ(sim.state().orders.size(), 3u);
    EXPECT_EQ(prints.size(), 3u);
    EXPECT_EQ(finished.size(), 1);
    EXPECT_EQ(dashboardPops, 1);
}

TEST_F(SplitOrderPlacing, ALostCreateAnswerIsAdoptedNotPostedAgain) {
    auto store = split(savedOrder(OrderStatus::Ready));
    moveOne(*store, -2);
    sim.injectFault("POST", "/orders", RestServer::Fault::HandleThenDrop);
    place(*store);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_TRUE(store->splitOrders()[1]->isLocked());
    EXPECT_EQ(sim.state().orders.size(), 2u);

    place(*store);
    EXPECT_EQ(count("POST", "/orders"), 1);
    EXPECT_EQ(sim.state().orders.size(), 2u);
    EXPECT_EQ(sim.state().orders.back()["orderStatus"], "Ready");
    EXPECT_EQ(count("PATCH", "/orders/700"), 1);
    EXPECT_EQ(dashboardPops, 1);
}

// A save whose answer was lost was applied on the server though the screen's saved copy lacks it;
// so was a split's own update whose answer was lost. The split reads the server's copy back and
// marks against it: each unit ends on exactly one order.
TEST_F(SplitOrderPlacing, AfterALostAnswerEachUnitEndsOnOneOrder) {
    struct Case {
        const char* name;
        std::optional<RestServer::Fault> screenSave; // the screen's save of an added ice cream
        std::optional<RestServer::Fault> splitUpdate;
        int patches; // of the order being split, the screen's included
    };
    const Case cases[] = {
        {"the screen's save applied, its answer lost", RestServer::Fault::HandleThenDrop, std::nullopt, 2},
        {"the screen's save never arrived", RestServer::Fault::Drop, std::nullopt, 2},
        {"the split's own update applied, its answer lost", std::nullopt, RestServer::Fault::HandleThenDrop,
         1},
        {"both answers lost", RestServer::Fault::HandleThenDrop, RestServer::Fault::HandleThenDrop, 2},
    };
    std::int64_t id = 700;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim.journal().clear();
        toasts.clear();
        ++id;
        auto screen = editedPickup(id);
        const QString path = QStringLiteral("/orders/%1").arg(id);
        if (c.screenSave) {
            sim.injectFault("PATCH", path, *c.screenSave);
            EXPECT_ANY_THROW(runTask(screen->sendOrder({.minutes = 10})));
        }
        auto store = splitFrom(*screen, screen->isEditingProducts());
        moveOne(*store, -2);
        if (c.splitUpdate) {
            sim.injectFault("PATCH", path, *c.splitUpdate);
            place(*store);
            ASSERT_EQ(toasts.size(), 1u);
        }
        place(*store);

        EXPECT_EQ(simQuantities(id), (std::map<std::int64_t, std::int64_t>{{1, 2}, {3, 1}, {13, 1}}));
        EXPECT_EQ(simQuantities(lastOrderId()), (std::map<std::int64_t, std::int64_t>{{1, 1}}));
        EXPECT_EQ(count("PATCH", path), c.patches);
        EXPECT_EQ(count("POST", "/orders"), 1);
        EXPECT_EQ(dashboardPops, id - 700);
    }
}

// Right after a save or a split update without an answer, the split does not read the order back:
// the request may still land, and its lines would be sent again.
TEST_F(SplitOrderPlacing, RightAfterALostAnswerTheSplitWaitsBeforeReadingBack) {
    OrderEdit::readBackAfter = std::chrono::milliseconds(300);
    struct Case {
        const char* name;
        bool screenSave; // else the split's own update
    };
    const Case cases[] = {{"the screen's save", true}, {"the split's own update", false}};
    std::int64_t id = 740;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        toasts.clear();
        ++id;
        auto screen = editedPickup(id);
        const QString path = QStringLiteral("/orders/%1").arg(id);
        if (c.screenSave) {
            sim.injectFault("PATCH", path, RestServer::Fault::HandleThenDrop);
            EXPECT_ANY_THROW(runTask(screen->sendOrder({.minutes = 10})));
        }
        auto store = splitFrom(*screen, screen->isEditingProducts());
        moveOne(*store, -2);
        if (!c.screenSave) {
            sim.injectFault("PATCH", path, RestServer::Fault::HandleThenDrop);
            place(*store);
        }
        const auto gets = count("GET", path);
        place(*store);
        ASSERT_EQ(toasts.size(), c.screenSave ? 1u : 2u);
        EXPECT_EQ(toasts.back(),
                  OrderWriteGate::aboutOrder(simOrder(id), translateKey("errors.changeOutcomeUnknown")));
        EXPECT_EQ(count("GET", path), gets);

        QTest::qWait(350);
        place(*store);
        EXPECT_EQ(simQuantities(id), (std::map<std::int64_t, std::int64_t>{{1, 2}, {3, 1}, {13, 1}}));
        EXPECT_EQ(simQuantities(lastOrderId()), (std::map<std::int64_t, std::int64_t>{{1, 1}}));
    }
}

// The quick screen: one of two burgers with different options deleted, Ready pressed, the split
// opened before the board's copy arrives. The other burger stays on the original.
TEST_F(SplitOrderPlacing, AVariantDeletedJustBeforeTheSplitTakesNoOtherWithIt) {
    Json withCheese = simLine(1, 1);
    withCheese["options"] = Json::array({{{"id", 1}, {"price", 1.0}, {"quantity", 1}}});
    Json withBacon = simLine(1, 1);
    withBacon["options"] = Json::array({{{"id", 2}, {"price", 1.5}, {"quantity", 1}}});
    seedOrder(700, "PickUp",
              {{"isReadyMode", true},
               {"orderStatus", "Ready"},
               {"cookingTime", 0},
               {"orderProducts", Json::array({withCheese, withBacon, simLine(3, 1)})}});
    auto s = services();
    s.readyOrders = [] { return std::vector<OrderPostDto>{}; };
    auto screen = std::make_unique<QuickOrderState>(customers.get(), simOrder(700), s);
    runTask(screen->onReadyPressed());
    ASSERT_TRUE(screen->isEditingProducts());
    screen->onDishCountChange(-1, 1, 0);
    runTask(screen->onReadyPressed());
    ASSERT_TRUE(toasts.empty());
    // The burger with cheese is gone; the one with bacon is left.
    ASSERT_EQ(linesOf(700), (decltype(linesOf(700)){{1, {2}, 1}, {3, {}, 1}}));

    auto store = splitFrom(*screen, false);
    moveOne(*store, -2, 1);
    place(*store);
    ASSERT_TRUE(toasts.empty());
    EXPECT_EQ(linesOf(700), (decltype(linesOf(700)){{1, {2}, 1}}));
    EXPECT_EQ(linesOf(lastOrderId()), (decltype(linesOf(700)){{3, {}, 1}}));
}

// A backend that keeps the body as it came answers the names the terminal wrote as objects: the
// order stays readable after a +1 on a line with an option and after its split, every unit ends
// on exactly one order, and the parts are worth what the order was. Options count once per line:
// a moved unit takes its share of an option where the quantities divide, else none.
TEST_F(SplitOrderPlacing, AnOrderWithOptionsStaysReadableAndItsPartsAreWorthTheOrder) {
    sim.state().namesAsSent = true;
    struct Case {
        const char* name;
        std::int64_t ingredient;
        int optionQuantity;
        const char* firstPartText; // the dialog's totals
        const char* secondPartText;
        Decimal firstValue;
        Decimal secondValue;
    };
    const Case cases[] = {
        {"2 x cheese on 2 burgers", 1, 2, "14.00", "10.50", Decimal::parse("14.00"), Decimal::parse("10.50")},
        {"1 x bacon on 2 burgers", 2, 1, "14.50", "9.50", Decimal::parse("14.50"), Decimal::parse("9.50")},
    };
    std::int64_t id = 780;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        toasts.clear();
        ++id;
        Json burger = simLine(1, 1);
        burger["options"] = Json::array({option(c.ingredient, c.optionQuantity)});
        seedOrder(id, "PickUp", {{"orderProducts", Json::array({burger, simLine(3, 1)})}});
        auto screen = std::make_unique<PickupOrderState>(customers.get(), simOrder(id), services());
        screen->onDishCountChange(1, 0, 0);
        runTask(screen->sendOrder({.minutes = 10}));
        ASSERT_TRUE(toasts.empty());
        const Decimal whole = readBackValue(id);
        ASSERT_EQ(simQuantities(id), (std::map<std::int64_t, std::int64_t>{{1, 2}, {3, 1}}));

        auto store = split(simOrder(id));
        moveOne(*store, -2);
        EXPECT_TRUE(store->splitOrders()[0]->property("totalPriceText").toString().contains(c.firstPartText));
        EXPECT_TRUE(
            store->splitOrders()[1]->property("totalPriceText").toString().contains(c.secondPartText));
        place(*store);
        ASSERT_TRUE(toasts.empty()) << toasts.front().toStdString();
        const auto part = lastOrderId();
        ASSERT_NE(part, id);
        EXPECT_EQ(simQuantities(id), (std::map<std::int64_t, std::int64_t>{{1, 1}, {3, 1}}));
        EXPECT_EQ(simQuantities(part), (std::map<std::int64_t, std::int64_t>{{1, 1}}));
        EXPECT_EQ(readBackValue(id), c.firstValue);
        EXPECT_EQ(readBackValue(part), c.secondValue);
        EXPECT_EQ(c.firstValue + c.secondValue, whole);
    }
}

// The first part's update is applied but its answer cannot be read: the placement stops with an
// error, and the next press reads the order back and finishes it. Every unit ends on one order.
TEST_F(SplitOrderPlacing, AnUnreadableAnswerLeavesNoUnitOnNoOrder) {
    seedOrder(760, "PickUp", {{"orderProducts", Json::array({simLine(1, 3), simLine(3, 1)})}});
    auto store = split(simOrder(760));
    moveOne(*store, -2);
    sim.injectFault("PATCH", QStringLiteral("/orders/760"), RestServer::Fault::HandleThenReply,
                    SimReply::json({{"id", "not an order"}}));
    place(*store);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(simQuantities(760), (std::map<std::int64_t, std::int64_t>{{1, 2}, {3, 1}}));
    EXPECT_EQ(count("POST", "/orders"), 0);

    place(*store);
    EXPECT_EQ(toasts.size(), 1u);
    EXPECT_EQ(simQuantities(760), (std::map<std::int64_t, std::int64_t>{{1, 2}, {3, 1}}));
    EXPECT_EQ(simQuantities(lastOrderId()), (std::map<std::int64_t, std::int64_t>{{1, 1}}));
    EXPECT_EQ(count("POST", "/orders"), 1);
    EXPECT_EQ(count("PATCH", "/orders/760"), 1);
}

// The dialog opened on soup 1, bread 2, tea 1 and moves one bread; before it is placed another
// terminal saves a change of the order through its own screen. The split follows the server:
// the other terminal's change stays on the original, every stored total is the value of its
// lines; when the units the split moves are gone, it is refused and nothing is placed.
TEST_F(SplitOrderPlacing, ASplitFollowsAChangeAnotherTerminalSavedMeanwhile) {
    constexpr std::int64_t soup = 14, bread = 8, tea = 3, fries = 15;
    using Quantities = std::map<std::int64_t, std::int64_t>;
    struct Case {
        const char* name;
        std::function<void(PickupOrderState&)> there;
        Quantities original;
        Quantities created;
        bool refused;
    };
    const Case cases[] = {
        {"bread three there",
         [](PickupOrderState& s) { s.onDishCountChange(1, 1, 0); },
         {{soup, 1}, {bread, 2}, {tea, 1}},
         {{bread, 1}},
         false},
        {"fries added there",
         [this](PickupOrderState& s) { s.onMenuDishSelect(simProduct(fries)); },
         {{soup, 1}, {bread, 1}, {tea, 1}, {fries, 1}},
         {{bread, 1}},
         false},
        {"tea removed there",
         [](PickupOrderState& s) { s.onDishCountChange(-1, 2, 0); },
         {{soup, 1}, {bread, 1}},
         {{bread, 1}},
         false},
        {"both breads removed there",
         [](PickupOrderState& s) {
             s.onDishCountChange(-1, 1, 0);
             s.onDishCountChange(-1, 1, 0);
         },
         {{soup, 1}, {tea, 1}},
         {},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim.state().orders.clear();
        sim.journal().clear();
        toasts.clear();
        auto order = savedOrder(OrderStatus::InPreparation, OrderType::PickUp,
                                Json::array({simLine(soup, 1), simLine(bread, 2), simLine(tea, 1)}));
        Json& seeded = *findById(sim.state().orders, 700);
        seeded["discount"] = 0.0;
        seeded["totalPrice"] = OrderPricing::linesTotal(recordFromJson<OrderPostDto>(seeded)).toDouble();
        order = simOrder(700);
        auto store = split(order);
        moveOne(*store, -2, 1);

        PickupOrderState there(customers.get(), simOrder(700), services());
        c.there(there);
        runTask(there.confirmCooking(CookingTimeChoice::UnexpectedError));
        ASSERT_TRUE(toasts.empty()) << toasts[0].toStdString();
        const auto postsBefore = count("POST", "/orders");

        place(*store);
        EXPECT_EQ(simQuantities(700), c.original);
        const auto value = [this](std::int64_t id) {
            return OrderPricing::linesTotal(simOrder(id)).round(2);
        };
        EXPECT_EQ(Decimal::fromDouble(simOrder(700).totalPrice).round(2), value(700));
        if (c.refused) {
            ASSERT_EQ(toasts.size(), 1u);
            EXPECT_EQ(toasts[0],
                      OrderWriteGate::aboutOrder(simOrder(700), translateKey("errors.splitLinesGone")));
            EXPECT_EQ(count("POST", "/orders"), postsBefore);
            continue;
        }
        EXPECT_TRUE(toasts.empty()) << (toasts.empty() ? "" : toasts[0].toStdString());
        const auto created = lastOrderId();
        ASSERT_NE(created, 700);
        EXPECT_EQ(simQuantities(created), c.created);
        EXPECT_EQ(Decimal::fromDouble(simOrder(created).totalPrice).round(2), value(created));
    }
}

// The split changes the original order: one paid or ended on another device since the dialog
// opened is refused, nothing placed, nothing printed, and the order stays as the server holds it.
TEST_F(SplitOrderPlacing, ASplitOfAnOrderPaidOrEndedElsewhereIsRefused) {
    struct Case {
        const char* name;
        std::function<void(Json&)> there;
        const char* refusal;
    };
    const Case cases[] = {
        {"paid elsewhere",
         [](Json& o) {
             o["paymentStatus"] = "Paid";
             o["orderPaymentMethods"] = Json::array({{{"paymentMethodId", 1}, {"amount", o["totalPrice"]}}});
         },
         "toastMessage.orderPaidElsewhere"},
        {"paid and completed elsewhere",
         [](Json& o) {
             o["paymentStatus"] = "Paid";
             o["orderStatus"] = "Completed";
             o["orderPaymentMethods"] = Json::array({{{"paymentMethodId", 1}, {"amount", o["totalPrice"]}}});
         },
         "toastMessage.orderEndedElsewhere"},
        {"cancelled elsewhere", [](Json& o) { o["orderStatus"] = "Canceled"; },
         "toastMessage.orderEndedElsewhere"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim.state().orders.clear();
        sim.journal().clear();
        toasts.clear();
        prints.clear();
        auto store = split(savedOrder(OrderStatus::Ready));
        moveOne(*store, -2);
        c.there(*findById(sim.state().orders, 700));
        const Json before = *findById(sim.state().orders, 700);

        QSignalSpy closes(store.get(), &SplitOrderState::closeRequested);
        place(*store);
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_EQ(toasts[0], OrderWriteGate::aboutOrder(simOrder(700), translateKey(c.refusal)))
            << "the refusal names its order";
        EXPECT_EQ(closes.count(), 1) << "the order can no longer be split: the dialog closes";
        EXPECT_EQ(count("POST", "/orders"), 0);
        EXPECT_EQ(count("PATCH", "/orders/700"), 0);
        EXPECT_TRUE(prints.empty());
        EXPECT_EQ(*findById(sim.state().orders, 700), before);
    }
}

// After the screen's own save lost its answer, the split merges the server's copy three ways as a
// save would: a dish another device added meanwhile stays on the original, the parts are worth
// the order.
TEST_F(SplitOrderPlacing, AfterALostSaveTheSplitKeepsAnotherDevicesDish) {
    OrderEdit::readBackAfter = std::chrono::milliseconds(100);
    constexpr std::int64_t fries = 15;
    std::int64_t id = 760;
    for (const auto fault : {RestServer::Fault::HandleThenDrop, RestServer::Fault::HandleThenReply}) {
        toasts.clear();
        ++id;
        auto screen = editedPickup(id);
        const QString path = QStringLiteral("/orders/%1").arg(id);
        sim.injectFault("PATCH", path, fault, SimReply::message(503, "x"));
        EXPECT_ANY_THROW(runTask(screen->sendOrder({.minutes = 10})));
        addedElsewhere(id, fries);
        const Decimal worth = OrderPricing::linesTotal(simOrder(id));
        QTest::qWait(150);

        auto store = splitFrom(*screen, screen->isEditingProducts());
        moveOne(*store, -2);
        place(*store);
        EXPECT_TRUE(toasts.empty()) << (toasts.empty() ? "" : toasts[0].toStdString());
        EXPECT_EQ(simQuantities(id),
                  (std::map<std::int64_t, std::int64_t>{{1, 2}, {3, 1}, {13, 1}, {fries, 1}}));
        EXPECT_EQ(simQuantities(lastOrderId()), (std::map<std::int64_t, std::int64_t>{{1, 1}}));
        EXPECT_EQ((OrderPricing::linesTotal(simOrder(id)) + OrderPricing::linesTotal(simOrder(lastOrderId())))
                      .round(2),
                  worth.round(2));
    }
}

// The split's own update of the original, made after another device added a dish, is applied and
// its answer lost or a 5xx: pressed again, the split keeps that dish on the original (it is not sent
// back out by the lines the dialog opened with), and the parts are worth the order.
TEST_F(SplitOrderPlacing, AfterItsOwnUpdateFailedTheSplitStillKeepsAnotherDevicesDish) {
    constexpr std::int64_t fries = 15;
    std::int64_t id = 770;
    for (const auto fault : {RestServer::Fault::HandleThenReply, RestServer::Fault::HandleThenDrop}) {
        SCOPED_TRACE(static_cast<int>(fault));
        toasts.clear();
        ++id;
        seedOrder(id, "PickUp", {{"orderProducts", Json::array({simLine(1, 3), simLine(3, 1)})}});
        auto store = split(simOrder(id));
        moveOne(*store, -2);
        addedElsewhere(id, fries);
        const Decimal worth = OrderPricing::linesTotal(simOrder(id));
        sim.injectFault("PATCH", QStringLiteral("/orders/%1").arg(id), fault, SimReply::message(503, "x"));
        place(*store);
        ASSERT_EQ(toasts.size(), 1u) << "the first press failed";
        place(*store);

        EXPECT_EQ(simQuantities(id), (std::map<std::int64_t, std::int64_t>{{1, 2}, {3, 1}, {fries, 1}}));
        EXPECT_EQ(simQuantities(lastOrderId()), (std::map<std::int64_t, std::int64_t>{{1, 1}}));
        EXPECT_EQ((OrderPricing::linesTotal(simOrder(id)) + OrderPricing::linesTotal(simOrder(lastOrderId())))
                      .round(2),
                  worth.round(2));
    }
}

// Another device moves the order on (In preparation to Ready) while the dialog is open: the first
// confirm is refused, and the dialog takes the server's status, so the next confirm goes through.
TEST_F(SplitOrderPlacing, AfterAStepElsewhereTheNextConfirmGoesThrough) {
    auto store = split(savedOrder(OrderStatus::InPreparation, OrderType::PickUp));
    moveOne(*store, -2);
    (*findById(sim.state().orders, 700))["orderStatus"] = "Ready";
    place(*store);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(count("POST", "/orders"), 0);
    toasts.clear();
    place(*store);
    EXPECT_TRUE(toasts.empty()) << (toasts.empty() ? "" : toasts[0].toStdString());
    EXPECT_EQ(count("POST", "/orders"), 1);
    EXPECT_EQ(simOrder(700).orderStatus, OrderStatus::Ready) << "no step back";
    EXPECT_EQ(simQuantities(lastOrderId()), (std::map<std::int64_t, std::int64_t>{{1, 1}}));
}

// The split's own update landed and its answer was lost, then another device changed the moved
// line: put the moved unit back, or added one. The copy cannot tell whether the update landed, so
// splitting again would guess and could leave a burger on no order. The split refuses, names the
// line to check, and sends nothing, on this press and the next.
TEST_F(SplitOrderPlacing, AfterItsOwnLostUpdateACopyThatCannotShowItIsRefusedWithTheLineNamed) {
    OrderEdit::readBackAfter = std::chrono::milliseconds(100);
    // The message in words, so that the line's name can be seen in it.
    TranslationService::instance().setLocale(QStringLiteral("en"), QStringLiteral("US"));
    const int burgersElsewhere[] = {3, 4};
    std::int64_t id = 789;
    for (const int burgers : burgersElsewhere) {
        SCOPED_TRACE(burgers);
        ++id;
        seedOrder(id, "PickUp", {{"orderProducts", Json::array({simLine(1, 3), simLine(3, 1)})}});
        auto store = split(simOrder(id));
        moveOne(*store, -2);
        toasts.clear();
        sim.injectFault("PATCH", QStringLiteral("/orders/%1").arg(id), RestServer::Fault::HandleThenDrop);
        sim.afterHandling = [&](const SimRequest& r) {
            if (r.method == "PATCH") {
                for (auto& line : (*findById(sim.state().orders, id))["orderProducts"])
                    if (line["productId"] == 1)
                        line["quantity"] = burgers;
                sim.afterHandling = nullptr;
            }
        };
        place(*store);
        ASSERT_EQ(toasts.size(), 1u);
        ASSERT_TRUE(waitUntil([&] { return OrderEdit::terminalWait(id).count() == 0; }, 3000));
        const QString burger = QString::fromStdString(
            simProduct(1).name(TranslationService::instance().languageCode().toStdString()));
        for (const char* press : {"the next press", "the press after"}) {
            SCOPED_TRACE(press);
            toasts.clear();
            sim.journal().clear();
            place(*store);
            ASSERT_EQ(toasts.size(), 1u);
            // Three burgers show nothing of another device (the update may have landed and been
            // raised back). Four read as neither before nor after it: another device changed it.
            const auto key = burgers == 3 ? QStringLiteral("errors.splitOutcomeUnknown")
                                          : QStringLiteral("errors.splitOutcomeUnknownElsewhere");
            const auto order = simOrder(id);
            EXPECT_EQ(toasts[0],
                      translateKey(key, {OrderNumberExtension::text(id, order.dailyNumber), burger, burger}));
            EXPECT_TRUE(toasts[0].contains(burger)) << toasts[0].toStdString();
            // The read cannot show where the units are: the words never say the line reads as
            // before the split (it may have landed and been raised back), and warn of a lost unit.
            EXPECT_FALSE(toasts[0].contains(QStringLiteral("as before"))) << toasts[0].toStdString();
            EXPECT_TRUE(toasts[0].contains(QStringLiteral("may be on no order"))) << toasts[0].toStdString();
            EXPECT_TRUE(toasts[0].contains(QStringLiteral("against what the customer ordered")))
                << toasts[0].toStdString();
            EXPECT_EQ(toasts[0].contains(QStringLiteral("another device")), burgers == 4)
                << toasts[0].toStdString();
            EXPECT_EQ(seconddevice::writesSent(sim.journal(), id), 0);
            EXPECT_EQ(count("POST", "/orders"), 0);
            EXPECT_EQ(simQuantities(id), (std::map<std::int64_t, std::int64_t>{{1, burgers}, {3, 1}}));
        }
    }
}

// Another device adds a dish while the split's update of the original is on its way: the dish
// stays, and the original's stored total is the value of the lines it holds.
TEST_F(SplitOrderPlacing, ADishAddedInTheUpdatesRoundTripKeepsTheTotalOfTheLines) {
    constexpr std::int64_t fries = 15;
    const std::int64_t id = 795;
    seedOrder(id, "PickUp", {{"orderProducts", Json::array({simLine(1, 3), simLine(3, 1)})}});
    auto store = split(simOrder(id));
    moveOne(*store, -2);
    sim.beforeHandling = [&](const SimRequest& r) {
        if (r.method == "PATCH" && r.path == QStringLiteral("/orders/%1").arg(id)) {
            addedElsewhere(id, fries);
            sim.beforeHandling = nullptr;
        }
    };
    place(*store);
    EXPECT_TRUE(toasts.empty()) << (toasts.empty() ? "" : toasts[0].toStdString());
    EXPECT_EQ(simQuantities(id), (std::map<std::int64_t, std::int64_t>{{1, 2}, {3, 1}, {fries, 1}}));
    EXPECT_EQ(Decimal::fromDouble(simOrder(id).totalPrice).round(2),
              OrderPricing::linesTotal(simOrder(id)).round(2));
}

// The split dialog is open when another device pays the order in full: the first confirm is
// refused as paid elsewhere, and the second, on the dialog that took the server's copy, is refused
// too, saying to split before payment. Neither sends anything: the payment made elsewhere stays on
// the server line by line, for a pickup, a table and a delivery. A delivery still unpaid splits its
// plan as before: the control.
TEST_F(SplitOrderPlacing, ASplitOverAPaymentMadeElsewhereIsRefusedAtEveryPress) {
    for (const auto type : {OrderType::PickUp, OrderType::DineIn, OrderType::Delivery}) {
        SCOPED_TRACE(enumName(type));
        sim.state().orders.clear();
        sim.journal().clear();
        toasts.clear();
        auto order = savedOrder(OrderStatus::Ready, type);
        if (type == OrderType::Delivery)
            (*findById(sim.state().orders, 700))["orderPaymentMethods"] =
                Json::array({{{"paymentMethodId", 1}, {"amount", 30.0}}});
        auto store = split(simOrder(700));
        moveOne(*store, -2);
        Json& there = *findById(sim.state().orders, 700);
        there["paymentStatus"] = "Paid";
        there["orderPaymentMethods"] = Json::array(
            {{{"paymentMethodId", 1}, {"amount", 22.0}}, {{"paymentMethodId", 2}, {"amount", 8.0}}});
        const Json before = there;

        place(*store);
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_EQ(toasts[0],
                  OrderWriteGate::aboutOrder(simOrder(700), translateKey("toastMessage.orderPaidElsewhere")));
        toasts.clear();
        place(*store);
        ASSERT_EQ(toasts.size(), 1u) << "the second press is refused too";
        EXPECT_TRUE(toasts[0].startsWith(translateKey("errors.splitAfterPayment")))
            << toasts[0].toStdString();
        EXPECT_EQ(count("POST", "/orders"), 0);
        EXPECT_EQ(count("PATCH", "/orders/700"), 0);
        EXPECT_EQ(count("PUT", "/orders/UpdatePaymentStatus"), 0);
        EXPECT_EQ(*findById(sim.state().orders, 700), before) << "the money taken stays as it was";
    }

    sim.state().orders.clear();
    sim.journal().clear();
    toasts.clear();
    auto order = savedOrder(OrderStatus::Ready, OrderType::Delivery, Json::array({simLine(1, 3, 10.0)}));
    (*findById(sim.state().orders, 700))["orderPaymentMethods"] =
        Json::array({{{"paymentMethodId", 1}, {"amount", 30.0}}});
    auto store = split(simOrder(700));
    moveOne(*store, -2);
    place(*store);
    EXPECT_TRUE(toasts.empty()) << (toasts.empty() ? "" : toasts[0].toStdString());
    EXPECT_EQ(simOrder(700).paymentStatus, PaymentStatus::UnPaid);
    ASSERT_EQ(simOrder(700).orderPaymentMethods.size(), 1u);
    EXPECT_DOUBLE_EQ(simOrder(700).orderPaymentMethods[0].amount, 20.0) << "the plan split with its part";
    ASSERT_EQ(simOrder(lastOrderId()).orderPaymentMethods.size(), 1u);
    EXPECT_DOUBLE_EQ(simOrder(lastOrderId()).orderPaymentMethods[0].amount, 10.0);
}

// A pickup of two burgers and a lemonade (22.50), one burger moved to a part of its own; another device
// pays the whole 22.50 by card at each moment of the split from its read to the part's creation: the
// card's lines and the Paid status at once, or the lines first with Paid after (as a Pay's update and its
// payment status land), just after the write's answer with the hub's event first, or before the part is
// made. Then 3 burgers and a lemonade (32.00) paid in cash on the split's write, with the kitchen's Ready
// landing before the put-back's read, or after the put-back was lost on its way. Every time: every unit
// on the original the payment covers, its payment as booked, no part asking for the burger, no give-back,
// said once, and no customer receipt printed here for money this terminal did not take.
TEST_F(SplitOrderPlacing, ASplitMeetingAPaymentAtAnyMomentPutsEveryUnitBackOnThePaidOrder) {
    const QString burger = readInEnglish();
    enum class When {
        AfterRead,
        AfterReadLinesFirst,
        AfterWriteHubFirst,
        BeforePart,
        KitchenBeforePutBack,
        PutBackLostThenReady
    };
    struct Row {
        const char* name;
        When when;
        int burgers;
        int method;
    };
    const Row rows[] = {
        {"paid between the read and the write", When::AfterRead, 2, 2},
        {"its lines between the read and the write, Paid after", When::AfterReadLinesFirst, 2, 2},
        {"paid as the write lands, the hub's event first", When::AfterWriteHubFirst, 2, 2},
        {"paid after the write's answer, before the part", When::BeforePart, 2, 2},
        {"paid on the write, Ready before the put-back's read", When::KitchenBeforePutBack, 3, 1},
        {"paid on the write, the put-back lost, then Ready", When::PutBackLostThenReady, 3, 1},
    };
    std::int64_t id = 960;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ++id;
        toasts.clear();
        sim.journal().clear();
        const bool kitchen = row.when == When::KitchenBeforePutBack || row.when == When::PutBackLostThenReady;
        seedOrder(id, "PickUp",
                  {{"orderStatus", kitchen ? "InPreparation" : "Ready"},
                   {"orderProducts", Json::array({simLine(1, row.burgers), simLine(3, 1)})}});
        const double whole = row.burgers * 9.5 + 3.5;
        (*findById(sim.state().orders, id))["totalPrice"] = whole;
        const Json payment =
            Json::array({{{"paymentMethodId", row.method}, {"amount", whole}, {"fiscalizationEntityId", 1}}});
        auto store = split(simOrder(id));
        moveOne(*store, -2);
        const QString path = QStringLiteral("/orders/%1").arg(id);
        const auto pay = [&](bool lines, bool status) {
            Json& held = *findById(sim.state().orders, id);
            if (lines)
                held["orderPaymentMethods"] = payment;
            if (status)
                held["paymentStatus"] = "Paid";
        };
        int patches = 0;
        int reads = 0;
        sim.beforeHandling = [&](const SimRequest& r) {
            const bool isRead = r.method == "GET" && r.path == path;
            const bool isPatch = r.method == "PATCH" && r.path == path;
            reads += isRead;
            patches += isPatch;
            if (kitchen && isPatch && patches == 1)
                pay(true, true);
            if (row.when == When::KitchenBeforePutBack && isRead && patches == 1)
                (*findById(sim.state().orders, id))["orderStatus"] = "Ready";
            if (row.when == When::BeforePart && r.method == "PUT" &&
                r.queryInt(QStringLiteral("orderId")) == id)
                pay(true, true);
        };
        sim.afterHandling = [&](const SimRequest& r) {
            if (r.method == "GET" && r.path == path && reads == 1 && patches == 0) {
                if (row.when == When::AfterRead)
                    pay(true, true);
                if (row.when == When::AfterReadLinesFirst)
                    pay(true, false);
            }
            if (r.method == "PATCH" && r.path == path && patches == 1) {
                if (row.when == When::AfterReadLinesFirst)
                    pay(false, true);
                if (row.when == When::AfterWriteHubFirst) {
                    pay(true, true);
                    publish(simOrder(id));
                }
                if (row.when == When::PutBackLostThenReady)
                    sim.injectFault("PATCH", path, RestServer::Fault::Drop);
            }
        };
        prints.clear();
        place(*store);
        if (row.when == When::PutBackLostThenReady) {
            ASSERT_EQ(count("POST", "/orders"), 0);
            ASSERT_EQ(dashboardPops, 0);
            ASSERT_TRUE(waitUntil([&] { return OrderEdit::terminalWait(id).count() == 0; }, 3000));
            (*findById(sim.state().orders, id))["orderStatus"] = "Ready";
            for (const QString& said : toasts)
                EXPECT_FALSE(said.contains(DecimalHelper::toCurrency(Decimal::parse("9.5"))))
                    << said.toStdString();
            toasts.clear();
            place(*store);
        }
        sim.beforeHandling = nullptr;
        sim.afterHandling = nullptr;

        const auto original = simOrder(id);
        EXPECT_EQ(simQuantities(id), (std::map<std::int64_t, std::int64_t>{{1, row.burgers}, {3, 1}}))
            << "every unit on the original";
        EXPECT_DOUBLE_EQ(original.totalPrice, whole);
        EXPECT_EQ((*findById(sim.state().orders, id))["orderPaymentMethods"], payment);
        EXPECT_EQ(original.paymentStatus, PaymentStatus::Paid);
        if (kitchen)
            EXPECT_EQ(original.orderStatus, OrderStatus::Ready) << "the kitchen's step stays";
        EXPECT_EQ(lastOrderId(), id);
        EXPECT_EQ(dashboardPops, 1) << "the split finished";
        dashboardPops = 0;
        expectUndoneOverPayment(id, QStringLiteral("1 × ") + burger);
    }
}

// The same pickup (22.50) paid by a second real client: its read, its update with the card line and its
// payment status, as a Pay sends them, land while the split's write is held on its way, or after the
// write was answered while the read before the part's creation is held; the payment's hub event
// reaches this terminal before the split's own answer. Every unit stays on the paid original, nothing
// is asked again, nothing given back, said once, no customer receipt printed here.
TEST_F(SplitOrderPlacing, ASplitMeetingASecondClientsPayPutsEveryUnitBack) {
    const QString burger = readInEnglish();
    struct Row {
        const char* name;
        bool inWrite;
    };
    const Row rows[] = {{"while the split's write is on its way", true},
                        {"after the write's answer, before the part", false}};
    std::int64_t id = 990;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ++id;
        toasts.clear();
        prints.clear();
        sim.journal().clear();
        seedOrder(id, "PickUp",
                  {{"orderStatus", "Ready"}, {"orderProducts", Json::array({simLine(1, 2), simLine(3, 1)})}});
        (*findById(sim.state().orders, id))["totalPrice"] = 22.5;
        auto store = split(simOrder(id));
        moveOne(*store, -2);
        const QString path = QStringLiteral("/orders/%1").arg(id);
        if (row.inWrite) {
            sim.injectFault("PATCH", path, RestServer::Fault::HoldThenHandle, {}, 200);
        } else {
            sim.injectFault("GET", path, RestServer::Fault::Delay, {}, 0);
            sim.injectFault("GET", path, RestServer::Fault::HoldThenHandle, {}, 200);
        }
        bool done = false;
        auto placing = placeThenMark(*store, done);
        ASSERT_TRUE(waitUntil([&] {
            return row.inWrite ? count("PATCH", path) == 1
                               : count("PATCH", path) == 1 && count("GET", path) == 2;
        }));
        ASSERT_FALSE(done);
        payElsewhere(id, 22.5);
        ASSERT_TRUE(waitUntil([&] { return done; }, 5000));

        const auto original = simOrder(id);
        EXPECT_EQ(simQuantities(id), (std::map<std::int64_t, std::int64_t>{{1, 2}, {3, 1}}))
            << "every unit on the original";
        EXPECT_DOUBLE_EQ(original.totalPrice, 22.5);
        ASSERT_EQ(original.orderPaymentMethods.size(), 1u);
        EXPECT_EQ(original.orderPaymentMethods[0].paymentMethodId, 2);
        EXPECT_DOUBLE_EQ(original.orderPaymentMethods[0].amount, 22.5);
        EXPECT_EQ(original.paymentStatus, PaymentStatus::Paid);
        expectUndoneOverPayment(id, QStringLiteral("1 × ") + burger);
        dashboardPops = 0;
    }
}

// A split into three (one burger to each new part) meets another device's payment of the whole 32.00
// after the first part was made: before the second part is made the original is read, both burgers go
// back on it, and the part already made, now holding units that are back on the original and no money,
// is cancelled. Said once, nothing asked again, nothing to give back.
TEST_F(SplitOrderPlacing, APaymentMetAfterAPartWasMadeTakesThatPartsUnitsBackAndCancelsIt) {
    const QString burger = readInEnglish();
    const std::int64_t id = 975;
    seedOrder(id, "PickUp",
              {{"orderStatus", "Ready"}, {"orderProducts", Json::array({simLine(1, 3), simLine(3, 1)})}});
    (*findById(sim.state().orders, id))["totalPrice"] = 32.0;
    const Json payment =
        Json::array({{{"paymentMethodId", 2}, {"amount", 32.0}, {"fiscalizationEntityId", 1}}});
    auto store = split(simOrder(id));
    moveOne(*store, -2);
    store->onAddSplitItem();
    moveOne(*store, -3);
    sim.afterHandling = [&](const SimRequest& r) {
        if (r.method == "POST" && r.path == QStringLiteral("/orders")) {
            Json& held = *findById(sim.state().orders, id);
            held["orderPaymentMethods"] = payment;
            held["paymentStatus"] = "Paid";
            sim.afterHandling = nullptr;
        }
    };
    toasts.clear();
    prints.clear();
    place(*store);
    sim.afterHandling = nullptr;

    EXPECT_EQ(count("POST", "/orders"), 1) << "the second part is not made";
    const auto made = lastOrderId();
    ASSERT_NE(made, id);
    EXPECT_EQ(simOrder(made).orderStatus, OrderStatus::Canceled);
    EXPECT_TRUE(simOrder(made).orderPaymentMethods.empty());
    EXPECT_EQ(simQuantities(id), (std::map<std::int64_t, std::int64_t>{{1, 3}, {3, 1}}));
    const auto original = simOrder(id);
    EXPECT_DOUBLE_EQ(original.totalPrice, 32.0);
    EXPECT_EQ((*findById(sim.state().orders, id))["orderPaymentMethods"], payment);
    expectUndoneOverPayment(id, QStringLiteral("1 × %1, 1 × %1").arg(burger), 1);
    EXPECT_EQ(dashboardPops, 1);
}

// Another device pays the whole by card through its client when the split does not read the original:
// while the only part's create is held (after the split's last read), or while the read before the
// second part of a split into three is held, the part made first paid too or not. Every unit ends on
// one open order, or the words name the orders it is on and what was paid twice; the split's own
// steps of the part it made are never called another device's. A split with no payment stays silent.
TEST_F(SplitOrderPlacing, APaymentBetweenTheSplitsReadsLeavesEveryUnitOnOneOrderOrSaysWhere) {
    const QString burger = readInEnglish();
    struct Row {
        const char* name;
        const char* status;
        int parts;
        bool paid;
        bool partPaid;
    };
    const Row rows[] = {
        {"two parts, nothing paid", "Ready", 2, false, false},
        {"two parts, paid while the part's create is held", "Ready", 2, true, false},
        {"in preparation, three parts, paid before the second part", "InPreparation", 3, true, false},
        {"ready, three parts, paid before the second part", "Ready", 3, true, false},
        {"in preparation, three parts, the first part paid too", "InPreparation", 3, true, true},
        {"ready, three parts, the first part paid too", "Ready", 3, true, true},
    };
    const QStringList ownStepsElsewhere = {translateKey("toastMessage.orderChangedElsewhereNothingSent"),
                                           translateKey("toastMessage.stepDoneElsewhere")};
    std::int64_t id = 930;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ++id;
        toasts.clear();
        prints.clear();
        sim.journal().clear();
        seedOrder(id, "PickUp",
                  {{"orderStatus", row.status},
                   {"orderProducts", Json::array({simLine(1, row.parts), simLine(3, 1)})}});
        const double whole = row.parts * 9.5 + 3.5;
        (*findById(sim.state().orders, id))["totalPrice"] = whole;
        const std::size_t seeded = sim.state().orders.size();
        auto store = split(simOrder(id));
        moveOne(*store, -2);
        if (row.parts == 3) {
            store->onAddSplitItem();
            moveOne(*store, -3);
        }
        const QString path = QStringLiteral("/orders/%1").arg(id);
        if (row.parts == 2) {
            sim.injectFault("POST", QStringLiteral("/orders"), RestServer::Fault::HoldThenHandle, {}, 200);
        } else {
            sim.injectFault("GET", path, RestServer::Fault::Delay, {}, 0, 2);
            sim.injectFault("GET", path, RestServer::Fault::HoldThenHandle, {}, 200);
        }
        bool done = false;
        auto placing = placeThenMark(*store, done);
        if (row.paid) {
            ASSERT_TRUE(waitUntil(
                [&] { return row.parts == 2 ? count("POST", "/orders") == 1 : count("GET", path) == 3; }));
            ASSERT_FALSE(done);
            payElsewhere(id, whole);
            if (row.partPaid)
                payElsewhere(lastOrderId(), 9.5);
        }
        ASSERT_TRUE(waitUntil([&] { return done; }, 5000));
        sim.clearFaults();

        std::vector<std::int64_t> made;
        std::map<std::int64_t, std::int64_t> open = simQuantities(id);
        for (std::size_t at = seeded; at < sim.state().orders.size(); ++at) {
            made.push_back(sim.state().orders[at]["id"].get<std::int64_t>());
            if (simOrder(made.back()).orderStatus != OrderStatus::Canceled)
                for (const auto& [product, units] : simQuantities(made.back()))
                    open[product] += units;
        }
        EXPECT_EQ(open, (std::map<std::int64_t, std::int64_t>{{1, row.parts}, {3, 1}}))
            << "every unit on exactly one open order";
        for (const QString& said : toasts)
            for (const QString& elsewhere : ownStepsElsewhere)
                EXPECT_FALSE(said.contains(elsewhere)) << said.toStdString();
        EXPECT_EQ(dashboardPops, 1) << "the split finished";
        dashboardPops = 0;
        if (!row.paid) {
            EXPECT_TRUE(toasts.empty());
            EXPECT_EQ(simQuantities(id), (std::map<std::int64_t, std::int64_t>{{1, 1}, {3, 1}}));
            ASSERT_EQ(made.size(), 1u);
            EXPECT_EQ(simQuantities(made[0]), (std::map<std::int64_t, std::int64_t>{{1, 1}}));
            continue;
        }
        ASSERT_EQ(made.size(), 1u) << "no part made after the payment was met";
        if (!row.partPaid) {
            EXPECT_EQ(simOrder(made[0]).orderStatus, OrderStatus::Canceled);
            const QString units = row.parts == 2 ? QStringLiteral("1 × %1").arg(burger)
                                                 : QStringLiteral("1 × %1, 1 × %1").arg(burger);
            expectUndoneOverPayment(id, units, 1);
            continue;
        }
        // The burger paid with the part stays there: the original holds 32.00 for 22.50 of dishes.
        const auto part = simOrder(made[0]);
        EXPECT_EQ(part.orderStatus, *enumFromName<OrderStatus>(row.status));
        EXPECT_EQ(simQuantities(made[0]), (std::map<std::int64_t, std::int64_t>{{1, 1}}));
        EXPECT_EQ(simQuantities(id), (std::map<std::int64_t, std::int64_t>{{1, 2}, {3, 1}}));
        EXPECT_EQ(OrderMoney::over(simOrder(id)).value_or(Decimal()), Decimal::parse("9.5"));
        EXPECT_EQ(toasts.size(), 1u) << "said once";
        const QString said = toasts.empty() ? QString() : toasts.back();
        for (const QString& fact :
             {OrderNumberExtension::text(id, simOrder(id).dailyNumber),
              OrderNumberExtension::text(made[0], part.dailyNumber), QStringLiteral("1 × ") + burger,
              translateKey("toastMessage.overBackCard", {DecimalHelper::toCurrency(Decimal::parse("9.5"))})})
            EXPECT_TRUE(said.contains(fact)) << said.toStdString() << " lacks " << fact.toStdString();
    }
}

// The same split, and the part already made is paid on another device too (9.50 by card). Paid as it
// is made, before the split reads it, it keeps its burger and the original, holding 32.00 for 22.50 of
// dishes, says to give 9.50 back on the card terminal. Paid after its burger went back on the original,
// before its cancel, it is not cancelled over its payment, and the words name both orders the burger is
// on and the 9.50 paid for it on the part.
TEST_F(SplitOrderPlacing, APartPaidElsewhereIsNotCancelledOverItsPayment) {
    const QString burger = readInEnglish();
    struct Row {
        const char* name;
        bool afterPutBack;
    };
    const Row rows[] = {{"paid as it is made", false}, {"paid after its burger went back", true}};
    std::int64_t id = 976;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ++id;
        toasts.clear();
        sim.journal().clear();
        seedOrder(id, "PickUp",
                  {{"orderStatus", "Ready"}, {"orderProducts", Json::array({simLine(1, 3), simLine(3, 1)})}});
        (*findById(sim.state().orders, id))["totalPrice"] = 32.0;
        auto store = split(simOrder(id));
        moveOne(*store, -2);
        store->onAddSplitItem();
        moveOne(*store, -3);
        const Json partPayment =
            Json::array({{{"paymentMethodId", 2}, {"amount", 9.5}, {"fiscalizationEntityId", 1}}});
        const auto payPart = [&] {
            Json& part = sim.state().orders.back();
            part["orderPaymentMethods"] = partPayment;
            part["paymentStatus"] = "Paid";
        };
        int patches = 0;
        sim.afterHandling = [&](const SimRequest& r) {
            if (r.method == "POST" && r.path == QStringLiteral("/orders")) {
                Json& held = *findById(sim.state().orders, id);
                held["orderPaymentMethods"] =
                    Json::array({{{"paymentMethodId", 2}, {"amount", 32.0}, {"fiscalizationEntityId", 1}}});
                held["paymentStatus"] = "Paid";
                if (!row.afterPutBack)
                    payPart();
            }
            if (row.afterPutBack && r.method == "PATCH" && r.path == QStringLiteral("/orders/%1").arg(id) &&
                ++patches == 2)
                payPart();
        };
        place(*store);
        sim.afterHandling = nullptr;

        EXPECT_EQ(count("POST", "/orders"), 1) << "the second part is not made";
        const auto made = lastOrderId();
        ASSERT_NE(made, id);
        EXPECT_EQ(simOrder(made).orderStatus, OrderStatus::Ready) << "not cancelled over its payment";
        EXPECT_EQ(sim.state().orders.back()["orderPaymentMethods"], partPayment);
        EXPECT_EQ(simQuantities(made), (std::map<std::int64_t, std::int64_t>{{1, 1}}));
        if (row.afterPutBack) {
            EXPECT_EQ(simQuantities(id), (std::map<std::int64_t, std::int64_t>{{1, 3}, {3, 1}}));
        } else {
            EXPECT_EQ(simQuantities(id), (std::map<std::int64_t, std::int64_t>{{1, 2}, {3, 1}}));
            EXPECT_EQ(OrderMoney::over(simOrder(id)).value_or(Decimal()), Decimal::parse("9.5"));
        }
        EXPECT_EQ(toasts.size(), 1u) << "said once";
        const QString said = toasts.empty() ? QString() : toasts.back();
        const QString back = row.afterPutBack
                                 ? DecimalHelper::toCurrency(Decimal::parse("9.5"))
                                 : translateKey("toastMessage.overBackCard",
                                                {DecimalHelper::toCurrency(Decimal::parse("9.5"))});
        for (const QString& fact : {OrderNumberExtension::text(id, simOrder(id).dailyNumber),
                                    OrderNumberExtension::text(made, simOrder(made).dailyNumber),
                                    QStringLiteral("1 × ") + burger, back})
            EXPECT_TRUE(said.contains(fact)) << said.toStdString() << " lacks " << fact.toStdString();
        EXPECT_EQ(dashboardPops, 1) << "the split finished";
        dashboardPops = 0;
    }
}

// Another device pays while the split's update of the original, which moves one burger (9.50) of
// three burgers and a lemonade (32.00) to a part of its own, is on its way. A payment of the whole
// counted the burger: it goes back to the original, which the customer paid, so no part asks for it
// again and the original holds no money above what it costs. A payment of only what the original
// costs without it leaves the split made. The other device's payment stays as it booked it.
TEST_F(SplitOrderPlacing, ASplitThatMeetsAPaymentLeavesEveryUnitOnOneOrderAndAsksNoRefund) {
    const QString burger = readInEnglish();
    struct Row {
        const char* name;
        double paid;
        // The answer of the split's own update, or of the put-back, is lost; the next press reads it.
        bool splitAnswerLost;
        bool putBackAnswerLost;
        // Another device changes the payment again before the put-back reads the order.
        bool paymentChangedAgain;
        bool putBack;
        // Another device cancels the order just as the put-back lands: its answer shows it.
        bool cancelledAsPutBackLands = false;
    };
    const Row rows[] = {
        {"the whole paid, the answer shows it", 32.00, false, false, false, true},
        {"the whole paid, the split's answer lost", 32.00, true, false, false, true},
        {"the whole paid, the put-back's answer lost", 32.00, false, true, false, true},
        {"only the original without the burger paid", 22.50, false, false, false, false},
        {"the payment changed again before the put-back", 32.00, false, false, true, false},
        {"the order cancelled as the put-back lands", 32.00, false, false, false, true, true},
    };
    std::int64_t id = 880;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ++id;
        toasts.clear();
        sim.journal().clear();
        seedOrder(id, "PickUp", {{"orderProducts", Json::array({simLine(1, 3), simLine(3, 1)})}});
        Json& stored = *findById(sim.state().orders, id);
        stored["totalPrice"] = 32.00;
        ASSERT_EQ(OrderPricing::linesTotal(recordFromJson<OrderPostDto>(stored)), Decimal::fromDouble(32.00));
        const Json payment =
            Json::array({{{"paymentMethodId", 1}, {"amount", row.paid}, {"fiscalizationEntityId", 1}}});
        Json held = payment;
        auto store = split(simOrder(id));
        moveOne(*store, -2);
        const QString path = QStringLiteral("/orders/%1").arg(id);
        int patches = 0;
        sim.beforeHandling = [&](const SimRequest& r) {
            if (row.cancelledAsPutBackLands && r.method == "PATCH" && r.path == path && patches == 1)
                (*findById(sim.state().orders, id))["orderStatus"] = "Canceled";
            if (r.method == "PATCH" && r.path == path && ++patches == 1) {
                Json& paid = *findById(sim.state().orders, id);
                paid["paymentStatus"] = "Paid";
                paid["orderPaymentMethods"] = payment;
            }
            // The read after the split's answer: the other device adds a tip.
            if (row.paymentChangedAgain && r.method == "GET" && r.path == path && patches == 1) {
                held = payment;
                held.push_back({{"paymentMethodId", 2}, {"amount", 1.00}, {"fiscalizationEntityId", 1}});
                (*findById(sim.state().orders, id))["orderPaymentMethods"] = held;
            }
        };
        if (row.splitAnswerLost)
            sim.injectFault("PATCH", path, RestServer::Fault::HandleThenDrop);
        if (row.putBackAnswerLost)
            sim.afterHandling = [&](const SimRequest& r) {
                if (r.method == "PATCH" && r.path == path && patches == 1)
                    sim.injectFault("PATCH", path, RestServer::Fault::HandleThenDrop);
            };
        prints.clear();
        place(*store);
        if (row.cancelledAsPutBackLands) {
            sim.beforeHandling = nullptr;
            EXPECT_EQ(simQuantities(id), (std::map<std::int64_t, std::int64_t>{{1, 3}, {3, 1}}));
            EXPECT_EQ(count("POST", "/orders"), 0);
            EXPECT_EQ((*findById(sim.state().orders, id))["orderPaymentMethods"], payment);
            ASSERT_EQ(toasts.size(), 1u) << "the cancel met is said, lasting, and nothing else";
            EXPECT_TRUE(toasts[0].contains(OrderNumberExtension::text(id, simOrder(id).dailyNumber)))
                << toasts[0].toStdString();
            EXPECT_TRUE(prints.empty()) << "no receipt for an order cancelled on the way";
            EXPECT_EQ(dashboardPops, 1) << "nothing is left to place";
            dashboardPops = 0;
            continue;
        }
        if (row.splitAnswerLost || row.putBackAnswerLost) {
            ASSERT_TRUE(waitUntil([&] { return OrderEdit::terminalWait(id).count() == 0; }, 3000));
            ASSERT_EQ(count("POST", "/orders"), 0);
            ASSERT_EQ(dashboardPops, 0);
            toasts.clear();
            place(*store);
        }
        sim.beforeHandling = nullptr;
        sim.afterHandling = nullptr;

        EXPECT_EQ((*findById(sim.state().orders, id))["orderPaymentMethods"], held)
            << "the other device's payment stays as it booked it";
        EXPECT_EQ(simOrder(id).paymentStatus, PaymentStatus::Paid);
        EXPECT_EQ(dashboardPops, 1) << "the split finished";
        dashboardPops = 0;
        const QString original = OrderNumberExtension::text(id, simOrder(id).dailyNumber);
        if (row.putBack) {
            EXPECT_EQ(count("POST", "/orders"), 0) << "no part asks again for what was paid";
            EXPECT_EQ(count("PATCH", path), 2) << "the split's change and the put-back, each once";
            EXPECT_EQ(simQuantities(id), (std::map<std::int64_t, std::int64_t>{{1, 3}, {3, 1}}));
            EXPECT_DOUBLE_EQ(simOrder(id).totalPrice, 32.00);
            EXPECT_FALSE(OrderMoney::over(simOrder(id))) << "nothing to give back at the hand-out";
            EXPECT_FALSE(OrderMoney::rest(simOrder(id)));
            ASSERT_EQ(toasts.size(), 1u);
            EXPECT_EQ(toasts[0], translateKey(QStringLiteral("splitOrderPage.splitUndone"),
                                              {original, original, QStringLiteral("1 × ") + burger}) +
                                     QLatin1Char(' ') +
                                     translateKey(QStringLiteral("splitOrderPage.paidWithThatOrder")));
            continue;
        }
        const auto part = lastOrderId();
        ASSERT_NE(part, id) << "the part was made";
        EXPECT_EQ(simQuantities(id), (std::map<std::int64_t, std::int64_t>{{1, 2}, {3, 1}}));
        EXPECT_EQ(simQuantities(part), (std::map<std::int64_t, std::int64_t>{{1, 1}}));
        for (const QString& said : toasts)
            EXPECT_FALSE(said.contains(QStringLiteral("back"))) << said.toStdString();
        if (!row.paymentChangedAgain) {
            EXPECT_TRUE(toasts.empty()) << "a payment of the original alone is no news";
            EXPECT_FALSE(OrderMoney::over(simOrder(id)));
            continue;
        }
        const QString moved = translateKey(
            QStringLiteral("splitOrderPage.unitsOnOrder"),
            {QStringLiteral("1 × ") + burger, OrderNumberExtension::text(part, simOrder(part).dailyNumber)});
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_EQ(toasts[0],
                  translateKey(QStringLiteral("splitOrderPage.metPayment"), {original, moved, original}));
    }
}
