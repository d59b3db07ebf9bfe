#include "store/order_store/order_money.h"

#include "extensions/num_extension.h"
#include "extensions/order_model_extension.h"
#include "store/order_store/given_back.h"
#include "store/order_store/order_pricing.h"

#include <algorithm>

namespace OrderMoney {

Decimal amountDue(const OrderPostDto& order) {
    const Decimal fee = OrderPricing::deliveryFee(order);
    const Decimal discount = NumExtension::d(order.discount);
    // A Wolt or Bolt order costs what the platform charged, as stored: today's menu or platform
    // prices would change what the customer paid.
    if (isPlatformOrder(order))
        return (NumExtension::d(order.totalPrice) - discount + fee).round(2);
    // A web-shop order costs what the shop charged: its stored total (which counts no options), each
    // line's options once, the fee. So does a line of unknown price, whose price only the server knows.
    if (order.platformType == "Shop" || !OrderPricing::allPriced(order))
        return (OrderModelExtension::linesValue(order) - discount + fee).round(2);
    Decimal due(0);
    for (const auto& [key, amount] : OrderPricing::amountsDue(order, OrderPricing::priceListByFiscals(order)))
        due += amount;
    return due.round(2);
}

Decimal amountDue(const OrderHistoryModel& entry) {
    const Decimal fee = NumExtension::d(entry.deliveryFee.value_or(0));
    const Decimal discount = NumExtension::d(entry.discount);
    if (isPlatformOrder(entry))
        return (NumExtension::d(entry.totalPrice) - discount + fee).round(2);
    return (entry.linesValue() - discount + fee).round(2);
}

bool isPlatformOrder(const OrderPostDto& order) {
    return OrderModelExtension::isPlatformBolt(order) || OrderModelExtension::isPlatformWolt(order);
}

bool isPlatformOrder(const OrderHistoryModel& entry) {
    return entry.platformType == "Wolt" || entry.platformType == "Bolt";
}

Decimal paidFor(const OrderPostDto& order) {
    // Each line holds what its block kept: the change given back is out of it already.
    Decimal paid(0);
    for (const auto& payment : order.orderPaymentMethods)
        paid += Decimal::fromDouble(payment.amount);
    return paid.round(2);
}

Decimal givenBack(const OrderPostDto& order) {
    if (!order.id || !holdsTaken(order) || isPlatformOrder(order))
        return Decimal(0);
    return GivenBack::total(*order.id);
}

Decimal unpaid(const OrderPostDto& order) {
    const Decimal left = amountDue(order) - paidFor(order) + givenBack(order);
    return left > Decimal(0) ? left : Decimal(0);
}

bool holdsTaken(const OrderPostDto& order) {
    if (order.orderPaymentMethods.empty())
        return false;
    if (order.paymentStatus == PaymentStatus::Paid)
        return true;
    return order.type != OrderType::Delivery && order.mode == OrderMode::Offline;
}

bool coversCost(const OrderPostDto& order) {
    return holdsTaken(order) && unpaid(order).isZero();
}

ImmList<OrderPaymentModel> takenLines(const OrderPostDto& order) {
    return holdsTaken(order) ? order.orderPaymentMethods : ImmList<OrderPaymentModel>{};
}

std::optional<Decimal> rest(const OrderPostDto& order) {
    if (!holdsTaken(order) || isPlatformOrder(order))
        return std::nullopt;
    const Decimal left = unpaid(order);
    return left > Decimal(0) ? std::optional(left) : std::nullopt;
}

FiscalPrices restByBlocks(const OrderPostDto& order, const FiscalPrices& prices) {
    std::vector<Decimal> left;
    for (const auto& [key, amount] : OrderPricing::amountsDue(order, prices))
        left.push_back(amount);
    const Decimal cost = amountDue(order);
    Decimal priced;
    for (const auto& part : left)
        priced += part;
    if (priced != cost) {
        if (priced.isZero())
            left.back() = cost;
        else
            left = OrderPricing::rescaledTo(left, cost);
    }
    const std::vector<Decimal> costs = left;
    Decimal unassigned;
    for (const auto& line : takenLines(order)) {
        const std::int64_t key = line.fiscalizationEntityId.value_or(kOtherFiscalKey);
        const auto block =
            std::find_if(prices.begin(), prices.end(), [key](const auto& e) { return e.first == key; });
        if (block == prices.end())
            unassigned += Decimal::fromDouble(line.amount);
        else
            left[static_cast<std::size_t>(block - prices.begin())] -= Decimal::fromDouble(line.amount);
    }
    for (auto& part : left)
        if (part < Decimal(0)) {
            unassigned -= part;
            part = Decimal(0);
        }
    std::vector<std::size_t> byKey(prices.size());
    for (std::size_t i = 0; i < byKey.size(); ++i)
        byKey[i] = i;
    std::stable_sort(byKey.begin(), byKey.end(),
                     [&prices](std::size_t a, std::size_t b) { return prices[a].first > prices[b].first; });
    // Money given back is no longer taken: what the lines held above the cost went back first, the
    // rest of it is asked again of the blocks, in block order, each at most up to its cost.
    unassigned -= givenBack(order);
    for (const std::size_t i : byKey) {
        if (!(unassigned < Decimal(0)))
            break;
        const Decimal room = costs[i] - left[i];
        const Decimal owed = -unassigned < room ? -unassigned : room;
        left[i] += owed;
        unassigned += owed;
    }
    if (unassigned < Decimal(0))
        unassigned = Decimal(0);
    for (const std::size_t i : byKey) {
        const Decimal taken = left[i] < unassigned ? left[i] : unassigned;
        left[i] -= taken;
        unassigned -= taken;
    }
    FiscalPrices rest;
    for (std::size_t i = 0; i < prices.size(); ++i)
        rest.emplace_back(prices[i].first, left[i].round(2));
    return rest;
}

std::optional<Decimal> over(const OrderPostDto& order) {
    if (!holdsTaken(order) || isPlatformOrder(order))
        return std::nullopt;
    const Decimal above = paidFor(order) - amountDue(order);
    return above > Decimal(0) ? std::optional(above) : std::nullopt;
}

} // namespace OrderMoney
