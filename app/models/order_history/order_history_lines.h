/*
 * Defines the records that OrderHistoryModel keeps in its lists of products, payments and status
 * steps. Product lines hold their options in turn, and OrderHistoryModel::linesValue walks through
 * both levels to add up the option prices. Names of products and options are stored as
 * translations and looked up by language when asked for, while a payment has one plain name.
 * Several JSON keys differ from the member names, so fields() is the place to check before
 * relating a member to the backend's data.
 */
#pragma once

#include "constants/order_enums.h"
#include "models/core/localized_name.h"
#include "models/core/record.h"
#include "utils/date_time.h"

// The one-to-many parts of an order-history entry: product lines with their
// options, payment lines and status steps.

struct ProductOptionHistoryDto {
    std::int64_t id = 0;
    // linesValue multiplies price by this number, so 2 at a price of 1.50 add 3.00 to the order.
    std::int64_t quantity = 0;
    std::string unit;
    double optionGroupQuantity = 0;
    double price = 0;
    LocalizedNames nameTranslations;

    // Looks the text up anew on each call, so a change of language needs no change to the record.
    std::string name(const std::string& languageCode) const {
        return localized_name::lookup(nameTranslations, languageCode);
    }

    QV_RECORD(ProductOptionHistoryDto)
    static constexpr const char* textName = "ProductOptionHistoryDto.get";
    static auto fields() {
        using X = ProductOptionHistoryDto;
        // The translations travel under the key "name", which is also the name of the method that
        // reads them.
        return std::make_tuple(
            field("id", &X::id, Required), field("quantity", &X::quantity, Required),
            field("unit", &X::unit, Required),
            field("optionGroupQuantity", &X::optionGroupQuantity, Required),
            field("price", &X::price, Required),
            keyed<LocalizedNameCodec>("nameTranslations", "name", &X::nameTranslations, Required));
    }
};

// A product line; like ProductDto, "totalPrice" is the price with VAT.
struct OrderHistoryProductModel {
    std::int64_t id = 0;
    std::int64_t orderHistoryId = 0;
    double price = 0;
    std::optional<std::string> smallPhotoUrl;
    // Travels as "totalDiscountedPrice"; empty means that no discounted price was given, which is
    // not the same as a price of 0.
    std::optional<double> discountedPrice;
    bool isDeleted = false; // a deleted line stays in the list; screens hide it
    // linesValue does not multiply the options by this quantity.
    std::int64_t quantity = 0;
    LocalizedNames nameTranslations;
    // Test for presence before iterating: an empty list says that the line has no options, an
    // absent one says nothing about them.
    std::optional<ImmList<ProductOptionHistoryDto>> options; // absent when not fetched

    std::string name(const std::string& languageCode) const {
        return localized_name::lookup(nameTranslations, languageCode);
    }

    QV_RECORD(OrderHistoryProductModel)
    static auto fields() {
        using X = OrderHistoryProductModel;
        return std::make_tuple(
            field("id", &X::id, Required), field("orderHistoryId", &X::orderHistoryId, Required),
            keyed("price", "totalPrice", &X::price, Required), field("smallPhotoUrl", &X::smallPhotoUrl),
            keyed("discountedPrice", "totalDiscountedPrice", &X::discountedPrice),
            field("isDeleted", &X::isDeleted), field("quantity", &X::quantity),
            keyed<LocalizedNameCodec>("nameTranslations", "name", &X::nameTranslations, Required),
            field("options", &X::options));
    }
};

struct OrderHistoryPaymentModel {
    std::int64_t id = 0;
    std::int64_t orderHistoryId = 0;
    // Compared as text, so the spelling matters.
    std::string name; // "Bonus" marks the loyalty bonus
    double amount = 0;

    QV_RECORD(OrderHistoryPaymentModel)
    static auto fields() {
        using X = OrderHistoryPaymentModel;
        // The amount is not marked Required, unlike the other three, and its default is 0.
        return std::make_tuple(field("id", &X::id, Required),
                               field("orderHistoryId", &X::orderHistoryId, Required),
                               field("name", &X::name, Required), field("amount", &X::amount));
    }
};

// One status step of the order.
struct ActionHistoryModel {
    // The default is only a starting value, as fields() marks both status and created as Required.
    OrderStatus status = OrderStatus::New;
    DateTime created;
    std::optional<std::int64_t> branchId;

    QV_RECORD(ActionHistoryModel)
    static auto fields() {
        using X = ActionHistoryModel;
        return std::make_tuple(field("status", &X::status, Required), field("created", &X::created, Required),
                               field("branchId", &X::branchId));
    }
};
