#include "order_store_fixture.h"

#include "integration/orders/second_device.h"
#include "providers/translation/translate_key.h"

#include "extensions/num_extension.h"
#include "extensions/order_display_extension.h"
#include "extensions/order_model_extension.h"
#include "pages/online_order_page/online_order_confirm.h"
#include "pages/online_order_page/online_order_page_state.h"
#include "providers/translation/translate_key.h"
#include "rest/order_seed.h"
#include "store/cooking_time_choice/cooking_time_choice.h"
#include "store/new_order_state/new_order_state.h"
#include "store/order_store/order_money.h"
#include "store/time_page_state/time_page_state.h"
#include "support/receipt_rows.h"
#include "support/wait_until.h"
#include "widget/printer_check_widget/check_header.h"
#include "widget/printer_check_widget/customer_receipt.h"
#include "widget/printer_check_widget/receipt_format.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// The online-order dialogs against the sim's seeded orders: what the edit
// panel and the menu offer, the place / update road read from the journal,
// a refused deadline, a retry after each failing step, and cancelling.
class OnlineOrderDialogSim : public OrderStoreFixture {
protected:
    void SetUp() override {
        OrderStoreFixture::SetUp();
        seedDemoOrders(sim.state());
    }
    // A row of a table starts on the demo's orders as seeded, with nothing of an earlier row's
    // steps, prints or messages left.
    void startRow() {
        sim.state().orders.clear();
        seedDemoOrders(sim.state());
        OrderWriteGate::forgetOwnSteps();
        OrderEdit::forgetUnanswered();
        prints.clear();
        toasts.clear();
        lastingToasts.clear();
    }
    std::unique_ptr<OnlineOrderPageState> open(const OrderPostDto& order) {
        auto page = std::make_unique<OnlineOrderPageState>(order, services());
        sim.journal().clear();
        return page;
    }
    std::unique_ptr<OnlineOrderPageState> open(std::int64_t id) { return open(simOrder(id)); }
    static CookingTimeChoice& choice(OnlineOrderPageState& page) { return *page.timePageState()->choice(); }
    static bool confirm(OnlineOrderPageState& page) { return runTask(page.confirmRoad()->confirm()); }
    QList<JournalEntry> requests(const QByteArray& method, const QString& path) {
        return sim.journal().matching(method, QStringLiteral("/v1/mobile") + path);
    }
    // The Accept's lasting words: accepted, then what is owed and its way, or what to give back.
    static QString acceptedOwing(const OrderPostDto& server, const char* wordsKey, QStringList amounts) {
        const QString order = OrderNumberExtension::text(server.id, server.dailyNumber);
        amounts.prepend(order);
        return translateKey(QStringLiteral("toastMessage.acceptedAndSent"), {order}) + QLatin1Char(' ') +
               translateKey(QString::fromLatin1(wordsKey), amounts);
    }
    static QString query(const JournalEntry& entry, const QString& key) {
        for (const auto& [k, v] : entry.queryItems())
            if (k == key)
                return v;
        return {};
    }
};

TEST_F(OnlineOrderDialogSim, ContentAndMenuFollowStatusPlatformAndType) {
    struct Case {
        std::int64_t id;
        bool isNewOrder, showsPayPanel;
        const char* courierBlock;
        bool showsConfirm;
        const char* confirmLabel;
        QList<int> menu;
    };
    const Case cases[] = {
        // New web-shop pickup and Bolt delivery: picker, place, no menu.
        {101, true, false, "divider", true, "acceptWidget.placeOrder", {}},
        {102, true, false, "divider", true, "acceptWidget.placeOrder", {}},
        // An own delivery scheduled: picker, courier drop-down, update, full menu.
        {104, true, false, "own", true, "acceptWidget.updateOrder", {0, 1, 2}},
        // A Wolt Drive web-shop delivery in preparation: Wolt logo, no button, no cancel.
        {108, false, false, "own", false, "acceptWidget.updateOrder", {0, 1}},
        // A table in preparation: the payment panel.
        {106, false, true, "divider", true, "acceptWidget.updateOrder", {0, 1, 2}},
        // Bolt and Wolt deliveries on their way: the platform's courier, no button, no cancel.
        {117, false, false, "platform", false, "acceptWidget.updateOrder", {0, 1}},
        {121, false, false, "platform", false, "acceptWidget.updateOrder", {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto page = open(c.id);
        EXPECT_EQ(page->isNewOrder(), c.isNewOrder);
        EXPECT_EQ(page->showsPayPanel(), c.showsPayPanel);
        EXPECT_EQ(page->courierBlock(), QString::fromLatin1(c.courierBlock));
        EXPECT_EQ(page->showsConfirm(), c.showsConfirm);
        EXPECT_EQ(page->confirmLabel(), QString::fromLatin1(c.confirmLabel));
        QList<int> menu;
        for (const auto& entry : page->menuEntries())
            menu.append(entry.toMap().value("value").toInt());
        EXPECT_EQ(menu, c.menu);
    }
    EXPECT_TRUE(open(108)->showsWoltLogo());
    EXPECT_EQ(open(117)->platformCourierName(), "Andres");

    // An online payment not finalized yet cannot be placed.
    auto unfinished = simOrder(101);
    unfinished.finalized = false;
    EXPECT_FALSE(open(unfinished)->confirmEnabled());
    EXPECT_TRUE(open(101)->confirmEnabled());
    // Wolt and Bolt are paid to the platform at its prices: their orders can be placed.
    EXPECT_TRUE(open(102)->confirmEnabled());
    EXPECT_TRUE(open(103)->confirmEnabled());
}

TEST_F(OnlineOrderDialogSim, PlacingSendsTheMinutesThenTheStatusThenThePayment) {
    // An as-soon-as-possible Bolt delivery paid online: cooked at once, its minutes sent with
    // the status, which does not notify the hub (the payment change does).
    auto bolt = open(102);
    choice(*bolt).choosePreset(5);
    QSignalSpy closes(bolt.get(), &OnlineOrderPageState::closeRequested);
    ASSERT_TRUE(confirm(*bolt));
    const auto& entries = sim.journal().entries();
    ASSERT_EQ(entries.size(), 5);
    // The order is read once before anything is sent, and again after its steps (whose answers
    // carry no order): a reject or cancel that met them is said.
    EXPECT_EQ(entries[0].method + ' ' + entries[0].path().toUtf8(), "GET /v1/mobile/orders/102");
    EXPECT_EQ(entries[1].method, "PATCH");
    EXPECT_EQ(entries[1].json()["cookingTime"]["value"], 20);
    EXPECT_EQ(entries[2].path(), "/v1/mobile/orders/UpdateOrderStatus");
    EXPECT_EQ(query(entries[2], "orderStatus"), "InPreparation");
    EXPECT_EQ(query(entries[2], "cookingTime"), "20");
    EXPECT_EQ(query(entries[2], "sendSocket"), "false");
    EXPECT_EQ(entries[3].path(), "/v1/mobile/orders/UpdatePaymentStatus");
    EXPECT_EQ(query(entries[3], "paymentStatus"), "Paid");
    EXPECT_EQ(entries[4].method + ' ' + entries[4].path().toUtf8(), "GET /v1/mobile/orders/102");
    EXPECT_EQ(bolt->store()->order().orderStatus, OrderStatus::InPreparation);
    EXPECT_EQ(bolt->store()->order().paymentStatus, PaymentStatus::Paid);
    EXPECT_EQ(closes.size(), 1);
    EXPECT_NE(std::find(folded.begin(), folded.end(), 102), folded.end());
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_TRUE(prints[0].kitchen);
    EXPECT_FALSE(bolt->store()->loadingState()->isLoading());

    // A Wolt pre-order is scheduled: Accepted, no minutes on the status, no kitchen receipt.
    prints.clear();
    auto wolt = open(103);
    choice(*wolt).choosePreset(10);
    ASSERT_TRUE(confirm(*wolt));
    const auto status = requests("PUT", "/orders/UpdateOrderStatus");
    ASSERT_EQ(status.size(), 1);
    EXPECT_EQ(query(status[0], "orderStatus"), "Accepted");
    EXPECT_EQ(query(status[0], "cookingTime"), "");
    EXPECT_EQ(simOrder(103).cookingTime, 30);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_FALSE(prints[0].kitchen);
}

// An as-soon-as-possible order accepted in its dialog: its kitchen slip reads the due words of its
// card, "as soon as possible" and the time the cooking ends.
TEST_F(OnlineOrderDialogSim, TheAcceptedOrdersSlipReadsTheDueWordsOfItsCard) {
    // The web shop's pickup, wanted as soon as possible.
    auto shop = open(101);
    choice(*shop).choosePreset(15);
    ASSERT_TRUE(confirm(*shop));
    ASSERT_EQ(prints.size(), 1u);
    ASSERT_TRUE(prints[0].kitchen);
    const OrderPostDto card = simOrder(101);
    ASSERT_FALSE(OrderModelExtension::hasGivenTime(card));
    const auto due = OrderModelExtension::dueTime(card);
    ASSERT_TRUE(due) << "the card reads the time its cooking ends";
    EXPECT_EQ(CheckHeader::content(prints[0].order, CheckForm::Kitchen, ReceiptSession{}).timeValue,
              translateKey(QStringLiteral("orderInfo.asap")) + ' ' + receipt_format::time(*due));
}

TEST_F(OnlineOrderDialogSim, ACookingTimePastTheDeadlineSendsNothing) {
    // The Wolt pre-order is due in 90 minutes: 20 + 2 h is refused, 20 + 50 goes.
    auto page = open(103);
    choice(*page).choosePreset(0);
    choice(*page).setSelectedHour(2);
    EXPECT_FALSE(confirm(*page));
    EXPECT_EQ(sim.journal().size(), 0);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], "errors.orderCookingTimeMoreThenDeadline");
    EXPECT_EQ(page->store()->order().orderStatus, OrderStatus::New);
    EXPECT_FALSE(page->store()->loadingState()->isLoading());

    choice(*page).choosePreset(50);
    EXPECT_TRUE(confirm(*page));
    EXPECT_EQ(simOrder(103).cookingTime, 70);
}

TEST_F(OnlineOrderDialogSim, ARetryAfterAFailedStepSendsTheMinutesOnceAndOnlyTheMissingRequests) {
    struct Case {
        const char* method;
        const char* path;
        SimReply reply;
        const char* toast;
        // The status shown after the failure: changed only by a request that went through.
        OrderStatus shown;
        qsizetype patches, statuses, payments;
    };
    const Case cases[] = {
        {"PATCH", "/orders/101", SimReply::message(409, "Order is locked"), "Order is locked",
         OrderStatus::New, 2, 1, 1},
        // The retry sends no update that changes nothing: the minutes were saved.
        // The status step may have landed: the accept is finished from what the server holds.
        {"PUT", "/orders/UpdateOrderStatus", SimReply::message(500, "down"),
         "toastMessage.acceptStatusUnknown toastMessage.acceptFinishWay", OrderStatus::New, 1, 2, 1},
        // The status step landed: the order is in the kitchen, and its slip printed. The order came
        // paid online, so finishing sends no payment step again.
        {"PUT", "/orders/UpdatePaymentStatus", SimReply::message(500, "down"),
         "toastMessage.acceptPaymentFailed toastMessage.acceptSlipPrinted toastMessage.acceptFinishWay",
         OrderStatus::InPreparation, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        startRow();
        // The web-shop pickup paid online, cooking time 0, as soon as possible.
        auto page = open(101);
        QSignalSpy closes(page.get(), &OnlineOrderPageState::closeRequested);
        choice(*page).choosePreset(10);
        sim.injectFault(c.method, c.path, RestServer::Fault::Reply, c.reply);
        EXPECT_FALSE(confirm(*page));
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_EQ(toasts[0], c.toast);
        EXPECT_EQ(lastingToasts, toasts) << "a stopped accept is said until closed";
        EXPECT_EQ(closes.size(), 0);
        EXPECT_EQ(page->store()->order().orderStatus, c.shown);
        // The board's refresh brings back whatever the server holds before the retry.
        publish(simOrder(101));

        EXPECT_TRUE(confirm(*page));
        EXPECT_EQ(closes.size(), 1);
        EXPECT_EQ(requests("PATCH", "/orders/101").size(), c.patches);
        EXPECT_EQ(requests("PUT", "/orders/UpdateOrderStatus").size(), c.statuses);
        EXPECT_EQ(requests("PUT", "/orders/UpdatePaymentStatus").size(), c.payments);
        EXPECT_EQ(simOrder(101).cookingTime, 10);
        EXPECT_EQ(simOrder(101).orderStatus, OrderStatus::InPreparation);
        EXPECT_EQ(simOrder(101).paymentStatus, PaymentStatus::Paid);
        EXPECT_EQ(page->store()->order().orderStatus, OrderStatus::InPreparation);
        EXPECT_EQ(prints.size(), 1u);
    }
}

TEST_F(OnlineOrderDialogSim, TheConfirmStaysBusyToTheEndAndASecondTapSendsNothing) {
    // The web-shop pickup paid online: the save, the status and the payment status.
    auto page = open(101);
    choice(*page).choosePreset(10);
    QSignalSpy closes(page.get(), &OnlineOrderPageState::closeRequested);
    auto* busy = page->store()->loadingState();
    // A second tap at the worst moment: on the next turn of the event loop after the busy flag
    // dropped, if the button still shows idle before the end.
    int idleMidway = 0;
    QObject::connect(busy, &LoadingState::isLoadingChanged, page.get(), [&] {
        if (busy->isLoading())
            return;
        QTimer::singleShot(0, page.get(), [&] {
            if (!busy->isLoading() && closes.isEmpty()) {
                ++idleMidway;
                page->confirm();
            }
        });
    });
    page->confirm();
    page->confirm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !closes.isEmpty(); }, 5000));
    QTest::qWait(200);
    EXPECT_EQ(idleMidway, 0);
    EXPECT_FALSE(busy->isLoading());
    EXPECT_EQ(requests("PATCH", "/orders/101").size(), 1);
    EXPECT_EQ(requests("PUT", "/orders/UpdateOrderStatus").size(), 1);
    EXPECT_EQ(requests("PUT", "/orders/UpdatePaymentStatus").size(), 1);
    EXPECT_EQ(closes.size(), 1);
    EXPECT_EQ(prints.size(), 1u);
}

TEST_F(OnlineOrderDialogSim, AFailedConfirmOfAWoltDriveOrderTellsTheWoltError) {
    // The own delivery scheduled for later, handed to Wolt Drive.
    auto order = simOrder(104);
    order.woltDriveAddress = "Narva mnt 5, Tallinn";
    auto page = open(order);
    sim.injectFault("PATCH", "/orders/104", RestServer::Fault::Reply, SimReply::message(409, "x"));
    EXPECT_FALSE(confirm(*page));
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], "errors.woltError");
}

TEST_F(OnlineOrderDialogSim, CancelIsAwaitedAndClosesOnlyOnceTheServerTookIt) {
    auto page = open(104);
    QSignalSpy closes(page.get(), &OnlineOrderPageState::closeRequested);
    sim.injectFault("PUT", "/orders/UpdateOrderStatus", RestServer::Fault::Reply,
                    SimReply::message(500, "down"));
    page->cancelOrder();
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() == 1; }, 5000));
    EXPECT_EQ(closes.size(), 0);
    EXPECT_EQ(refetched, std::vector<std::int64_t>{104});
    EXPECT_FALSE(page->store()->loadingState()->isLoading());

    page->cancelOrder();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closes.size() == 1; }, 5000));
    EXPECT_EQ(simOrder(104).orderStatus, OrderStatus::Canceled);
}

TEST_F(OnlineOrderDialogSim, AChosenCourierTravelsWithTheUpdate) {
    // A ready own delivery without a courier.
    auto s = services();
    EmployeeModel courier;
    courier.id = 4;
    courier.firstName = "Mati";
    courier.lastName = "Kask";
    s.couriers = [courier] { return std::vector<EmployeeModel>{courier}; };
    OnlineOrderPageState page(simOrder(118), s);
    sim.journal().clear();
    EXPECT_EQ(page.selectedCourierName(), QString());
    page.chooseCourier(0);
    EXPECT_EQ(page.selectedCourierName(), "Mati Kask");
    EXPECT_EQ(page.store()->order().deliveryDetails->courierId, 4);
    ASSERT_TRUE(confirm(page));
    const auto patches = requests("PATCH", "/orders/118");
    ASSERT_EQ(patches.size(), 1);
    EXPECT_EQ(patches[0].json()["deliveryDetails"]["value"]["courierId"], 4);
    EXPECT_EQ(requests("PUT", "/orders/UpdateOrderStatus").size(), 0);
}

TEST_F(OnlineOrderDialogSim, AWoltOrBoltAcceptRetriedAfterALostAnswerKeepsThePlatformTotal) {
    // The platform's prices differ from the menu's: Wolt sets its own per line, Bolt the
    // products' Bolt prices (Chicken burger 9.90, Coffee 3.20; the bacon option on top).
    struct Case {
        std::int64_t id;
        const char* total;
    };
    const Case cases[] = {{103, "16.00"}, {102, "13.10"}};
    for (const auto& c : cases)
        for (const bool bare : {false, true}) {
            // Bare: the retry's read-back and the update's answer carry the lines without their product
            // records, as a backend that sends no nested records may.
            SCOPED_TRACE(std::to_string(c.id) + (bare ? ", without product records" : ""));
            sim.state().updateAnswersBareLines = bare;
            startRow();
            const double total = Decimal::parse(c.total).toDouble();
            changeElsewhere(c.id, [&](Json& order) {
                if (c.id == 103) {
                    order["orderProducts"][0]["quantity"] = 1;
                    order["orderProducts"][0]["woltDiscountedPrice"] = 12.5;
                    order["orderProducts"][1]["quantity"] = 1;
                    order["orderProducts"][1]["woltDiscountedPrice"] = 3.5;
                }
                order["totalPrice"] = total;
                order["orderPaymentMethods"][0]["amount"] = total;
            });
            auto page = open(c.id);
            choice(*page).choosePreset(10);
            sim.injectFault("PATCH", QStringLiteral("/orders/%1").arg(c.id),
                            RestServer::Fault::HandleThenDrop);
            EXPECT_FALSE(confirm(*page));
            if (bare) {
                Json held = *findById(sim.state().orders, c.id);
                for (auto& line : held["orderProducts"])
                    line.erase("product");
                sim.injectFault("GET", QStringLiteral("/orders/%1").arg(c.id), RestServer::Fault::Reply,
                                SimReply::json(held));
            }
            EXPECT_TRUE(confirm(*page));

            const auto saved = simOrder(c.id);
            EXPECT_EQ(Decimal::fromDouble(saved.totalPrice).round(2), Decimal::parse(c.total));
            ASSERT_EQ(saved.orderPaymentMethods.size(), 1u);
            EXPECT_EQ(Decimal::fromDouble(saved.orderPaymentMethods[0].amount).round(2),
                      Decimal::parse(c.total));
            for (const auto& patch : requests("PATCH", QStringLiteral("/orders/%1").arg(c.id)))
                if (patch.json().contains("totalPrice"))
                    EXPECT_EQ(patch.json()["totalPrice"]["value"].get<double>(), total);

            // The customer receipt's rows add up to its subtotal, and its total is what the platform
            // charged (Bolt's bacon is no part of it).
            ASSERT_FALSE(prints.empty());
            const auto receipt =
                CustomerReceipt::content(prints.back().order, std::nullopt, ReceiptSession{});
            const Decimal rows = receiptRowsSum(receipt);
            ASSERT_FALSE(receipt.totals.empty());
            EXPECT_EQ(receipt.totals.front().value, receipt_format::money(rows));
            EXPECT_EQ(receipt.totals.front().value,
                      receipt_format::money(OrderModelExtension::linesValue(saved)));
            EXPECT_EQ(receipt.totals.back().value, receipt_format::money(Decimal::parse(c.total)));
        }
    sim.state().updateAnswersBareLines = false;
}

// The Accept of a new web-shop order while another device changes it, at each moment of the press:
// a change the read shows refuses it with the gate's reason and nothing is sent; one that meets the
// save or the steps on their way stops the press there and says so; a dish added elsewhere after
// the read does not stop an accept (the kitchen gets the server's lines, the rest unpaid is said).
TEST_F(OnlineOrderDialogSim, AnAcceptOverAChangeElsewhereIsRefusedOrStoppedAndSaid) {
    using namespace seconddevice;
    const Change changes[] = {Change::SameStep, Change::Cancel, Change::Reject, Change::DishAdded};
    for (const Change change : changes)
        for (const Moment moment : kMoments) {
            SCOPED_TRACE(std::string(name(change)) + ", " + name(moment));
            startRow();
            // The web-shop pickup paid online, as soon as possible.
            auto page = open(101);
            choice(*page).choosePreset(10);
            arm(sim, 101, moment, [&] {
                apply(sim.state(), *findById(sim.state().orders, 101), change, "Accepted", "InPreparation");
            });
            const bool accepted = confirm(*page);
            disarm(sim);
            const std::string status =
                simOrder(101).orderStatus == OrderStatus::InPreparation ? "InPreparation" : "other";
            // Another device's accept after the read is not seen: the accept's step answers with no
            // order, and the order ends accepted either way. (An accept that books the online payment
            // over a dish added elsewhere is refused, or stopped and said: it would book it short.)
            if (change == Change::SameStep && moment != Moment::BeforeRead) {
                EXPECT_TRUE(accepted);
                EXPECT_EQ(status, "InPreparation");
                continue;
            }
            // A dish added after the read does not stop the save nor the status step: the order is
            // accepted, the kitchen gets the server's lines and the rest unpaid is said as such.
            if (change == Change::DishAdded && moment != Moment::BeforeRead) {
                EXPECT_TRUE(accepted);
                EXPECT_EQ(status, "InPreparation");
                ASSERT_EQ(prints.size(), 1u);
                EXPECT_EQ(prints[0].order.orderProducts.size(), simOrder(101).orderProducts.size());
                const auto server = simOrder(101);
                ASSERT_EQ(toasts.size(), 1u);
                EXPECT_EQ(toasts[0], acceptedOwing(server, "toastMessage.owedPayTab",
                                                   {DecimalHelper::toCurrency(OrderMoney::unpaid(server))}));
                continue;
            }
            EXPECT_FALSE(accepted);
            ASSERT_EQ(toasts.size(), 1u);
            EXPECT_NE(toasts[0], translateKey(QStringLiteral("errors.unexpectedError")));
            EXPECT_TRUE(prints.empty()) << "no slip for an accept that did not go through";
            if (moment == Moment::BeforeRead)
                EXPECT_EQ(writesSent(sim.journal(), 101), 0) << "nothing sent over what the read showed";
            if (const char* ended = endsAs(change))
                EXPECT_EQ(enumName(simOrder(101).orderStatus), std::string(ended)) << "the order stays ended";
        }
}

// The accept's payment-status step got no answer, and another device rejected the order meanwhile:
// the slip printed once the status step landed, before the rejection; the retry reads the order,
// refuses, says so and prints nothing more.
TEST_F(OnlineOrderDialogSim, AnAcceptsRetryAfterItsOwnLostStepReadsTheOrderFirst) {
    OrderEdit::readBackAfter = std::chrono::milliseconds(200);
    auto page = open(101);
    choice(*page).choosePreset(10);
    sim.injectFault("PUT", "/orders/UpdatePaymentStatus", RestServer::Fault::HandleThenDrop);
    sim.afterHandling = [&](const SimRequest& r) {
        if (r.path == QStringLiteral("/orders/UpdatePaymentStatus")) {
            (*findById(sim.state().orders, 101))["orderStatus"] = "Rejected";
            sim.afterHandling = nullptr;
        }
    };
    EXPECT_FALSE(confirm(*page));
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_TRUE(prints[0].kitchen);
    ASSERT_TRUE(waitUntil([&] { return OrderEdit::terminalWait(101).count() == 0; }, 3000));
    toasts.clear();
    prints.clear();
    sim.journal().clear();
    EXPECT_FALSE(confirm(*page));
    EXPECT_EQ(simOrder(101).orderStatus, OrderStatus::Rejected) << "the rejection stays";
    EXPECT_TRUE(requests("PUT", "/orders/UpdatePaymentStatus").isEmpty());
    EXPECT_TRUE(requests("PUT", "/orders/UpdateOrderStatus").isEmpty());
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_TRUE(prints.empty()) << "no second slip, none for a rejected order";
}

// The Accept of the web-shop order paid online while another device adds or takes off a dish just
// as its status step lands: the order is accepted, the kitchen slip prints the lines the accept sent
// to the kitchen (the change is the other device's, and its slip), and one lasting message names the
// order, says it was accepted and what is unpaid (and how to take it) or overpaid.
TEST_F(OnlineOrderDialogSim, AnAcceptWhoseStatusLandedPrintsTheServersLinesAndSaysTheMoney) {
    using namespace seconddevice;
    for (const Change change : {Change::DishAdded, Change::DishRemoved}) {
        SCOPED_TRACE(name(change));
        startRow();
        auto page = open(101);
        choice(*page).choosePreset(10);
        sim.afterHandling = [&](const SimRequest& r) {
            if (r.path == QStringLiteral("/orders/UpdateOrderStatus")) {
                apply(sim.state(), *findById(sim.state().orders, 101), change, "Accepted", "InPreparation");
                sim.afterHandling = nullptr;
            }
        };
        EXPECT_TRUE(confirm(*page)) << "accepted: the dialog closes";
        sim.afterHandling = nullptr;
        const auto server = simOrder(101);
        EXPECT_EQ(server.orderStatus, OrderStatus::InPreparation);
        ASSERT_EQ(prints.size(), 1u);
        EXPECT_TRUE(prints[0].kitchen);
        EXPECT_EQ(prints[0].order.orderProducts.size(), 2u) << "the lines the server held at the step";
        const auto money = [](const char* amount) {
            return DecimalHelper::toCurrency(Decimal::parse(amount));
        };
        // 26.00 paid online for two burgers (9.50) and two lemonades (3.50): a lemonade added leaves
        // 3.50 unpaid; the burgers taken off leave 7.00 to pay and 19.00 to give back.
        const QString said = change == Change::DishAdded
                                 ? acceptedOwing(server, "toastMessage.owedPayTab", {money("3.50")})
                                 // Paid online: refunded through the web shop, not from the drawer.
                                 : acceptedOwing(server, "toastMessage.takenOverCostBack",
                                                 {money("26.00"), money("7.00"),
                                                  translateKey(QStringLiteral("toastMessage.overBackOnline"),
                                                               {money("19.00")})});
        ASSERT_EQ(lastingToasts.size(), 1u);
        EXPECT_EQ(lastingToasts[0], said);
    }
}

// A web-shop order costs its stored total: paid a cent short it is placed and the cent is said; a
// menu price raised since the customer ordered changes nothing; only an online payment the provider
// has not confirmed greys Place order, and then the button and its reason agree.
TEST_F(OnlineOrderDialogSim, AWebShopOrderIsPlaceableUnlessItsPaymentIsUnconfirmed) {
    enum class Row { CentShort, MenuPriceRose, Unconfirmed };
    for (const Row row : {Row::CentShort, Row::MenuPriceRose, Row::Unconfirmed}) {
        SCOPED_TRACE(static_cast<int>(row));
        startRow();
        Json& stored = *findById(sim.state().orders, 101);
        if (row == Row::CentShort)
            stored["orderPaymentMethods"][0]["amount"] =
                stored["orderPaymentMethods"][0]["amount"].get<double>() - 0.01;
        if (row == Row::MenuPriceRose)
            stored["orderProducts"][0]["product"]["totalPrice"] =
                stored["orderProducts"][0]["product"]["totalPrice"].get<double>() + 1.5;
        if (row == Row::Unconfirmed)
            stored["finalized"] = false;
        auto page = open(101);
        if (row == Row::Unconfirmed) {
            EXPECT_FALSE(page->confirmEnabled());
            EXPECT_EQ(page->confirmBlockedReason(),
                      translateKey(QStringLiteral("acceptWidget.paymentNotConfirmed")));
            continue;
        }
        ASSERT_TRUE(page->confirmEnabled()) << page->confirmBlockedReason().toStdString();
        EXPECT_TRUE(page->confirmBlockedReason().isEmpty());
        choice(*page).choosePreset(10);
        EXPECT_TRUE(confirm(*page));
        const auto server = simOrder(101);
        EXPECT_EQ(server.orderStatus, OrderStatus::InPreparation);
        EXPECT_EQ(server.paymentStatus, PaymentStatus::Paid);
        ASSERT_EQ(prints.size(), 1u);
        if (row == Row::MenuPriceRose) {
            EXPECT_TRUE(lastingToasts.empty()) << "paid what the shop charged";
            continue;
        }
        ASSERT_EQ(lastingToasts.size(), 1u);
        EXPECT_EQ(lastingToasts[0], acceptedOwing(server, "toastMessage.owedPayTab",
                                                  {DecimalHelper::toCurrency(Decimal::fromDouble(0.01))}));
    }
}

// Orders paid as they were charged are accepted without a word about money, their payment lines as
// stored: the demo's Bolt delivery (its option in the platform's price), its Wolt pre-order, and its
// web-shop pickup with priced options, as seeded and with a discount the shop gave.
TEST_F(OnlineOrderDialogSim, AnOrderPaidAsChargedIsAcceptedWithoutAWordAboutMoney) {
    const struct {
        const char* name;
        std::int64_t id;
        double discount;
        long cents;
    } cases[] = {
        {"Bolt delivery", 102, 0, 1170},
        {"Wolt pre-order", 103, 0, 3900},
        {"web-shop pickup with priced options", 127, 0, 2600},
        {"web-shop pickup with priced options, 2.25 off", 127, 2.25, 2375},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startRow();
        Json& stored = *findById(sim.state().orders, c.id);
        if (c.discount != 0) {
            stored["discount"] = c.discount;
            stored["orderPaymentMethods"][0]["amount"] = static_cast<double>(c.cents) / 100;
        }
        auto page = open(c.id);
        choice(*page).choosePreset(10);
        EXPECT_TRUE(confirm(*page));
        const Json& held = *findById(sim.state().orders, c.id);
        EXPECT_NE(held["orderStatus"], "New") << "accepted";
        EXPECT_EQ(held["paymentStatus"], "Paid");
        ASSERT_EQ(held["orderPaymentMethods"].size(), 1u);
        EXPECT_EQ(held["orderPaymentMethods"][0]["paymentMethodId"], 3);
        EXPECT_EQ(std::lround(held["orderPaymentMethods"][0]["amount"].get<double>() * 100), c.cents);
        EXPECT_TRUE(toasts.empty()) << toasts.front().toStdString();
    }
}
