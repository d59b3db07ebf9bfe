/*
 * Builds the tab lists of an order screen as values: tab types are chosen from the order type,
 * then turned into labels whose status is read from the order. Nothing is kept between calls, and
 * an update returns a list instead of changing the one passed in. Both builders share one test for
 * Done, so they differ only in how they rate unfinished tabs.
 */
#include "store/order_store/order_tabs.h"

namespace OrderTabs {

namespace {

bool isDone(OrderTabBarType type, const OrderPostDto& order) {
    switch (type) {
    case OrderTabBarType::CUSTOMERS:
        // A customer id equal to kNoCustomerId counts as no customer, just like an absent one.
        return order.customerId && *order.customerId != OrderPostDto::kNoCustomerId;
    case OrderTabBarType::DELIVERY:
        return order.deliveryDetails && order.deliveryDetails->isComplete();
    case OrderTabBarType::RECEIPT:
        return order.orderStatus != OrderStatus::None;
    case OrderTabBarType::PAY:
        return order.paymentStatus == PaymentStatus::Paid;
    }
    return false;
}

// Both strips from tabBarTypes open with one of these two types; a strip led by DELIVERY or PAY
// would start Pending.
bool startsInProgress(OrderTabBarType type) {
    return type == OrderTabBarType::CUSTOMERS || type == OrderTabBarType::RECEIPT;
}

} // namespace

std::vector<OrderTabBarType> tabBarTypes(OrderType type) {
    using T = OrderTabBarType;
    if (type == OrderType::Delivery)
        return {T::CUSTOMERS, T::DELIVERY, T::RECEIPT};
    return {T::RECEIPT, T::CUSTOMERS, T::PAY};
}

std::string labelKey(OrderTabBarType type) {
    switch (type) {
    case OrderTabBarType::DELIVERY:
        return "orderType.delivery";
    case OrderTabBarType::PAY:
        return "orderStatus.pay";
    case OrderTabBarType::CUSTOMERS:
        return "keywords.customers";
    case OrderTabBarType::RECEIPT:
        return "keywords.receipt";
    }
    return {};
}

ImmList<TabLabelModel> labelsFor(const std::vector<OrderTabBarType>& types, const OrderPostDto& order) {
    std::vector<TabLabelModel> labels;
    for (std::size_t i = 0; i < types.size(); ++i) {
        // Being first matters only while unfinished: a delivery order with a customer but no
        // details or status gives Done, Pending, Pending, with no tab InProgress.
        OrderTabStatus status = OrderTabStatus::Pending;
        if (isDone(types[i], order))
            status = OrderTabStatus::Done;
        else if (i == 0 && startsInProgress(types[i]))
            status = OrderTabStatus::InProgress;
        labels.push_back({labelKey(types[i]), types[i], status});
    }
    return ImmList<TabLabelModel>(std::move(labels));
}

ImmList<TabLabelModel> tabStatuses(const std::vector<OrderTabBarType>& types, const OrderPostDto& order) {
    std::vector<TabLabelModel> labels;
    for (const auto type : types) {
        // Position plays no part here, so several tabs can be InProgress at once.
        OrderTabStatus status =
            type == OrderTabBarType::PAY ? OrderTabStatus::Pending : OrderTabStatus::InProgress;
        if (isDone(type, order))
            status = OrderTabStatus::Done;
        labels.push_back({labelKey(type), type, status});
    }
    return ImmList<TabLabelModel>(std::move(labels));
}

// A Done tab at `index` stays Done, and an index off the strip, such as -1, leaves each unfinished
// tab Pending.
ImmList<TabLabelModel> withActive(const ImmList<TabLabelModel>& labels, int index) {
    std::vector<TabLabelModel> out = labels.toVector();
    for (std::size_t i = 0; i < out.size(); ++i)
        if (out[i].status != OrderTabStatus::Done)
            out[i].status =
                static_cast<int>(i) == index ? OrderTabStatus::InProgress : OrderTabStatus::Pending;
    return ImmList<TabLabelModel>(std::move(out));
}

ImmList<TabLabelModel> withStatus(const ImmList<TabLabelModel>& labels, OrderTabBarType type,
                                  OrderTabStatus status) {
    std::vector<TabLabelModel> out = labels.toVector();
    // Unlike withActive, this overwrites Done too.
    for (auto& label : out)
        if (label.type == type) {
            label.status = status;
            return ImmList<TabLabelModel>(std::move(out));
        }
    return labels;
}

} // namespace OrderTabs
