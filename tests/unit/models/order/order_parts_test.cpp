/*
 * Pins how the small records inside an order behave on their own: which keys a reader requires,
 * which defaults fill the gaps and which keys the writer leaves out. Records come from JSON text
 * through recordFromJson or from designated initialisers, and are then checked through fields,
 * derived text, equality or recordToJson. Case tables run through one loop, where the trace or the
 * expected path tells which row failed. The tests share no state and can run in any order.
 */
#include "models/order/order_post_dto.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

TEST(OrderProductModel, MissingFlagsIndicesAndOptionsAreWrittenWithTheirDefaults) {
    const auto line = recordFromJson<OrderProductModel>(Json::parse(R"({"productId": 4, "quantity": 1})"));
    expectSameJson(recordToJson(line), Json::parse(R"({"productId": 4, "quantity": 1, "isNew": false,
        "isEdited": false, "isDeleted": false, "groupIndex": 0, "productIndex": 0, "options": []})"));
}

TEST(OrderPaymentModel, FiscalizationEntityMarker) {
    struct Case {
        std::optional<std::int64_t> entity;
        const char* written;
    };
    // An absent entity and -1 both leave the key out, but 0 is a real value and must be written. A
    // writer that tested for a non-zero value would break the third row.
    const Case cases[] = {
        {std::nullopt, R"({"paymentMethodId": 1, "amount": 12.0})"},
        {-1, R"({"paymentMethodId": 1, "amount": 12.0})"},
        {0, R"({"paymentMethodId": 1, "amount": 12.0, "fiscalizationEntityId": 0})"},
        {5, R"({"paymentMethodId": 1, "amount": 12.0, "fiscalizationEntityId": 5})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        const OrderPaymentModel payment{
            .paymentMethodId = 1, .amount = 12, .fiscalizationEntityId = c.entity};
        const Json json = recordToJson(payment);
        expectSameJson(json, Json::parse(c.written));
        // -1 never comes back from the reader.
        const auto again = recordFromJson<OrderPaymentModel>(json);
        EXPECT_EQ(again.fiscalizationEntityId, c.entity == -1 ? std::nullopt : c.entity);
    }
    // Searching with rfind from position 0 can match only at the start, so this is a prefix check
    // and the rest of the text stays free to change.
    EXPECT_EQ(toText(OrderPaymentModel{.paymentMethodId = 1, .amount = 12})
                  .rfind("OrderPaymentModel(paymentMethodId: 1, amount: 12.0, paymentMethod: null", 0),
              0u);
}

TEST(ProductOptionDto, OnlyIdWritesIdAndQuantity) {
    const auto option = recordFromJson<ProductOptionDto>(Json::parse(R"({"id": 9})"));
    // A missing quantity becomes 0 and is written as such, while a missing price stays empty and
    // its key is left out.
    EXPECT_EQ(option.quantity, 0);
    EXPECT_EQ(option.price, std::nullopt);
    expectSameJson(recordToJson(option), Json::parse(R"({"id": 9, "quantity": 0})"));
    EXPECT_EQ(toText(option).rfind("ProductOptionDto.get(id: 9", 0), 0u);
}

TEST(DeliveryDetails, AddressTextAndCompleteness) {
    struct Case {
        const char* json;
        const char* address;
        bool complete;
    };
    // The address loses its outer spaces but the details keep their leading one, hence the two
    // spaces after the comma in the first row. Details made of blanks add no comma, and details
    // without an address still start with one. Rows three and five each lack one part, the address
    // and the courier, and that is enough to be incomplete.
    const Case cases[] = {
        {R"({"courierId": 1, "deliveryZoneId": 2, "deliveryAddress": "  Pikk 1 ", "addressDetails": " door 4"})",
         "Pikk 1,  door 4", true},
        {R"({"courierId": 1, "deliveryZoneId": 2})", "", false},
        {R"({"courierId": 1, "deliveryZoneId": 2, "addressDetails": "door 4"})", ", door 4", false},
        {R"({"deliveryAddress": "Pikk 1", "addressDetails": "   "})", "Pikk 1", false},
        {R"({"deliveryZoneId": 2, "deliveryAddress": "Pikk 1"})", "Pikk 1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto details = recordFromJson<DeliveryDetails>(Json::parse(c.json));
        EXPECT_EQ(details.address(), c.address);
        EXPECT_EQ(details.isComplete(), c.complete);
    }
}

TEST(DeliveryDetails, ZoneRecordTakesPartInEquality) {
    const auto a = recordFromJson<DeliveryDetails>(
        Json::parse(R"({"deliveryZoneId": 2, "deliveryZone": {"id": 2, "name": "Centre", "price": 3}})"));
    // Only the price differs, 3 against 3.5, so comparing zones by id alone would fail the check
    // below.
    const auto b = copyWith(
        a, set(&DeliveryDetails::deliveryZone, DeliveryZoneModel{.id = 2, .name = "Centre", .price = 3.5}));
    EXPECT_NE(a, b);
    EXPECT_EQ(copyWith(a, set(&DeliveryDetails::note, std::string("x"))).address(), a.address());
}

TEST(OrderParts, DefaultsAndRequiredKeys) {
    expectSameJson(recordToJson(recordFromJson<DeliveryZoneModel>(Json::object())),
                   Json::parse(R"({"id": 0, "name": "", "price": 0.0})"));
    const auto wolt = recordFromJson<WoltDriveDetails>(Json::parse(R"({"discountPercent": 15})"));
    EXPECT_EQ(wolt.price, 0.0);
    EXPECT_EQ(wolt.priceWithoutDiscount, std::nullopt);

    struct Case {
        const char* json;
        const char* path;
    };
    // Paths start at the record being read, so a missing key in the nested branch is reported as
    // branch.id.
    const Case tables[] = {
        {R"({"id": 1})", "branchId"},
        {R"({"branchId": 1})", "id"},
        {R"({"branchId": 1, "id": 2, "isBusy": "no"})", "isBusy"},
        {R"({"branchId": 1, "id": 2, "branch": {"name": "no id"}})", "branch.id"},
    };
    for (const auto& c : tables)
        expectReadFailsAt<TableModel>(Json::parse(c.json), c.path);
    expectReadFailsAt<TablePostModel>(Json::parse(R"({"tableId": 1})"), "busyGuestNumber");
    expectReadFailsAt<TablePostModel>(Json::parse(R"({"busyGuestNumber": 1})"), "tableId");
}
