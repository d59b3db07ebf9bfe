/*
 * Checks the panel rules as plain functions of a panel kind or host and an order or status, with
 * no store or model involved. Each test runs a table of cases, and a failure names the row or
 * status it came from. The orders start out with no payments, so a Paid status and recorded
 * payments can be varied separately.
 */
#include "pages/dine_in_page/pay_part/pay_panel_rules.h"

#include <gtest/gtest.h>

namespace {

OrderPostDto order(std::int64_t id, OrderStatus status, PaymentStatus payment = PaymentStatus::UnPaid,
                   const std::string& platform = "Pos") {
    OrderPostDto o;
    o.id = id;
    o.orderStatus = status;
    o.paymentStatus = payment;
    o.platformType = platform;
    return o;
}

} // namespace

TEST(PayPanelRules, HeadingOrTabsPerInstance) {
    using K = PayPanelKind;
    struct Case {
        K kind;
        OrderPostDto order;
        bool headingOnly;
    };
    // Dine-in shows only the heading for a Bolt order in preparation and gets its tabs back once
    // that order is Ready. An unsaved order, id -1, has only the heading in each kind tried with
    // it, the quick panel included.
    const std::vector<Case> cases = {
        {K::DineIn, order(5, OrderStatus::InPreparation), false},
        {K::DineIn, order(5, OrderStatus::InPreparation, PaymentStatus::UnPaid, "Bolt"), true},
        {K::DineIn, order(5, OrderStatus::Ready, PaymentStatus::UnPaid, "Bolt"), false},
        {K::NewOrder, order(-1, OrderStatus::None), true},
        {K::Pickup, order(-1, OrderStatus::None), true},
        {K::NewOrder, order(5, OrderStatus::Ready, PaymentStatus::Paid), true},
        {K::Quick, order(-1, OrderStatus::None), true},
        // The quick panel keeps both tabs for a paid, saved order and for Bolt.
        {K::Quick, order(5, OrderStatus::Ready, PaymentStatus::Paid), false},
        {K::Quick, order(5, OrderStatus::InPreparation, PaymentStatus::UnPaid, "Bolt"), false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(PayPanelRules::showsHeadingOnly(cases[i].kind, cases[i].order), cases[i].headingOnly)
            << "case " << i;
}

TEST(PayPanelRules, PayAndPickedUpOfferedPerInstance) {
    using K = PayPanelKind;
    using S = OrderStatus;
    // NewOrder/DineIn, Pickup, Quick
    const std::vector<std::tuple<S, bool, bool, bool>> cases = {
        {S::None, false, false, false},   {S::InPreparation, false, false, true},
        {S::Ready, true, true, true},     {S::Completed, true, false, true},
        {S::PickedUp, true, false, true}, {S::Accepted, false, false, true},
    };
    for (const auto& [status, newOrder, pickup, quick] : cases) {
        EXPECT_EQ(PayPanelRules::isOrderReady(K::NewOrder, status), newOrder) << enumName(status);
        EXPECT_EQ(PayPanelRules::isOrderReady(K::DineIn, status), newOrder) << enumName(status);
        EXPECT_EQ(PayPanelRules::isOrderReady(K::Pickup, status), pickup) << enumName(status);
        EXPECT_EQ(PayPanelRules::isOrderReady(K::Quick, status), quick) << enumName(status);
    }
}

TEST(PayPanelRules, PanelOrPaidViewPerHost) {
    // Takes the order by value, so wrapping `unpaid` below leaves the original without payments.
    auto withPayment = [](OrderPostDto o) {
        o.orderPaymentMethods =
            ImmList<OrderPaymentModel>({OrderPaymentModel{.paymentMethodId = 1, .amount = 5}});
        return o;
    };
    const auto unpaid = order(5, OrderStatus::InPreparation);
    const auto paidNotReady = withPayment(order(5, OrderStatus::InPreparation, PaymentStatus::Paid));
    const auto paidReady = withPayment(order(5, OrderStatus::Ready, PaymentStatus::Paid));
    // Paid by status but with no payment recorded, which is what separates the hosts that look at
    // payments from those that go by status.
    const auto statusPaidOnly = order(5, OrderStatus::Ready, PaymentStatus::Paid);
    struct Case {
        PayHost host;
        OrderPostDto order;
        bool paidView;
    };
    // Pickup keeps the panel for an order that is Paid without payments, while the online edit
    // dialog goes by the status: it shows the paid view there, but not for an unpaid order that
    // has a payment. The quick host also needs the order to be Ready, which new order and dine-in
    // do not.
    const std::vector<Case> cases = {
        {PayHost::NewOrderScreen, unpaid, false},
        {PayHost::NewOrderScreen, paidNotReady, true},
        {PayHost::DineIn, paidNotReady, true},
        {PayHost::Pickup, statusPaidOnly, false},
        {PayHost::OnlineEditDialog, statusPaidOnly, true},
        {PayHost::OnlineEditDialog, withPayment(unpaid), false},
        {PayHost::Quick, paidNotReady, false},
        {PayHost::Quick, paidReady, true},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(PayPanelRules::showsPaidView(cases[i].host, cases[i].order), cases[i].paidView)
            << "case " << i;
}
