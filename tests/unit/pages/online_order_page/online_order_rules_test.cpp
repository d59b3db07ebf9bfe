/*
 * Pins down what is shown for an online order: who ordered, where it goes, its number and times,
 * whether the kitchen switch appears and whether it counts as paid online. Small builders give
 * each test an order with plain values, and the test then changes just the fields its rule depends
 * on. The rules are called directly on that order, together with the branch where payment methods
 * matter. Missing data is part of most checks, since an absent value, an empty text and a false
 * answer mean different things to the caller.
 */
#include "pages/menu_page/order_card_rules.h"
#include "pages/online_order_page/online_order_rules.h"

#include <gtest/gtest.h>

namespace {

// Gives an online order from the web shop unless another platform is named. The id 1042 and daily
// number 7 are what the id text test expects to read back.
OrderPostDto order(OrderType type, OrderStatus status, const char* platform = "Shop") {
    OrderPostDto o;
    o.id = 1042;
    o.dailyNumber = 7;
    o.type = type;
    o.orderStatus = status;
    o.mode = OrderMode::Online;
    o.platformType = platform;
    return o;
}

BoltOrderModel boltClient() {
    BoltOrderModel b;
    b.clientName = "Kadri T.";
    b.clientPhone = "+37255533333";
    return b;
}

PaymentMethodsModel method(std::int64_t id, const char* name) {
    PaymentMethodsModel m;
    m.id = id;
    m.name = name;
    return m;
}

// Carries only the method's id and no method record, so the name "Online" has to be found through
// the branch's list.
OrderPaymentModel paidWith(std::int64_t methodId) {
    OrderPaymentModel p;
    p.paymentMethodId = methodId;
    p.amount = 10;
    return p;
}

} // namespace

TEST(OnlineOrderRules, WhoOrderedComesFromBoltsDetailsForBoltOrders) {
    auto bolt = order(OrderType::Delivery, OrderStatus::New, "Bolt");
    bolt.clientName = "not shown";
    CustomerUserModel customer;
    customer.phoneNumber = "+3725000000";
    bolt.customer = customer;
    // A client name and a customer's phone are both present, yet a Bolt order without its Bolt
    // details must give nothing and not fall back to them.
    EXPECT_EQ(OnlineOrderRules::customerName(bolt), std::nullopt);
    EXPECT_EQ(OnlineOrderRules::phoneNumber(bolt), std::nullopt);
    bolt.boltOrderDetails = boltClient();
    EXPECT_EQ(OnlineOrderRules::customerName(bolt), QString("Kadri T."));
    EXPECT_EQ(OnlineOrderRules::phoneNumber(bolt), QString("+37255533333"));

    auto shop = order(OrderType::PickUp, OrderStatus::New);
    // The reverse case: Bolt details on an order of another platform must be ignored.
    shop.boltOrderDetails = boltClient();
    EXPECT_EQ(OnlineOrderRules::customerName(shop), std::nullopt);
    EXPECT_EQ(OnlineOrderRules::phoneNumber(shop), std::nullopt);
    shop.clientName = "Marten";
    shop.customer = customer;
    EXPECT_EQ(OnlineOrderRules::customerName(shop), QString("Marten"));
    EXPECT_EQ(OnlineOrderRules::phoneNumber(shop), QString("+3725000000"));

    // A web-shop order of a chosen customer carries an empty client name: the accept dialog names
    // the customer, as the order's card does, not "No customer".
    auto chosen = order(OrderType::Delivery, OrderStatus::New);
    CustomerUserModel registered;
    registered.firstName = "Liis";
    registered.lastName = "Tamm";
    // An empty name has to count as missing, otherwise the customer's first and last name would
    // never be reached.
    chosen.clientName = "";
    chosen.customer = registered;
    EXPECT_EQ(OnlineOrderRules::customerName(chosen), QString("Liis Tamm"));
    EXPECT_EQ(OnlineOrderRules::customerName(chosen),
              QString::fromStdString(*OrderCardRules::customerName(chosen)));
}

TEST(OnlineOrderRules, DeliveryInfoAndWhenTheAddressIsShown) {
    struct Case {
        std::optional<std::string> address, details, woltDrive;
        const char* expected;
    };
    // A Wolt Drive address replaces the whole text. Otherwise the address is followed by a space
    // and then, if the details are not empty, by a comma and the details, which explains the space
    // before the comma, the trailing one, and the lone " " when there is nothing to show.
    const Case cases[] = {
        {"Narva mnt 5", "korter 4", std::nullopt, "Narva mnt 5 , korter 4"},
        {"Narva mnt 5", std::nullopt, std::nullopt, "Narva mnt 5 "},
        {"Narva mnt 5", "", std::nullopt, "Narva mnt 5 "},
        {"Narva mnt 5", "korter 4", "Lai 3", "Lai 3"},
        {std::nullopt, std::nullopt, std::nullopt, " "},
    };
    for (const auto& c : cases) {
        auto o = order(OrderType::Delivery, OrderStatus::New);
        DeliveryDetails d;
        d.deliveryAddress = c.address;
        d.addressDetails = c.details;
        // Without an address the order gets no delivery record at all, so the last case covers an
        // order whose deliveryDetails is unset.
        if (c.address)
            o.deliveryDetails = d;
        o.woltDriveAddress = c.woltDrive;
        EXPECT_EQ(OnlineOrderRules::deliveryInfo(o), QString(c.expected)) << c.expected;
    }
    // The address is shown for a delivery of the shop's own; deliveries of Bolt and Wolt, and
    // orders to pick up, hide it.
    EXPECT_TRUE(OnlineOrderRules::showsDeliveryAddress(order(OrderType::Delivery, OrderStatus::New, "Shop")));
    EXPECT_FALSE(
        OnlineOrderRules::showsDeliveryAddress(order(OrderType::Delivery, OrderStatus::New, "Bolt")));
    EXPECT_FALSE(
        OnlineOrderRules::showsDeliveryAddress(order(OrderType::Delivery, OrderStatus::New, "Wolt")));
    EXPECT_FALSE(OnlineOrderRules::showsDeliveryAddress(order(OrderType::PickUp, OrderStatus::New)));
}

TEST(OnlineOrderRules, KitchenSwitchOnlyUntilTheOrderIsCooked) {
    auto accepted = order(OrderType::Delivery, OrderStatus::Accepted);
    EXPECT_TRUE(OnlineOrderRules::showsKitchenSwitch(order(OrderType::PickUp, OrderStatus::New)));
    EXPECT_TRUE(OnlineOrderRules::showsKitchenSwitch(accepted));
    // The status stays Accepted, so the Wolt Drive address alone is what hides the switch.
    accepted.woltDriveAddress = "Lai 3";
    EXPECT_FALSE(OnlineOrderRules::showsKitchenSwitch(accepted));
    EXPECT_FALSE(OnlineOrderRules::showsKitchenSwitch(order(OrderType::PickUp, OrderStatus::InPreparation)));
}

TEST(OnlineOrderRules, IdAndTimesLeaveMissingPartsEmpty) {
    auto o = order(OrderType::PickUp, OrderStatus::New);
    EXPECT_EQ(OnlineOrderRules::idText(o), "1042 - 7");
    // Without an id the whole text is empty; the daily number is not shown on its own.
    o.id.reset();
    EXPECT_EQ(OnlineOrderRules::idText(o), "");
    EXPECT_EQ(OnlineOrderRules::shortTime(std::nullopt), "");
    // Shown in local time, whatever zone the record came in.
    const auto utc = DateTime::fromParts({2026, 3, 4, 7, 5}, true);
    // The expected text is worked out through the same local conversion, so the test holds in
    // whatever time zone it runs.
    const auto local = utc.toLocal().parts();
    EXPECT_EQ(OnlineOrderRules::shortTime(utc),
              QString::asprintf("%02d/%02d %02d:%02d", local.day, local.month, local.hour, local.minute));
    // These parts are already local, so the text can be written out: day before month, each part
    // padded to two digits.
    EXPECT_EQ(OnlineOrderRules::shortTime(DateTime::fromParts({2026, 12, 31, 23, 9}, false)), "31/12 23:09");
}

TEST(OnlineOrderRules, OnlinePaymentNeedsOneOnlineMethodAndOneLineOfIt) {
    BranchModel branch;
    branch.paymentMethods = ImmList<PaymentMethodsModel>({method(1, "Cash"), method(3, "Online")});
    auto o = order(OrderType::PickUp, OrderStatus::New);
    o.finalized = false;
    o.orderPaymentMethods = ImmList<OrderPaymentModel>({paidWith(3)});
    EXPECT_TRUE(OnlineOrderRules::isOnlinePayment(o, branch));
    // The answer has three states: false means paid online but not finalized yet, and an empty
    // value means the order is not an online payment at all.
    EXPECT_EQ(OnlineOrderRules::paid(o, branch), std::optional(false));
    EXPECT_FALSE(OnlineOrderRules::isOnlinePayment(o, std::nullopt));

    // Both lines name the one Online method, and still two lines are too many.
    o.orderPaymentMethods = ImmList<OrderPaymentModel>({paidWith(3), paidWith(3)});
    EXPECT_FALSE(OnlineOrderRules::isOnlinePayment(o, branch));
    EXPECT_EQ(OnlineOrderRules::paid(o, branch), std::nullopt);

    o.orderPaymentMethods = ImmList<OrderPaymentModel>({paidWith(3)});
    // The payment matches method 3 by id, but a second method of the same name makes the branch's
    // choice ambiguous.
    branch.paymentMethods = ImmList<PaymentMethodsModel>({method(3, "Online"), method(4, "Online")});
    EXPECT_FALSE(OnlineOrderRules::isOnlinePayment(o, branch));
}
