/*
 * Defines two independent records for data tied to outside platforms, one with the Wolt Drive
 * price and one with Bolt's client, courier and address data. OrderPostDto holds both as
 * optionals, so an order can carry either one or neither.
 */
#pragma once

#include "models/core/record.h"

#include <optional>
#include <string>

// The Wolt Drive delivery price of a web-shop order delivered by Wolt.
struct WoltDriveDetails {
    double price = 0;
    // Empty differs from 0: the first means that no percentage is given, the second a percentage
    // of zero.
    std::optional<double> discountPercent;
    std::optional<double> priceWithoutDiscount;

    QV_RECORD(WoltDriveDetails)
    static auto fields() {
        using X = WoltDriveDetails;
        return std::make_tuple(field("price", &X::price), field("discountPercent", &X::discountPercent),
                               field("priceWithoutDiscount", &X::priceWithoutDiscount));
    }
};

// The data Bolt sends with its orders.
struct BoltOrderModel {
    // Separate from OrderPostDto::clientName; setting one does not change the other.
    std::optional<std::string> clientName;
    std::optional<std::string> courierName;
    std::optional<std::string> clientPhone;
    std::optional<std::string> orderReferenceId;
    std::optional<std::string> deliveryAddress;
    std::optional<std::string> addressDetails;
    std::optional<std::string> courierPhone;

    QV_RECORD(BoltOrderModel)
    static auto fields() {
        using X = BoltOrderModel;
        return std::make_tuple(
            field("clientName", &X::clientName), field("courierName", &X::courierName),
            field("clientPhone", &X::clientPhone), field("orderReferenceId", &X::orderReferenceId),
            field("deliveryAddress", &X::deliveryAddress), field("addressDetails", &X::addressDetails),
            field("courierPhone", &X::courierPhone));
    }
};
