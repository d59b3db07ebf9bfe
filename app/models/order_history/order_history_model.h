#pragma once

#include "constants/order_enums.h"
#include "models/core/record.h"
#include "models/order_history/order_history_lines.h"
#include "models/order_history/order_history_parts.h"
#include "utils/date_time.h"
#include "utils/decimal.h"

// A finished or past order as the backend recorded it. The list request asks
// for the one-to-one parts only, so the three lists are absent (not empty) there.
struct OrderHistoryModel {
    std::int64_t id = 0;
    std::int64_t orderId = 0;
    DateTime created;
    std::int64_t branchId = 0;
    OrderType type = OrderType::Delivery;
    std::optional<std::int64_t> createdUserId;
    std::optional<std::int64_t> businessEntityId;
    OrderStatus orderStatus = OrderStatus::None;
    OrderMode mode = OrderMode::Offline;
    std::optional<std::string> createdUserName;
    std::string platformType = "UnDefined";
    double totalPrice = 0;
    std::optional<double> deliveryFee;
    std::optional<double> woltDriveDeliveryWithoutDiscount;
    std::optional<double> woltDriveDeliveryDiscountPercent;
    double discount = 0;
    std::optional<ImmList<ActionHistoryModel>> orderHistoryActions;
    std::optional<ImmList<OrderHistoryProductModel>> orderHistoryProducts;
    std::optional<ImmList<OrderHistoryPaymentModel>> orderHistoryPaymentMethods;
    std::optional<OrderHistoryDeliveryDetailsModel> orderHistoryDeliveryDetails;
    std::optional<OrderHistoryCustomerDetailsModel> orderHistoryCustomerDetails;
    std::optional<OrderHistoryDetailsModel> orderHistoryDetails;

    // totalPrice (the discount base) plus the priced options of the lines not deleted, once
    // per line; the options count only when the lines were fetched.
    Decimal linesValue() const;
    // linesValue - discount, exactly.
    Decimal toPay() const;

    QV_RECORD(OrderHistoryModel)
    static auto fields() {
        using X = OrderHistoryModel;
        return std::make_tuple(
            field("id", &X::id, Required), field("orderId", &X::orderId, Required),
            field("created", &X::created, Required), field("branchId", &X::branchId, Required),
            field("type", &X::type, Required), field("createdUserId", &X::createdUserId),
            field("businessEntityId", &X::businessEntityId), field("orderStatus", &X::orderStatus),
            field("mode", &X::mode), field("createdUserName", &X::createdUserName),
            field("platformType", &X::platformType), field("totalPrice", &X::totalPrice),
            field("deliveryFee", &X::deliveryFee),
            field("woltDriveDeliveryWithoutDiscount", &X::woltDriveDeliveryWithoutDiscount),
            field("woltDriveDeliveryDiscountPercent", &X::woltDriveDeliveryDiscountPercent),
            field("discount", &X::discount), field("orderHistoryActions", &X::orderHistoryActions),
            field("orderHistoryProducts", &X::orderHistoryProducts),
            field("orderHistoryPaymentMethods", &X::orderHistoryPaymentMethods),
            field("orderHistoryDeliveryDetails", &X::orderHistoryDeliveryDetails),
            field("orderHistoryCustomerDetails", &X::orderHistoryCustomerDetails),
            field("orderHistoryDetails", &X::orderHistoryDetails));
    }
};
