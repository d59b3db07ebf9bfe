#include "order_store_fixture.h"

#include "hooks/toast_view.h"
#include "pages/single_offline_order_page/pickup/pickup_page_state.h"
#include "store/order_store/order_write_gate.h"

#include <QSignalSpy>
#include <QTest>

// The pickup screen's page store against the sim: the cook action's roads,
// the picker's confirm, leaving once, and the warnings before a line change.
class PickupPage : public OrderStoreFixture {
protected:
    OrderPostDto savedOrder(OrderStatus status, double discount = 0, bool paid = false) {
        const Json product = *findById(sim.state().products, 1);
        Json order = {{"id", 600},
                      {"type", "PickUp"},
                      {"branchId", 1},
                      {"businessEntityId", 1},
                      {"mode", "Offline"},
                      {"platformType", "Pos"},
                      {"orderStatus", enumName(status)},
                      {"paymentStatus", paid ? "Paid" : "UnPaid"},
                      {"cookingTime", 20},
                      {"totalPrice", product["totalPrice"]},
                      {"discount", discount},
                      {"shouldPrintKitchenReceipt", true},
                      {"shouldPrintCustomerReceipt", true},
                      {"created", DateTime::now().addSeconds(-600).toIso8601()},
                      {"orderProducts", Json::array({{{"productId", 1},
                                                      {"quantity", 1},
                                                      {"groupIndex", 0},
                                                      {"productIndex", 0},
                                                      {"product", product}}})},
                      {"orderPaymentMethods",
                       paid ? Json::array({{{"paymentMethodId", 1}, {"amount", product["totalPrice"]}}})
                            : Json::array()}};
        sim.state().orders.push_back(order);
        return recordFromJson<OrderPostDto>(order);
    }
    std::unique_ptr<PickupPageState> open(std::optional<OrderPostDto> order) {
        auto page = std::make_unique<PickupPageState>(std::move(order), services());
        QObject::connect(page.get(), &PickupPageState::left, [this] { ++lefts; });
        return page;
    }
    ProductDto product(std::int64_t id) {
        return recordFromJson<ProductDto>(*findById(sim.state().products, id));
    }

    int lefts = 0;
};

// What staff typed on the saved order (discount, kitchen note, client name) goes with the press
// that moves it on, as the picker's send would take it; nothing typed, nothing is sent before.
TEST_F(PickupPage, CookStepSendsWhatWasTypedFirstThenMovesTheOrderOn) {
    struct Case {
        const char* name;
        std::function<void(PickupOrderState&)> type;
        const char* field;
        Json saved;
    };
    const Case cases[] = {
        {"nothing typed", [](PickupOrderState&) {}, nullptr, nullptr},
        {"discount", [](PickupOrderState& s) { s.setDiscount(1.0); }, "discount", 1.0},
        {"kitchen note", [](PickupOrderState& s) { s.setNote(QStringLiteral("no onions")); }, "note",
         "no onions"},
        {"client name", [](PickupOrderState& s) { s.setClientName(QStringLiteral("Mari")); }, "clientName",
         "Mari"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim.journal().clear();
        statusSteps.clear();
        prints.clear();
        auto page = open(savedOrder(OrderStatus::InPreparation));
        auto* store = page->store();
        c.type(*store);
        runTask(page->cookAction());

        EXPECT_EQ(count("PATCH", "/orders/600"), c.field ? 1 : 0);
        if (c.field)
            EXPECT_EQ((*findById(sim.state().orders, 600))[c.field], c.saved);
        ASSERT_EQ(statusSteps.size(), 1u);
        EXPECT_EQ(statusSteps[0].step, ButtonStatus::READY);
        EXPECT_EQ(store->order().orderStatus, OrderStatus::Ready);
        // No line changed: the kitchen gets no second slip of the whole order; the note shows
        // on the board's card from the saved order.
        EXPECT_TRUE(prints.empty());
        EXPECT_FALSE(store->loadingState()->isLoading());
        EXPECT_EQ(closes, 0);
        EXPECT_TRUE(toasts.empty());
        sim.state().orders.erase(sim.state().orders.end() - 1);
    }
}

TEST_F(PickupPage, ARefusedCookStepIsToldAndLeavesTheOrderAsTheServerHasIt) {
    auto page = open(savedOrder(OrderStatus::InPreparation));
    auto* store = page->store();
    store->setDiscount(1.0);
    const OrderPostDto before = store->order();
    sim.injectFault("PATCH", "/orders/600", RestServer::Fault::Reply, SimReply::message(500, "down"));
    runTask(page->cookAction());

    EXPECT_EQ(toasts, std::vector<QString>{
                          OrderWriteGate::aboutOrder(before, QStringLiteral("errors.unexpectedError"))});
    EXPECT_TRUE(statusSteps.empty());
    EXPECT_EQ(store->order(), before);
    EXPECT_FALSE(store->loadingState()->isLoading());
}

// The cook button and the picker tell a refusal by its reason, as the other order screens do: an
// update that got no answer says so (it may have been saved), and so does a press right after it,
// which is asked to wait a moment; neither is told "unexpected".
TEST_F(PickupPage, CookAndPickerTellARefusalByItsReason) {
    OrderEdit::readBackAfter = std::chrono::milliseconds(5000);
    struct Press {
        const char* name;
        std::function<QCoro::Task<>(PickupPageState&)> run;
    };
    const Press presses[] = {
        {"cook", [](PickupPageState& p) { return p.cookAction(); }},
        {"picker", [](PickupPageState& p) { return p.confirm(); }},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(press.name);
        toasts.clear();
        // Each press is on an order seeded afresh under the same id.
        OrderEdit::forgetUnanswered();
        auto page = open(savedOrder(OrderStatus::InPreparation));
        page->store()->setNote(QStringLiteral("no onions"));
        sim.injectFault("PATCH", "/orders/600", RestServer::Fault::HandleThenDrop);
        runTask(press.run(*page));
        runTask(press.run(*page));
        const QString said =
            OrderWriteGate::aboutOrder(page->store()->order(), QStringLiteral("errors.changeOutcomeUnknown"));
        EXPECT_EQ(toasts, (std::vector<QString>{said, said}));
        EXPECT_FALSE(page->store()->loadingState()->isLoading());
        sim.state().orders.erase(sim.state().orders.end() - 1);
    }
}

TEST_F(PickupPage, ReadyOrderWithoutPaymentsOpensThePayTabAndSendsNothing) {
    auto page = open(savedOrder(OrderStatus::Ready));
    runTask(page->cookAction());
    EXPECT_EQ(page->store()->selectedTab(), OrderTabBarType::PAY);
    EXPECT_TRUE(sim.journal().entries().empty());
    EXPECT_TRUE(statusSteps.empty());
}

// A note or a client name typed on a paid pickup in Ready goes with the hand-out, before the step.
TEST_F(PickupPage, HandOutSendsTheNoteAndClientNameTypedInReady) {
    const std::pair<const char*, std::function<void(PickupOrderState&)>> typed[] = {
        {"note", [](PickupOrderState& s) { s.setNote(QStringLiteral("extra napkins")); }},
        {"clientName", [](PickupOrderState& s) { s.setClientName(QStringLiteral("Mari")); }},
    };
    for (const auto& [field, type] : typed) {
        SCOPED_TRACE(field);
        sim.journal().clear();
        statusSteps.clear();
        auto page = open(savedOrder(OrderStatus::Ready, 0, true));
        type(*page->store());
        runTask(page->cookAction());
        EXPECT_EQ(count("PATCH", "/orders/600"), 1);
        const Json& held = *findById(sim.state().orders, 600);
        EXPECT_EQ(held.value(field, Json(nullptr)), std::string(field) == "note" ? "extra napkins" : "Mari");
        ASSERT_EQ(statusSteps.size(), 1u);
        EXPECT_EQ(statusSteps[0].step, ButtonStatus::PICKED_UP);
        EXPECT_TRUE(toasts.empty());
        sim.state().orders.erase(sim.state().orders.end() - 1);
    }
}

// The update's status step closes the screen already: the picker's confirm
// closes nothing more.
TEST_F(PickupPage, ConfirmingAnEditAddsTheChosenMinutesAndClosesTheScreenOnce) {
    auto page = open(savedOrder(OrderStatus::InPreparation));
    auto* store = page->store();
    store->onCancelEditing();
    store->onMenuDishSelect(product(4));
    runTask(page->cookAction());
    EXPECT_TRUE(store->isCookPressed());
    store->cookingTimeChoice()->choosePreset(10);

    runTask(page->confirm());

    EXPECT_EQ(sim.journal().matching("PATCH", "/v1/mobile/orders/600").back().json()["cookingTime"]["value"],
              30);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(lefts, 1);
    page->leave();
    EXPECT_EQ(closes, 1);
}

TEST_F(PickupPage, ANewOrderIsCreatedWithTheChosenMinutesAndLeftOnce) {
    auto page = open(std::nullopt);
    page->pickProduct(QVariant::fromValue(product(1)));
    page->store()->cookingTimeChoice()->choosePreset(0);
    page->store()->cookingTimeChoice()->setSelectedHour(2);
    page->store()->cookingTimeChoice()->setSelectedCustomMinute(30);

    runTask(page->confirm());

    EXPECT_EQ(sim.journal().matching("POST", "/v1/mobile/orders").back().json()["cookingTime"], 150);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(lefts, 1);
}

TEST_F(PickupPage, WarningBeforeALineChangeTellsWhatTheChangeClears) {
    struct Case {
        bool paid;
        double discount;
        QString warning;
    };
    // Money taken stays through a line change: only a discount is said to be reset.
    const std::vector<Case> cases = {
        {true, 5, QStringLiteral("errors.discountWasReset")},
        {true, 0, QString()},
        {false, 5, QStringLiteral("errors.discountWasReset")},
        {false, 0, QString()},
    };
    for (const auto& c : cases) {
        auto page = open(savedOrder(OrderStatus::InPreparation, c.discount, c.paid));
        EXPECT_EQ(page->lineChangeWarning(), c.warning) << c.paid << " " << c.discount;
        sim.state().orders.erase(sim.state().orders.end() - 1);
    }
}

TEST_F(PickupPage, WithoutAnOpenDeskANewOrderDoesNotOpen) {
    auto noDesk = services();
    noDesk.sessionBusinessEntityId = [] { return std::optional<std::int64_t>(); };
    PickupPageState page(std::nullopt, noDesk);
    EXPECT_EQ(page.store(), nullptr);
    EXPECT_EQ(page.refusal(), QStringLiteral("errors.unexpectedError"));
    EXPECT_EQ(toasts, std::vector<QString>{QStringLiteral("errors.unexpectedError")});
}

// Staff add a coffee and press Update while the backend does not answer, first the read before the
// save, then the update itself, and once while it refuses the update: while the save runs the close
// mark says it is busy and does not close; then the coffee stays on screen, one lasting message says
// what became of it (not saved, or may have been saved when the update got no answer, never both),
// and the close mark asks before the coffee is dropped. Saved on the next press, the message goes.
TEST_F(PickupPage, ASaveTheBackendDoesNotAnswerLeavesItsLinesOnScreenAndSaysSo) {
    const struct {
        const char* name;
        QByteArray method;
        RestServer::Fault fault;
        const char* said;
    } silent[] = {{"the read before the save", "GET", RestServer::Fault::Hang, "errors.changeNotSaved"},
                  {"the update", "PATCH", RestServer::Fault::Hang, "errors.changeOutcomeUnknown"},
                  {"the update refused", "PATCH", RestServer::Fault::Reply, "errors.changeNotSaved"}};
    for (const auto& request : silent) {
        SCOPED_TRACE(request.name);
        toasts.clear();
        lastingToasts.clear();
        troubles.clear();
        lefts = 0;
        OrderEdit::forgetUnanswered();
        auto page = open(savedOrder(OrderStatus::InPreparation));
        auto* store = page->store();
        store->onCancelEditing();
        store->onMenuDishSelect(product(4));
        runTask(page->cookAction());
        store->cookingTimeChoice()->choosePreset(10);
        sim.injectFault(request.method, "/orders/600", request.fault, SimReply::message(400, "refused"));
        QSignalSpy asks(page.get(), &PickupPageState::closeConfirmRequested);

        page->confirmCookingTime();
        if (request.fault == RestServer::Fault::Hang) {
            ASSERT_TRUE(store->loadingState()->isLoading());
            page->closeRequested();
            EXPECT_EQ(lefts, 0);
            EXPECT_EQ(asks.count(), 0);
            EXPECT_EQ(ToastView::instance().message(), QStringLiteral("toastMessage.saveRunning"));
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !store->loadingState()->isLoading(); }, 30000));

        ASSERT_EQ(lastingToasts.size(), 1u);
        EXPECT_TRUE(lastingToasts[0].startsWith(QString::fromLatin1(request.said)))
            << lastingToasts[0].toStdString();
        EXPECT_EQ(toasts, lastingToasts) << "one message";
        bool coffeeShown = false;
        for (const auto& line : store->order().orderProducts)
            coffeeShown = coffeeShown || (line.productId == 4 && !line.isDeleted);
        EXPECT_TRUE(coffeeShown);
        EXPECT_EQ(lefts, 0);
        page->closeRequested();
        EXPECT_EQ(asks.count(), 1) << "closing asks before the unsaved coffee is dropped";
        EXPECT_EQ(lefts, 0);
        sim.clearFaults();
        ASSERT_EQ(troubles.size(), 1u);
        if (request.fault == RestServer::Fault::Reply) {
            // Pressed again, the save goes through: the message about it is over.
            runTask(page->cookAction());
            store->cookingTimeChoice()->choosePreset(10);
            page->confirmCookingTime();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !store->loadingState()->isLoading(); }, 30000));
            EXPECT_TRUE(troubles.empty()) << troubles.begin()->second.toStdString();
        }
        sim.state().orders.erase(sim.state().orders.end() - 1);
    }
}

// A line moved into another course is a change of lines like any other: closing after a failed
// save asks before it is dropped.
TEST_F(PickupPage, ALineMovedToAnotherCourseCountsAsUnsaved) {
    auto page = open(savedOrder(OrderStatus::InPreparation));
    auto* store = page->store();
    ASSERT_FALSE(store->order().orderProducts.empty());
    EXPECT_FALSE(store->hasUnsavedLines());
    OrderPostDto moved = store->order();
    auto lines = moved.orderProducts.toVector();
    lines[0].groupIndex += 1;
    moved.orderProducts = ImmList<OrderProductModel>(std::move(lines));
    store->setOrder(moved);
    EXPECT_TRUE(store->hasUnsavedLines());
    sim.state().orders.erase(sim.state().orders.end() - 1);
}
