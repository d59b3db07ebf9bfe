/*
 * Runs the payment panel's models on real order stores while a simulated server answers, then
 * compares the store's order, the server's rows and the request journal. For most tests open()
 * builds a store, attaches a tab and one block to it and starts both; the last test wires a tab,
 * two blocks and a discount model by hand. A test edits a block's fields by position, runs Pay on
 * the tab and checks what was sent, booked, shown and closed. The service locator and the toast
 * are shared by the whole process, so setup puts both in a known state.
 */
#include "order_store_fixture.h"

#include "extensions/num_extension.h"
#include "hooks/toast_view.h"
#include "pages/dine_in_page/pay_part/discount_model.h"
#include "pages/dine_in_page/pay_part/pay_fields_model.h"
#include "pages/dine_in_page/pay_part/pay_tab_model.h"
#include "pages/dine_in_page/pay_part/payment_block_model.h"
#include "providers/service_locator.h"
#include "providers/translation/translate_key.h"
#include "store/auth/auth_state.h"
#include "store/new_order_state/new_order_state.h"
#include "store/order_store/order_write_gate.h"
#include "store/pickup_order_state/pickup_order_state.h"

#include <QVariantMap>

#include <map>

// The payment panel over the real order stores against the sim: a pay tab
// and its blocks as the screen makes them, paying an unsent order on the
// terminal and a saved one through the server.
class PayPanelSim : public OrderStoreFixture {
protected:
    void SetUp() override {
        OrderStoreFixture::SetUp();
        auto& locator = ServiceLocator::instance();
        // An AuthState still registered from elsewhere is taken out first, so that lookups find
        // this fixture's own, which already has its branch.
        if (locator.isRegistered<AuthState>())
            locator.unregister(&locator.get<AuthState>());
        auth = new AuthState;
        auth->setCurrentBranch(branch());
        locator.registerSingleton<AuthState>(auth);
        // Replaces whatever an earlier test left on the toast; an old error or lasting message
        // could otherwise satisfy the checks on type() and isLasting().
        ToastView::instance().show(QString(), ToastMessageType::WELL_DONE);
    }
    void TearDown() override {
        ServiceLocator::instance().unregister(auth);
        OrderStoreFixture::TearDown();
    }

    AuthState* auth = nullptr;

    // One cheeseburger (fiscal entity 1) as the sim holds it, or unsent.
    OrderPostDto order(std::int64_t id, OrderStatus status) {
        // Product 1 is embedded whole and must exist in the simulator, since findById's result is
        // dereferenced here.
        Json order = {{"id", id},
                      {"type", "PickUp"},
                      {"branchId", 1},
                      {"businessEntityId", 1},
                      {"mode", "Offline"},
                      {"platformType", "Pos"},
                      {"orderStatus", enumName(status)},
                      {"paymentStatus", "UnPaid"},
                      {"totalPrice", 9.5},
                      {"discount", 0.0},
                      {"orderProducts", Json::array({{{"productId", 1},
                                                      {"quantity", 1},
                                                      {"groupIndex", 0},
                                                      {"productIndex", 0},
                                                      {"product", *findById(sim.state().products, 1)}}})},
                      {"orderPaymentMethods", Json::array()}};
        // Id -1 marks an unsent order, which exists only as the returned record. For other ids the
        // same JSON also becomes the server's row, so record and row start out equal.
        if (id != -1)
            sim.state().orders.push_back(order);
        return recordFromJson<OrderPostDto>(order);
    }

    // The store's screen is on top until the store closes it; the panel then closes nothing.
    struct Screen {
        // Declared first and so destroyed last: the tab, the block and the host are each given a
        // plain pointer to it.
        std::unique_ptr<NewOrderState> store;
        std::unique_ptr<PayTabModel> tab;
        std::unique_ptr<PaymentBlockModel> block;
        PayFieldsModel host;
        std::shared_ptr<int> panelCloses = std::make_shared<int>(0);
    };
    std::unique_ptr<Screen> open(const OrderPostDto& o) {
        auto s = std::make_unique<Screen>();
        auto services = this->services();
        // Both close callbacks share this flag. If the store closes first, closes is 1, the flag
        // drops and a later close by the tab is not counted, so the sum the tests check stays 1.
        auto onTop = std::make_shared<bool>(true);
        services.closeScreen = [this, onTop] {
            ++closes;
            *onTop = false;
        };
        services.settleMessage = [](const QString& key) { ToastView::instance().settle(key); };
        s->store = std::make_unique<NewOrderState>(o, OrderType::PickUp, false, services);
        s->host.setStore(s->store.get());
        s->host.setHost(QStringLiteral("newOrder"));
        s->tab = std::make_unique<PayTabModel>();
        s->tab->setCloseScreen([onTop, count = s->panelCloses] {
            if (*onTop)
                ++*count;
        });
        s->tab->setStore(s->store.get());
        s->tab->start();
        s->block = std::make_unique<PaymentBlockModel>();
        s->block->setStore(s->store.get());
        // Fiscal entity 1 is the cheeseburger's, the one product order() puts in. The store and
        // the id are both set before start().
        s->block->setFiscalId(1);
        s->block->start();
        return s;
    }
    // The block's field of a method.
    int fieldOf(const Screen& s, const char* name) {
        // textEdited() takes a position, so the name is looked up in the block's rows. An unknown
        // name fails the test but returns 0, which lets the rest of it run.
        const auto fields = s.block->fields();
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].toMap()["name"].toString() == QLatin1String(name))
                return i;
        ADD_FAILURE() << name;
        return 0;
    }
};

TEST_F(PayPanelSim, AnUnsentOrderIsPaidOnTheTerminal) {
    auto s = open(order(-1, OrderStatus::None));
    // With Card emptied, the 20 in Cash covers the 9.50 alone. The payment booked is 9.50, the
    // amount due, not the 20 handed over.
    s->block->textEdited(fieldOf(*s, "Card"), "");
    s->block->textEdited(fieldOf(*s, "Cash"), "20");
    ASSERT_FALSE(s->tab->payDisabled());
    runTask(s->tab->runPay(false));
    EXPECT_EQ(sim.journal().size(), 0) << "nothing is sent before the order is created";
    EXPECT_EQ(companionDrawers, 1);
    ASSERT_EQ(s->store->order().orderPaymentMethods.size(), 1u);
    EXPECT_DOUBLE_EQ(s->store->order().orderPaymentMethods[0].amount, 9.5);
    EXPECT_TRUE(s->host.showsPaidView());
    EXPECT_EQ(closes + *s->panelCloses, 0);
}

// A failed Pay says so, naming the order, until a Pay of that order goes through.
TEST_F(PayPanelSim, AFailedPaysMessageStaysUntilAPayGoesThrough) {
    auto s = open(order(501, OrderStatus::Ready));
    // The fault answers one request and is then used up, so the second Pay succeeds without a
    // reset. Its path leaves out the /v1/mobile prefix that the journal records.
    sim.injectFault("PATCH", "/orders/501", RestServer::Fault::Reply, SimReply::message(500, "down"));
    runTask(s->tab->runPay(false));
    EXPECT_EQ((*findById(sim.state().orders, 501))["paymentStatus"], "UnPaid");
    ASSERT_TRUE(ToastView::instance().isLasting());
    // Kept so the last check can recognise this failure: it fails only if a visible toast still
    // carries the same text, and another message may show.
    const QString failure = ToastView::instance().message();
    EXPECT_EQ(failure, OrderWriteGate::aboutOrder(s->store->order(), translateKey("errors.unexpectedError")));

    runTask(s->tab->runPay(false));
    EXPECT_EQ((*findById(sim.state().orders, 501))["paymentStatus"], "Paid");
    EXPECT_FALSE(ToastView::instance().isVisible() && ToastView::instance().message() == failure)
        << "the failure is over";
}

TEST_F(PayPanelSim, ASavedReadyOrderSendsTheUpdateThenThePaymentStatusAndClosesOnce) {
    auto s = open(order(500, OrderStatus::Ready));
    runTask(s->tab->runPay(false));
    QStringList paths;
    for (const auto& entry : sim.journal().entries())
        if (entry.method != "GET")
            paths << entry.method + " " + entry.path();
    EXPECT_EQ(paths,
              (QStringList{"PATCH /v1/mobile/orders/500", "PUT /v1/mobile/orders/UpdatePaymentStatus"}));
    EXPECT_EQ((*findById(sim.state().orders, 500))["paymentStatus"], "Paid");
    // A sum of 2 would mean the store and the panel each closed a screen; 0 would mean the order
    // stayed open after payment.
    EXPECT_EQ(closes + *s->panelCloses, 1);
    EXPECT_FALSE(s->store->loadingState()->isLoading());
}

TEST_F(PayPanelSim, ARefusedPaymentStatusLeavesThePanel) {
    const auto saved = order(500, OrderStatus::Ready);
    auto s = open(saved);
    s->block->textEdited(fieldOf(*s, "Cash"), "20");
    // The order's update goes through and only the payment status after it is refused, so Pay
    // fails halfway. The store must still show the order as it was saved, with the typed cash
    // kept.
    sim.injectFault("PUT", "/orders/UpdatePaymentStatus", RestServer::Fault::Reply,
                    SimReply::message(500, "down"));
    runTask(s->tab->runPay(false));
    EXPECT_EQ(s->store->order(), saved);
    EXPECT_FALSE(s->host.showsPaidView());
    EXPECT_FALSE(s->store->loadingState()->isLoading());
    EXPECT_EQ(s->block->fields()[fieldOf(*s, "Cash")].toMap()["text"].toString(), "20.00");
    EXPECT_EQ(ToastView::instance().type(), ToastMessageType::ERROR);
    EXPECT_FALSE(ToastView::instance().message().isEmpty());
    EXPECT_EQ(closes + *s->panelCloses, 0);
}

// A block whose amount due went stale pays less than the order costs: nothing leaves, the panel's
// block is made again from the order and says so, and the next Pay books the order in full.
TEST_F(PayPanelSim, APaymentThatDoesNotAddUpIsRefusedAndTheBlockIsMadeAgain) {
    auto s = open(order(500, OrderStatus::Ready));
    // The block now believes 5 is due while the order costs 9.50. Cash of 5 satisfies the block,
    // so Pay is enabled and the missing 4.50 has to be caught when Pay runs.
    s->block->block()->setToPay(Decimal(5));
    s->block->textEdited(fieldOf(*s, "Card"), "");
    s->block->textEdited(fieldOf(*s, "Cash"), "5");
    ASSERT_FALSE(s->tab->payDisabled());
    sim.journal().clear();

    runTask(s->tab->runPay(false));

    EXPECT_TRUE(sim.journal().matching("PATCH", "/v1/mobile/orders/500").isEmpty());
    EXPECT_EQ((*findById(sim.state().orders, 500))["paymentStatus"], "UnPaid");
    EXPECT_EQ(ToastView::instance().type(), ToastMessageType::ERROR);
    EXPECT_EQ(ToastView::instance().message(),
              OrderWriteGate::aboutOrder(s->store->order(),
                                         translateKey(QStringLiteral("toastMessage.paymentNotAddingUp"))));
    // block() is asked again because the refusal replaces the block. One amount in the store means
    // the new block took the old one's place instead of being added beside it.
    EXPECT_EQ(s->block->block()->toPay(), Decimal::parse("9.5"));
    EXPECT_EQ(s->store->blockAmounts().size(), 1u);
    EXPECT_EQ(closes + *s->panelCloses, 0);

    s->block->textEdited(fieldOf(*s, "Card"), "");
    // 10 against 9.50: the server books 9.50 as the payment and 0.50 as change.
    s->block->textEdited(fieldOf(*s, "Cash"), "10");
    runTask(s->tab->runPay(false));
    const Json server = *findById(sim.state().orders, 500);
    EXPECT_EQ(server["paymentStatus"], "Paid");
    ASSERT_EQ(server["orderPaymentMethods"].size(), 1u);
    EXPECT_DOUBLE_EQ(server["orderPaymentMethods"][0]["amount"].get<double>(), 9.5);
    EXPECT_DOUBLE_EQ(server["change"].get<double>(), 0.5);
}

// A discount on a pickup order over two fiscal entities, paid as each block shows it.
TEST_F(PayPanelSim, TenPercentOverTwoEntitiesIsPaidAsEachBlockShowsIt) {
    // Entity 1: a cheeseburger, three chocolate cakes and an ice cream priced 4.50 by hand;
    // entity 2: a cappuccino and a tea. 36.60 in all, 32.10 of it without a hand price.
    Json iceCream = simLine(13, 1, 0, 2);
    iceCream["manualPrice"] = 4.5;
    const auto saved =
        seedOrder(710, "PickUp",
                  {{"totalPrice", 36.6},
                   {"orderProducts", Json::array({simLine(1, 1, 0, 0), simLine(11, 3, 0, 1), iceCream,
                                                  simLine(18, 1, 0, 3), simLine(19, 1, 0, 4)})}});
    // Declared in order of dependence: locals are destroyed in reverse, so the models go before
    // the store and the store before the customer state it points to.
    CustomerState customers(std::nullopt, std::nullopt, nullptr, nullptr);
    PickupOrderState store(&customers, saved, services());
    PayTabModel tab;
    tab.setStore(&store);
    tab.start();
    std::vector<std::unique_ptr<PaymentBlockModel>> blocks;
    for (const auto& [key, price] : store.priceListByFiscals()) {
        blocks.push_back(std::make_unique<PaymentBlockModel>());
        blocks.back()->setStore(&store);
        blocks.back()->setFiscalId(key);
        blocks.back()->start();
    }
    ASSERT_EQ(blocks.size(), 2u);
    DiscountModel discount;
    discount.setStore(&store);
    discount.start();

    // Segment 1 makes the typed 10 a percentage: 10 percent of 32.10 is 3.21.
    discount.selectSegment(1);
    discount.textEdited("10");

    EXPECT_DOUBLE_EQ(store.order().discount, 3.21);
    std::map<std::int64_t, Decimal> shown;
    for (const auto& block : blocks) {
        const Decimal due = block->block()->toPay();
        shown[block->fiscalId()] = due;
        EXPECT_EQ(block->amountToPayText(), DecimalHelper::toCurrency(due));
        EXPECT_EQ(block->fields()[0].toMap()["text"].toString(),
                  QString::fromStdString(due.toStringAsFixed(2)))
            << "Cash is pre-filled with the block's amount due";
        EXPECT_EQ(block->changeText(), "");
    }
    // Entity 1 has 26.00 without a hand price, so 23.40 plus 4.50 is 27.90. Entity 2 has 6.10,
    // less 0.61 is 5.49. Together they make 33.39, which is 36.60 less 3.21.
    EXPECT_EQ(shown,
              (std::map<std::int64_t, Decimal>{{1, Decimal::parse("27.90")}, {2, Decimal::parse("5.49")}}));
    ASSERT_FALSE(tab.payDisabled());

    runTask(tab.runPay(false));

    const Json order = *findById(sim.state().orders, 710);
    EXPECT_EQ(order["paymentStatus"], "Paid");
    EXPECT_DOUBLE_EQ(order["discount"].get<double>(), 3.21);
    // Summed by entity, so several payments for one block still compare. One without an entity id
    // lands under -1 and makes the maps differ.
    std::map<std::int64_t, Decimal> paid;
    for (const auto& payment : order["orderPaymentMethods"])
        paid[payment.value("fiscalizationEntityId", std::int64_t{-1})] +=
            Decimal::fromDouble(payment["amount"].get<double>());
    EXPECT_EQ(paid, shown);
}
