#pragma once

#include "rest/sim_state.h"

// Orders and lines as the sim holds them, for tests that seed the sim.
namespace simjson {

// A line of product `productId`: unmarked, with its product.
inline Json line(const SimState& state, std::int64_t productId, int quantity = 1, int course = 0,
                 int position = 0) {
    return {{"productId", productId},
            {"quantity", quantity},
            {"groupIndex", course},
            {"productIndex", position},
            {"product", *findById(state.products, productId)}};
}

// An option of the sim's ingredient `ingredientId`, `quantity` times, with its option record.
inline Json option(const SimState& state, std::int64_t ingredientId, int quantity) {
    const Json& record = (*findById(state.ingredients, ingredientId))["ingredientOption"];
    return {{"optionId", record["id"]},
            {"quantity", quantity},
            {"optionGroupQuantity", 1},
            {"price", record["price"]},
            {"option", record}};
}

// A saved order of the demo branch: offline, in preparation, unpaid, both receipts on, no
// lines, with `extra` members laid over.
inline Json order(std::int64_t id, const char* type, const Json& extra) {
    Json order = {{"id", id},
                  {"type", type},
                  {"branchId", 1},
                  {"businessEntityId", 1},
                  {"mode", "Offline"},
                  {"platformType", "Pos"},
                  {"orderStatus", "InPreparation"},
                  {"paymentStatus", "UnPaid"},
                  {"cookingTime", 20},
                  {"totalPrice", 0.0},
                  {"discount", 0.0},
                  {"shouldPrintKitchenReceipt", true},
                  {"shouldPrintCustomerReceipt", true},
                  {"orderProducts", Json::array()},
                  {"orderPaymentMethods", Json::array()}};
    order.update(extra);
    return order;
}

} // namespace simjson
