/*
 * Checks that paged replies, the paging state and error bodies are read from JSON and written back
 * in the expected shape. A page holds its rows in item1 and a total in item2, and the same
 * template is run over several row types, whose own readers decide whether a row is valid. The
 * paging state is a value that each loaded page replaces with a new one. The error body reuses the
 * keys item1 and item2 for a code and its arguments.
 */
#include "models/common/api_error_dto.h"
#include "models/common/list_response.h"
#include "models/common/meta.h"
#include "models/customer/customer_user_model.h"
#include "models/menu/station_model.h"
#include "models/order/order_post_dto.h"
#include "models/order_history/order_history_model.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

TEST(ListResponse, ReadsAPageOfHistoryEntries) {
    const auto page = recordFromJson<ListResponse<OrderHistoryModel>>(fixture("order_history/page.json"));
    ASSERT_EQ(page.item1.size(), 2u);
    // The total is 45 although two rows are present, so it has to come from the JSON and must not
    // be derived from the size of the list.
    EXPECT_EQ(page.item2, 45);
    EXPECT_EQ(page.item1[0].orderHistoryDetails->dailyNumber, 42);
    EXPECT_FALSE(page.item1[0].orderHistoryProducts.has_value());
    EXPECT_EQ(page.item1[1].orderStatus, OrderStatus::None);
    EXPECT_EQ(page.item1[1].mode, OrderMode::Offline);
    EXPECT_EQ(page.item1[1].platformType, "UnDefined");
    EXPECT_EQ(page.item1[1].totalPrice, 0.0);

    const Json written = recordToJson(page);
    EXPECT_EQ(written["item2"], 45);
    EXPECT_EQ(written["item1"].size(), 2u);
}

TEST(ListResponse, ReadsPagesOfOrdersAndCustomers) {
    const Json orders = {{"item1", Json::array({fixture("order/order.json"), fixture("order/order.json")})},
                         {"item2", 2}};
    const auto orderPage = recordFromJson<ListResponse<OrderPostDto>>(orders);
    ASSERT_EQ(orderPage.item1.size(), 2u);
    EXPECT_EQ(orderPage.item1[0], recordFromJson<OrderPostDto>(fixture("order/order.json")));

    const Json customers = {{"item1", Json::array({fixture("customer/customer.json")})}, {"item2", 1}};
    const auto customerPage = recordFromJson<ListResponse<CustomerUserModel>>(customers);
    EXPECT_EQ(customerPage.item1[0], recordFromJson<CustomerUserModel>(fixture("customer/customer.json")));
    // A search back from position 0 can match only at the very start, so a result of 0 means that
    // the text begins with this prefix.
    EXPECT_EQ(toText(customerPage).rfind("ListResponse<CustomerUserModel>(item1: [CustomerUserModel(", 0),
              0u);
}

TEST(ListResponse, PageRulesAndErrors) {
    const auto empty = fromJsonText<ListResponse<StationModel>>(R"({"item1": [], "item2": null})");
    EXPECT_TRUE(empty.item1.empty());
    // A null total reads as 0, whereas the text "3" in the cases below is refused and not
    // converted.
    EXPECT_EQ(empty.item2, 0);
    EXPECT_EQ(toText(fromJsonText<ListResponse<StationModel>>(
                  R"({"item1": [{"id": 4, "name": "Grill"}], "item2": 1})")),
              "ListResponse<StationModel>(item1: [StationModel(id: 4, name: Grill)], item2: 1)");

    struct Case {
        const char* json;
        const char* path;
    };
    // The path leads to the innermost bad value and counts rows from 0: a row that is no object is
    // named itself, a row without a name is named down to that key.
    const Case cases[] = {
        {R"({"item2": 3})", "item1"},
        {R"({"item1": [7]})", "item1[0]"},
        {R"({"item1": [{"id": 4}]})", "item1[0].name"},
        {R"({"item1": [], "item2": "3"})", "item2"},
    };
    for (const auto& c : cases) {
        expectReadFailsAt<ListResponse<StationModel>>(Json::parse(c.json), c.path);
    }
}

TEST(Meta, PagesOfTwenty) {
    struct Case {
        std::int64_t total;
        int pagesLoaded;
        bool hasNext;
    };
    // A next page exists while offset plus 20 is below the total. With 45 rows, page 2 has offset
    // 20 and 40 < 45, so there is more; page 3 has offset 40 and 60 covers the rest. Exactly 20
    // rows fill one page and leave nothing.
    const Case cases[] = {
        {45, 1, true}, {45, 2, true}, {45, 3, false}, {20, 1, false}, {21, 1, true}, {0, 1, false},
    };
    for (const auto& c : cases) {
        Meta meta;
        EXPECT_FALSE(meta.hasNextPage()); // nothing known yet
        for (int i = 0; i < c.pagesLoaded; ++i)
            meta = meta.afterPage(c.total);
        EXPECT_EQ(meta.page, c.pagesLoaded);
        EXPECT_EQ(meta.offset, (c.pagesLoaded - 1) * 20);
        EXPECT_EQ(meta.hasNextPage(), c.hasNext) << c.total << " after " << c.pagesLoaded;
    }
    // Moving on a page must keep the search text, or the next request would list unfiltered rows.
    const auto searched = copyWith(Meta{}, set(&Meta::q, std::string("soup")));
    expectSameJson(recordToJson(searched.afterPage(3)),
                   Json::parse(R"({"limit": 20, "q": "soup", "offset": 0, "page": 1, "itemsCount": 3})"));
}

TEST(ApiErrorDto, ReadsCodeAndArguments) {
    const auto error =
        fromJsonText<ApiErrorDto>(R"({"item1": "shift.notClosed", "item2": ["12", "Front desk"]})");
    EXPECT_EQ(error.errorCode, "shift.notClosed");
    EXPECT_EQ(error.errorList, (ImmList<std::string>{"12", "Front desk"}));
    expectSameJson(recordToJson(error),
                   Json::parse(R"({"item1": "shift.notClosed", "item2": ["12", "Front desk"]})"));
    // Missing arguments mean an empty list, but the code is required, and a number among the
    // arguments is refused.
    EXPECT_TRUE(fromJsonText<ApiErrorDto>(R"({"item1": "x"})").errorList.empty());
    EXPECT_THROW(fromJsonText<ApiErrorDto>(R"({"item2": []})"), JsonReadError);
    EXPECT_THROW(fromJsonText<ApiErrorDto>(R"({"item1": "x", "item2": [1]})"), JsonReadError);

    const auto conflict =
        fromJsonText<ValidationErrorModel>(R"({"code": "409", "message": "Table is taken"})");
    EXPECT_EQ(conflict.message, "Table is taken");
    EXPECT_THROW(fromJsonText<ValidationErrorModel>(R"({"code": "409"})"), JsonReadError);
}
