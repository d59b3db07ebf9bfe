/*
 * Checks through OrderMoney what an order costs, what is still to be paid on it and what was paid
 * above it. Orders are built from lines, a platform, a stored total, a discount and a fee, and
 * payment lines are then laid on them. The later tests split the rest over blocks, one for each
 * fiscalization entity plus block -1 for lines without one. The last test also uses GivenBack,
 * whose remembered amounts live outside the order and so have to be cleared around each case.
 */
#include "order_store_builders.h"
#include "store/order_store/given_back.h"
#include "store/order_store/order_money.h"

#include <gtest/gtest.h>

using namespace order_builders;

namespace {

// Two cheeseburgers (9.50) with 2 × extra cheese (1.00) and a bacon (1.50), and a lemonade (3.50):
// lines 22.50, options 3.50 once per line.
std::vector<OrderProductModel> lines(bool withOptions, double burgerPrice = 9.5) {
    auto burgers = line(1, 2, burgerPrice);
    if (withOptions)
        burgers.options = {option(1.0, 2, 1), option(1.5, 1, 2)};
    return {burgers, line(3, 1, 3.5)};
}

struct Kind {
    OrderType type;
    OrderMode mode;
    const char* platform;
};

// Lays a kind and a fee over the shared builder's order. The call is qualified because this
// function hides the builder of the same name inside this namespace. A zero fee leaves
// deliveryDetails unset.
OrderPostDto orderOf(Kind kind, std::vector<OrderProductModel> l, double total, double discount, double fee) {
    auto o = order_builders::orderOf(std::move(l), total, discount);
    o.type = kind.type;
    o.mode = kind.mode;
    o.platformType = kind.platform;
    if (fee != 0) {
        DeliveryDetails details;
        details.deliveryFee = fee;
        o.deliveryDetails = details;
    }
    return o;
}

OrderPaymentModel payment(double amount) {
    OrderPaymentModel p;
    p.paymentMethodId = 3;
    p.amount = amount;
    return p;
}

} // namespace

// Own and web-shop orders cost goods + options + fee − discount: 22.5 + 3.5 + 2.5 − 2.25 = 26.25.
// For Wolt and Bolt the options add nothing to the stored total; only a discount lowers it, as in
// 22.5 − 2.25 = 20.25 for Wolt.
TEST(OrderMoney, WhatAnOrderCostsByKind) {
    const Kind pickup{OrderType::PickUp, OrderMode::Offline, "Pos"};
    const Kind dineIn{OrderType::DineIn, OrderMode::Offline, "Pos"};
    const Kind quick{OrderType::Quick, OrderMode::Offline, "Pos"};
    const Kind delivery{OrderType::Delivery, OrderMode::Offline, "Pos"};
    const Kind shopPickup{OrderType::PickUp, OrderMode::Online, "Shop"};
    const Kind shopDelivery{OrderType::Delivery, OrderMode::Online, "Shop"};
    const Kind wolt{OrderType::Delivery, OrderMode::Online, "Wolt"};
    const Kind bolt{OrderType::Delivery, OrderMode::Online, "Bolt"};

    // A line whose price only the server knows: no product, no hand price.
    auto unknown = lines(true);
    // The lines alone now give 19.00 for the burgers, so the 26 expected below has to come from
    // the stored 22.5 plus 3.5 of options.
    unknown[1].product.reset();
    // Today's menu prices a cheeseburger at 10.00: a web-shop order keeps what the shop charged.
    const auto repriced = lines(true, 10);
    // The platform's prices: Wolt its own line price, Bolt the product's; neither is what it charged.
    auto woltLines = lines(true);
    woltLines[0].woltDiscountedPrice = 8;
    auto boltLines = lines(true);
    // By these prices the lines would come to 2 × 11 + 4 = 26, while the Bolt cases expect the
    // stored 11.7.
    boltLines[0].product->boltPrice = 11;
    boltLines[1].product->boltPrice = 4;

    const struct {
        const char* name;
        OrderPostDto order;
        const char* due;
    } cases[] = {
        {"pickup", orderOf(pickup, lines(false), 22.5, 0, 0), "22.5"},
        {"pickup, options", orderOf(pickup, lines(true), 22.5, 0, 0), "26"},
        {"pickup, options, discount", orderOf(pickup, lines(true), 22.5, 2.25, 0), "23.75"},
        {"pickup, unknown price, options", orderOf(pickup, unknown, 22.5, 0, 0), "26"},
        {"dine-in", orderOf(dineIn, lines(false), 22.5, 0, 0), "22.5"},
        {"dine-in, options, discount", orderOf(dineIn, lines(true), 22.5, 2.25, 0), "23.75"},
        {"quick", orderOf(quick, lines(false), 22.5, 0, 0), "22.5"},
        {"quick, options", orderOf(quick, lines(true), 22.5, 0, 0), "26"},
        {"delivery, fee", orderOf(delivery, lines(false), 22.5, 0, 2.5), "25"},
        {"delivery, options, fee, discount", orderOf(delivery, lines(true), 22.5, 2.25, 2.5), "26.25"},
        {"delivery, unknown price, options, fee", orderOf(delivery, unknown, 22.5, 0, 2.5), "28.5"},
        {"web-shop pickup", orderOf(shopPickup, lines(false), 22.5, 0, 0), "22.5"},
        {"web-shop pickup, options", orderOf(shopPickup, lines(true), 22.5, 0, 0), "26"},
        {"web-shop pickup, options, menu repriced", orderOf(shopPickup, repriced, 22.5, 0, 0), "26"},
        {"web-shop pickup, options, discount", orderOf(shopPickup, lines(true), 22.5, 2.25, 0), "23.75"},
        {"web-shop delivery, fee", orderOf(shopDelivery, lines(false), 22.5, 0, 2.5), "25"},
        {"web-shop delivery, options, fee, discount", orderOf(shopDelivery, lines(true), 22.5, 2.25, 2.5),
         "26.25"},
        {"web-shop delivery, unknown price, options, fee, discount",
         orderOf(shopDelivery, unknown, 22.5, 2.25, 2.5), "26.25"},
        {"Wolt", orderOf(wolt, lines(false), 22.5, 0, 0), "22.5"},
        {"Wolt, options, its own prices", orderOf(wolt, woltLines, 22.5, 0, 0), "22.5"},
        {"Wolt, options, discount", orderOf(wolt, woltLines, 22.5, 2.25, 0), "20.25"},
        {"Wolt, unknown price", orderOf(wolt, unknown, 22.5, 0, 0), "22.5"},
        {"Bolt", orderOf(bolt, lines(false), 11.7, 0, 0), "11.7"},
        {"Bolt, options, its own prices", orderOf(bolt, boltLines, 11.7, 0, 0), "11.7"},
        {"Bolt, unknown price", orderOf(bolt, unknown, 11.7, 0, 0), "11.7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OrderMoney::amountDue(c.order), dec(c.due));
    }
}

// In the first three cases the payment equals the amount due, such as 22.5 + 3.5 + 2.5 = 28.5 for
// the web-shop delivery. The Wolt case pays 20 against 22.5 and still expects neither a rest nor
// an overpayment. "Nothing open" is std::nullopt, not zero.
TEST(OrderMoney, AnOrderPaidAsChargedOwesNothingAndGetsNothingBack) {
    const struct {
        const char* name;
        Kind kind;
        double total, fee, paid;
        bool options;
    } cases[] = {
        {"web-shop pickup with options", {OrderType::PickUp, OrderMode::Online, "Shop"}, 22.5, 0, 26, true},
        {"web-shop delivery with options",
         {OrderType::Delivery, OrderMode::Online, "Shop"},
         22.5,
         2.5,
         28.5,
         true},
        {"Bolt delivery with an option",
         {OrderType::Delivery, OrderMode::Online, "Bolt"},
         11.7,
         0,
         11.7,
         true},
        {"Wolt delivery paid less than its lines",
         {OrderType::Delivery, OrderMode::Online, "Wolt"},
         22.5,
         0,
         20,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = orderOf(c.kind, lines(c.options), c.total, 0, c.fee);
        o.paymentStatus = PaymentStatus::Paid;
        o.orderPaymentMethods = {payment(c.paid)};
        EXPECT_EQ(OrderMoney::rest(o), std::nullopt);
        EXPECT_EQ(OrderMoney::over(o), std::nullopt);
    }
}

namespace {
// A cash line taken for `entity`.
OrderPaymentModel taken(std::optional<std::int64_t> entity, double amount) {
    OrderPaymentModel p;
    p.paymentMethodId = 1;
    p.amount = amount;
    p.fiscalizationEntityId = entity;
    return p;
}
// What each block asks, as "key:amount " in block order.
std::string restByBlocksText(const OrderPostDto& o) {
    std::string out;
    for (const auto& [key, value] : OrderMoney::restByBlocks(o, OrderPricing::priceListByFiscals(o)))
        out += std::to_string(key) + ":" + value.toString() + " ";
    return out;
}
} // namespace

// Money first covers the block it was taken for; a surplus, or money of an unknown entity, then
// comes off the blocks in order. With 5.00 taken for the bar, 2.50 is left over, and as the
// kitchen is already covered, Other asks 2.80 − 2.50 = 0.30. A block that is overpaid asks 0, not
// a negative amount.
TEST(OrderMoney, EachBlockAsksWhatItsOwnLinesLackOfTheRest) {
    // A tea (2.50, the bar: entity 2), a cheeseburger (9.50, the kitchen: entity 1), a coffee added
    // later (2.80, no entity: block "Other").
    const auto linesOf = [] { return std::vector{line(19, 1, 2.5, 2), line(1, 1, 9.5, 1), line(4, 1, 2.8)}; };
    const struct {
        const char* name;
        const char* platform;
        double total;
        std::vector<OrderPaymentModel> lines;
        std::string expected;
    } cases[] = {
        {"each entity's lines paid exactly", "Pos", 14.8, {taken(2, 2.5), taken(1, 9.5)}, "2:0 1:0 -1:2.8 "},
        {"nothing of the kitchen taken", "Pos", 14.8, {taken(2, 2.5)}, "2:0 1:9.5 -1:2.8 "},
        {"a line taken for no block comes off in block order",
         "Pos",
         14.8,
         {taken(2, 2.5), taken(7, 9.5)},
         "2:0 1:0 -1:2.8 "},
        {"the bar holds more than its lines cost",
         "Pos",
         14.8,
         {taken(2, 5), taken(1, 9.5)},
         "2:0 1:0 -1:0.3 "},
        {"a line taken without an entity is Other's",
         "Pos",
         14.8,
         {taken(std::nullopt, 2.8)},
         "2:2.5 1:9.5 -1:0 "},
        {"taken above the whole order", "Pos", 14.8, {taken(2, 20)}, "2:0 1:0 -1:0 "},
        // What the shop charged (14.00, today's menu says 14.80): the blocks come to 14.00 first.
        {"web-shop order priced from its stored total", "Shop", 14, {taken(2, 2.5)}, "2:0 1:8.85 -1:2.65 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In the web-shop case the blocks are scaled by 14 / 14.8 to 2.36, 8.99 and 2.65. The
        // bar's 2.50 is 0.14 above its share, and that comes off the kitchen: 8.85. The platform
        // is compared through std::string because == on two char pointers would compare addresses.
        auto o =
            orderOf({OrderType::PickUp,
                     c.platform == std::string("Pos") ? OrderMode::Offline : OrderMode::Online, c.platform},
                    linesOf(), c.total, 0, 0);
        o.paymentStatus = PaymentStatus::Paid;
        o.orderPaymentMethods = ImmList<OrderPaymentModel>(c.lines);
        const std::string out = restByBlocksText(o);
        EXPECT_EQ(out, c.expected);
    }
}

TEST(OrderMoney, MoneyGivenBackIsAskedAgainWhenTheOrderCostsMoreAgain) {
    // The tea, the cheeseburger and the coffee (14.80), paid in full per entity; 2.80 was said to give
    // back in cash while the coffee was off the order, and the coffee is on it again.
    const struct {
        const char* name;
        std::vector<OrderProductModel> lines;
        double total;
        std::optional<std::string> rest;
        std::string blocks;
    } cases[] = {
        {"the coffee back on the order", {line(19, 1, 2.5, 2), line(1, 1, 9.5, 1), line(4, 1, 2.8)}, 14.8, "2.8",
         "2:2.5 1:0.3 -1:0 "},
        {"the coffee still off", {line(19, 1, 2.5, 2), line(1, 1, 9.5, 1)}, 12, std::nullopt, "2:0 1:0 "},
    };
    // Drops whatever was remembered earlier, since the first check in the loop expects that
    // nothing was given back.
    GivenBack::forget();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = orderOf({OrderType::PickUp, OrderMode::Offline, "Pos"}, c.lines, c.total, 0, 0);
        // Remembered amounts are filed under an order id, so the order must carry the id that is
        // passed to remember().
        o.id = 7001;
        o.paymentStatus = PaymentStatus::Paid;
        o.orderPaymentMethods = ImmList<OrderPaymentModel>({taken(2, 2.5), taken(1, 9.5), taken(std::nullopt, 2.8)});
        EXPECT_EQ(OrderMoney::rest(o), std::nullopt) << "nothing given back yet";
        GivenBack::remember(7001, {Decimal(0), Decimal(0), Decimal::parse("2.80")});
        const auto rest = OrderMoney::rest(o);
        EXPECT_EQ(rest ? std::optional(rest->toString()) : std::nullopt, c.rest);
        const std::string out = restByBlocksText(o);
        EXPECT_EQ(out, c.blocks);
        // Both cases use id 7001; without this the second one would start with 2.80 already given
        // back.
        GivenBack::forget();
    }
}
