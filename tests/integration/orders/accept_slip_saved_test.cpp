// The Accept's kitchen slip is the step's, saved the moment the step is known to have landed: a
// closed dialog, a stalled backend or a restart cannot take it, and an accept left unfinished is
// finished from what the server holds. Two kitchen printers count the slips each got.
#include "kitchen_slip_fixture.h"

#include "extensions/order_display_extension.h"
#include "pages/online_order_page/online_order_confirm.h"
#include "pages/online_order_page/online_order_page_state.h"
#include "rest/order_seed.h"
#include "store/cooking_time_choice/cooking_time_choice.h"
#include "store/order_store/order_messages.h"
#include "store/order_store/own_steps.h"
#include "store/printer/missed_prints.h"
#include "store/time_page_state/time_page_state.h"

namespace {

// The web-shop pickup 101 as each kind of online order, New and as soon as possible.
enum class Kind { PaidOnlinePickup, CashPickup, Delivery, DineIn, Wolt, Bolt };

const char* name(Kind kind) {
    switch (kind) {
    case Kind::PaidOnlinePickup:
        return "web-shop pickup paid online";
    case Kind::CashPickup:
        return "cash web-shop pickup";
    case Kind::Delivery:
        return "web-shop delivery";
    case Kind::DineIn:
        return "web-shop dine-in";
    case Kind::Wolt:
        return "Wolt";
    case Kind::Bolt:
        return "Bolt";
    }
    return "";
}

class AcceptSlipSaved : public KitchenSlipFixture {
protected:
    void SetUp() override {
        KitchenSlipFixture::SetUp();
        // The application starts a run of its own; a restart below starts another.
        OwnSteps::startRun();
    }

    // The kitchen's two printers, connected in a fresh printing store.
    void startKitchen() {
        forgetPrinting();
        grill.emplace("127.0.0.96");
        bar.emplace("127.0.0.97");
        startPrinting();
        connect({grill->model("Grill"), bar->model("Bar")});
    }
    void expectSlipsEach(int n) {
        EXPECT_EQ(grill->slips(), n) << "on the grill";
        EXPECT_EQ(bar->slips(), n) << "on the bar";
    }

    OrderPostDto seedAccept(Kind kind) {
        sim.state().orders.clear();
        seedDemoOrders(sim.state());
        OrderWriteGate::forgetOwnSteps();
        OrderEdit::forgetUnanswered();
        Json& order = *findById(sim.state().orders, 101);
        if (kind != Kind::PaidOnlinePickup) {
            order["orderPaymentMethods"] = Json::array();
            order["paymentStatus"] = "UnPaid";
        }
        if (kind == Kind::DineIn)
            order["type"] = "DineIn";
        if (kind == Kind::Delivery || kind == Kind::Wolt || kind == Kind::Bolt) {
            order["type"] = "Delivery";
            order["deliveryDetails"] = {{"courierId", nullptr},
                                        {"deliveryZoneId", 1},
                                        {"deliveryAddress", "Tammsaare tee 104, Tallinn"},
                                        {"deliveryFee", 0.0}};
        }
        if (kind == Kind::Wolt)
            order["platformType"] = "Wolt";
        if (kind == Kind::Bolt)
            order["platformType"] = "Bolt";
        toasts.clear();
        troubles.clear();
        return simOrder(101);
    }
    std::unique_ptr<OnlineOrderPageState> openDialog(const OrderPostDto& card) {
        auto page = std::make_unique<OnlineOrderPageState>(card, printingServices());
        page->timePageState()->choice()->choosePreset(10);
        return page;
    }
    // The step to In preparation lands, its answer is lost (on the re-send too) and the read after it
    // fails: the press ends not knowing.
    void loseStatusAnswerAndRead() {
        sim.injectFault("PUT", QStringLiteral("/orders/UpdateOrderStatus"), RestServer::Fault::HandleThenDrop,
                        {}, 0, 2);
        sim.beforeHandling = [this](const SimRequest& request) {
            if (request.path == QStringLiteral("/orders/UpdateOrderStatus"))
                sim.injectFault("GET", QStringLiteral("/orders/101"), RestServer::Fault::Reply,
                                SimReply::message(503, "busy"), 0, 5);
        };
    }
    void TearDown() override {
        sim.beforeHandling = nullptr;
        KitchenSlipFixture::TearDown();
    }
    // The printer's notice offers its missed slip; one press prints it, a second prints nothing.
    void pressOfferedSlip(const char* printer) {
        SCOPED_TRACE(printer);
        ASSERT_TRUE(waitUntil([&] { return back.count(QString::fromLatin1(printer)) > 0; }, 10000));
        const PrinterBackNotice offered = back[QString::fromLatin1(printer)];
        EXPECT_EQ(offered.slips, 1);
        press(offered);
        press(offered);
    }

    std::optional<KitchenPrinter> grill, bar;
};

// Place order on a web-shop pickup whose status answer is held 1 s, the dialog's page closed 0.3 s
// in (its X, or a tap outside); then Ready on the card before the dialog is opened again. The slip
// prints on each printer once; a payment step left is said and finished in the dialog opened again,
// with no words of another device. Controls: the dialog left open, and no fault.
TEST_F(AcceptSlipSaved, ADialogClosedWhileItsAcceptRunsLosesNoSlip) {
    const struct Row {
        Kind kind;
        bool held;
        bool closed;
    } rows[] = {
        {Kind::PaidOnlinePickup, true, true},
        {Kind::CashPickup, true, true},
        {Kind::PaidOnlinePickup, true, false},
        {Kind::CashPickup, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(name(row.kind)) + (row.held ? ", status answer held" : ", no fault") +
                     (row.closed ? ", dialog closed" : ", dialog left open"));
        startKitchen();
        const OrderPostDto card = seedAccept(row.kind);
        auto page = openDialog(card);
        if (row.held)
            sim.injectFault("PUT", QStringLiteral("/orders/UpdateOrderStatus"), RestServer::Fault::Delay, {},
                            1000);
        auto pressed = page->confirmRoad()->confirm();
        if (row.closed) {
            QTest::qWait(300);
            page.reset();
        }
        ASSERT_TRUE(waitUntil([&] { return simOrder(101).orderStatus == OrderStatus::InPreparation; }, 5000));
        QTest::qWait(1200);
        drain();
        expectSlipsEach(1);

        // Closed before its payment step went out: said, with the way to finish it.
        const QString key = OrderMessages::acceptKey(101);
        const bool left = row.closed && row.kind == Kind::PaidOnlinePickup;
        ASSERT_EQ(troubles.count(key), left ? 1u : 0u);
        if (left)
            EXPECT_TRUE(troubles[key].contains("acceptFinishWay"));

        pressOnCard(simOrder(101), ButtonStatus::READY);
        EXPECT_EQ(simOrder(101).orderStatus, OrderStatus::Ready);
        page = openDialog(simOrder(101));
        if (left) {
            EXPECT_EQ(page->confirmLabel(), QStringLiteral("acceptWidget.finishAccept"));
            EXPECT_TRUE(runTask(page->confirmRoad()->confirm()));
            EXPECT_EQ(troubles.count(key), 0u);
            page = openDialog(simOrder(101));
        }
        EXPECT_TRUE(page->showsPayPanel()) << "the accept is over: its rest is taken here";
        EXPECT_EQ(simOrder(101).paymentStatus,
                  row.kind == Kind::PaidOnlinePickup ? PaymentStatus::Paid : PaymentStatus::UnPaid);
        drain();
        expectSlipsEach(1);
        EXPECT_FALSE(namesAnotherDevice());
    }
}

// The backend stalls right after the step to In preparation answered: no kitchen slip waits on it.
// A paid order's payments are read only for a customer receipt, once per job; when that read fails
// only the receipt is lost, and said.
TEST_F(AcceptSlipSaved, NoKitchenSlipWaitsOnTheBackend) {
    const struct Row {
        const char* why;
        bool accept;
        // The bar prints customer receipts too.
        bool barPrintsCustomer;
    } rows[] = {
        {"an Accept paid online", true, false},
        {"a pay-first pickup's Cook", false, false},
        {"a pay-first pickup's Cook, the bar printing customer receipts", false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        forgetPrinting();
        grill.emplace("127.0.0.96");
        bar.emplace("127.0.0.97");
        startPrinting();
        PrinterModel barModel = bar->model("Bar");
        barModel.printCustomer = row.barPrintsCustomer;
        connect({grill->model("Grill"), barModel});
        receiptsNotPrinted.clear();
        const auto reads = [&] { return count("GET", QStringLiteral("/transactions")); };
        const auto readsBefore = reads();
        // Every read of an order's payments stalls.
        sim.injectFault("GET", QStringLiteral("/transactions"), RestServer::Fault::Hang, {}, 0, 20);

        std::int64_t id = 101;
        std::unique_ptr<PickupOrderState> pickup;
        if (row.accept) {
            auto page = openDialog(seedAccept(Kind::PaidOnlinePickup));
            EXPECT_TRUE(runTask(page->confirmRoad()->confirm()));
        } else {
            pickup = std::make_unique<PickupOrderState>(customers.get(), std::nullopt, printingServices());
            pickup->onMenuDishSelect(simProduct(1));
            {
                const auto blocks = cashBlocks(*pickup);
                runTask(pickup->onPay());
            }
            drain();
            runTask(pickup->sendOrder({.minutes = 5}));
            id = sim.state().orders.back()["id"].get<std::int64_t>();
        }
        drain();
        expectSlipsEach(1);
        if (!row.barPrintsCustomer) {
            EXPECT_EQ(reads(), readsBefore) << "no receipt asked for them";
            continue;
        }
        ASSERT_TRUE(waitUntil([&] { return !receiptsNotPrinted.empty(); }, 5000));
        EXPECT_EQ(receiptsNotPrinted.back(), OrderNumberExtension::text(id, simOrder(id).dailyNumber));
        sim.clearFaults();
        drain();
        expectSlipsEach(1);
    }
}

// The step to In preparation landed with its answer lost and the read after it failing, then a
// restart, for each kind of online order: the slip is not printed by itself; the dialog opened again
// finishes the accept from the server's copy and the slip is offered on each printer, printed once
// on one press.
TEST_F(AcceptSlipSaved, AnAcceptUnknownAcrossARestartOffersItsSlipOnce) {
    for (const Kind kind :
         {Kind::PaidOnlinePickup, Kind::CashPickup, Kind::Delivery, Kind::DineIn, Kind::Wolt, Kind::Bolt}) {
        SCOPED_TRACE(name(kind));
        startKitchen();
        const OrderPostDto card = seedAccept(kind);
        auto page = openDialog(card);
        loseStatusAnswerAndRead();
        EXPECT_FALSE(runTask(page->confirmRoad()->confirm()));
        sim.beforeHandling = nullptr;
        sim.clearFaults();
        ASSERT_EQ(simOrder(101).orderStatus, OrderStatus::InPreparation);
        drain();
        expectSlipsEach(0);

        // The restart.
        page.reset();
        dropPrinting();
        OrderEdit::forgetUnanswered();
        OwnSteps::startRun();
        back.clear();
        startPrinting();

        page = openDialog(card);
        EXPECT_EQ(page->confirmLabel(), QStringLiteral("acceptWidget.finishAccept"));
        EXPECT_TRUE(runTask(page->confirmRoad()->confirm()));
        drain();
        expectSlipsEach(0);
        pressOfferedSlip("Grill");
        pressOfferedSlip("Bar");
        expectSlipsEach(1);
        EXPECT_EQ(simOrder(101).paymentStatus,
                  kind == Kind::PaidOnlinePickup ? PaymentStatus::Paid : PaymentStatus::UnPaid);
        EXPECT_FALSE(namesAnotherDevice());
    }
}

// A slip saved as due when the terminal stopped before its printers took it: found at start-up, it
// is offered as missed, never printed by itself, and one press prints it once.
TEST_F(AcceptSlipSaved, ASlipDueAtAStopIsOfferedAfterTheRestart) {
    startKitchen();
    seedAccept(Kind::CashPickup);
    changeElsewhere(101, [](Json& o) { o["orderStatus"] = "InPreparation"; });
    const OrderPostDto order = simOrder(101);
    dropPrinting();
    storeDueSlips(
        {DueSlip{1, MissedSlip{order, DateTime::now()}, {grill->model("Grill"), bar->model("Bar")}}});
    back.clear();
    startPrinting();
    drain();
    expectSlipsEach(0);
    pressOfferedSlip("Grill");
    pressOfferedSlip("Bar");
    expectSlipsEach(1);
}

// An accept left unfinished (its payment step answered 503; or cash, its status answer lost twice and
// the read after it failed), then Ready on this terminal's own card or on another device, or the order
// cancelled elsewhere. On its own card the slip prints once (read In preparation before the step); on
// another device no slip prints now. "Finish the accept" finishes it with no words of another device
// and the failure's message ends; the dialog then takes the rest with Pay and hands the order out. A
// cancelled order ends the accept: nothing is sent, and the words say so.
TEST_F(AcceptSlipSaved, AnUnfinishedAcceptIsFinishedFromWhatTheServerHolds) {
    enum class Then { ReadyOnOwnCard, ReadyElsewhere, CancelledElsewhere };
    const struct Row {
        Kind kind;
        Then then;
        int slips;
    } rows[] = {
        {Kind::PaidOnlinePickup, Then::ReadyOnOwnCard, 1},
        {Kind::CashPickup, Then::ReadyOnOwnCard, 1},
        {Kind::PaidOnlinePickup, Then::ReadyElsewhere, 1},
        {Kind::CashPickup, Then::ReadyElsewhere, 0},
        {Kind::PaidOnlinePickup, Then::CancelledElsewhere, 1},
        {Kind::CashPickup, Then::CancelledElsewhere, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(name(row.kind)) + (row.then == Then::ReadyOnOwnCard ? ", Ready on its card"
                                                    : row.then == Then::ReadyElsewhere
                                                        ? ", Ready elsewhere"
                                                        : ", cancelled elsewhere"));
        startKitchen();
        const OrderPostDto card = seedAccept(row.kind);
        auto page = openDialog(card);
        if (row.kind == Kind::PaidOnlinePickup)
            sim.injectFault("PUT", QStringLiteral("/orders/UpdatePaymentStatus"), RestServer::Fault::Reply,
                            SimReply::message(503, "busy"));
        else
            loseStatusAnswerAndRead();
        EXPECT_FALSE(runTask(page->confirmRoad()->confirm()));
        sim.beforeHandling = nullptr;
        sim.clearFaults();
        const QString key = OrderMessages::acceptKey(101);
        ASSERT_EQ(troubles.count(key), 1u) << "the failure is said until the accept is finished";
        EXPECT_TRUE(troubles[key].contains("acceptFinishWay"));
        page.reset();

        if (row.then == Then::ReadyOnOwnCard)
            pressOnCard(simOrder(101), ButtonStatus::READY);
        else
            changeElsewhere(101, [&](Json& o) {
                o["orderStatus"] = row.then == Then::ReadyElsewhere ? "Ready" : "Canceled";
            });

        page = openDialog(simOrder(101));
        EXPECT_FALSE(page->showsPayPanel()) << "the accept comes first";
        const auto sent = [&] {
            return count("PUT", QStringLiteral("/orders/UpdateOrderStatus")) +
                   count("PUT", QStringLiteral("/orders/UpdatePaymentStatus")) +
                   count("PATCH", QStringLiteral("/orders/101"));
        };
        const auto writes = sent();
        toasts.clear();
        EXPECT_TRUE(runTask(page->confirmRoad()->confirm()));
        EXPECT_EQ(troubles.count(key), 0u) << "its message ended";
        EXPECT_FALSE(namesAnotherDevice());
        drain();
        expectSlipsEach(row.slips);
        if (row.then == Then::CancelledElsewhere) {
            EXPECT_EQ(sent(), writes) << "nothing sent";
            ASSERT_FALSE(toasts.empty());
            EXPECT_TRUE(toasts.back().contains("acceptEnded"));
            continue;
        }
        EXPECT_EQ(simOrder(101).paymentStatus,
                  row.kind == Kind::PaidOnlinePickup ? PaymentStatus::Paid : PaymentStatus::UnPaid);
        page = openDialog(simOrder(101));
        EXPECT_TRUE(page->showsPayPanel());
        if (row.kind == Kind::CashPickup) {
            // A web-shop order's rest is taken in the branch's online methods but "Online".
            const auto blocks = typedBlocks(*page->store(), "Card");
            ASSERT_TRUE(page->store()->canPay());
            runTask(page->store()->onPay(true));
            EXPECT_EQ(simOrder(101).paymentStatus, PaymentStatus::Paid);
            EXPECT_EQ(simOrder(101).orderStatus, OrderStatus::Completed);
        }
    }
}

} // namespace
