// Decoding the orders board's list reply (500 full orders) into records, next
// to parsing the same bytes into a plain JSON tree. The record decode includes
// the parse, so the ratio of the two is the record layer's whole overhead.

#include "models/common/list_response.h"
#include "models/order/order_post_dto.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Both the length of the generated reply and the item count per iteration, so the reported items
// per second are orders per second.
constexpr int kOrders = 500;

Json withId(Json object, int id) {
    object["id"] = id;
    return object;
}

// The name and description are JSON objects written inside strings. The raw literal passes its
// backslashes through to the parser, which turns them into quotes and a line break within the
// string, so the parsed tree holds each as one string and not as a nested object.
Json product(int id) {
    return withId(Json::parse(R"({
        "name": "{\"en\": \"Tomato soup\",\n \"et\": \"Tomatisupp\", \"ru\": \"Томатный суп\"}",
        "totalPrice": 6.5, "price": 5.33, "totalBoltPrice": 7.5, "boltPrice": 6.15,
        "totalDiscountedPrice": 5.9, "discountedPrice": 4.84, "allowManualPrice": false, "branchId": 3,
        "photoUrl": "https://cdn.example/p/soup.jpg", "willUseAsOption": false,
        "productCategoriesLink": [{"id": 900, "productId": 101, "productCategoryId": 12}],
        "stationId": 4, "fiscalizationEntityId": 1,
        "taxes": {"id": 1, "name": "VAT 22%", "percentage": 22, "type": "vat"},
        "description": "{\"en\": \"With basil\", \"et\": \"Basiilikuga\"}",
        "posStatus": "Active", "status": "Active", "boltStatus": "Active"})"),
                  id);
}

Json option(int orderId, int productId, int optionId) {
    // Order 5000 with option 55 gets id 500055, and order 5001 gets 500155; option ids below 100
    // keep orders from sharing one.
    return Json{{"id", orderId * 100 + optionId},
                {"productId", productId},
                {"orderId", orderId},
                {"optionId", optionId},
                {"quantity", 1},
                {"optionGroupQuantity", 1},
                {"price", 1.5},
                {"option",
                 withId(Json::parse(R"({"status": "Active", "name": "{\"en\": \"Cheese\", \"et\": \"Juust\"}",
                        "price": 1.5, "costPrice": 0.5, "incomePrice": 1, "units": "pcs",
                        "taxes": {"id": 1, "name": "VAT 22%", "percentage": 22, "type": "vat"}})"),
                        optionId)}};
}

// Index 3 of order 5000 gives id 50003, product 103, quantity 1 + 3 % 3 = 1, group 1 and position
// 1. The four lines of an order thus have quantities 1, 2, 3, 1 and fall into two groups of two.
// Line ids stay distinct between orders while the index is below 10.
Json line(int orderId, int index) {
    const int productId = 100 + index;
    return Json{{"id", orderId * 10 + index},
                {"productId", productId},
                {"quantity", 1 + index % 3},
                {"isNew", false},
                {"isEdited", false},
                {"isDeleted", false},
                {"groupIndex", index / 2},
                {"productIndex", index % 2},
                {"product", product(productId)},
                {"options", Json::array({option(orderId, productId, 55), option(orderId, productId, 56)})}};
}

// Apart from the id, the daily number and the lines, each order has the same content, so the
// decoding work per order is nearly even.
Json order(int id) {
    Json o = Json::parse(R"({
        "type": "Delivery", "branchId": 3, "businessEntityId": 7, "cookingTime": 25, "totalPrice": 31,
        "discount": 2.5, "change": 0, "note": "Ring twice", "orderStatus": "InPreparation", "mode": "Online",
        "paymentStatus": "Paid",
        "orderPaymentMethods": [
            {"id": 4401, "paymentMethodId": 2, "amount": 20,
             "paymentMethod": {"id": 2, "name": "Card", "isOfflineActive": true, "isOnlineActive": true, "branchId": 3},
             "fiscalizationEntityId": 1},
            {"id": 4402, "paymentMethodId": 1, "amount": 8.5,
             "paymentMethod": {"id": 1, "name": "Cash", "isOfflineActive": true, "isOnlineActive": false, "branchId": 3}}],
        "updatedUser": {"id": 14, "firstName": "Mari", "lastName": "Tamm", "phoneNumber": "+3725550100"},
        "created": "2024-05-03T12:00:00.000Z", "updated": "2024-05-03T12:04:10.250Z",
        "deadline": "2024-05-03T14:30:00.000", "customerId": 301, "useBonuses": false,
        "shouldPrintKitchenReceipt": true, "shouldPrintCustomerReceipt": true, "finalized": true,
        "customer": {"id": 301, "firstName": "Jaan", "lastName": "Kask", "phoneNumber": "+3725550101",
                     "emailAddress": "jaan@example.test", "bonusAmount": 3.2,
                     "customerAddresses": [{"id": 1, "customerId": 301, "address": "Pikk 1", "details": "door 4"}]},
        "createdUser": {"id": 12, "firstName": "Kati", "lastName": "Saar"},
        "deliveryDetails": {"id": 77, "courierId": 15, "deliveryZoneId": 2, "deliveryAddress": "Pikk 1",
                            "deliveryFee": 3, "addressDetails": "door 4", "note": "Leave at the door",
                            "deliveryZone": {"id": 2, "name": "Centre", "price": 3,
                                             "tax": {"id": 1, "name": "VAT 22%", "percentage": 22, "type": "vat"}}},
        "timeElapsedInSeconds": 310, "platformType": "Pos", "clientName": "Jaan Kask", "isReadyMode": false})");
    o["id"] = id;
    // Wraps at 300: order 5000 gets 200, 5099 gets 299 and 5100 gets 0.
    o["dailyNumber"] = id % 300;
    Json lines = Json::array();
    // Four lines with two options each make 2000 lines and 4000 options in the whole reply.
    for (int i = 0; i < 4; ++i)
        lines.push_back(line(id, i));
    o["orderProducts"] = std::move(lines);
    return o;
}

// Built once, on the first call, and shared by the benchmarks, so they work from identical bytes.
// Callers fetch it before their timed loop, which keeps the cost of building it out of the
// results.
const std::string& boardReply() {
    static const std::string bytes = [] {
        Json items = Json::array();
        for (int i = 0; i < kOrders; ++i)
            items.push_back(order(5000 + i));
        // The orders go in item1 and their count in item2, the page shape that ListResponse is
        // decoded from. dump() without an indent writes compact text.
        return Json{{"item1", std::move(items)}, {"item2", kOrders}}.dump();
    }();
    return bytes;
}

void BM_ParseDom(benchmark::State& state) {
    const std::string& bytes = boardReply();
    for (auto _ : state) {
        // The tree is local to the loop body, so freeing it is timed along with building it.
        Json dom = Json::parse(bytes);
        benchmark::DoNotOptimize(dom);
    }
    state.SetItemsProcessed(state.iterations() * kOrders);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

// Starts from the bytes as BM_ParseDom does, so the difference between the two times is what the
// records add.
void BM_DecodeRecords(benchmark::State& state) {
    const std::string& bytes = boardReply();
    for (auto _ : state) {
        // The parsed tree is a temporary that dies at the end of this statement, inside the timed
        // part, as it does in BM_ParseDom.
        auto page = recordFromJson<ListResponse<OrderPostDto>>(Json::parse(bytes));
        // A decode that lost orders would look fast, so a wrong count marks the run as failed.
        if (page.item1.size() != kOrders)
            state.SkipWithError("wrong order count");
        benchmark::DoNotOptimize(page);
    }
    state.SetItemsProcessed(state.iterations() * kOrders);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

// The record step alone, from an already parsed tree.
void BM_RecordsFromDom(benchmark::State& state) {
    // Parsed once outside the loop, so no parsing is timed. Being const, the tree cannot be moved
    // from, and each iteration decodes the same input.
    const Json dom = Json::parse(boardReply());
    for (auto _ : state) {
        auto page = recordFromJson<ListResponse<OrderPostDto>>(dom);
        benchmark::DoNotOptimize(page);
    }
    // No byte rate is set here, as the loop reads a tree and not text.
    state.SetItemsProcessed(state.iterations() * kOrders);
}

} // namespace

// One iteration covers the whole reply, so 5 ms here would mean 10 µs per order.
BENCHMARK(BM_ParseDom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsFromDom)->Unit(benchmark::kMillisecond);
