// The board card's derived values: ring and time texts, the far-deadline rule, the action
// area by state and by whose order it is, tap versus long press, the scheduled-order check,
// the amount to pay and the payment badge.
#include "board_test_support.h"

#include "pages/menu_page/order_card_model.h"
#include "pages/menu_page/order_card_rules.h"

#include "hooks/toast_view.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
namespace R = OrderCardRules;
using Area = R::ActionArea;

// It adds nothing to the shared fixture; the tests call the rules directly or drive a card model
// made inside the test.
class OrderCardRulesTest : public BoardRulesFixture {};

TEST_F(OrderCardRulesTest, RingAndTimeText) {
    struct Case {
        const char* name;
        OrderPostDto order;
        double progress;
        std::optional<QString> text; // none: no time text shown
        bool late;
    };
    // The creation time and the elapsed seconds are given separately, because the time text counts
    // from a stored time while the ring follows the seconds. The ordinary cases keep them in step:
    // 10 minutes and 600 seconds.
    auto inPrep = [&](std::int64_t cookingMinutes, std::int64_t startedMinutesAgo, std::int64_t elapsed) {
        auto o = order(OrderStatus::InPreparation);
        o.cookingTime = cookingMinutes;
        o.created = minutesFromNow(-startedMinutesAgo);
        o.timeElapsedInSeconds = elapsed;
        return o;
    };
    auto accepted = order(OrderStatus::Accepted);
    accepted.deadline = minutesFromNow(60);
    // Cooking takes 20 minutes, so a deadline 60 minutes ahead leaves room for it and one 10
    // minutes ahead does not. That is the whole difference between the two Accepted cases.
    auto acceptedSoon = accepted;
    acceptedSoon.deadline = minutesFromNow(10);
    // A New order with a deadline is the auto-update kind. It shows its cooking time of 90
    // minutes, where a plain New order shows none.
    auto autoNew = order(OrderStatus::New);
    autoNew.cookingTime = 90;
    autoNew.deadline = minutesFromNow(240);
    auto plainNew = order(OrderStatus::New);
    auto readyMode = inPrep(20, 5, 300);
    readyMode.isReadyMode = true;
    // The text counts 20 minutes of cooking from the update 30 minutes ago, which gives -10. The
    // elapsed seconds are 0, so the ring stays full and the late flag stays off.
    auto withDeadline = inPrep(20, 0, 0);
    withDeadline.deadline = minutesFromNow(120);
    withDeadline.updated = minutesFromNow(-30);
    auto noCreated = inPrep(20, 0, 0);
    noCreated.created.reset();

    const Case cases[] = {
        {"half the cooking time left", inPrep(20, 10, 600), 0.5, QStringLiteral("10 min"), false},
        {"5 min over", inPrep(20, 25, 1500), 0, QStringLiteral("-5 min"), true},
        {"75 min over", inPrep(20, 95, 5700), 0, QStringLiteral("-1 h 15 min"), true},
        {"90 min ahead", inPrep(120, 30, 1800), 0.75, QStringLiteral("1 h 30 min"), false},
        {"Accepted, deadline after cooking", accepted, 1, QStringLiteral("20 min"), false},
        {"Accepted, deadline too near", acceptedSoon, 1, std::nullopt, false},
        {"auto-update New shows its cooking time", autoNew, 1, QStringLiteral("1 h 30 min"), false},
        {"plain New has no time", plainNew, 1, std::nullopt, false},
        {"ready mode has no time and an empty ring", readyMode, 0, std::nullopt, false},
        {"a deadline counts from updated", withDeadline, 1.0, QStringLiteral("-10 min"), false},
        {"no created, no text", noCreated, 1.0, std::nullopt, false},
    };
    for (const auto& c : cases) {
        // Each case gets a new card, with no user and no branch, since neither matters for the
        // time. The seconds are set after the order, as a running tick would bring them.
        OrderCardModel card;
        card.setContext({});
        card.setOrder(c.order);
        card.setTimeElapsedInSeconds(c.order.timeElapsedInSeconds);
        EXPECT_DOUBLE_EQ(card.progress(), c.progress) << c.name;
        // A case without a time is expected as an empty string, because the model's property has
        // no other way to say none.
        EXPECT_EQ(card.timeText(), c.text.value_or(QString())) << c.name;
        EXPECT_EQ(card.timeIsLate(), c.late) << c.name;
        EXPECT_EQ(card.showRing(), c.order.orderStatus != OrderStatus::New) << c.name;
    }
}

// The hours are cut to whole ones before they are compared with 24: 24 h 59 min counts as 24 and
// is not yet big, 25 h is. The order belongs to employee 9, so the empty action area further down
// comes from the deadline and not from ownership.
TEST_F(OrderCardRulesTest, BigDeadlineNeedsMoreThan24WholeHours) {
    auto o = order(OrderStatus::Accepted);
    o.updatedUser = employee(9);
    o.deadline = minutesFromNow(24 * 60 + 59);
    EXPECT_FALSE(R::isBigDeadline(o, now()));
    o.deadline = minutesFromNow(25 * 60);
    EXPECT_TRUE(R::isBigDeadline(o, now()));
    EXPECT_EQ(R::actionArea(o, 9, now()), Area::None);
    EXPECT_TRUE(R::showAmountRow(o, 9)) << "the amount row stays";
    o.platformType = "Wolt";
    EXPECT_FALSE(R::showAmountRow(o, 9)) << "except for an Accepted Wolt order";
    // The deadline is still 25 hours away; leaving Accepted is enough to end the rule.
    o.orderStatus = OrderStatus::InPreparation;
    EXPECT_FALSE(R::isBigDeadline(o, now()));
}

TEST_F(OrderCardRulesTest, ActionAreaByStateAndOwner) {
    const std::int64_t me = 9, other = 3;
    // The helper works on a copy, so an order can be given to either employee without touching its
    // source.
    auto mine = [&](OrderPostDto o, std::int64_t user) {
        o.updatedUser = employee(user);
        return o;
    };
    auto autoNew = order(OrderStatus::New);
    autoNew.deadline = minutesFromNow(120);
    // The Wolt Drive address is all that sets this order apart from an ordinary online delivery,
    // and it leaves the card without an action while the amount row stays.
    auto woltDrive = order(OrderStatus::Ready, OrderType::Delivery, OrderMode::Online);
    woltDrive.woltDriveAddress = "Pärnu mnt 10";
    auto boltDelivery = order(OrderStatus::Ready, OrderType::Delivery, OrderMode::Online);
    boltDelivery.platformType = "Bolt";
    auto inDeliveryWolt = order(OrderStatus::InDelivery, OrderType::Delivery, OrderMode::Online);
    inDeliveryWolt.platformType = "Wolt";

    struct Case {
        const char* name;
        OrderPostDto order;
        Area area;
        bool amountRow;
    };
    // Ownership counts for offline orders only: another employee's offline order in preparation
    // shows no action and no amount, while an online one shows both. New orders are open to
    // anyone. The amount row is absent for New orders and for those on their way.
    const Case cases[] = {
        {"auto-update New: Cook for anyone", mine(autoNew, other), Area::Cook, false},
        {"New: reject and accept for anyone", mine(order(OrderStatus::New), other), Area::RejectAndAccept,
         false},
        {"own offline order in preparation", mine(order(OrderStatus::InPreparation), me), Area::Primary,
         true},
        {"another's offline order in preparation", mine(order(OrderStatus::InPreparation), other), Area::None,
         false},
        {"another's online order in preparation",
         mine(order(OrderStatus::InPreparation, OrderType::PickUp, OrderMode::Online), other), Area::Primary,
         true},
        {"Wolt Drive in Ready", woltDrive, Area::None, true},
        {"Bolt delivery in Ready", boltDelivery, Area::Completed, true},
        {"platform delivery on its way", inDeliveryWolt, Area::PlatformDelivery, false},
        {"own delivery on its way", mine(order(OrderStatus::InDelivery, OrderType::Delivery), me),
         Area::OwnDelivery, false},
        {"another's own delivery on its way",
         mine(order(OrderStatus::InDelivery, OrderType::Delivery), other), Area::None, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(R::actionArea(c.order, me, now()), c.area) << c.name;
        EXPECT_EQ(R::showAmountRow(c.order, me), c.amountRow) << c.name;
    }
}

// Taps and long presses through the card: what reaches the store, what opens, what refuses.
TEST_F(OrderCardRulesTest, TapLongPressAndTheScheduledCheck) {
    // The list is declared before the card because the card's callback holds a reference to it.
    std::vector<ButtonStatus> sent;
    OrderCardModel card;
    card.setContext({});
    card.setActions({[&](const OrderPostDto&, ButtonStatus s) { sent.push_back(s); }, {}, {}});
    // Opening an order is a signal of the card and not one of its callbacks, so it is counted
    // apart from the statuses sent.
    QSignalSpy opened(&card, &OrderCardModel::openOrderRequested);
    // The delay is static and shared with the tests that run later in the same program. It is cut
    // to 50 ms to keep the waits short and set back to 3000 ms at the end.
    LoadingState::timerLoadingDelay = std::chrono::milliseconds(50);

    auto paidPickup = order(OrderStatus::Ready);
    paidPickup.paymentStatus = PaymentStatus::Paid;
    card.setOrder(paidPickup);
    card.primaryTap();
    EXPECT_TRUE(sent.empty()) << "a tap on PICKED_UP does nothing";
    card.primaryLongPress();
    EXPECT_EQ(sent, std::vector<ButtonStatus>{ButtonStatus::PICKED_UP});
    EXPECT_FALSE(card.isBusy()) << "the busy flag is only set while the call runs";

    sent.clear();
    // For PAY the tap opens the order and the long press does nothing, so the signal count stays
    // at one after both.
    card.setOrder(order(OrderStatus::Ready)); // unpaid: PAY opens the order
    card.primaryTap();
    card.primaryLongPress();
    EXPECT_TRUE(sent.empty());
    ASSERT_EQ(opened.count(), 1);
    EXPECT_FALSE(opened.at(0).at(0).toBool());

    // A refunded order answers to the plain tap, unlike the paid one above, which waits for the
    // long press.
    auto refunded = order(OrderStatus::Ready);
    refunded.paymentStatus = PaymentStatus::Refunded;
    card.setOrder(refunded);
    card.primaryTap();
    EXPECT_EQ(sent, std::vector<ButtonStatus>{ButtonStatus::READY});

    // At 18:00, a deadline at 10:00 tomorrow is refused with a toast and a held button.
    sent.clear();
    // The deadline is 16 hours ahead. That is too near for the 24-hour rule, so the button is
    // still shown, but too far to cook: the tap is refused and not passed on.
    setNow(2026, 12, 15, 18, 0);
    auto scheduled = order(OrderStatus::Accepted, OrderType::PickUp, OrderMode::Online);
    scheduled.deadline = local(2026, 12, 16, 10, 0);
    card.setOrder(scheduled);
    EXPECT_EQ(card.actionArea(), QStringLiteral("primary"));
    card.primaryTap();
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(card.isBusy());
    EXPECT_EQ(ToastView::instance().message(),
              QStringLiteral("This order is scheduled for 16/12: it cannot be cooked yet"));
    // The hold ends by a timer, which needs a running event loop; qWaitFor() supplies it and gives
    // up after a second.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !card.isBusy(); }, 1000));
    // A deadline stamped in UTC names its day in the terminal's clock: 23:30 UTC is 01:30 on the 17th.
    scheduled.deadline = DateTime::tryParse("2026-12-16T23:30:00Z");
    card.setOrder(scheduled);
    // The toast still carries 16/12 from the tap before, so reading 17/12 proves that this tap was
    // refused anew with its own date.
    card.primaryTap();
    EXPECT_EQ(ToastView::instance().message(),
              QStringLiteral("This order is scheduled for 17/12: it cannot be cooked yet"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !card.isBusy(); }, 1000));

    // At 23:30, a deadline at 01:00 the next day is 90 minutes ahead: cooked at once.
    setNow(2026, 12, 15, 23, 30);
    // The date changes here as it did for the refused order, but the distance is small, so the
    // calendar day alone does not decide.
    scheduled.deadline = local(2026, 12, 16, 1, 0);
    card.setOrder(scheduled);
    card.primaryTap();
    EXPECT_EQ(sent, std::vector<ButtonStatus>{ButtonStatus::COOK});
    LoadingState::timerLoadingDelay = std::chrono::milliseconds(3000);
}

TEST_F(OrderCardRulesTest, DeliveryCompletion) {
    std::vector<ButtonStatus> sent;
    int delivered = 0;
    OrderCardModel card;
    // Employee 9 is signed in because the own delivery further down has to belong to the user.
    card.setContext({9, std::nullopt, {}});
    // The first callback takes status changes and the second the completion of an own delivery, so
    // the test can tell which way a delivery was closed.
    card.setActions({[&](const OrderPostDto&, ButtonStatus s) { sent.push_back(s); },
                     [&](const OrderPostDto&) { ++delivered; },
                     {}});

    // A Bolt delivery in Ready can be completed straight away: complete() sends DELIVERED without
    // passing through InDelivery.
    auto bolt = order(OrderStatus::Ready, OrderType::Delivery, OrderMode::Online);
    bolt.platformType = "Bolt";
    card.setOrder(bolt);
    EXPECT_EQ(card.actionArea(), QStringLiteral("completed"));
    EXPECT_TRUE(card.primaryHasLongPress());
    card.complete();
    EXPECT_EQ(sent, std::vector<ButtonStatus>{ButtonStatus::DELIVERED});

    sent.clear();
    bolt.orderStatus = OrderStatus::InDelivery;
    card.setOrder(bolt);
    EXPECT_EQ(card.actionArea(), QStringLiteral("platformDelivery"));
    EXPECT_EQ(card.primaryLabel(), QStringLiteral("Delivered"));
    // On a platform delivery the main button is the Delivered one, so a plain tap sends the
    // status. The refusal has its own call, and the order of the two entries follows the calls.
    card.primaryTap();
    card.notDelivered();
    EXPECT_EQ(sent, (std::vector<ButtonStatus>{ButtonStatus::DELIVERED, ButtonStatus::NOT_DELIVERED}));

    // The house's own delivery goes through delivered() and its own callback. It has to be last
    // edited by user 9, otherwise the area would be empty.
    auto own = order(OrderStatus::InDelivery, OrderType::Delivery);
    own.updatedUser = employee(9);
    own.paymentStatus = PaymentStatus::Paid;
    card.setOrder(own);
    EXPECT_EQ(card.actionArea(), QStringLiteral("ownDelivery"));
    EXPECT_EQ(card.primaryColor(), QStringLiteral("YELLOW"));
    card.setOrderLoading(true);
    card.delivered();
    EXPECT_EQ(delivered, 0) << "busy while the store applies the change";
    card.setOrderLoading(false);
    card.delivered();
    EXPECT_EQ(delivered, 1);
}

TEST_F(OrderCardRulesTest, ToPayAndThePaymentBadge) {
    const auto b = branch();
    auto o = order(OrderStatus::Ready, OrderType::Delivery);
    o.totalPrice = 25.3;
    o.discount = 0.1;
    o.orderProducts = ImmList<OrderProductModel>(std::vector{dish(25.3)});
    // Method 3 is the bonus one, and the card adds both payments: 1.1 + 1 = 2.1. The expanded
    // details subtract only the first.
    o.orderPaymentMethods =
        ImmList<OrderPaymentModel>(std::vector<OrderPaymentModel>{payment(3, 1.1), payment(3, 1)});
    DeliveryDetails details;
    details.deliveryFee = 2.9;
    o.deliveryDetails = details;
    // 25.3 - 0.1 - (1.1 + 1) + 2.9, exactly.
    EXPECT_EQ(R::toPay(o, b), Decimal::parse("26"));
    EXPECT_EQ(R::bonusAmount(o, b), Decimal::parse("2.1"));
    // Without a bonus payment the result is empty and not zero, so a caller can tell that there is
    // nothing to show.
    o.orderPaymentMethods = {};
    EXPECT_EQ(R::bonusAmount(o, b), std::nullopt);

    // Paid online: the branch's one "Online" method used by exactly one payment, finalized.
    o.orderPaymentMethods = ImmList<OrderPaymentModel>(std::vector<OrderPaymentModel>{payment(2, 10)});
    EXPECT_EQ(R::orderPaymentStatus(o, b), PaymentStatus::Paid);
    // From here one condition at a time is broken: the order not finalized, then a second method
    // of that name, then a second payment. Each alone is enough for UnPaid.
    o.finalized = false;
    EXPECT_EQ(R::orderPaymentStatus(o, b), PaymentStatus::UnPaid);
    o.finalized = true;
    EXPECT_EQ(R::orderPaymentStatus(o, branch(true)), PaymentStatus::UnPaid) << "two methods named Online";
    o.orderPaymentMethods =
        ImmList<OrderPaymentModel>(std::vector<OrderPaymentModel>{payment(2, 5), payment(2, 5)});
    EXPECT_EQ(R::orderPaymentStatus(o, b), PaymentStatus::UnPaid) << "two payments by it";
}

TEST_F(OrderCardRulesTest, PeopleOnTheCard) {
    auto o = order(OrderStatus::InDelivery, OrderType::Delivery);
    // An empty client name counts as none. The customer has only a phone number at first, so the
    // phone is found while the name stays empty.
    o.clientName = "";
    CustomerUserModel customer;
    customer.phoneNumber = "+372 5555 1234";
    o.customer = customer;
    DeliveryDetails details;
    details.courierId = 77;
    o.deliveryDetails = details;
    // The id matches the courier in the delivery details. The space after the last name is
    // deliberate test data: the joined name must come out without it.
    auto courier = employee(77, "Mart", "Kask ");
    courier.phoneNumber = "+372 5000 0077";
    EXPECT_EQ(R::customerName(o), std::nullopt);
    EXPECT_EQ(R::phoneNumber(o), "+372 5555 1234");
    o.customer->firstName = "Liis";
    o.customer->lastName = "Tamm";
    EXPECT_EQ(R::customerName(o), "Liis Tamm") << "the chosen customer, as on the receipt";
    o.clientName = "Liisu";
    EXPECT_EQ(R::customerName(o), "Liisu");
    EXPECT_FALSE(R::showCourier(o, R::courier(o, {employee(78)}))) << "no such courier";
    // The courier is looked up by id in the given list, so the employee standing before the right
    // one must not be picked.
    const auto found = R::courier(o, {employee(78), courier});
    EXPECT_TRUE(R::showCourier(o, found));
    EXPECT_EQ(R::courierName(o, found), "Mart Kask");

    // The order keeps its own client, customer and courier from above. For Bolt the platform's
    // details take precedence over all three.
    o.platformType = "Bolt";
    BoltOrderModel bolt;
    bolt.clientName = "Bolt client";
    bolt.courierName = "Bolt courier";
    bolt.clientPhone = "+372 1";
    o.boltOrderDetails = bolt;
    EXPECT_EQ(R::customerName(o), "Bolt client");
    EXPECT_EQ(R::phoneNumber(o), "+372 1");
    EXPECT_EQ(R::courierName(o, found), "Bolt courier");
    EXPECT_FALSE(R::showCourier(o, found)) << "Bolt shows its courier only with a courier phone";

    // The employee is shown by first name and the initial of the last name with a full stop. An
    // empty last name leaves no initial and no stop, only the joining space.
    o.updatedUser = employee(3, "Vidu", "Rera");
    EXPECT_EQ(R::employeeName(o), QStringLiteral("Vidu R."));
    o.updatedUser = employee(3, "Vidu", "");
    EXPECT_EQ(R::employeeName(o), QStringLiteral("Vidu "));
}

// A tick changes the ring and the time text only: the rest of the card does not notify.
TEST_F(OrderCardRulesTest, ATickNotifiesTheTimeOnly) {
    OrderCardModel card;
    card.setContext({});
    auto o = order(OrderStatus::InPreparation);
    // The first order is set before the spies exist, so its own notifications are not counted.
    card.setOrder(o);
    QSignalSpy time(&card, &OrderCardModel::timeChanged);
    QSignalSpy rest(&card, &OrderCardModel::cardChanged);
    card.setTimeElapsedInSeconds(3);
    EXPECT_EQ(time.count(), 1);
    EXPECT_EQ(rest.count(), 0);
    // Setting an equal record must be silent on both signals: the time count stays at the one from
    // the tick.
    card.setOrder(o); // the same record again
    EXPECT_EQ(time.count(), 1);
    EXPECT_EQ(rest.count(), 0);
    // One changed field is enough to notify the rest of the card, and it does so once for the
    // whole record.
    o.clientName = "Anna";
    card.setOrder(o);
    EXPECT_EQ(rest.count(), 1);
    EXPECT_EQ(card.customerName(), QStringLiteral("Anna"));
}
} // namespace
