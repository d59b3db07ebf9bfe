#include "store/order_store/order_money.h"

#include "extensions/num_extension.h"
#include "extensions/order_model_extension.h"
#include "store/order_store/order_pricing.h"

namespace OrderMoney {

namespace {

bool isPlatformOrder(const OrderPostDto& order) {
    return OrderModelExtension::isPlatformBolt(order) || OrderModelExtension::isPlatformWolt(order);
}

} // namespace

Decimal amountDue(const OrderPostDto& order) {
    // A web-shop order costs what the shop charged: its lines, priced at today's menu, are for display.
    if (order.platformType == "Shop" || !OrderPricing::allPriced(order))
        return (NumExtension::d(order.totalPrice) - NumExtension::d(order.discount) +
                OrderPricing::deliveryFee(order))
            .round(2);
    Decimal due(0);
    for (const auto& [key, amount] : OrderPricing::amountsDue(order, OrderPricing::priceListByFiscals(order)))
        due += amount;
    return due.round(2);
}

Decimal paidFor(const OrderPostDto& order) {
    // Each line holds what its block kept: the change given back is out of it already.
    Decimal paid(0);
    for (const auto& payment : order.orderPaymentMethods)
        paid += Decimal::fromDouble(payment.amount);
    return paid.round(2);
}

Decimal unpaid(const OrderPostDto& order) {
    const Decimal left = amountDue(order) - paidFor(order);
    return left > Decimal(0) ? left : Decimal(0);
}

bool holdsTaken(const OrderPostDto& order) {
    if (order.orderPaymentMethods.empty())
        return false;
    if (order.paymentStatus == PaymentStatus::Paid)
        return true;
    return order.type != OrderType::Delivery && order.mode == OrderMode::Offline;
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

std::optional<Decimal> over(const OrderPostDto& order) {
    if (!holdsTaken(order) || isPlatformOrder(order))
        return std::nullopt;
    const Decimal above = paidFor(order) - amountDue(order);
    return above > Decimal(0) ? std::optional(above) : std::nullopt;
}

} // namespace OrderMoney
