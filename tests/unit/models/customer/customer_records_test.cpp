/*
 * Checks how customers and employees are read from JSON, how their full names and addresses are
 * put together, and what is written back. Absent optional fields stay absent on the way out, while
 * the address list is written even when it is empty. Equality covers the whole record, including
 * the order of its addresses.
 */
#include "models/customer/customer_user_model.h"
#include "models/customer/employee_model.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

TEST(CustomerUserModel, ReadsAndWritesTheBackendCustomer) {
    const auto customer = recordFromJson<CustomerUserModel>(fixture("customer/customer.json"));
    EXPECT_EQ(customer.id, 301);
    EXPECT_EQ(customer.lastName, std::nullopt);
    // The two times of one customer differ in kind, the birthday not being UTC and the creation
    // time being UTC, so a change to date reading has to keep them apart.
    EXPECT_FALSE(customer.birthday->isUtc());
    EXPECT_TRUE(customer.created->isUtc());
    EXPECT_EQ(customer.bonusAmount, 12.0);
    ASSERT_EQ(customer.customerAddresses.size(), 3u);
    // Blanks and commas count in these comparisons: two blanks stand before the door, and the
    // comma stays when nothing precedes the flat.
    EXPECT_EQ(customer.customerAddresses[0].fullAddress(), "Pikk 1,  door 4");
    EXPECT_EQ(customer.customerAddresses[1].fullAddress(), ", flat 3");
    EXPECT_EQ(customer.customerAddresses[2].fullAddress(), "Lai 9");
    // The client name an order receives keeps the trailing blank.
    EXPECT_EQ(customer.fullName(), "Jaan ");
    EXPECT_EQ(copyWith(customer, set(&CustomerUserModel::lastName, std::string("Kask"))).fullName(),
              "Jaan Kask");

    expectSameJson(recordToJson(customer), fixture("customer/customer.written.json"));
    // Reading the written form again must give an equal record, so writing may change the shape of
    // the JSON but lose no field that equality looks at.
    EXPECT_EQ(recordFromJson<CustomerUserModel>(recordToJson(customer)), customer);
}

TEST(CustomerUserModel, RequiredFirstNameAndAddressList) {
    expectReadFailsAt<CustomerUserModel>(Json::parse(R"({"id": 1, "lastName": "Kask"})"), "firstName");
    const auto bare = recordFromJson<CustomerUserModel>(Json::parse(R"({"firstName": "A"})"));
    expectSameJson(recordToJson(bare), Json::parse(R"({"firstName": "A", "customerAddresses": []})"));

    // The order of the saved addresses counts.
    const auto two = recordFromJson<CustomerUserModel>(
        Json::parse(R"({"firstName": "A", "customerAddresses": [{"id": 1}, {"id": 2}]})"));
    const auto swapped = copyWith(
        two, set(&CustomerUserModel::customerAddresses,
                 ImmList<CustomerAddressModel>({two.customerAddresses[1], two.customerAddresses[0]})));
    EXPECT_NE(two, swapped);
}

TEST(EmployeeModel, FullNameFromAbsentParts) {
    struct Case {
        const char* json;
        const char* fullName;
    };
    // The blank between the names does not depend on either part: with both absent the result is a
    // single blank, not an empty text.
    const Case cases[] = {
        {R"({})", " "},
        {R"({"firstName": "Kati"})", "Kati "},
        {R"({"lastName": "Tamm"})", " Tamm"},
        {R"({"firstName": "Kati", "lastName": "Tamm"})", "Kati Tamm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(recordFromJson<EmployeeModel>(Json::parse(c.json)).fullName(), c.fullName);
    }
    const auto empty = recordFromJson<EmployeeModel>(Json::object());
    expectSameJson(recordToJson(empty), Json::parse(R"({"customerAddresses": []})"));
    // An optional field may be missing, but a value of the wrong type still fails.
    EXPECT_THROW(recordFromJson<EmployeeModel>(Json::parse(R"({"tipsLink": 5})")), JsonReadError);
}
