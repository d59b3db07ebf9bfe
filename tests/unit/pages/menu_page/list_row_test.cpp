// The list layout's row: its actions by state and platform, who may swipe it, the pane's width,
// what its five blocks show and what each action does.
#include "board_test_support.h"
#include "unit/store/orders/orders_test_support.h"

#include "pages/menu_page/list_row_rules.h"
#include "pages/menu_page/order_row_model.h"

#include <gtest/gtest.h>

namespace {
namespace L = ListRowRules;
using A = SliderActionStatus;
using S = OrderStatus;

// The row model is tested without a store or a screen: its actions write into the fixture's
// record, and the tests read back what was asked. GoogleTest builds a new fixture for each test,
// so the record starts empty.
class ListRowTest : public BoardRulesFixture {
protected:
    // Each callback has its own list or counter, so a test can also show that an action did not
    // reach the other targets.
    struct Calls {
        std::vector<std::pair<std::int64_t, ButtonStatus>> changes;
        int prints = 0;
        std::vector<OrderPostDto> replaced;
        std::vector<OrderPostDto> rejected;
        // The tuple holds the target, then isEdit, then isPay.
        std::vector<std::tuple<OpenOrderTarget, bool, bool>> routes;
    };
    // A row model whose actions only record what they were asked.
    std::unique_ptr<OrderRowModel> rowFor(const OrderPostDto& o, std::optional<std::int64_t> userId = 9,
                                          std::optional<BranchModel> b = std::nullopt) {
        // The callbacks capture the fixture, so a row must not outlive the test that made it. The
        // record belongs to the fixture and not to the row: rows made one after another add to the
        // same lists, and a temporary row leaves its entries behind.
        auto row = std::make_unique<OrderRowModel>();
        // The callbacks are matched by position: status change, kitchen print, replace, reject,
        // open. Reordering the members of the actions type would misdirect them without a compile
        // error where the signatures agree, as with replace and reject.
        row->setActions({
            [this](const OrderPostDto& x, ButtonStatus s) { calls.changes.emplace_back(*x.id, s); },
            [this](const OrderPostDto&) { ++calls.prints; },
            [this](const OrderPostDto& x) { calls.replaced.push_back(x); },
            [this](const OrderPostDto& x) { calls.rejected.push_back(x); },
            [this](const OrderPostDto&, OpenOrderTarget t, bool isEdit, bool isPay) {
                calls.routes.emplace_back(t, isEdit, isPay);
            },
        });
        // The default user 9 is the employee whom the tests set as the last editor of their own
        // orders, so rowFor(mine(...)) gives a row its user may act on.
        row->setContext({userId, std::move(b), {}});
        row->setOrder(o);
        return row;
    }
    static OrderPostDto platform(OrderPostDto o, const char* name) {
        o.platformType = name;
        return o;
    }
    // With completeDelivery the order gets courier, zone and address together. A Ready delivery of
    // the house's own without them offers DELIVERY_DETAILS as its last action; with them it offers
    // PICKED_UP.
    static OrderPostDto ready(OrderType type, PaymentStatus paid, bool completeDelivery = false) {
        auto o = order(S::Ready, type);
        o.paymentStatus = paid;
        if (completeDelivery) {
            DeliveryDetails d;
            d.courierId = 3;
            d.deliveryZoneId = 5;
            d.deliveryAddress = "Pikk 1";
            o.deliveryDetails = d;
        }
        return o;
    }
    Calls calls;
};

TEST_F(ListRowTest, ActionsByStateAndPlatform) {
    struct Case {
        const char* name;
        OrderPostDto order;
        std::vector<A> own;
        std::vector<A> platform; // the same order from Bolt, and from Wolt
    };
    // From Accepted to Ready an own order offers CANCEL, PRINT, EDIT and then its next step, and a
    // platform order keeps only PRINT and the next step. In delivery it is the reverse: the own
    // order has no actions and the platform order has two. The vectors are compared in order, so
    // the sequence of the buttons is part of the rule. PAY appears only while the payment is
    // UnPaid; Refunded counts like Paid here.
    const Case cases[] = {
        {"New", order(S::New), {A::REJECT, A::ACCEPT}, {A::REJECT, A::ACCEPT}},
        {"Accepted", order(S::Accepted), {A::CANCEL, A::PRINT, A::EDIT, A::COOK}, {A::PRINT, A::COOK}},
        {"InPreparation",
         order(S::InPreparation),
         {A::CANCEL, A::PRINT, A::EDIT, A::REDY},
         {A::PRINT, A::REDY}},
        {"Ready delivery lacking details",
         ready(OrderType::Delivery, PaymentStatus::UnPaid),
         {A::CANCEL, A::PRINT, A::EDIT, A::DELIVERY_DETAILS},
         {A::PRINT, A::PICKED_UP}},
        {"Ready delivery with details",
         ready(OrderType::Delivery, PaymentStatus::UnPaid, true),
         {A::CANCEL, A::PRINT, A::EDIT, A::PICKED_UP},
         {A::PRINT, A::PICKED_UP}},
        {"Ready pickup unpaid",
         ready(OrderType::PickUp, PaymentStatus::UnPaid),
         {A::CANCEL, A::PRINT, A::EDIT, A::PAY},
         {A::PRINT, A::PAY}},
        {"Ready pickup paid",
         ready(OrderType::PickUp, PaymentStatus::Paid),
         {A::CANCEL, A::PRINT, A::EDIT, A::PICKED_UP},
         {A::PRINT, A::PICKED_UP}},
        {"Ready table refunded",
         ready(OrderType::DineIn, PaymentStatus::Refunded),
         {A::CANCEL, A::PRINT, A::EDIT, A::PICKED_UP},
         {A::PRINT, A::PICKED_UP}},
        {"InDelivery", order(S::InDelivery, OrderType::Delivery), {}, {A::NOT_DELIVERED, A::DELIVERED}},
        {"Completed", order(S::Completed), {}, {}},
        {"Canceled", order(S::Canceled), {}, {}},
    };
    // Each case runs three times. platform() takes the order by value, so the case's own copy
    // keeps its original platform for the next check.
    for (const auto& c : cases) {
        EXPECT_EQ(L::actions(c.order), c.own) << c.name;
        EXPECT_EQ(L::actions(platform(c.order, "Bolt")), c.platform) << c.name << " from Bolt";
        EXPECT_EQ(L::actions(platform(c.order, "Wolt")), c.platform) << c.name << " from Wolt";
    }
}

TEST_F(ListRowTest, OnlyOwnOrNewOrdersWithActionsCanBeSwiped) {
    const std::int64_t me = 9;
    // The order must have been last touched by somebody other than employee 9 for the ownership
    // rule to show.
    auto byOther = [](OrderPostDto o) {
        o.updatedUser = employee(2);
        return o;
    };
    auto mine = [](OrderPostDto o) {
        o.updatedUser = employee(9);
        return o;
    };
    struct Case {
        const char* name;
        OrderPostDto order;
        bool canInteract;
    };
    // Two conditions have to hold: the order is New or last edited by this user, and it has at
    // least one action. The last two cases differ only in the platform: the own delivery fails on
    // the empty action list, while the Bolt one has NOT_DELIVERED and DELIVERED.
    const Case cases[] = {
        {"a New order of another employee", byOther(order(S::New)), true},
        {"a New order nobody touched", order(S::New), true},
        {"an Accepted order of another employee", byOther(order(S::Accepted)), false},
        {"an own Accepted order", mine(order(S::Accepted)), true},
        {"an own delivery in delivery has no actions", mine(order(S::InDelivery, OrderType::Delivery)),
         false},
        {"an own Bolt delivery in delivery",
         mine(platform(order(S::InDelivery, OrderType::Delivery), "Bolt")), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(L::canInteract(c.order, me), c.canInteract) << c.name;
    // The order has a last editor, but with no user id there is nobody to match, so it stays
    // closed even though an Accepted order has actions.
    EXPECT_FALSE(L::canInteract(mine(order(S::Accepted)), std::nullopt)) << "nobody signed in";

    // Both values come to 0.06 for each action: 4 x 0.06 = 0.24 and 2 x 0.06 = 0.12.
    EXPECT_DOUBLE_EQ(L::paneFraction(4), 0.24);
    EXPECT_DOUBLE_EQ(L::paneFraction(2), 0.12);
    // The model has to reach the same figure from its own list: an Accepted order offers CANCEL,
    // PRINT, EDIT and COOK, which makes four.
    auto row = rowFor(mine(order(S::Accepted)));
    EXPECT_DOUBLE_EQ(row->paneFraction(), 0.24);
    EXPECT_TRUE(row->canInteract());
}

TEST_F(ListRowTest, TimeTextRingAndLateColour) {
    // The clock is set before any order is built, because minutesFromNow() counts from it: 12
    // minutes ago is then exactly 10:00.
    setNow(2026, 12, 15, 10, 12);
    // The creation time and the elapsed seconds are separate fields and must describe the same
    // moment: 12 minutes ago goes with 720 seconds.
    auto started = [&](std::int64_t cooking, std::int64_t createdMinutesAgo, std::int64_t elapsed) {
        auto o = order(S::InPreparation);
        o.cookingTime = cooking;
        o.created = minutesFromNow(-createdMinutesAgo);
        o.timeElapsedInSeconds = elapsed;
        return o;
    };
    // The deadline 300 minutes ahead and the update 400 minutes ago are both far from 25, so the
    // expected text can only come from the cooking time.
    auto scheduled = order(S::Accepted);
    scheduled.cookingTime = 25;
    scheduled.deadline = minutesFromNow(300);
    scheduled.updated = minutesFromNow(-400);
    auto fresh = order(S::New);
    // 300 of 1200 seconds have passed, so the ring stands at 0.75 although the text is blank. The
    // board card differs: its ring is empty in ready mode.
    auto readyMode = started(20, 5, 300);
    readyMode.isReadyMode = true;
    struct Case {
        const char* name;
        OrderPostDto order;
        QString text;
        bool late;
        bool ring;
        double progress;
    };
    // The time left is the cooking time less the minutes since creation: 30 - 12 = 18, and 18 / 30
    // gives the ring 0.6. Past the end the ring stops at 0. An overrun of 75 minutes carries a
    // minus sign, but one of 20 minutes does not, so there only the late flag tells it from time
    // left.
    const Case cases[] = {
        {"created 10:00 with 30 minutes, at 10:12", started(30, 12, 720), "18 min", false, true, 0.6},
        {"95 minutes left", started(120, 25, 1500), "1 h 35 min", false, true, 95.0 / 120},
        {"75 minutes over", started(20, 95, 5700), "-1 h 15 min", true, true, 0},
        {"20 minutes over reads without sign", started(20, 40, 2400), "20 min", true, true, 0},
        {"Accepted with a deadline reads its cooking time", scheduled, "25 min", false, true, 1},
        {"New: no ring", fresh, "20 min", false, false, 1},
        {"ready mode: no time", readyMode, "", false, true, 0.75},
    };
    // A new row for each case keeps the state of one order from reaching the next.
    for (const auto& c : cases) {
        auto row = rowFor(c.order);
        EXPECT_EQ(row->timeText(), c.text) << c.name;
        EXPECT_EQ(row->timeIsLate(), c.late) << c.name;
        EXPECT_EQ(row->showRing(), c.ring) << c.name;
        // Fractions such as 18 / 30 have no exact binary form, so the ring is compared within a
        // tolerance.
        EXPECT_NEAR(row->progress(), c.progress, 1e-9) << c.name;
    }
}

TEST_F(ListRowTest, BlocksShowIdTimesSummaryAndPayment) {
    auto o = order(S::InPreparation, OrderType::DineIn);
    o.created = local(2026, 12, 15, 9, 5);
    // The second argument is the quantity: Cola is made with 2 and is expected below as 2x.
    auto first = orderstest::line(1, 1, 1, "Burger");
    auto second = orderstest::line(2, 1, 1, "Fries");
    auto third = orderstest::line(3, 2, 1, "Cola");
    // The deleted Salad stands between Fries and Cola in the stored list. The summary has to leave
    // it out without breaking the run of separators.
    auto gone = orderstest::line(4, 1, 1, "Salad");
    gone.isDeleted = true;
    auto dessert = orderstest::line(5, 1, 1, "Cake");
    // Another group index makes the Cake a course of its own, so it gets its own entry in the
    // summary.
    dessert.groupIndex = 1;
    // 10 + 5 + 2 x 5 + 5: the 30 stored.
    first.product->price = 10;
    second.product->price = 5;
    third.product->price = 5;
    dessert.product->price = 5;
    o.orderProducts = ImmList<OrderProductModel>(std::vector{first, second, gone, third, dessert});
    o.note = "";
    // The amount to pay is traced from here: 30 - 4 discount + 3 delivery fee = 29.
    o.totalPrice = 30;
    o.discount = 4;
    DeliveryDetails fee;
    fee.deliveryFee = 3;
    o.deliveryDetails = fee;

    auto row = rowFor(o);
    EXPECT_EQ(row->numberText(), "1042 - 7");
    EXPECT_EQ(row->createdText(), "15/12 09:05");
    EXPECT_EQ(row->deadlineText(), "15/12 09:25") << "the 20 minutes chosen, from the order's creation";
    EXPECT_EQ(row->dueKey(), "orderInfo.asap") << "no time was given: as soon as possible, due then";
    EXPECT_TRUE(row->hasNote()) << "an empty note still shows its marker";
    EXPECT_EQ(row->toPayText(), "€29.00") << "the card's amount: the delivery fee included";

    // The summary is a list of courses, each a map whose "lines" hold quantity, name and
    // separator. Joining them back into text checks the separators as well.
    QStringList courses;
    for (const auto& group : row->summary()) {
        QString text;
        for (const auto& line : group.toMap()[QStringLiteral("lines")].toList()) {
            const auto m = line.toMap();
            text += m["quantity"].toString() + "x" + m["name"].toString() + m["separator"].toString();
        }
        courses << text;
    }
    // A comma and a space stand between lines, and a lone space follows the last line of a course,
    // even when the course has a single line.
    EXPECT_EQ(courses, (QStringList{"1xBurger, 1xFries, 2xCola ", "1xCake "}));

    // Once given, the deadline replaces the time worked out from creation, and the key changes
    // with it. Setting the order again on the same row must refresh both.
    o.deadline = local(2026, 12, 16, 18, 30);
    row->setOrder(o);
    EXPECT_EQ(row->deadlineText(), "16/12 18:30");
    EXPECT_EQ(row->dueKey(), "orderInfo.for") << "a pre-order";

    // With neither a deadline nor a cooking time there is nothing to work a time out from, so the
    // text is empty while the key still says as soon as possible.
    o.deadline.reset();
    o.cookingTime = 0;
    row->setOrder(o);
    EXPECT_EQ(row->deadlineText(), "") << "as soon as possible";
    EXPECT_EQ(row->dueKey(), "orderInfo.asap");
}

// The stored status is UnPaid throughout, so a Paid chip can only come from the online payment. It
// needs three things at once: one method named Online in the branch, one payment by it and a
// finalized order. The checks take away the first and then the last.
TEST_F(ListRowTest, PaidChipFollowsTheSingleOnlineMethod) {
    auto o = order(S::Ready);
    o.paymentStatus = PaymentStatus::UnPaid;
    o.finalized = true;
    o.orderPaymentMethods = ImmList<OrderPaymentModel>(std::vector{payment(2, 12)});
    EXPECT_TRUE(rowFor(o, 9, branch())->isPaid());
    EXPECT_EQ(rowFor(o, 9, branch())->paymentStatusText(), "Paid");
    EXPECT_FALSE(rowFor(o, 9, branch(true))->isPaid()) << "two methods named Online";
    o.finalized = false;
    EXPECT_FALSE(rowFor(o, 9, branch())->isPaid());
}

// act() answers with the step the caller has to take next, or with an empty string when the row
// has passed the action on itself. Each answer is followed here by the call that completes it.
TEST_F(ListRowTest, ActionsReachTheirTargets) {
    auto mine = [](OrderPostDto o) {
        o.updatedUser = employee(9);
        return o;
    };
    auto table = mine(ready(OrderType::DineIn, PaymentStatus::UnPaid));
    auto row = rowFor(table);
    ASSERT_EQ(row->act("PAY"), "open");
    // PAY gives isEdit false and isPay true, and both go back into openOrder(). The pay flag
    // matters: openOrderTarget() without its edit flag sends an unpaid Ready dine-in order to
    // OnlineOrderDialog, while here the dine-in screen opens.
    const auto flags = row->openFlags("PAY");
    EXPECT_EQ(row->openOrder(flags["isEdit"].toBool(), flags["isPay"].toBool()), "");
    ASSERT_EQ(calls.routes.size(), 1u);
    EXPECT_EQ(calls.routes[0], std::make_tuple(OpenOrderTarget::DineinOrderRoute, false, true));

    auto quick = mine(ready(OrderType::Quick, PaymentStatus::UnPaid));
    // Ready mode is what leads a Quick order to its own screen; without it the opening rules give
    // a dialog or nothing.
    quick.isReadyMode = true;
    rowFor(quick)->openOrder(false, true);
    EXPECT_EQ(std::get<0>(calls.routes.back()), OpenOrderTarget::QuickOrderRoute);

    // An online order is opened by a returned page name and not through the route callback, so the
    // number of recorded routes has to stay at two.
    auto online = mine(order(S::Accepted, OrderType::PickUp, OrderMode::Online));
    auto onlineRow = rowFor(online);
    EXPECT_EQ(onlineRow->act("EDIT"), "open");
    EXPECT_EQ(onlineRow->openOrder(true, false), "EditOnlineOrderPage");
    EXPECT_EQ(calls.routes.size(), 2u) << "no screen pushed for an online order";

    // This is still the first row, the table order. PRINT goes to its own callback and needs no
    // further step from the caller.
    EXPECT_EQ(row->act("PRINT"), "");
    EXPECT_EQ(calls.prints, 1);

    // COOK on a far-off scheduled order: no deadline check, straight to the store.
    auto scheduled = mine(order(S::Accepted));
    // A day ahead, the board card would hold such an order back; the list row passes COOK on as it
    // is.
    scheduled.deadline = minutesFromNow(24 * 60);
    EXPECT_EQ(rowFor(scheduled)->act("COOK"), "");
    EXPECT_EQ(rowFor(mine(ready(OrderType::PickUp, PaymentStatus::Paid)))->act("PICKED_UP"), "");
    // The size is asserted first because the next lines index the list. The two entries come from
    // two different rows, in the order of the calls.
    ASSERT_EQ(calls.changes.size(), 2u);
    EXPECT_EQ(calls.changes[0].second, ButtonStatus::COOK);
    EXPECT_EQ(calls.changes[1].second, ButtonStatus::PICKED_UP);

    // Neither ACCEPT nor REJECT is among the actions of this Ready order, yet act() answers both:
    // it goes by the name it is given. CANCEL only asks for a confirmation, and the status change
    // follows in cancelConfirmed().
    EXPECT_EQ(row->act("ACCEPT"), "accept");
    EXPECT_EQ(row->act("CANCEL"), "confirmCancel");
    EXPECT_EQ(calls.changes.size(), 2u) << "nothing before the answer";
    row->cancelConfirmed();
    EXPECT_EQ(calls.changes.back().second, ButtonStatus::CANCEL);

    EXPECT_EQ(row->act("REJECT"), "confirmReject");
    // A rejection does not go through the status callback. The reject callback receives a copy of
    // the order already marked Rejected.
    row->rejectConfirmed();
    ASSERT_EQ(calls.rejected.size(), 1u);
    EXPECT_EQ(calls.rejected[0].orderStatus, S::Rejected);
}

// Clearing the checkbox hands over a changed copy of the order through the replace callback.
// Neither a status change nor a screen may follow from it.
TEST_F(ListRowTest, KitchenCheckboxOnlyReplacesTheBoardsCopy) {
    auto o = order(S::Accepted);
    o.shouldPrintKitchenReceipt = true;
    auto row = rowFor(o);
    EXPECT_TRUE(row->showPrintCheckbox());
    row->setKitchenPrint(false);
    ASSERT_EQ(calls.replaced.size(), 1u);
    EXPECT_FALSE(calls.replaced[0].shouldPrintKitchenReceipt);
    EXPECT_TRUE(calls.changes.empty());
    EXPECT_TRUE(calls.routes.empty());
}

// The order is already Rejected on the board, but the body built for the update states New. The
// entity passed in, 4, is only a fallback for an order that has none.
TEST_F(ListRowTest, RejectionBodyCarriesStatusNewAndTheBusinessEntity) {
    auto rejected = order(S::Rejected);
    EXPECT_EQ(L::rejectUpdateSource(rejected, 4).orderStatus, S::New);
    EXPECT_EQ(L::rejectUpdateSource(rejected, 4).businessEntityId, 4);
    rejected.businessEntityId = 2;
    EXPECT_EQ(L::rejectUpdateSource(rejected, 4).businessEntityId, 2) << "the order's own entity first";
    EXPECT_EQ(L::openTarget(rejected), OpenOrderTarget::Reject);
}

} // namespace
