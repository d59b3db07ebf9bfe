#include "order_store_builders.h"
#include "store/order_store/order_pricing.h"
#include "store/order_store/payment_lines.h"

#include <gtest/gtest.h>

using namespace order_builders;

namespace {

std::string text(const FiscalPrices& prices) {
    std::string out;
    for (const auto& [key, value] : prices)
        out += std::to_string(key) + ":" + value.toString() + " ";
    return out;
}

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

TEST(OrderPricing, PriceListByFiscalsPerPlatformOptionsAndFee) {
    auto wolt = orderOf({line(1, 1, 10)});
    wolt.platformType = "Wolt";
    auto woltLine = line(1, 2, 10);
    woltLine.manualPrice = 99;
    woltLine.woltDiscountedPrice = 4.5;
    wolt.orderProducts = {woltLine};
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
        {"no fee still gives -1 after one entity", orderOf({line(1, 1, 10, 7)}), {}, "7:10 -1:0 "},
        {"fee in -1 with two entities",
         withFee(orderOf({line(1, 1, 10, 7), line(2, 1, 5, 8)}), 2),
         {},
         "7:10 8:5 -1:2 "},
        {"options once per line", orderOf({withOptions(line(1, 2, 3), {option(1.0)})}), {}, "-1:7 "},
        {"options per unit",
         orderOf({withOptions(line(1, 2, 3), {option(1.0)})}),
         {.optionsOncePerLine = false},
         "-1:8 "},
        {"options left out",
         orderOf({withOptions(line(1, 2, 3), {option(1.0)})}),
         {.countsOptions = false},
         "-1:6 "},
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

TEST(OrderPricing, DiscountToPayAndRescalingExamples) {
    const auto cash = method(1, "Cash");
    const auto card = method(2, "Card");
    auto manualLine = line(2, 1, 20);
    manualLine.manualPrice = 20;
    const auto eighty = line(1, 1, 80);

    const struct {
        const char* name;
        OrderPostDto order;
        double value;
        bool isPercent;
        std::vector<BlockAmounts> blocks;
        double discount;
        std::vector<std::vector<const char*>> amounts;
        const char* toPay;
    } cases[] = {
        {"10 % leaves manual prices alone", orderOf({eighty, manualLine}, 100), 10, true, {}, 8.0, {}, "92"},
        {"typed amounts keep their shares",
         orderOf({line(1, 1, 100)}, 100),
         10,
         true,
         {block(-1, {{cash, 60}, {card, 40}})},
         10.0,
         {{"54", "36"}},
         "90"},
        {"discount 0 still rescales",
         orderOf({line(1, 1, 100)}, 100),
         0,
         false,
         {block(-1, {{cash, 30}, {card, 10}})},
         0.0,
         {{"75", "25"}},
         "100"},
        {"amount fraction taken in double",
         orderOf({line(1, 1, 30)}, 30),
         10,
         false,
         {},
         9.999999999999998,
         {},
         "20"},
        {"every line manual: amount has no effect", orderOf({manualLine}, 20), 5, false, {}, 0.0, {}, "20"},
        {"every line manual: percent gives 0", orderOf({manualLine}, 20), 50, true, {}, 0.0, {}, "20"},
        {"100 % of the discountable lines",
         orderOf({eighty, manualLine}, 100),
         100,
         true,
         {},
         80.0,
         {},
         "20"},
    };
    for (const auto& c : cases) {
        const auto result = OrderPricing::applyDiscount(c.order, c.value, c.isPercent, c.blocks);
        EXPECT_EQ(result.discount, c.discount) << c.name;
        ASSERT_EQ(result.amounts.size(), c.amounts.size()) << c.name;
        for (std::size_t b = 0; b < c.amounts.size(); ++b)
            for (std::size_t i = 0; i < c.amounts[b].size(); ++i)
                EXPECT_EQ(result.amounts[b][i], dec(c.amounts[b][i])) << c.name;
        auto discounted = c.order;
        discounted.discount = result.discount;
        const auto prices = OrderPricing::priceListByFiscals(discounted);
        EXPECT_EQ(OrderPricing::toPay(discounted, prices, -1), dec(c.toPay)) << c.name;
    }
}

TEST(OrderPricing, ToPayWithoutTotalCountsTotalAsOne) {
    const auto o = orderOf({line(1, 1, 12.345)}, 0, 0);
    EXPECT_EQ(OrderPricing::toPay(o, OrderPricing::priceListByFiscals(o), -1), dec("12.35"));
}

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
    o.orderPaymentMethods = {OrderPaymentModel{.paymentMethodId = 5, .amount = 2},
                             OrderPaymentModel{.paymentMethodId = 5, .amount = -2}};
    EXPECT_EQ(OrderPricing::bonusAmount(o, branch), std::nullopt);
}

TEST(OrderPricing, CanPayRules) {
    const auto cash = method(1, "Cash");
    const auto bonus = method(5, "Bonus");
    const ImmList<PaymentMethodsModel> methods{cash, bonus};
    const auto open = orderOf({line(1, 1, 10)}, 10);
    const auto free = orderOf({line(1, 1, 10)}, 10, 10);
    auto withCustomer = open;
    withCustomer.customer = CustomerUserModel{};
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
