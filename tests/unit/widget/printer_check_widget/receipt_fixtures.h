/*
 * Each builder returns a finished value, and they nest: product goes into line, line through
 * marked or withOptions, and the lines into order. marked and withOptions take their line by value
 * and return the changed copy, so the caller's line stays as it was. Members that no builder sets
 * keep their type's defaults, and tests fill them in on the returned value.
 */
#pragma once

// Small orders for the receipt tests: products with "et" names, stations,
// taxes and options, put together field by field.

#include "models/order/order_post_dto.h"
#include "widget/printer_check_widget/receipt_session.h"

#include <optional>
#include <string>

namespace receipt_fixtures {

// Without an English name the map has no "en" entry at all, rather than an empty one.
inline LocalizedNames names(const std::string& et, const std::string& en = "") {
    if (en.empty())
        return LocalizedNames{{"et", Json(et)}};
    return LocalizedNames{{"en", Json(en)}, {"et", Json(et)}};
}

inline TaxModel vat(std::int64_t id, const std::string& name, double percentage) {
    TaxModel t;
    t.id = id;
    t.name = name;
    t.percentage = percentage;
    t.type = TaxType::vat;
    return t;
}

inline ProductDto product(std::int64_t id, const std::string& name, double price,
                          std::optional<std::int64_t> station = std::nullopt) {
    ProductDto p;
    p.id = id;
    p.nameTranslations = names(name);
    p.price = price;
    p.stationId = station;
    return p;
}

// By default an option carries 50 g, which prints as in "Juust (50 g)"; pass nullopt as
// groupQuantity to print the name alone. Every option gets id 1, so they can't be told apart by
// id.
inline ProductOptionDto option(const std::string& name, std::int64_t quantity, double price,
                               std::optional<std::int64_t> station = std::nullopt,
                               std::optional<double> groupQuantity = 50, const std::string& units = "g") {
    OptionDto o;
    o.id = 1;
    o.nameTranslations = names(name);
    o.units = units;
    o.stationId = station;
    ProductOptionDto po;
    po.quantity = quantity;
    po.price = price;
    po.optionGroupQuantity = groupQuantity;
    po.option = o;
    return po;
}

// group is the course, counted from 0: group 1 prints under the header II.
inline OrderProductModel line(const ProductDto& p, std::int64_t quantity = 1, std::int64_t group = 0,
                              std::int64_t index = 0) {
    OrderProductModel l;
    l.productId = p.id.value_or(0);
    l.product = p;
    l.quantity = quantity;
    l.groupIndex = group;
    l.productIndex = index;
    return l;
}

// Sets all three flags, so it also clears those an earlier call had set.
inline OrderProductModel marked(OrderProductModel l, bool isNew, bool isEdited, bool isDeleted) {
    l.isNew = isNew;
    l.isEdited = isEdited;
    l.isDeleted = isDeleted;
    return l;
}

// Replaces the line's options rather than adding to them.
inline OrderProductModel withOptions(OrderProductModel l, std::vector<ProductOptionDto> options) {
    l.options = ImmList<ProductOptionDto>(std::move(options));
    return l;
}

// The id and the daily number are fixed, which keeps rendered receipts the same from run to run.
inline OrderPostDto order(std::vector<OrderProductModel> lines, OrderType type = OrderType::DineIn) {
    OrderPostDto o;
    o.id = 4711;
    o.dailyNumber = 17;
    o.type = type;
    o.platformType = "Pos";
    o.orderProducts = ImmList<OrderProductModel>(std::move(lines));
    return o;
}

inline OrderPaymentModel payment(const std::string& method, double amount, bool onlineActive = false) {
    OrderPaymentModel p;
    p.amount = amount;
    PaymentMethodsModel m;
    m.name = method;
    m.isOnlineActive = onlineActive;
    p.paymentMethod = m;
    return p;
}

inline ReceiptSession session() {
    ReceiptSession s;
    BranchModel b;
    b.id = 1;
    b.name = "Kesklinn";
    s.branch = b;
    s.currentUserFullName = "Mari Maasikas";
    return s;
}

} // namespace receipt_fixtures
