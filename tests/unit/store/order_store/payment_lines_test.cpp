/*
 * Checks how PaymentLines makes the payment lines of an order. Typed amounts go through
 * pickedMethods(), and orderPaymentLines() then takes off the change of each block. Online
 * payments are spread over the blocks by price, and a planned payment is adjusted to a new amount
 * due. Lines are compared as text, so their sequence counts as well as their amounts.
 */
#include "order_store_builders.h"
#include "store/order_store/payment_lines.h"

#include <gtest/gtest.h>

using namespace order_builders;

namespace {

// Writes each line as "method:amount@entity", with "-" for no entity: card 10 for entity 7 reads
// 2:10@7.
std::string text(const ImmList<OrderPaymentModel>& lines) {
    std::string out;
    for (const auto& l : lines)
        out += std::to_string(l.paymentMethodId) + ":" + Decimal::fromDouble(l.amount).toString() + "@" +
               (l.fiscalizationEntityId ? std::to_string(*l.fiscalizationEntityId) : "-") + " ";
    return out;
}

const auto cash = method(1, "Cash");
const auto card = method(2, "Card");
// Card stands first, and the zero line of the fully discounted case is expected on it. The two
// constants above must stay defined before this list, which is built from them.
const ImmList<PaymentMethodsModel> methods{card, cash};

} // namespace

// Picked lines hold what was typed, without the zeros; the order's lines hold what is kept after
// change. 50 in cash with 7.7 change becomes 42.3, and two blocks each give their own: 15 − 5 = 10
// and 21 − 1 = 20. With nothing to pay, one line of 0 is still made, unless there is no method for
// it.
TEST(PaymentLines, TypedAmountsBecomeLinesWithTheCashKeptPerBlock) {
    const struct {
        const char* name;
        OrderPostDto order;
        std::vector<BlockAmounts> blocks;
        ImmList<PaymentMethodsModel> methods;
        std::string picked;
        std::optional<std::string> lines;
    } cases[] = {
        {"cash over the amount due",
         orderOf({}, 42.3),
         {block(-1, {{card, 0}, {cash, 50}}, 7.7)},
         methods,
         "1:50@- ",
         "1:42.3@- "},
        {"card only", orderOf({}, 20), {block(-1, {{card, 20}, {cash, 0}})}, methods, "2:20@- ", "2:20@- "},
        {"card in two entities",
         orderOf({}, 30),
         {block(7, {{card, 10}, {cash, 0}}), block(-1, {{card, 20}, {cash, 0}})},
         methods,
         "2:10@7 2:20@- ",
         "2:10@7 2:20@- "},
        {"cash in two blocks, each less its own change",
         orderOf({}, 30),
         {block(7, {{card, 0}, {cash, 15}}, 5), block(-1, {{card, 0}, {cash, 21}}, 1)},
         methods,
         "1:15@7 1:21@- ",
         "1:10@7 1:20@- "},
        {"fully discounted", orderOf({}, 30, 30), {block(-1, {{card, 0}, {cash, 0}})}, methods, "", "2:0@- "},
        {"fully discounted without a method", orderOf({}, 30, 30), {}, {}, "", std::nullopt},
        // What the discount does not reach (an option, a fee) is still owed and paid.
        {"fully discounted lines, the rest paid in cash",
         orderOf({}, 30, 30),
         {block(-1, {{card, 0}, {cash, 2.5}})},
         methods,
         "1:2.5@- ",
         "1:2.5@- "},
    };
    for (const auto& c : cases) {
        const auto picked = PaymentLines::pickedMethods(c.methods, c.blocks);
        EXPECT_EQ(text(ImmList<OrderPaymentModel>(picked)), c.picked) << c.name;
        const auto lines = PaymentLines::orderPaymentLines(c.order, picked, c.methods, c.blocks);
        // Ends the test on a mismatch, so that *c.lines below is read only when it holds a value.
        ASSERT_EQ(lines.has_value(), c.lines.has_value()) << c.name;
        if (lines) {
            EXPECT_EQ(text(*lines), *c.lines) << c.name;
        }
    }
}

// Without a bonus, 30 is split by the block prices into 10 and 20. A bonus of 6 already tied to
// entity 4 keeps its line, and the remaining 24 is split in the same ratio: 24 × 10 / 30 = 8, and
// 16.
TEST(PaymentLines, OnlinePaymentsSpreadOverTheBlocks) {
    const auto online = method(4, "Online", false, true);
    auto paid = [&](std::vector<OrderPaymentModel> payments, double total, double discount = 0) {
        auto o = orderOf({}, total, discount);
        o.orderPaymentMethods = ImmList<OrderPaymentModel>(std::move(payments));
        return o;
    };
    const OrderPaymentModel online30{.paymentMethodId = 4, .amount = 30, .paymentMethod = online};
    const OrderPaymentModel bonus6{.paymentMethodId = 5, .amount = 6};
    const OrderPaymentModel online24{.paymentMethodId = 4, .amount = 24};
    const OrderPaymentModel bonus6at4{.paymentMethodId = 5, .amount = 6, .fiscalizationEntityId = 4};
    const FiscalPrices twoKeys{{4, dec("10")}, {-1, dec("20")}};
    const FiscalPrices other{{-1, dec("30")}};
    // The returned function holds its own copy of the prices. It may be asked only for keys in
    // that list, because the lookup result is dereferenced directly.
    auto due = [](const FiscalPrices& prices) {
        return [prices](std::int64_t key) { return *OrderPricing::priceFor(prices, key); };
    };

    const struct {
        const char* name;
        OrderPostDto order;
        FiscalPrices prices;
        std::optional<Decimal> bonus;
        std::string expected;
    } cases[] = {
        {"no bonus: one line per block", paid({online30}, 30), twoKeys, std::nullopt, "4:10@4 4:20@- "},
        {"bonus, block -1 only: each line scaled", paid({online24, bonus6}, 30), other, dec("6"),
         "4:24@- 5:6@- "},
        {"bonus, two blocks", paid({bonus6at4, online24}, 30), twoKeys, dec("6"), "5:6@4 4:8@4 4:16@- "},
        {"no payment: kept", paid({}, 30), twoKeys, std::nullopt, ""},
        {"no line without entity: kept", paid({bonus6at4}, 30), twoKeys, dec("6"), "5:6@4 "},
        {"nothing due: kept", paid({online24, bonus6}, 30, 30), other, dec("6"), "4:24@- 5:6@- "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(PaymentLines::onlinePaymentsByFiscals(c.order, c.prices, due(c.prices), c.bonus)),
                  c.expected)
            << c.name;
}

// A planned payment set to the amount due keeps each line's method: a rise goes to the last line,
// a fall is taken from the last lines first and a line taken whole is dropped.
TEST(PaymentLines, APlanSetToTheAmountDueKeepsItsMethods) {
    const auto line = [](std::int64_t method, double amount) {
        OrderPaymentModel l;
        l.paymentMethodId = method;
        l.amount = amount;
        l.fiscalizationEntityId = 1;
        return l;
    };
    // From 18.3 to 22.2 the last line gains 3.9 and becomes 12.2. Down to 7.5 the fall is 10.8:
    // the last line's 8.3 goes whole and the first gives 2.5. A single line brought to 0 stays,
    // with amount 0.
    const struct {
        const char* name;
        std::vector<OrderPaymentModel> planned;
        double due;
        std::optional<std::string> lines;
        // Index of the remaining line whose amount was changed. It is empty when none was, as when
        // a fall of exactly 8.3 just drops the last line.
        std::optional<std::size_t> takes;
    } cases[] = {
        {"nothing planned", {}, 18.3, std::nullopt, std::nullopt},
        {"already the amount due", {line(1, 10), line(2, 8.3)}, 18.3, "1:10@1 2:8.3@1 ", std::nullopt},
        {"a rise on the last line", {line(1, 10), line(2, 8.3)}, 22.2, "1:10@1 2:12.2@1 ", 1},
        {"a fall within the last line", {line(1, 10), line(2, 8.3)}, 15, "1:10@1 2:5@1 ", 1},
        {"a fall past the last line", {line(1, 10), line(2, 8.3)}, 7.5, "1:7.5@1 ", 0},
        {"a fall to exactly the first line", {line(1, 10), line(2, 8.3)}, 10, "1:10@1 ", std::nullopt},
        {"one line down to nothing", {line(2, 8.3)}, 0, "2:0@1 ", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto plan =
            PaymentLines::planToDue(ImmList<OrderPaymentModel>(c.planned), Decimal::fromDouble(c.due));
        ASSERT_EQ(plan.has_value(), c.lines.has_value());
        if (!plan)
            continue;
        EXPECT_EQ(text(ImmList<OrderPaymentModel>(plan->lines)), *c.lines);
        EXPECT_EQ(plan->takes, c.takes);
    }
}
