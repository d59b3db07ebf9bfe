/*
 * Checks what the cook button shows and when it can be pressed. A step maps to a label and a
 * colour, and an order maps to a step through OrderModelExtension::buttonStatus unless it is
 * unsent or being edited, when the button reads as cook. Two further checks decide whether the
 * button is enabled, disabled or loading, and whether an order still offers a step at all.
 */
#include "pages/dine_in_page/reciept_part/cook_button_face.h"

#include "extensions/order_model_extension.h"

#include <gtest/gtest.h>

using Enabling = CookButtonFace::Enabling;

TEST(CookButtonFace, LabelAndColourOfEachStep) {
    struct Case {
        ButtonStatus step;
        const char* label;
        const char* color;
    } cases[] = {
        {ButtonStatus::REJECT, "orderStatus.reject", "RED"},
        {ButtonStatus::CANCEL, "keywords.cancel", "RED"},
        {ButtonStatus::APPROVE, "orderStatus.approve", "YELLOW"},
        {ButtonStatus::READY, "keywords.ready", "GREEN"},
        {ButtonStatus::COOK, "orderStatus.cook", "GREEN"},
        {ButtonStatus::PICKED_UP, "orderStatus.pickedUp", "YELLOW"},
        {ButtonStatus::ATTACH_DELIVERY_DETAILS, "orderStatus.attachDelivery", "BLUE"},
        {ButtonStatus::PAY, "orderStatus.pay", "BLUE"},
        {ButtonStatus::DELIVERED, "orderStatus.delivered", "GREEN"},
        {ButtonStatus::NOT_DELIVERED, "orderStatus.notDelivered", "GREEN"},
    };
    // The step's name goes into the failure text, as the cases share one test.
    for (const auto& k : cases) {
        const auto face = CookButtonFace::stepFace(k.step);
        EXPECT_EQ(face.label, k.label) << enumName(k.step);
        EXPECT_EQ(face.color, k.color) << enumName(k.step);
    }
}

TEST(CookButtonFace, UnsentOrEditedOrdersReadCook) {
    // Nothing is set on this order, so it has no id, unlike the saved one below.
    OrderPostDto unsent;
    OrderPostDto ready;
    ready.id = 4;
    ready.type = OrderType::PickUp;
    ready.orderStatus = OrderStatus::Ready;
    // If the saved order's next step were COOK, the edited and unedited cases would expect the
    // same face and the test could not tell them apart.
    ASSERT_NE(OrderModelExtension::buttonStatus(ready), ButtonStatus::COOK);
    struct Case {
        const char* name;
        // The table keeps references, so both orders must be declared before it and outlive it.
        const OrderPostDto& order;
        bool editing;
        QString label, color;
    } cases[] = {
        {"unsent", unsent, false, "orderStatus.cook", "GREEN"},
        {"saved, lines edited", ready, true, "orderStatus.cook", "GREEN"},
        {"saved: its next step", ready, false,
         CookButtonFace::stepFace(OrderModelExtension::buttonStatus(ready)).label,
         CookButtonFace::stepFace(OrderModelExtension::buttonStatus(ready)).color},
    };
    // The last case takes its expected face from stepFace(), so it checks that face() follows the
    // order's next step without fixing which step that is.
    for (const auto& k : cases) {
        const auto face = CookButtonFace::face(k.order, k.editing);
        EXPECT_EQ(face.label, k.label) << k.name;
        EXPECT_EQ(face.color, k.color) << k.name;
    }
}

// An order without lines is disabled whether or not something runs. With lines, cookPressed
// matters just while busy: it chooses Disabled over Loading.
TEST(CookButtonFace, Enabling) {
    struct Case {
        bool hasLines, busy, cookPressed;
        Enabling expected;
    } cases[] = {
        {false, false, false, Enabling::Disabled},
        {false, true, false, Enabling::Disabled},
        {true, false, false, Enabling::Enabled},
        {true, false, true, Enabling::Enabled},
        // A send from the picker runs: the button is out of the way.
        {true, true, true, Enabling::Disabled},
        // Another road runs (a payment): busy spinner, taps ignored.
        {true, true, false, Enabling::Loading},
    };
    for (const auto& k : cases)
        EXPECT_EQ(CookButtonFace::enabling(k.hasLines, k.busy, k.cookPressed), k.expected)
            << k.hasLines << k.busy << k.cookPressed;
}

// A screen whose order ended elsewhere (shown after a refused edit) offers no step: a "Picked up"
// there would do nothing.
TEST(CookButtonFace, AnEndedOrderOffersNoStep) {
    OrderPostDto order;
    order.id = 4;
    order.type = OrderType::PickUp;
    // Paid is fixed for the whole test, so the order status alone decides the outcome.
    order.paymentStatus = PaymentStatus::Paid;
    for (const auto status : {OrderStatus::Completed, OrderStatus::CompletedUnpaid, OrderStatus::Canceled,
                              OrderStatus::Rejected}) {
        order.orderStatus = status;
        EXPECT_FALSE(CookButtonFace::offersStep(order)) << enumName(status);
    }
    for (const auto status : {OrderStatus::None, OrderStatus::InPreparation, OrderStatus::Ready}) {
        order.orderStatus = status;
        EXPECT_TRUE(CookButtonFace::offersStep(order)) << enumName(status);
    }
}
