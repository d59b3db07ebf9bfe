// Each kitchen slip prints once, on every road.
#include "kitchen_slip_fixture.h"

#include "extensions/order_display_extension.h"
#include "integration/orders/second_device.h"
#include "pages/online_order_page/online_order_confirm.h"
#include "pages/online_order_page/online_order_page_state.h"
#include "rest/order_seed.h"
#include "store/cooking_time_choice/cooking_time_choice.h"
#include "store/orders/orders_state.h"
#include "store/quick_order_state/quick_order_state.h"
#include "store/time_page_state/time_page_state.h"

using namespace std::chrono_literals;

namespace {

class KitchenSlipOnce : public KitchenSlipFixture {};

// The Accept of the web-shop order paid online: its save lands but its answer is lost, another device
// raises or lowers the order, the retry is refused and sends nothing; then the next press in the same
// dialog, or a press in the dialog opened again, accepts it: the kitchen gets one slip in all.
TEST_F(KitchenSlipOnce, AnAcceptAfterItsOwnLostSaveAndAChangeElsewherePrintsOneSlip) {
    using namespace seconddevice;
    KitchenPrinter kitchen("127.0.0.91");
    startPrinting();
    connect({kitchen.model("Kitchen")});
    for (const bool reopened : {false, true})
        for (const Change change : {Change::DishAdded, Change::DishRemoved}) {
            SCOPED_TRACE(std::string(name(change)) +
                         (reopened ? ", the dialog opened again" : ", next press"));
            sim.state().orders.clear();
            seedDemoOrders(sim.state());
            OrderWriteGate::forgetOwnSteps();
            OrderEdit::forgetUnanswered();
            drain();
            const int before = kitchen.slips();
            auto page = std::make_unique<OnlineOrderPageState>(simOrder(101), printingServices());
            page->timePageState()->choice()->choosePreset(10);
            sim.injectFault("PATCH", QStringLiteral("/orders/101"), RestServer::Fault::HandleThenDrop);
            EXPECT_FALSE(runTask(page->confirmRoad()->confirm()));
            // On the server only: the dialog has not heard of it.
            apply(sim.state(), *findById(sim.state().orders, 101), change, "Accepted", "InPreparation");
            toasts.clear();
            EXPECT_FALSE(runTask(page->confirmRoad()->confirm())) << "the retry is refused";
            EXPECT_EQ(toasts.size(), 1u);
            if (reopened) {
                page.reset();
                page = std::make_unique<OnlineOrderPageState>(simOrder(101), printingServices());
                page->timePageState()->choice()->choosePreset(10);
            }
            EXPECT_TRUE(runTask(page->confirmRoad()->confirm()));
            EXPECT_EQ(simOrder(101).orderStatus, OrderStatus::InPreparation);
            drain();
            EXPECT_EQ(kitchen.slips() - before, 1) << "one kitchen slip for the accept";
        }
}

// The Accept's slip belongs to its step to In preparation: it prints as soon as that step is known to
// have landed (its answer, or the read after its lost answer), whatever the payment step after it
// does, and never again: not on the next press, not in the dialog opened again from the card that
// still shows New (which offers to finish the accept and names no other device), not on the card's
// own step. The controls printed their one slip before this too.
TEST_F(KitchenSlipOnce, AnAcceptsSlipPrintsOnceItsStepToTheKitchenLandedWhateverFollows) {
    KitchenPrinter kitchen("127.0.0.92");
    startPrinting();
    connect({kitchen.model("Kitchen")});
    enum class Kind { PaidOnlinePickup, CashPickup, DineIn, PaidOnlineDelivery };
    const struct Row {
        const char* why;
        Kind kind;
        const char* path;
        RestServer::Fault fault;
        int times;
        // The first press goes through (the dialog closes).
        bool firstPressThrough;
    } rows[] = {
        {"pickup paid online, its payment step answers 503", Kind::PaidOnlinePickup,
         "/orders/UpdatePaymentStatus", RestServer::Fault::Reply, 1, false},
        {"pickup paid online, its payment answer lost on the re-send too", Kind::PaidOnlinePickup,
         "/orders/UpdatePaymentStatus", RestServer::Fault::HandleThenDrop, 2, false},
        {"cash pickup, its status answer lost on the re-send too", Kind::CashPickup,
         "/orders/UpdateOrderStatus", RestServer::Fault::HandleThenDrop, 2, true},
        {"dine-in, its status answer lost on the re-send too", Kind::DineIn, "/orders/UpdateOrderStatus",
         RestServer::Fault::HandleThenDrop, 2, true},
        // Controls.
        {"delivery paid online, its payment step answers 503", Kind::PaidOnlineDelivery,
         "/orders/UpdatePaymentStatus", RestServer::Fault::Reply, 1, false},
        {"pickup paid online, one lost status answer the re-send heals", Kind::PaidOnlinePickup,
         "/orders/UpdateOrderStatus", RestServer::Fault::HandleThenDrop, 1, true},
        {"pickup paid online, no fault", Kind::PaidOnlinePickup, nullptr, RestServer::Fault::Reply, 0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        sim.state().orders.clear();
        seedDemoOrders(sim.state());
        Json& order = *findById(sim.state().orders, 101);
        if (row.kind == Kind::CashPickup || row.kind == Kind::DineIn) {
            order["orderPaymentMethods"] = Json::array();
            order["paymentStatus"] = "UnPaid";
        }
        if (row.kind == Kind::DineIn)
            order["type"] = "DineIn";
        if (row.kind == Kind::PaidOnlineDelivery) {
            order["type"] = "Delivery";
            order["deliveryDetails"] = {{"courierId", nullptr},
                                        {"deliveryZoneId", 1},
                                        {"deliveryAddress", "Tammsaare tee 104, Tallinn"},
                                        {"deliveryFee", 0.0}};
        }
        OrderWriteGate::forgetOwnSteps();
        OrderEdit::forgetUnanswered();
        drain();
        toasts.clear();
        const int before = kitchen.slips();
        // The card shows New throughout: the board has not heard of the accept.
        const OrderPostDto card = simOrder(101);

        auto page = std::make_unique<OnlineOrderPageState>(card, printingServices());
        page->timePageState()->choice()->choosePreset(10);
        if (row.path)
            sim.injectFault("PUT", QString::fromLatin1(row.path), row.fault, SimReply::message(503, "busy"),
                            0, row.times);
        EXPECT_EQ(runTask(page->confirmRoad()->confirm()), row.firstPressThrough);
        sim.clearFaults();
        EXPECT_EQ(simOrder(101).orderStatus, OrderStatus::InPreparation);
        drain();
        if (row.kind != Kind::PaidOnlineDelivery)
            EXPECT_EQ(kitchen.slips() - before, 1) << "one slip on the first press";
        if (!row.firstPressThrough) {
            ASSERT_FALSE(toasts.empty());
            EXPECT_TRUE(toasts.back().contains("acceptSlipPrinted")) << "its slip printed";
            EXPECT_TRUE(toasts.back().contains("acceptFinishWay")) << "the way on";
        }

        // Opened again from the card: an unfinished accept is offered to be finished.
        page = std::make_unique<OnlineOrderPageState>(card, printingServices());
        EXPECT_EQ(page->confirmLabel(), row.firstPressThrough ? QStringLiteral("acceptWidget.placeOrder")
                                                              : QStringLiteral("acceptWidget.finishAccept"));
        EXPECT_TRUE(runTask(page->confirmRoad()->confirm()));
        EXPECT_EQ(simOrder(101).paymentStatus, row.kind == Kind::CashPickup || row.kind == Kind::DineIn
                                                   ? PaymentStatus::UnPaid
                                                   : PaymentStatus::Paid);

        // The card's own step.
        pressOnCard(card, ButtonStatus::APPROVE);
        EXPECT_EQ(kitchen.slips() - before, 1) << "one slip in all";
        EXPECT_FALSE(namesAnotherDevice())
            << "no press names another device: "
            << QStringList(toasts.begin(), toasts.end()).join(" | ").toStdString();
    }
}

// A quick order paid and a pickup cooked while the kitchen printer is away; the kitchen marks the
// pickup Ready meanwhile. Once the printer answers, the quick order's slip is offered (it is Ready
// from the start and not handed out) and printed once on the press; the pickup is listed as marked
// Ready, not printed.
TEST_F(KitchenSlipOnce, AMissedSlipIsOfferedWhileTheKitchenIsNotDoneWithItsOrder) {
    KitchenPrinter kitchen("127.0.0.92");
    startPrinting();
    connect({kitchen.model("Kitchen")});
    kitchen.stop();

    QuickOrderState quick(customers.get(), std::nullopt, printingServices());
    quick.onMenuDishSelect(simProduct(1));
    waitForTask(quick.onReadyPressed());
    ASSERT_TRUE(quick.order().id);
    const auto quickId = *quick.order().id;
    {
        const auto blocks = cashBlocks(quick);
        waitForTask(quick.onPay(false));
    }
    const auto pickupId = cookPickup();
    const auto pickupName = OrderNumberExtension::text(pickupId, simOrder(pickupId).dailyNumber);
    drain();
    ASSERT_TRUE(printing->hasUnreachedPrinter());
    changeElsewhere(pickupId, [](Json& order) { order["orderStatus"] = "Ready"; });
    ASSERT_EQ(simOrder(quickId).orderStatus, OrderStatus::Ready);

    kitchen.start();
    ASSERT_TRUE(waitUntil([&] { return back.count(QStringLiteral("Kitchen")) > 0; }));
    const PrinterBackNotice offered = back[QStringLiteral("Kitchen")];
    EXPECT_EQ(offered.slips, 1) << "the quick order's slip";
    ASSERT_EQ(offered.notPrinted.size(), 1u);
    EXPECT_EQ(offered.notPrinted[0].first, pickupName);
    EXPECT_EQ(offered.notPrinted[0].second, OrderStatus::Ready);
    ASSERT_TRUE(offered.printSlips);
    EXPECT_EQ(kitchen.slips(), 0) << "nothing prints by itself";

    press(offered);
    EXPECT_EQ(kitchen.slips(), 1);
    EXPECT_EQ(back[QStringLiteral("Kitchen")].printedLate, 1);
    press(offered);
    EXPECT_EQ(kitchen.slips(), 1) << "printed once";
}

// Two stored kitchen printers away at a restart (they missed a drawer before it), a Cook while their
// first connects are still unanswered, both back: each prints the Cook's slip once.
TEST_F(KitchenSlipOnce, ARestartWithTwoPrintersAwayPrintsTheSlipOnceOnEach) {
    KitchenPrinter grill("127.0.0.93"), bar("127.0.0.94");
    startPrinting();
    connect({grill.model("Grill"), bar.model("Bar")});
    grill.silence();
    bar.silence();
    printing->openDrawer();
    drain();
    ASSERT_TRUE(printing->hasUnreachedPrinter());

    startPrinting(false);
    // The Cook comes once the stored printers are restored, while their first connects are unanswered.
    ASSERT_TRUE(waitUntil([&] { return printing->savedPrinters().size() == 2; }));
    const auto cooked = cookPickup();
    ASSERT_NE(cooked, 0);
    waitForTask(std::move(*starting));
    drain();
    grill.start();
    bar.start();
    ASSERT_TRUE(waitUntil([&] { return back.size() == 2 && !printing->hasUnreachedPrinter(); }, 10000));
    for (const char* name : {"Grill", "Bar"}) {
        SCOPED_TRACE(name);
        const PrinterBackNotice notice = back[QString::fromLatin1(name)];
        EXPECT_EQ(notice.slips, 1);
        press(notice);
    }
    EXPECT_EQ(grill.slips(), 1);
    EXPECT_EQ(bar.slips(), 1);
}

// A kept slip is judged by its order, not by the board's list. The printer away, a pickup cooked,
// the printer back: an order the board does not list (a filter such as Online, Paid or "My orders",
// or its section not loaded) is read by id at the press. While that read fails, the slip is neither
// printed nor dropped; it stays offered.
TEST_F(KitchenSlipOnce, AMissedSlipOfAnOrderTheBoardDoesNotListIsJudgedByItsRead) {
    const struct Row {
        const char* why;
        bool listed;
        // The status another device moved it to meanwhile.
        const char* status;
        int failedReads;
        int printed;
    } rows[] = {
        {"listed, in preparation (control)", true, "InPreparation", 0, 1},
        {"not listed, read in preparation", false, "InPreparation", 0, 1},
        {"not listed, its read fails once, then in preparation", false, "InPreparation", 1, 1},
        {"not listed, read as marked Ready", false, "Ready", 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        forgetPrinting();
        KitchenPrinter kitchen("127.0.0.95");
        startPrinting();
        connect({kitchen.model("Kitchen")});
        kitchen.stop();
        const auto cooked = cookPickup();
        drain();
        ASSERT_TRUE(printing->hasUnreachedPrinter());
        changeElsewhere(cooked, [&](Json& order) { order["orderStatus"] = row.status; });
        offBoard.clear();
        if (!row.listed)
            offBoard.insert(cooked);
        back.clear();
        kitchen.start();
        ASSERT_TRUE(waitUntil([&] { return back.count(QStringLiteral("Kitchen")) > 0; }, 10000));
        PrinterBackNotice offered = back[QStringLiteral("Kitchen")];
        EXPECT_EQ(offered.slips, 1) << "offered until its order is known";
        for (int failed = 0; failed < row.failedReads; ++failed) {
            sim.injectFault("GET", QStringLiteral("/orders/%1").arg(cooked), RestServer::Fault::Reply,
                            SimReply::message(503, "busy"));
            press(offered);
            EXPECT_EQ(kitchen.slips(), 0) << "not printed blind";
            offered = back[QStringLiteral("Kitchen")];
            EXPECT_TRUE(offered.notPrinted.empty()) << "not said to be done with";
            EXPECT_EQ(offered.slips, 1) << "still offered";
        }
        press(offered);
        EXPECT_EQ(kitchen.slips(), row.printed);
        if (row.printed == 0) {
            const auto& said = back[QStringLiteral("Kitchen")].notPrinted;
            ASSERT_EQ(said.size(), 1u);
            EXPECT_EQ(said[0].second, OrderStatus::Ready);
            continue;
        }
        press(offered);
        EXPECT_EQ(kitchen.slips(), row.printed) << "printed once";
    }
}

} // namespace
