/*
 * Checks how OrderPricing turns an order's lines into prices per block, spreads discount and bonus
 * over them, rounds, reads a typed discount and decides whether an order can be paid. The block
 * prices come first: amountsDue() takes the list that priceListByFiscals() made for the same
 * order. canPay() works on the amounts entered per block instead. Block prices are compared as
 * "key:amount" text, with -1 as the key for lines without an entity.
 */
#include "order_store_builders.h"
#include "store/order_store/order_pricing.h"
#include "store/order_store/payment_lines.h"

#include <gtest/gtest.h>

using namespace order_builders;

namespace {

// Keeps the list's sequence and its zero entries, so a misplaced or needless empty block shows up
// in the comparison.
std::string text(const FiscalPrices& prices) {
    std::string out;
    for (const auto& [key, value] : prices)
        out += std::to_string(key) + ":" + value.toString() + " ";
    return out;
}

// Works on its own copy of the order, so a case can wrap a builder call in place.
OrderPostDto withFee(OrderPostDto o, double fee) {
    DeliveryDetails details;
    details.deliveryFee = fee;
    o.deliveryDetails = details;
    return o;
}

OrderProductModel withOptions(OrderProductModel l, ImmList<ProductOptionDto> options) {
    l.options = std::move(options);
    return l;
}

} // namespace

// A line costs unit price × quantity plus its options once: 2 × 3 with an option of 1 gives 7. The
// fee is added to block -1 where the lines already form one (2.5 + 2 × 1.25 + 3.5 = 8.5);
// otherwise it makes a block -1 after the entities.
TEST(OrderPricing, PriceListByFiscalsPerPlatformOptionsAndFee) {
    auto wolt = orderOf({line(1, 1, 10)});
    wolt.platformType = "Wolt";
    auto woltLine = line(1, 2, 10);
    // With both prices on the line, the expected 9 is 2 × 4.5; the manual price would have given
    // 198.
    woltLine.manualPrice = 99;
    woltLine.woltDiscountedPrice = 4.5;
    // Replaces the line given to orderOf() above, so woltLine is the only one priced.
    wolt.orderProducts = {woltLine};
    // The product's ordinary price of 10 is no fallback on this platform: without a Bolt price the
    // three pieces count as 0.
    auto bolt = orderOf({line(1, 3, 10)});
    bolt.platformType = "Bolt";
    auto manual = line(2, 2, 10);
    manual.manualPrice = 7.25;

    const struct {
        const char* name;
        OrderPostDto order;
        FiscalRules rules;
        std::string expected;
    } cases[] = {
        {"no lines", orderOf({}), {}, "-1:0 "},
        {"fee joins the only block",
         withFee(orderOf({line(1, 1, 2.5), line(2, 2, 1.25)}), 3.5),
         {},
         "-1:8.5 "},
        {"fee forms block -1 after one entity",
         withFee(orderOf({line(1, 1, 10, 7)}), 3.5),
         {},
         "7:10 -1:3.5 "},
        {"no fee: no empty block -1 after one entity", orderOf({line(1, 1, 10, 7)}), {}, "7:10 "},
        {"fee in -1 with two entities",
         withFee(orderOf({line(1, 1, 10, 7), line(2, 1, 5, 8)}), 2),
         {},
         "7:10 8:5 -1:2 "},
        {"options once per line", orderOf({withOptions(line(1, 2, 3), {option(1.0)})}), {}, "-1:7 "},
        {"deleted lines left out",
         orderOf({line(1, 1, 3),
                  [] {
                      auto l = line(2, 1, 50);
                      l.isDeleted = true;
                      return l;
                  }()}),
         {},
         "-1:3 "},
        {"manual price", orderOf({manual}), {}, "-1:14.5 "},
        {"wolt's own price before the manual one", wolt, {}, "-1:9 "},
        {"bolt product without bolt price", bolt, {}, "-1:0 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(OrderPricing::priceListByFiscals(c.order, c.rules)), c.expected) << c.name;
}

// Several parts are rounded together, and a missing cent goes to the part with the largest
// remainder. 1.234 + 2.345 = 3.579 has to come to 3.58; cut to cents the parts give 1.23 + 2.34 =
// 3.57, and the second gets the cent for its 0.005 against 0.004.
TEST(OrderPricing, RoundAddingUpKeepsTheSumOfTheParts) {
    // About 9.6667: three of them make 29, while rounding each alone would make 29.01. That is why
    // the last one is expected as 9.66.
    const Decimal third = Decimal(10) - Decimal(1) / Decimal(3);
    const struct {
        const char* name;
        std::vector<Decimal> parts;
        std::string expected;
    } cases[] = {
        {"one part: half a cent up", {dec("0.005")}, "0.01 "},
        {"one negative part: half a cent away from zero", {dec("-2.345")}, "-2.35 "},
        {"one negative part below the half", {dec("-2.344")}, "-2.34 "},
        {"the left cent goes to the largest remainder", {dec("1.234"), dec("2.345")}, "1.23 2.35 "},
        {"equal remainders: the earlier part first", {dec("2.005"), dec("2.005")}, "2.01 2 "},
        {"thirds", {third, third, third}, "9.67 9.67 9.66 "},
    };
    for (const auto& c : cases) {
        std::string out;
        for (const auto& part : OrderPricing::roundAddingUp(c.parts))
            out += part.toString() + " ";
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

// The discount goes over the lines without a manual price, then the bonus over what each block
// still owes. 3 off blocks of 20 and 10 leaves 18 and 9; a bonus of 5 takes 3.33 and 1.67 of that,
// leaving 14.67 and 7.33. If all lines have manual prices, the blocks' amounts set the shares: 4
// over 10 and 30 is 1 and 3.
TEST(OrderPricing, AmountsDueSpreadTheDiscountOverTheLinesItReaches) {
    auto manual = [](OrderProductModel l, double price) {
        l.manualPrice = price;
        return l;
    };
    const auto twoBlocks = orderOf({line(1, 1, 20, 7), line(2, 1, 10)}, 30, 3);
    const struct {
        const char* name;
        OrderPostDto order;
        const char* bonus;
        std::string expected;
    } cases[] = {
        {"no lines", orderOf({}), "0", "-1:0 "},
        {"one block", orderOf({line(1, 1, 100)}, 100, 10), "0", "-1:90 "},
        {"in proportion to each block's lines", twoBlocks, "0", "7:18 -1:9 "},
        {"the bonus paid spread by what each block owes", twoBlocks, "5", "7:14.67 -1:7.33 "},
        {"a hand-priced block bears none of it",
         orderOf({line(1, 1, 20, 1), manual(line(2, 1, 5, 2), 4.5)}, 24.5, 5), "0", "1:15 2:4.5 "},
        {"the delivery fee bears none of it", withFee(orderOf({line(1, 1, 10, 7)}, 10, 1), 3.5), "0",
         "7:9 -1:3.5 "},
        {"no line it could reach: spread by the blocks' amounts",
         orderOf({manual(line(1, 1, 5, 1), 10), manual(line(2, 1, 5, 2), 30)}, 40, 4), "0", "1:9 2:27 "},
    };
    for (const auto& c : cases) {
        const auto prices = OrderPricing::priceListByFiscals(c.order);
        EXPECT_EQ(text(OrderPricing::amountsDue(c.order, prices, dec(c.bonus))), c.expected) << c.name;
    }
}

// A percentage is taken of the lines without a manual price and rounded to cents: 10% of 12.35 is
// 1.235, hence 1.24, and 10% of 80 beside a manual 20 is 8. With manual lines alone, even a typed
// amount gives 0.
TEST(OrderPricing, DiscountInCentsAndTypedAmountsRescaled) {
    auto manualLine = line(2, 1, 20);
    manualLine.manualPrice = 20;
    const auto eighty = line(1, 1, 80);
    EXPECT_EQ(OrderPricing::discountFor(orderOf({line(1, 1, 12.35)}), 10, true), 1.24);
    EXPECT_EQ(OrderPricing::discountFor(orderOf({eighty, manualLine}), 10, true), 8);
    EXPECT_EQ(OrderPricing::discountFor(orderOf({eighty, manualLine}), 100, true), 80);
    EXPECT_EQ(OrderPricing::discountFor(orderOf({line(1, 1, 30)}), 10, false), 10);
    EXPECT_EQ(OrderPricing::discountFor(orderOf({manualLine}), 5, false), 0) << "nothing to discount";
    EXPECT_EQ(OrderPricing::discountFor(orderOf({manualLine}), 50, true), 0) << "nothing to discount";

    // Brings typed amounts to a new sum in their old proportion: 60 and 40 become 54 and 36 for
    // 90. Three equal tens brought to 10 give 3.33 each, and the cent left goes to the first.
    const auto rescaled = [](std::vector<const char*> typed, const char* due) {
        std::vector<Decimal> amounts;
        for (const auto* t : typed)
            amounts.push_back(dec(t));
        std::string out;
        for (const auto& a : OrderPricing::rescaledTo(amounts, dec(due)))
            out += a.toString() + " ";
        return out;
    };
    EXPECT_EQ(rescaled({"60", "40"}, "90"), "54 36 ");
    EXPECT_EQ(rescaled({"30", "10"}, "100"), "75 25 ");
    EXPECT_EQ(rescaled({"10", "10", "10"}, "10"), "3.34 3.33 3.33 ");
    EXPECT_EQ(rescaled({"0", "0"}, "50"), "0 0 ") << "nothing typed stays nothing";
}

// An amount may reach the total of 50 and a percentage may reach 100, limits included. Refused
// text gives the value 0 together with the invalid flag. "abc" gets the same message as an amount
// over the total, and 12.5 percent the same as 101. Empty text is a valid 0.
TEST(OrderPricing, DiscountTextRules) {
    const struct {
        const char* text;
        bool isPercent;
        double value;
        bool invalid;
        std::optional<std::string> error;
    } cases[] = {
        {"", true, 0, false, std::nullopt},
        {"", false, 0, false, std::nullopt},
        {"100", true, 100, false, std::nullopt},
        {"101", true, 0, true, "Can't be more than 100%"},
        {"12.5", true, 0, true, "Can't be more than 100%"},
        {"49.5", false, 49.5, false, std::nullopt},
        {"50", false, 50, false, std::nullopt},
        {"50.01", false, 0, true, "Can't be more than total price"},
        {"abc", false, 0, true, "Can't be more than total price"},
    };
    for (const auto& c : cases) {
        const auto input = OrderPricing::readDiscountText(c.text, c.isPercent, 50);
        EXPECT_EQ(input.value, c.value) << c.text;
        EXPECT_EQ(input.invalid, c.invalid) << c.text;
        EXPECT_EQ(OrderPricing::discountTextError(c.text, c.isPercent, 50), c.error) << c.text;
    }
}

// Two methods with the bonus name leave bonusId() without an answer, as does none. bonusAmount()
// on a branch with two of them counts the first: 2.5 + 1 = 3.5 for method 5, without the 9 under
// method 6.
TEST(OrderPricing, BonusIdAndBonusAmount) {
    EXPECT_EQ(OrderPricing::bonusId({method(1, "Cash"), method(5, "Bonus")}), 5);
    EXPECT_EQ(OrderPricing::bonusId({method(5, "Bonus"), method(6, "Bonus")}), std::nullopt);
    EXPECT_EQ(OrderPricing::bonusId({method(1, "Cash")}), std::nullopt);

    BranchModel branch;
    branch.paymentMethods = {method(4, "Online", false, true), method(5, "Bonus", false, true),
                             method(6, "Bonus", false, true)};
    auto o = orderOf({});
    o.orderPaymentMethods = {OrderPaymentModel{.paymentMethodId = 5, .amount = 2.5},
                             OrderPaymentModel{.paymentMethodId = 6, .amount = 9},
                             OrderPaymentModel{.paymentMethodId = 5, .amount = 1}};
    EXPECT_EQ(OrderPricing::bonusAmount(o, branch), dec("3.5"));
    // Lines that cancel out, 2 − 2, give std::nullopt rather than an amount of zero.
    o.orderPaymentMethods = {OrderPaymentModel{.paymentMethodId = 5, .amount = 2},
                             OrderPaymentModel{.paymentMethodId = 5, .amount = -2}};
    EXPECT_EQ(OrderPricing::bonusAmount(o, branch), std::nullopt);
}

// The cases that expect false each break one condition of an order that could otherwise be paid.
TEST(OrderPricing, CanPayRules) {
    const auto cash = method(1, "Cash");
    const auto bonus = method(5, "Bonus");
    const ImmList<PaymentMethodsModel> methods{cash, bonus};
    const auto open = orderOf({line(1, 1, 10)}, 10);
    // The discount equals the total, so nothing has to be typed, yet a payment method must still
    // be available.
    const auto free = orderOf({line(1, 1, 10)}, 10, 10);
    auto withCustomer = open;
    withCustomer.customer = CustomerUserModel{};
    // The balance the bonus is held against: 4 typed as bonus passes and 5 does not, though both
    // cases cover the full 10.
    withCustomer.customer->bonusAmount = 4;

    const struct {
        const char* name;
        OrderPostDto order;
        std::vector<BlockAmounts> blocks;
        ImmList<PaymentMethodsModel> methods;
        bool isBonusValid;
        bool invalidDiscount;
        bool expected;
    } cases[] = {
        {"typed and covered", open, {block(-1, {{cash, 10}})}, methods, true, false, true},
        {"nothing typed", open, {block(-1, {{cash, 0}})}, methods, true, false, false},
        {"nothing typed, fully discounted", free, {}, methods, true, false, true},
        {"fully discounted without any method", free, {}, {}, true, false, false},
        {"a block not covered",
         open,
         {block(-1, {{cash, 10}}), block(7, {{cash, 1}}, 0, false)},
         methods,
         true,
         false,
         false},
        {"bonus within the balance",
         withCustomer,
         {block(-1, {{bonus, 4}, {cash, 6}})},
         methods,
         true,
         false,
         true},
        {"bonus above the balance",
         withCustomer,
         {block(-1, {{bonus, 5}, {cash, 5}})},
         methods,
         true,
         false,
         false},
        {"bonus field invalid", open, {block(-1, {{cash, 10}})}, methods, false, false, false},
        {"discount invalid", open, {block(-1, {{cash, 10}})}, methods, true, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OrderPricing::canPay(c.order, c.blocks, c.methods, c.isBonusValid, c.invalidDiscount),
                  c.expected)
            << c.name;
}
