/*
 * Fills the models with just the fields the order-store tests depend on and leaves the others at
 * their defaults. line() builds its own product, lines go into orderOf(), and block() pairs
 * payment methods with typed amounts.
 */
#pragma once

#include "models/order/order_post_dto.h"
#include "store/order_store/order_pricing.h"

#include <optional>
#include <string>

// Small builders for the order-store tests: products, lines, methods, blocks.
namespace order_builders {

inline ProductDto product(std::int64_t id, double price, std::optional<std::int64_t> entity = std::nullopt) {
    ProductDto p;
    p.id = id;
    p.price = price;
    p.fiscalizationEntityId = entity;
    return p;
}

// The price is set on the product, not on the line, so resetting the product leaves a line without
// any price.
inline OrderProductModel line(std::int64_t productId, std::int64_t quantity, double price = 10,
                              std::optional<std::int64_t> entity = std::nullopt) {
    OrderProductModel l;
    l.productId = productId;
    l.quantity = quantity;
    l.product = product(productId, price, entity);
    return l;
}

inline ProductOptionDto option(double price, std::int64_t quantity = 1, std::int64_t optionId = 1) {
    ProductOptionDto o;
    o.optionId = optionId;
    o.price = price;
    o.quantity = quantity;
    return o;
}

inline PaymentMethodsModel method(std::int64_t id, const std::string& name, bool offline = true,
                                  bool online = false) {
    return {.id = id, .name = name, .isOfflineActive = offline, .isOnlineActive = online};
}

// totalPrice is stored as passed and not summed from the lines, so a test can let the two differ.
inline OrderPostDto orderOf(std::vector<OrderProductModel> lines, double totalPrice = 0,
                            double discount = 0) {
    OrderPostDto o;
    o.id = OrderPostDto::kUnsavedId;
    o.platformType = "Pos";
    o.orderProducts = ImmList<OrderProductModel>(std::move(lines));
    o.totalPrice = totalPrice;
    o.discount = discount;
    return o;
}

// Whether the block is covered is taken as given, not worked out from the amounts, so a case can
// mark it unpaid whatever was typed.
inline BlockAmounts block(std::int64_t key, std::vector<std::pair<PaymentMethodsModel, double>> amounts,
                          double charge = 0, bool covered = true) {
    BlockAmounts b;
    b.fiscalizationId = key;
    for (const auto& [m, v] : amounts)
        b.entered.emplace_back(EnteredAmount{m, key, false}, Decimal::fromDouble(v));
    b.chargeAmount = Decimal::fromDouble(charge);
    b.canPays = covered;
    return b;
}

inline Decimal dec(const char* text) {
    return Decimal::parse(text);
}

} // namespace order_builders
