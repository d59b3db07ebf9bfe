/*
 * Defines three flat records with the payment state, customer and delivery of a past order, which
 * OrderHistoryModel holds as optionals. They have no methods beyond fields() and do not refer to
 * each other; each has its own id and the orderHistoryId of its entry. Table, courier and zone are
 * kept as texts and not as ids, so they can be shown without looking up other records.
 */
#pragma once

#include "constants/order_enums.h"
#include "models/core/record.h"

// The one-to-one parts of an order-history entry.

struct OrderHistoryDetailsModel {
    std::int64_t id = 0;
    std::int64_t orderHistoryId = 0;
    PaymentStatus paymentStatus = PaymentStatus::UnPaid;
    std::int64_t dailyNumber = 0;
    std::optional<std::string> note;
    std::optional<std::string> reason;
    std::optional<std::string> tableName;
    // Empty means that no number of guests was recorded, so check it before use instead of reading
    // it as 0.
    std::optional<std::int64_t> tableGuestNumber;

    QV_RECORD(OrderHistoryDetailsModel)
    static auto fields() {
        using X = OrderHistoryDetailsModel;
        return std::make_tuple(field("id", &X::id, Required),
                               field("orderHistoryId", &X::orderHistoryId, Required),
                               field("paymentStatus", &X::paymentStatus, Required),
                               field("dailyNumber", &X::dailyNumber, Required), field("note", &X::note),
                               field("reason", &X::reason), field("tableName", &X::tableName),
                               field("tableGuestNumber", &X::tableGuestNumber));
    }
};

struct OrderHistoryCustomerDetailsModel {
    std::int64_t id = 0;
    std::int64_t orderHistoryId = 0;
    // The names and the phone are independent optionals; a text made from them has to cope with
    // any of them being empty.
    std::optional<std::string> firstName;
    std::optional<std::string> lastName;
    std::optional<std::string> phone;

    QV_RECORD(OrderHistoryCustomerDetailsModel)
    static auto fields() {
        using X = OrderHistoryCustomerDetailsModel;
        return std::make_tuple(
            field("id", &X::id, Required), field("orderHistoryId", &X::orderHistoryId, Required),
            field("firstName", &X::firstName), field("lastName", &X::lastName), field("phone", &X::phone));
    }
};

struct OrderHistoryDeliveryDetailsModel {
    std::int64_t id = 0;
    std::int64_t orderHistoryId = 0;
    std::optional<std::string> courierName;
    std::optional<std::string> courierPhone;
    // The zone's name only; DeliveryDetails, by contrast, refers to a zone by id.
    std::optional<std::string> deliveryZoneName;
    std::optional<std::string> deliveryAddress; // one text, not a structured address

    QV_RECORD(OrderHistoryDeliveryDetailsModel)
    static auto fields() {
        using X = OrderHistoryDeliveryDetailsModel;
        return std::make_tuple(
            field("id", &X::id, Required), field("orderHistoryId", &X::orderHistoryId, Required),
            field("courierName", &X::courierName), field("courierPhone", &X::courierPhone),
            field("deliveryZoneName", &X::deliveryZoneName), field("deliveryAddress", &X::deliveryAddress));
    }
};
