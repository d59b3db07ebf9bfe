/*
 * Pins the whole order record against a stored backend order: what is read, what is written back,
 * how copies, equality and hashing treat it, and what a failed read reports. Reading and writing
 * are deliberately checked against two different fixtures, because some data is read but not
 * written. Small inline orders cover defaults and errors, where the order type alone is enough for
 * a successful read. The fixture is read afresh in each test that needs it, so no test depends on
 * another.
 */
#include "models/order/order_post_dto.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

OrderPostDto readOrder(const Json& json) {
    return recordFromJson<OrderPostDto>(json);
}

// Turns a failed read into its message so that a table can compare it. Only JsonReadError is
// caught; another exception type escapes and fails the test. An input that reads without error
// yields text that matches no expected message.
std::string readError(const Json& json) {
    try {
        readOrder(json);
    } catch (const JsonReadError& e) {
        return e.what();
    }
    return "no error";
}

} // namespace

TEST(OrderPostDto, ReadsTheBackendOrder) {
    const auto order = readOrder(fixture("order/order.json"));

    EXPECT_EQ(order.id, 5012);
    EXPECT_EQ(order.type, OrderType::Delivery);
    EXPECT_EQ(order.totalPrice, 31.0);
    EXPECT_EQ(order.discount, 2.5);
    EXPECT_EQ(order.orderStatus, OrderStatus::InPreparation);
    EXPECT_EQ(order.mode, OrderMode::Online);
    EXPECT_EQ(order.paymentStatus, PaymentStatus::Paid);
    EXPECT_FALSE(order.shouldPrintKitchenReceipt);
    EXPECT_TRUE(order.shouldPrintCustomerReceipt); // missing: default
    EXPECT_FALSE(order.finalized);
    EXPECT_EQ(order.pickUpEta, std::nullopt);
    // Both times are dereferenced below, so the test has to stop here if either is absent.
    ASSERT_TRUE(order.created && order.deadline);
    EXPECT_TRUE(order.created->isUtc());
    EXPECT_FALSE(order.deadline->isUtc()); // no zone designator: a local time
    EXPECT_EQ(order.platformType, "Bolt");

    // The size is asserted before indexing, since the checks below reach into both lines.
    ASSERT_EQ(order.orderProducts.size(), 2u);
    const auto& soup = order.orderProducts[0];
    EXPECT_EQ(soup.productId, 101);
    EXPECT_EQ(soup.groupIndex, 1);
    // The two optional prices are independent: this line has a discounted price but no manual one.
    EXPECT_EQ(soup.manualPrice, std::nullopt);
    EXPECT_EQ(soup.woltDiscountedPrice, 5.9);
    ASSERT_TRUE(soup.product);
    EXPECT_EQ(soup.product->id, 101);
    ASSERT_EQ(soup.options.size(), 1u);
    EXPECT_EQ(soup.options[0].optionId, 55);
    ASSERT_TRUE(soup.options[0].option);
    EXPECT_EQ(soup.options[0].option->id, 55);
    EXPECT_TRUE(order.orderProducts[1].isNew);
    EXPECT_EQ(order.orderProducts[1].manualPrice, 17.0);

    ASSERT_EQ(order.orderPaymentMethods.size(), 2u);
    // Entity 0 has to stay distinct from an absent entity, which the second payment shows.
    EXPECT_EQ(order.orderPaymentMethods[0].fiscalizationEntityId, 0);
    EXPECT_EQ(order.orderPaymentMethods[0].paymentMethod->name, "Card");
    EXPECT_EQ(order.orderPaymentMethods[1].fiscalizationEntityId, std::nullopt);

    EXPECT_EQ(order.customer->fullName(), "Jaan Kask");
    EXPECT_EQ(order.customer->customerAddresses[0].fullAddress(), "Pikk 1, door 4");
    // The separating space stays even when nothing follows the first name.
    EXPECT_EQ(order.createdUser->fullName(), "Kati ");
    EXPECT_EQ(order.deliveryDetails->address(), "Pikk 1, door 4");
    EXPECT_TRUE(order.deliveryDetails->isComplete());
    EXPECT_EQ(order.deliveryDetails->deliveryZone->name, "Centre");
    EXPECT_EQ(order.table->busyGuestNumber, 4);
    EXPECT_EQ(order.table->table->name, "T9");
    EXPECT_EQ(order.boltOrderDetails->courierPhone, "+3725550199");
    EXPECT_EQ(order.woltDriveDetails->discountPercent, 20.0);
}

TEST(OrderPostDto, WritesTheFullFormKeyByKey) {
    const auto order = readOrder(fixture("order/order.json"));
    // The expected output is a fixture of its own, because a written order is not a copy of the
    // one read; line products, for example, are dropped.
    expectSameJson(recordToJson(order), fixture("order/order.written.json"));
}

// A line loses its product record on a write and read cycle, so code that needs the record must
// keep the original line.
TEST(OrderPostDto, LineProductIsReadButNeverWritten) {
    const auto line = readOrder(fixture("order/order.json")).orderProducts[0];
    ASSERT_TRUE(line.product);
    const Json written = recordToJson(line);
    EXPECT_FALSE(written.contains("product"));

    // Options are left out here: localised option names are written as objects
    // and read only from the backend's text form.
    const auto bare = copyWith(line, set(&OrderProductModel::options, ImmList<ProductOptionDto>{}));
    const auto again = recordFromJson<OrderProductModel>(recordToJson(bare));
    EXPECT_FALSE(again.product.has_value());
    EXPECT_NE(again, bare); // only the product record differs
    // Clearing the product on the source line makes the two equal, which proves that the other
    // fields survived the cycle.
    EXPECT_EQ(again, copyWith(bare, set(&OrderProductModel::product, std::nullopt)));
}

TEST(OrderPostDto, OnlyTypeGivesTheDefaultsAndTheEighteenAlwaysWrittenKeys) {
    // Checked at compile time: adding or removing a field stops the build here, a reminder to
    // decide whether the key list below changes too. Of the 39 fields, 18 are written for an order
    // that has only a type.
    static_assert(std::tuple_size_v<decltype(OrderPostDto::fields())> == 39);
    const auto order = readOrder(Json{{"type", "PickUp"}});
    EXPECT_EQ(order.id, std::nullopt);
    EXPECT_EQ(order.orderStatus, OrderStatus::None);
    EXPECT_EQ(order.mode, OrderMode::Offline);
    EXPECT_EQ(order.paymentStatus, PaymentStatus::UnPaid);
    EXPECT_TRUE(order.orderProducts.empty());
    EXPECT_EQ(order.platformType, "UnDefined");

    // Zeros, false flags and empty lists are written, while optionals without a value, such as id,
    // leave no key. Both print flags and finalized default to true, so a missing key does not mean
    // false for them.
    expectSameJson(recordToJson(order), Json::parse(R"({
        "type": "PickUp", "cookingTime": 0, "totalPrice": 0.0, "discount": 0.0, "change": 0.0,
        "orderStatus": "None", "mode": "Offline", "paymentStatus": "UnPaid",
        "orderProducts": [], "orderPaymentMethods": [], "dailyNumber": 0, "useBonuses": false,
        "shouldPrintKitchenReceipt": true, "shouldPrintCustomerReceipt": true, "finalized": true,
        "timeElapsedInSeconds": 0, "platformType": "UnDefined", "isReadyMode": false})"));
}

TEST(OrderPostDto, PlatformTypeAndScreenMarkers) {
    struct Case {
        const char* json;
        const char* platform;
    };
    // Null and a missing key give the same default, and that default is written out as ordinary
    // text.
    const Case cases[] = {
        {R"({"type": "Quick"})", "UnDefined"},
        {R"({"type": "Quick", "platformType": null})", "UnDefined"},
        {R"({"type": "Quick", "platformType": "Wolt"})", "Wolt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto order = readOrder(Json::parse(c.json));
        EXPECT_EQ(order.platformType, c.platform);
        EXPECT_EQ(recordToJson(order)["platformType"], c.platform);
    }

    // The unsaved-order and no-customer markers are plain values of the full form.
    const auto unsaved = readOrder(Json::parse(R"({"type": "DineIn", "id": -1, "customerId": -1})"));
    // Here -1 must survive both directions, unlike the payment entity id, where the writer drops
    // it.
    EXPECT_EQ(unsaved.id, OrderPostDto::kUnsavedId);
    EXPECT_EQ(unsaved.customerId, OrderPostDto::kNoCustomerId);
    const Json written = recordToJson(unsaved);
    EXPECT_EQ(written["id"], -1);
    EXPECT_EQ(written["customerId"], -1);
}

TEST(OrderPostDto, CopyWithClearsOptionalsAndKeepsNonNullFields) {
    const auto order = readOrder(fixture("order/order.json"));

    // On an optional field, nullopt clears the value. The customer record is a separate field and
    // stays, so a caller who wants both gone has to set both.
    const auto noCustomer = copyWith(order, set(&OrderPostDto::customerId, std::nullopt));
    EXPECT_EQ(noCustomer.customerId, std::nullopt);
    EXPECT_EQ(noCustomer.customer, order.customer);

    // On a field that cannot be empty, an empty optional means keep the current value, so the
    // status remains InPreparation and the copy equals its source.
    const auto sameStatus = copyWith(order, set(&OrderPostDto::orderStatus, std::optional<OrderStatus>{}));
    EXPECT_EQ(sameStatus.orderStatus, OrderStatus::InPreparation);
    EXPECT_EQ(sameStatus, order);

    // Lists that the copy does not replace are shared, not copied.
    EXPECT_TRUE(noCustomer.orderProducts.isSameList(order.orderProducts));
}

TEST(OrderPostDto, EqualityHashAndText) {
    const auto a = readOrder(fixture("order/order.json"));
    const auto b = readOrder(fixture("order/order.json"));
    EXPECT_EQ(a, b);
    // The two reads own separate lists, so the equality above must come from comparing elements
    // and not from shared storage.
    EXPECT_FALSE(a.orderProducts.isSameList(b.orderProducts));
    EXPECT_EQ(std::hash<OrderPostDto>{}(a), std::hash<OrderPostDto>{}(b));

    // The lines are edited in a separate vector and wrapped in a new list, which leaves the list
    // held by a untouched.
    auto lines = a.orderProducts.toVector();
    lines[1] = copyWith(lines[1], set(&OrderProductModel::quantity, std::int64_t{3}));
    const auto changed = copyWith(a, set(&OrderPostDto::orderProducts, ImmList<OrderProductModel>(lines)));
    EXPECT_NE(changed, a);
    // Three orders go in and two stay: a and b collapse into one entry, while a changed quantity
    // deep inside a line keeps the third apart.
    EXPECT_EQ(std::unordered_set<OrderPostDto>({a, b, changed}).size(), 2u);

    EXPECT_EQ(toText(a).rfind("OrderPostDto(id: 5012, type: OrderType.Delivery, branchId: 3", 0), 0u);
    EXPECT_NE(toText(a).find("pickUpEta: null"), std::string::npos);
}

TEST(OrderPostDto, BadInputNamesTheField) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Expected texts are fragments, since the check below searches for them inside the message.
    // Paths carry list indices from zero, as in orderProducts[0].options[0].quantity. Enum names
    // are case-sensitive, so "new" is refused, and a number where an enum is due gets a different
    // message from an unknown name. Numeric text such as "25" is not converted, and an empty array
    // does not pass for an empty object.
    const Case cases[] = {
        {R"({"id": 1})", "type: a value must be provided"},
        {R"({"type": null})", "type: a value must be provided"},
        {R"({"type": "Takeaway"})", "type: \"Takeaway\" is not a value of OrderType"},
        {R"({"type": "Quick", "orderStatus": "new"})", "orderStatus: \"new\" is not a value of OrderStatus"},
        {R"({"type": "Quick", "mode": 1})", "mode: a value of OrderMode must be provided"},
        {R"({"type": "Quick", "cookingTime": "25"})", "cookingTime: expected an integer"},
        {R"({"type": "Quick", "deadline": "soon"})", "deadline: \"soon\" is not a valid date"},
        {R"({"type": "Quick", "orderProducts": [{"quantity": 1}]})",
         "orderProducts[0].productId: a value must be"},
        {R"({"type": "Quick", "orderProducts": [{"productId": 1, "quantity": 1, "options": [{"quantity": "x"}]}]})",
         "orderProducts[0].options[0].quantity: expected an integer"},
        {R"({"type": "Quick", "orderPaymentMethods": [{"paymentMethodId": 1}]})",
         "orderPaymentMethods[0].amount: a value must be provided"},
        {R"({"type": "Quick", "customer": {"lastName": "Kask"}})",
         "customer.firstName: a value must be provided"},
        {R"({"type": "Quick", "table": {"tableId": 1, "busyGuestNumber": 2, "table": {"id": 1}}})",
         "table.table.branchId: a value must be provided"},
        {R"({"type": "Quick", "deliveryDetails": []})", "deliveryDetails: expected an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string error = readError(Json::parse(c.json));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}
