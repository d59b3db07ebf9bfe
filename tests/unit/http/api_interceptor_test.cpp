/*
 * Pins how request data is cleaned and turned into a query string, and how a reply body is
 * decoded. Cleaning changes the given Json in place, while the other two return a new value.
 */
#include "http/api_request.h"
#include "http/interceptors/api_interceptor.h"

#include <gtest/gtest.h>

namespace {

TEST(ClearDataRecursively, CleansAsTheWireFormatsExpect) {
    struct Case {
        Json in;
        Json out;
    };
    // Nulls, empty lists and runtimeType keys go, at nested levels too, but false, 0, "" and empty
    // objects stay. A null under "value" survives because it asks for a field to be cleared.
    // Objects inside a list are not entered.
    const Case cases[] = {
        {{{"branchId", 7}, {"limit", nullptr}}, {{"branchId", 7}}},
        {{{"sendSocket", false}, {"n", 0}, {"s", ""}, {"o", Json::object()}},
         {{"sendSocket", false}, {"n", 0}, {"s", ""}, {"o", Json::object()}}},
        {{{"note", {{"value", nullptr}}}}, {{"note", {{"value", nullptr}}}}},
        {{{"note", nullptr}}, Json::object()},
        {{{"lines", Json::array()}}, Json::object()},
        {{{"value", Json::array()}}, Json::object()},
        {{{"runtimeType", "x"}, {"a", {{"runtimeType", 1}}}}, {{"a", Json::object()}}},
        {{{"a", {{"b", nullptr}}}}, {{"a", Json::object()}}},
        {{{"a", {{{"b", nullptr}}}}}, {{"a", {{{"b", nullptr}}}}}},
        {{{"a", {{"b", {{"c", nullptr}, {"d", 1}}}}}}, {{"a", {{"b", {{"d", 1}}}}}}},
    };
    for (const auto& c : cases) {
        Json value = c.in;
        ApiInterceptor::clearDataRecursively(value);
        EXPECT_EQ(value, c.out) << c.in.dump();
    }
    Json notAnObject = Json::array({nullptr});
    ApiInterceptor::clearDataRecursively(notAnObject);
    EXPECT_EQ(notAnObject, Json::array({nullptr}));
}

TEST(EncodeQuery, RepeatsListKeysAndPercentEncodesValues) {
    // A list repeats its key. The plus must become %2B, since a bare one may be read as a space.
    const Json query = {{"fields", {"Customer", "Table.table"}},
                        {"sorting", "+id"},
                        {"flag", true},
                        {"n", 15},
                        {"d", 1.5},
                        {"text", "Ä b,c=d"}};
    EXPECT_EQ(
        encodeQuery(query),
        "fields=Customer&fields=Table.table&sorting=%2Bid&flag=true&n=15&d=1.5&text=%C3%84%20b%2Cc%3Dd");
    EXPECT_EQ(encodeQuery(Json::object()), "");
}

// Text that is not JSON comes back as a string, and blank text as null.
TEST(DecodeBody, ByContent) {
    EXPECT_EQ(decodeBody("42"), Json(42));
    EXPECT_EQ(decodeBody("{\"a\":1}"), (Json{{"a", 1}}));
    EXPECT_EQ(decodeBody("no_permission"), Json("no_permission"));
    EXPECT_TRUE(decodeBody("").is_null());
    EXPECT_TRUE(decodeBody("  \n").is_null());
}

} // namespace
