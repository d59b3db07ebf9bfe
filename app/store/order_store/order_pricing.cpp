/*
 * Prices an order, splits its cost into payment blocks by fiscal key and decides whether a payment
 * may go ahead. Line prices are gathered by priceListByFiscals into blocks, and amountsDue takes
 * the discount and bonus off them and rounds to cents that still add up. No state is kept between
 * calls. canPay asks OrderMoney whether money already taken covers the cost, and OrderMoney works
 * that cost out with the same two functions, so a change to the split also moves the payment gate.
 * Block positions matter: amountsDue answers in the order of the list it gets, and
 * OrderMoney::restByBlocks matches the two by index.
 */
#include "store/order_store/order_pricing.h"

#include "extensions/num_extension.h"
#include "extensions/order_model_extension.h"
#include "store/order_store/order_money.h"

#include <algorithm>
#include <charconv>

namespace OrderPricing {

namespace {

using NumExtension::d;

// Succeeds only when the number uses up the whole text: from_chars alone would read "12a" as 12,
// so the end pointer is checked as well.
template <class T> std::optional<T> parseWhole(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

bool isBonus(const PaymentMethodsModel& method) {
    return method.name == "Bonus";
}

Decimal sumOf(const std::vector<Decimal>& parts) {
    Decimal sum;
    for (const auto& part : parts)
        sum += part;
    return sum;
}

// Takes `amount` off the parts in proportion to `by`; the first part takes it all when `by` is all 0.
void spread(std::vector<Decimal>& parts, const std::vector<Decimal>& by, const Decimal& amount) {
    if (amount.isZero() || parts.empty())
        return;
    // The sum is taken before any part changes, and each step reads its own weight before writing
    // the part at that index. This lets amountsDue pass the same vector as `parts` and `by`.
    const Decimal sum = sumOf(by);
    for (std::size_t i = 0; i < parts.size(); ++i)
        parts[i] -= sum.isZero() ? (i == 0 ? amount : Decimal(0)) : amount * by[i] / sum;
}

bool isPlatformOrder(const OrderPostDto& order) {
    return OrderModelExtension::isPlatformWolt(order) || OrderModelExtension::isPlatformBolt(order);
}

} // namespace

// An unknown price comes back as 0, which looks the same as a free line; isPriced tells the two
// apart and has to follow the same cases. On a Wolt order the line's own discounted price wins
// over the product's, and on platform orders a hand price is not looked at.
Decimal unitPrice(const OrderPostDto& order, const OrderProductModel& line) {
    if (OrderModelExtension::isPlatformWolt(order)) {
        if (line.woltDiscountedPrice)
            return d(*line.woltDiscountedPrice);
        const auto price = line.product ? line.product->woltPrice() : std::nullopt;
        return price ? d(*price) : Decimal(0);
    }
    if (OrderModelExtension::isPlatformBolt(order))
        return line.product && line.product->boltPrice ? d(*line.product->boltPrice) : Decimal(0);
    if (line.manualPrice)
        return d(*line.manualPrice);
    return line.product ? line.product->endPrice() : Decimal(0);
}

bool isPriced(const OrderPostDto& order, const OrderProductModel& line) {
    // A platform line is priced by the platform alone: its menu price would change what the customer paid.
    if (OrderModelExtension::isPlatformWolt(order))
        return line.woltDiscountedPrice || (line.product && line.product->woltPrice());
    if (OrderModelExtension::isPlatformBolt(order))
        return line.product && line.product->boltPrice;
    return line.manualPrice || line.product;
}

// Deleted lines do not count against the order, and an order without lines passes as priced.
bool allPriced(const OrderPostDto& order) {
    return std::all_of(
        order.orderProducts.begin(), order.orderProducts.end(),
        [&](const OrderProductModel& line) { return line.isDeleted || isPriced(order, line); });
}

Decimal linesTotal(const OrderPostDto& order) {
    // The two totals share no line: one takes lines with a hand price, the other those without. A
    // line with neither a hand price nor a product adds nothing. Options and the fee are not part
    // of this total.
    if (!isPlatformOrder(order))
        return manualPriceTotal(order) + discountableTotal(order);
    Decimal sum;
    for (const auto& line : order.orderProducts)
        if (!line.isDeleted)
            sum += Decimal(static_cast<long long>(line.quantity)) * unitPrice(order, line);
    return sum;
}

Decimal manualPriceTotal(const OrderPostDto& order) {
    Decimal sum;
    for (const auto& line : order.orderProducts)
        if (!line.isDeleted && line.manualPrice)
            sum += Decimal(static_cast<long long>(line.quantity)) * d(*line.manualPrice);
    return sum;
}

Decimal discountableTotal(const OrderPostDto& order) {
    Decimal sum;
    for (const auto& line : order.orderProducts)
        if (!line.isDeleted && !line.manualPrice && line.product)
            sum += Decimal(static_cast<long long>(line.quantity)) * line.product->endPrice();
    return sum;
}

Decimal deliveryFee(const OrderPostDto& order) {
    // A fee stored in the delivery details wins even when it is 0; the Wolt Drive price is read
    // only when no such fee is set.
    if (order.deliveryDetails && order.deliveryDetails->deliveryFee)
        return d(*order.deliveryDetails->deliveryFee);
    if (order.woltDriveDetails)
        return d(order.woltDriveDetails->price);
    return 0;
}

// Blocks stand in the order their keys first appear among the lines, and a line without a product
// or entity goes under kOtherFiscalKey.
FiscalPrices priceListByFiscals(const OrderPostDto& order, FiscalRules rules) {
    FiscalPrices prices;
    auto add = [&prices](std::int64_t key, const Decimal& amount) {
        auto it = std::find_if(prices.begin(), prices.end(), [key](const auto& e) { return e.first == key; });
        if (it == prices.end())
            prices.emplace_back(key, amount);
        else
            it->second += amount;
    };
    for (const auto& line : order.orderProducts) {
        if (line.isDeleted)
            continue;
        const Decimal quantity(static_cast<long long>(line.quantity));
        // Options are added once per line, outside the multiplication: 3 pieces at 4.00 with
        // options of 1.00 make 13.00, not 15.00.
        const Decimal amount = unitPrice(order, line) * quantity + OrderModelExtension::optionsPrice(line);
        const auto entity = line.product ? line.product->fiscalizationEntityId : std::nullopt;
        add(entity.value_or(kOtherFiscalKey), amount);
    }
    // The list is never returned empty, so a caller may take its first or last block; restByBlocks
    // writes to the last one when nothing is priced.
    if (prices.empty())
        prices.emplace_back(kOtherFiscalKey, Decimal(0));
    // A fee is paid in the block of the lines without an entity, made for it when needed; without a
    // fee no empty block is shown to pay 0 in.
    if (rules.deliveryFeeInOther) {
        const Decimal fee = deliveryFee(order);
        if (!fee.isZero())
            add(kOtherFiscalKey, fee);
    }
    return prices;
}

std::optional<Decimal> priceFor(const FiscalPrices& prices, std::int64_t key) {
    for (const auto& [k, v] : prices)
        if (k == key)
            return v;
    return std::nullopt;
}

// Rounds to cents without changing the rounded total: each part goes down to a whole cent, and the
// missing cents go to the parts that lost most. For 3.335, 3.335 and 3.33 the floors make 999
// cents of 1000, so one cent is left and the result is 3.34, 3.33, 3.33.
std::vector<Decimal> roundAddingUp(const std::vector<Decimal>& parts) {
    const Decimal hundred(100);
    Decimal floorSum;
    std::vector<Decimal> cents;
    std::vector<Decimal> rests;
    for (const auto& part : parts) {
        const Decimal exact = part * hundred;
        Decimal whole = exact.truncate(0);
        // Truncating moves a negative part up towards zero; one less makes it a true floor, so the
        // remainder stays between 0 and 1.
        if (whole > exact)
            whole -= Decimal(1);
        floorSum += whole;
        cents.push_back(whole);
        rests.push_back(exact - whole);
    }
    std::vector<std::size_t> byRest(parts.size());
    for (std::size_t i = 0; i < byRest.size(); ++i)
        byRest[i] = i;
    // The stable sort gives a tied cent to the earlier part, so the same input is split the same
    // way each time.
    std::stable_sort(byRest.begin(), byRest.end(),
                     [&rests](std::size_t a, std::size_t b) { return rests[a] > rests[b]; });
    Decimal left = (sumOf(parts) * hundred).round(0) - floorSum;
    for (std::size_t i = 0; i < byRest.size() && left > Decimal(0); ++i) {
        cents[byRest[i]] += Decimal(1);
        left -= Decimal(1);
    }
    std::vector<Decimal> rounded;
    for (const auto& c : cents)
        rounded.push_back(c / hundred);
    return rounded;
}

double discountFor(const OrderPostDto& order, double value, bool isPercent) {
    const Decimal base = discountableTotal(order);
    if (!(base > Decimal(0)))
        return 0;
    const Decimal discount = isPercent ? base * d(value) / Decimal(100) : d(value);
    return discount.round(2).toDouble();
}

FiscalPrices amountsDue(const OrderPostDto& order, const FiscalPrices& prices, const Decimal& bonus) {
    // The discount falls on the lines without a hand price; an order that has
    // none (a discount given elsewhere) spreads it over the blocks' amounts.
    std::vector<Decimal> weights(prices.size());
    for (const auto& line : order.orderProducts) {
        if (line.isDeleted || line.manualPrice || !line.product)
            continue;
        const auto key = line.product->fiscalizationEntityId.value_or(kOtherFiscalKey);
        for (std::size_t i = 0; i < prices.size(); ++i)
            if (prices[i].first == key)
                weights[i] += Decimal(static_cast<long long>(line.quantity)) * line.product->endPrice();
    }
    // These fallback weights are the whole block prices, so options and a fee in the block count
    // too.
    if (sumOf(weights).isZero())
        for (std::size_t i = 0; i < prices.size(); ++i)
            weights[i] = prices[i].second;
    std::vector<Decimal> owed;
    for (const auto& [key, price] : prices)
        owed.push_back(price);
    spread(owed, weights, d(order.discount));
    // An amount larger than a block's discountable lines: what that block cannot bear falls on
    // the others, so that no block owes less than nothing.
    Decimal excess;
    // With blocks of 10 and 30, where only the first has discountable lines, a discount of 12
    // leaves -2 and 30. The first is set to 0 and the excess of 2 goes to the second, giving 0 and
    // 28.
    for (auto& part : owed)
        if (part < Decimal(0)) {
            excess -= part;
            part = Decimal(0);
        }
    spread(owed, owed, excess);
    const auto beforeBonus = owed;
    // The bonus is shared by what is owed after the discount: with 0 and 28 left, a bonus of 7
    // leaves 0 and 21. Rounding waits until after this step, so cents are settled once for the
    // whole split.
    spread(owed, beforeBonus, bonus);
    const auto rounded = roundAddingUp(owed);
    FiscalPrices due;
    for (std::size_t i = 0; i < prices.size(); ++i)
        due.emplace_back(prices[i].first, rounded[i]);
    return due;
}

// Keeps the proportions while bringing the sum to `due`: 10 and 20 for a due of 15 become 5 and
// 10. All-zero input has no proportions and comes back unchanged, so a caller must handle that
// case itself, as restByBlocks does.
std::vector<Decimal> rescaledTo(const std::vector<Decimal>& typed, const Decimal& due) {
    const Decimal sum = sumOf(typed);
    if (sum.isZero())
        return typed;
    std::vector<Decimal> parts;
    for (const auto& amount : typed)
        parts.push_back(amount * due / sum);
    return roundAddingUp(parts);
}

// Percentages are whole numbers up to and including 100: "12.5" stops at the point and is refused,
// while as an amount it is read and held against totalPrice. Refused text gives 0 with the second
// field true.
DiscountInput readDiscountText(const std::string& text, bool isPercent, double totalPrice) {
    if (text.empty())
        return {};
    if (isPercent) {
        const auto percent = parseWhole<long long>(text);
        if (percent && *percent <= 100)
            return {static_cast<double>(*percent), false};
    } else {
        const auto amount = parseWhole<double>(text);
        if (amount && *amount <= totalPrice)
            return {*amount, false};
    }
    return {0, true};
}

// Uses the same limits as readDiscountText; change both together, or a refused text could show no
// error. Text that is not a number gets the same message as one that is too large.
std::optional<std::string> discountTextError(const std::string& text, bool isPercent, double totalPrice) {
    if (text.empty())
        return std::nullopt;
    if (isPercent) {
        const auto percent = parseWhole<long long>(text);
        if (!percent || *percent > 100)
            return std::string("Can't be more than 100%");
    } else {
        const auto amount = parseWhole<double>(text);
        if (!amount || *amount > totalPrice)
            return std::string("Can't be more than total price");
    }
    return std::nullopt;
}

ImmList<PaymentMethodsModel> paymentMethods(const BranchModel& branch, OrderMode mode) {
    return mode == OrderMode::Offline ? branch.offlinePaymentMethods() : branch.onlinePaymentMethods();
}

// Only a web-shop order that is not offline gets a list of its own: the online methods without
// "Online".
ImmList<PaymentMethodsModel> payTabMethods(const BranchModel& branch, const OrderPostDto& order) {
    if (order.mode == OrderMode::Offline || order.platformType != "Shop")
        return paymentMethods(branch, order.mode);
    std::vector<PaymentMethodsModel> online;
    for (const auto& method : branch.onlinePaymentMethods())
        if (method.name != "Online")
            online.push_back(method);
    // This also holds for an empty list, so a branch with nothing left but Bonus, or nothing at
    // all, falls through to the offline methods without Bonus.
    if (!std::all_of(online.begin(), online.end(), isBonus))
        return ImmList<PaymentMethodsModel>(std::move(online));
    std::vector<PaymentMethodsModel> counter;
    for (const auto& method : branch.offlinePaymentMethods())
        if (!isBonus(method))
            counter.push_back(method);
    return ImmList<PaymentMethodsModel>(std::move(counter));
}

std::optional<std::int64_t> bonusId(const ImmList<PaymentMethodsModel>& methods) {
    std::optional<std::int64_t> found;
    for (const auto& method : methods) {
        if (!isBonus(method))
            continue;
        // Two Bonus methods make the id ambiguous, so none is returned rather than the first.
        if (found)
            return std::nullopt;
        found = method.id;
    }
    return found;
}

// Adds up the payments booked under the first online Bonus method; a sum of 0 counts as no bonus.
std::optional<Decimal> bonusAmount(const OrderPostDto& order, const BranchModel& branch) {
    const auto online = branch.onlinePaymentMethods();
    const auto bonus = std::find_if(online.begin(), online.end(), isBonus);
    if (bonus == online.end())
        return std::nullopt;
    double sum = 0;
    for (const auto& payment : order.orderPaymentMethods)
        if (payment.paymentMethodId == bonus->id)
            sum += payment.amount;
    if (sum == 0)
        return std::nullopt;
    return d(sum);
}

// Unlike bonusAmount, this searches the branch's whole method list and returns the first matching
// payment alone, even when it is 0.
std::optional<Decimal> firstBonusPayment(const OrderPostDto& order, const BranchModel& branch) {
    const auto bonus = std::find_if(branch.paymentMethods.begin(), branch.paymentMethods.end(), isBonus);
    if (bonus == branch.paymentMethods.end())
        return std::nullopt;
    for (const auto& payment : order.orderPaymentMethods)
        if (payment.paymentMethodId == bonus->id)
            return d(payment.amount);
    return std::nullopt;
}

Decimal enteredSum(const std::vector<BlockAmounts>& blocks) {
    Decimal sum;
    for (const auto& block : blocks)
        for (const auto& entry : block.entered)
            sum += entry.second;
    return sum;
}

Decimal chargeSum(const std::vector<BlockAmounts>& blocks) {
    Decimal sum;
    for (const auto& block : blocks)
        sum += block.chargeAmount;
    return sum;
}

// An empty list of blocks counts as covered.
bool allBlocksCovered(const std::vector<BlockAmounts>& blocks) {
    return std::all_of(blocks.begin(), blocks.end(), [](const BlockAmounts& b) { return b.canPays; });
}

bool canPay(const OrderPostDto& order, const std::vector<BlockAmounts>& blocks,
            const ImmList<PaymentMethodsModel>& methods, bool isBonusValid, bool invalidDiscount) {
    const Decimal typed = enteredSum(blocks);
    Decimal bonus;
    for (const auto& block : blocks)
        for (const auto& [key, amount] : block.entered)
            if (isBonus(key.model))
                bonus += amount;
    // The customer's bonus balance limits the typed bonus only for an offline order with a
    // customer; otherwise this check passes.
    const bool bonusCovered = !order.customer || order.mode != OrderMode::Offline ||
                              d(order.customer->bonusAmount.value_or(0)) >= bonus;
    // Money taken that covers what the order costs now (its rest waived as a discount): the Pay
    // books it paid on the lines as taken, with nothing typed.
    const bool takenCovers = OrderMoney::coversCost(order) && !OrderMoney::isPlatformOrder(order);
    // With nothing typed and no covering money taken, only a discount equal to the stored total
    // may pass: 20.00 off 20.00 goes on, 15.00 off 20.00 is refused. The checks below still apply
    // to it.
    if (typed.isZero() && !takenCovers) {
        if (order.discount != order.totalPrice)
            return false;
        // A fully discounted order is recorded under the first method; without one it cannot be.
        if (methods.empty())
            return false;
    }
    if (!allBlocksCovered(blocks))
        return false;
    return isBonusValid && bonusCovered && !invalidDiscount;
}

} // namespace OrderPricing
