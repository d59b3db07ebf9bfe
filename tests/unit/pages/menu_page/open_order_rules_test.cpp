// Which screen or dialog the board opens for an order: the first matching rule decides.
#include "board_test_support.h"

#include "pages/menu_page/open_order_rules.h"
#include "pages/menu_page/orders_search_proxy.h"

#include <gtest/gtest.h>

namespace {
using T = OpenOrderTarget;

// No state is added; the name only groups these tests over the shared order builders.
class OpenOrderRulesTest : public BoardRulesFixture {};

TEST_F(OpenOrderRulesTest, FirstMatchingRuleDecides) {
    auto rejectedOnline = order(OrderStatus::Rejected, OrderType::Delivery, OrderMode::Online);
    auto quick = order(OrderStatus::Ready, OrderType::Quick);
    quick.isReadyMode = true;
    auto unpaidReady = order(OrderStatus::Ready, OrderType::DineIn); // its action is PAY
    // Only the payment status differs between the two, and it alone moves the order from the PAY
    // rule to the dine-in screen.
    auto paidReady = unpaidReady;
    paidReady.paymentStatus = PaymentStatus::Paid;
    auto quickNotReadyMode = order(OrderStatus::InPreparation, OrderType::Quick);
    auto quickPay = order(OrderStatus::Ready, OrderType::Quick);

    struct Case {
        const char* name;
        OrderPostDto order;
        bool isEdit;
        T target;
    };
    // The cases fix the order of the rules. Rejected comes before online, so a rejected online
    // order still opens Reject, and online comes before the order type. For an unpaid Ready order
    // the edit flag decides: without it the dialog opens, with it the type's own screen. A Quick
    // order outside ready mode has no such screen and ends at Nothing.
    const Case cases[] = {
        {"Rejected, even online", rejectedOnline, false, T::Reject},
        {"Rejected offline", order(OrderStatus::Rejected), true, T::Reject},
        {"online, whatever its action",
         order(OrderStatus::InPreparation, OrderType::PickUp, OrderMode::Online), true, T::OnlineOrderDialog},
        {"ready mode", quick, false, T::QuickOrderRoute},
        {"delivery in preparation", order(OrderStatus::InPreparation, OrderType::Delivery), false,
         T::DeliveryOrderRoute},
        {"paid dine-in", paidReady, false, T::DineinOrderRoute},
        {"pickup", order(OrderStatus::Accepted, OrderType::PickUp), false, T::PickupRoute},
        {"PAY without the edit flag", unpaidReady, false, T::OnlineOrderDialog},
        {"PAY with the edit flag", unpaidReady, true, T::DineinOrderRoute},
        {"Quick not in ready mode", quickNotReadyMode, true, T::Nothing},
        {"Quick whose action is PAY", quickPay, false, T::OnlineOrderDialog},
    };
    for (const auto& c : cases)
        EXPECT_EQ(openOrderTarget(c.order, c.isEdit), c.target) << c.name;
}

// The search narrows by the lower-cased text; the badge counts keep reading the section.
TEST_F(OpenOrderRulesTest, SearchNarrowsTheSectionCaseBlind) {
    // The section is declared before the proxy, which is given its address, so it is also
    // destroyed after it.
    OrdersListModel section;
    auto a = order(OrderStatus::New);
    a.id = 1;
    a.clientName = "Anna Tamm";
    auto b = order(OrderStatus::New);
    b.id = 2;
    b.clientName = "Mart Kask";
    section.setOrders({a, b});
    OrdersSearchProxy proxy;
    proxy.setOrders(&section);
    EXPECT_EQ(proxy.rowCount(), 2);
    proxy.setSearchText(QStringLiteral("ANNA"));
    ASSERT_EQ(proxy.rowCount(), 1);
    // The id is read through the proxy's index, so it shows which of the two rows was kept.
    EXPECT_EQ(proxy.index(0, 0).data(OrdersListModel::OrderIdRole).toLongLong(), 1);
    proxy.setSearchText(QStringLiteral("nobody"));
    EXPECT_EQ(proxy.rowCount(), 0);
    EXPECT_EQ(section.count(), 2);
}

// The number is found with or without spaces around the dash, and by either half alone. The whole
// text has to fit: "1042 - 8" fails although 1042 is right.
TEST_F(OpenOrderRulesTest, SearchFindsAnOrderByTheNumberOnItsReceiptAndCard) {
    auto o = order(OrderStatus::Ready);
    o.id = 1042;
    o.dailyNumber = 7;
    for (const char* typed : {"1042 - 7", "1042-7", "7", "1042"})
        EXPECT_TRUE(OrdersSearchProxy::matches(o, typed)) << typed;
    EXPECT_FALSE(OrdersSearchProxy::matches(o, "1042 - 8"));
}
} // namespace
