/*
 * Pins the history entry record: a full entry read from a fixture and written back, a minimal
 * entry as a list would hold it, the exact amount to pay, and the path reported for bad input.
 * Nested products, options, payments and actions are reached through the entry, so their readers
 * are tested along with it. The lists are optional, and a list that is absent must stay
 * distinguishable from one that is empty.
 */
#include "models/order_history/order_history_model.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

TEST(OrderHistoryModel, ReadsAFullEntryAndWritesItBack) {
    const auto entry = recordFromJson<OrderHistoryModel>(fixture("order_history/entry.json"));

    EXPECT_EQ(entry.orderId, 777);
    EXPECT_TRUE(entry.created.isUtc());
    EXPECT_EQ(entry.type, OrderType::Delivery);
    EXPECT_FALSE(entry.businessEntityId.has_value());
    EXPECT_EQ(entry.orderStatus, OrderStatus::Completed);
    EXPECT_EQ(entry.mode, OrderMode::Online);
    EXPECT_EQ(entry.platformType, "Wolt");
    // 25.50 less 3.00 off, with 1.50 of options.
    EXPECT_EQ(entry.toPay(), Decimal::parse("24"));
    // The lists are optional, so presence is asserted before they are dereferenced.
    ASSERT_TRUE(entry.orderHistoryActions);
    EXPECT_EQ((*entry.orderHistoryActions)[1].status, OrderStatus::Accepted);
    EXPECT_FALSE((*entry.orderHistoryActions)[1].created.isUtc());

    ASSERT_TRUE(entry.orderHistoryProducts);
    const auto& soup = (*entry.orderHistoryProducts)[0];
    EXPECT_EQ(soup.price, 6.0);           // "totalPrice", not "price"
    EXPECT_EQ(soup.discountedPrice, 5.5); // "totalDiscountedPrice"
    EXPECT_FALSE(soup.isDeleted);         // null reads as false
    EXPECT_EQ(soup.name("et"), "Tomatisupp");
    // Asking for a language can yield the text of another one, here English for "ru".
    EXPECT_EQ(soup.name("ru"), "Tomato soup");
    ASSERT_TRUE(soup.options);
    EXPECT_EQ((*soup.options)[0].name("et"), "Cheddar");
    const auto& cola = (*entry.orderHistoryProducts)[1];
    EXPECT_TRUE(cola.isDeleted);
    EXPECT_EQ(cola.quantity, 0);
    // Without a usable name the caller gets this fixed text instead of an exception or an empty
    // string.
    EXPECT_EQ(cola.name("en"), "no name error");
    EXPECT_FALSE(cola.options.has_value());

    EXPECT_EQ((*entry.orderHistoryPaymentMethods)[1].name, "Bonus");
    EXPECT_EQ((*entry.orderHistoryPaymentMethods)[1].amount, 0.0);
    EXPECT_EQ(entry.orderHistoryDetails->dailyNumber, 42);
    EXPECT_EQ(entry.orderHistoryDetails->paymentStatus, PaymentStatus::Paid);
    EXPECT_EQ(entry.orderHistoryCustomerDetails->lastName, std::nullopt);
    EXPECT_EQ(entry.orderHistoryDeliveryDetails->deliveryAddress, "Narva mnt 5, Tallinn");

    // Compared with a separate fixture, since reading normalises values: a null isDeleted, for
    // instance, has become false by now.
    expectSameJson(recordToJson(entry), fixture("order_history/entry.written.json"));
}

TEST(OrderHistoryModel, ListsAbsentAreNotEmpty) {
    // These five keys are enough for a successful read.
    const Json listEntry = Json::parse(
        R"({"id": 1, "orderId": 2, "created": "2024-01-31T16:05:00.000Z", "branchId": 3, "type": "PickUp"})");
    const auto entry = recordFromJson<OrderHistoryModel>(listEntry);
    EXPECT_FALSE(entry.orderHistoryActions.has_value());
    EXPECT_FALSE(entry.orderHistoryProducts.has_value());
    EXPECT_FALSE(entry.orderHistoryPaymentMethods.has_value());
    EXPECT_EQ(entry.orderStatus, OrderStatus::None);
    EXPECT_EQ(entry.mode, OrderMode::Offline);
    EXPECT_EQ(entry.platformType, "UnDefined");
    // Both amounts are written as 0.0 although the input lacks them, but the absent lists leave no
    // key at all.
    expectSameJson(recordToJson(entry),
                   Json::parse(R"({"id": 1, "orderId": 2, "created": "2024-01-31T16:05:00.000Z",
        "branchId": 3, "type": "PickUp", "orderStatus": "None", "mode": "Offline", "platformType": "UnDefined",
        "totalPrice": 0.0, "discount": 0.0})"));

    // Adds an empty list to a copy of the same input, so the presence of that list is the only
    // difference between the two entries.
    Json withEmpty = listEntry;
    withEmpty["orderHistoryActions"] = Json::array();
    const auto emptyActions = recordFromJson<OrderHistoryModel>(withEmpty);
    EXPECT_NE(emptyActions, entry);
    EXPECT_EQ(recordToJson(emptyActions)["orderHistoryActions"], Json::array());

    // The detail view replaces the actions through a copy.
    const ImmList<ActionHistoryModel> steps{
        ActionHistoryModel{.status = OrderStatus::New, .created = entry.created}};
    const auto withSteps = copyWith(entry, set(&OrderHistoryModel::orderHistoryActions, steps));
    // The copy takes over the given list by sharing it, without duplicating its elements.
    EXPECT_TRUE(withSteps.orderHistoryActions->isSameList(steps));
    // Clearing the actions leads back to the absent state that entry started in, not to an empty
    // list.
    EXPECT_EQ(copyWith(withSteps, set(&OrderHistoryModel::orderHistoryActions, std::nullopt)), entry);
}

TEST(OrderHistoryModel, ToPayIsExact) {
    struct Case {
        Json totalPrice, discount;
        const char* toPay;
    };
    // Null counts as zero on either side. The third row needs decimal arithmetic: in doubles, 0.3
    // - 0.1 gives 0.19999999999999998, which would not equal 0.2.
    const Case cases[] = {
        {25.5, 3, "22.5"},
        {25.5, nullptr, "25.5"},
        {0.3, 0.1, "0.2"},
        {nullptr, nullptr, "0"},
    };
    for (const auto& c : cases) {
        Json json = Json::parse(
            R"({"id": 1, "orderId": 2, "created": "2024-01-31", "branchId": 3, "type": "Quick"})");
        json["totalPrice"] = c.totalPrice;
        json["discount"] = c.discount;
        EXPECT_EQ(recordFromJson<OrderHistoryModel>(json).toPay(), Decimal::parse(c.toPay)) << c.toPay;
    }
}

TEST(OrderHistoryModel, BadInputNamesTheField) {
    struct Case {
        const char* key;
        Json value;
        const char* path;
    };
    // Each row damages one key. Names of enum values must match in case, so "TakeAway" and
    // "online" fail, and the text "25.5" is not accepted as a number. A product with price but no
    // totalPrice still fails, because the amount is read from totalPrice. Errors inside lists
    // carry the index of the element.
    const Case cases[] = {
        {"id", nullptr, "id"},
        {"created", nullptr, "created"},
        {"created", "31.01.2024", "created"},
        {"type", "TakeAway", "type"},
        {"type", nullptr, "type"},
        {"orderStatus", "Done", "orderStatus"},
        {"mode", "online", "mode"},
        {"totalPrice", "25.5", "totalPrice"},
        {"orderHistoryDetails", Json::parse(R"({"id": 9, "orderHistoryId": 1, "paymentStatus": "Free",
             "dailyNumber": 1})"),
         "orderHistoryDetails.paymentStatus"},
        {"orderHistoryDetails", Json::parse(R"({"id": 9, "orderHistoryId": 1, "paymentStatus": "Paid"})"),
         "orderHistoryDetails.dailyNumber"},
        {"orderHistoryProducts", Json::parse(R"([{"id": 1, "orderHistoryId": 1, "price": 3, "name": "{}"}])"),
         "orderHistoryProducts[0].totalPrice"},
        {"orderHistoryProducts", Json::parse(R"([{"id": 1, "orderHistoryId": 1, "totalPrice": 3}])"),
         "orderHistoryProducts[0].name"},
        {"orderHistoryProducts",
         Json::parse(
             R"([{"id": 1, "orderHistoryId": 1, "totalPrice": 3, "name": "{}", "options": [{"id": 2}]}])"),
         "orderHistoryProducts[0].options[0].quantity"},
        {"orderHistoryPaymentMethods", Json::parse(R"([{"id": 1, "orderHistoryId": 1}])"),
         "orderHistoryPaymentMethods[0].name"},
        {"orderHistoryActions", Json::parse(R"([{"status": "Gone", "created": "2024-01-31"}])"),
         "orderHistoryActions[0].status"},
        {"orderHistoryCustomerDetails", Json::parse(R"({"id": 1})"),
         "orderHistoryCustomerDetails.orderHistoryId"},
    };
    for (const auto& c : cases) {
        // A fresh copy of the good entry for each row keeps one row's damage out of the next, so
        // the reported path can only come from the key just replaced.
        Json json = fixture("order_history/entry.json");
        json[c.key] = c.value;
        expectReadFailsAt<OrderHistoryModel>(json, c.path);
    }
}

TEST(OrderHistoryModel, TextFormNamesTheOptionConstruction) {
    // The name is JSON text stored inside a JSON string, hence the escaped quotes; it is decoded a
    // second time into the translations shown in the output. The number formats differ by field:
    // quantity 1 prints as 1, but optionGroupQuantity 1 prints as 1.0.
    const auto option = fromJsonText<ProductOptionHistoryDto>(
        R"({"id": 8, "quantity": 1, "unit": "g", "optionGroupQuantity": 1, "price": 1.5, "name": "{\"en\": \"Cheddar\"}"})");
    EXPECT_EQ(toText(option),
              "ProductOptionHistoryDto.get(id: 8, quantity: 1, unit: g, optionGroupQuantity: 1.0, "
              "price: 1.5, nameTranslations: {en: Cheddar})");
}
