/*
 * Feeds the JSON readers input at and just past their limits and checks that each failure surfaces
 * as a JsonReadError instead of a crash, a wrapped number or another exception. Texts are parsed
 * by json_text::parse or decodeBody, then turned into records, so a limit can trip in either step.
 * The cases cover nesting depth, integer range, undecodable bytes and impossible dates. Where a
 * field is at fault, the tests also check the path the error reports.
 */
#include "http/api_request.h"
#include "http/repositories/response_readers.h"
#include "models/core/json_text.h"
#include "models/ingredient/product_ingredient_count.h"
#include "models/user/user_model.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace {

// Puts depth brackets on each side of inner: nested(2) gives [[1]]. With an empty inner the
// innermost list is empty.
std::string nested(int depth, const std::string& inner = "1") {
    return std::string(static_cast<std::size_t>(depth), '[') + inner +
           std::string(static_cast<std::size_t>(depth), ']');
}

// An error names the field and the kinds, never the offending value itself.
void expectShortError(const JsonReadError& e) {
    // The inputs run to two million brackets, so a message under 200 characters cannot have quoted
    // them.
    EXPECT_LT(std::string(e.what()).size(), 200u) << e.what();
}

TEST(ReaderInputLimits, JsonNestedBeyondTheBoundIsAReaderError) {
    const int bound = json_text::maxDepth;
    // The bound is inclusive: exactly maxDepth levels still parse, and the first case below fails
    // with one more.
    EXPECT_NO_THROW(json_text::parse(nested(bound)));
    // Brackets inside texts are no nesting.
    EXPECT_NO_THROW(json_text::parse(nested(bound, "\"" + nested(200, "\\\"") + "\"")));
    struct Case {
        int depth;
        std::string text;
    };
    for (const Case& c : std::vector<Case>{
             {bound + 1, nested(bound + 1)},
             {100'000, nested(100'000)},
             // A deep value followed by another key: a parser that builds the whole
             // document copies the deep value recursively when the next key arrives.
             {100'000, R"({"item1":[{"a":)" + nested(100'000, "") + R"(,"b":1}],"item2":1})"},
             {1'000'000, R"({"item1":[{"a":)" + nested(1'000'000, "") + R"(,"b":1}],"item2":1})"}}) {
        const std::string& text = c.text;
        SCOPED_TRACE(c.depth);
        const QByteArray body = QByteArray::fromStdString(text);
        // Each text must fail in all four ways of reading. The last one wraps the text in an
        // object, which adds a level, so bound + 1 is still too deep there.
        for (const auto& read : std::vector<std::function<void()>>{
                 [&] { json_text::parse(text); }, [&] { decodeBody(body); },
                 [&] { response_readers::record<UserModel>(decodeBody(body)); },
                 [&] { recordFromJson<UserModel>(json_text::parse(R"({"id": )" + text + "}")); }}) {
            try {
                read();
                ADD_FAILURE() << "read did not fail";
            } catch (const JsonReadError& e) {
                EXPECT_NE(std::string(e.what()).find("nested deeper than"), std::string::npos) << e.what();
                expectShortError(e);
            }
        }
        // A localised name is JSON inside a text: it is bounded the same way.
        Json product{{"productId", 1}, {"name", R"({"en": )" + text + "}"}};
        // The product is built in memory with the deep text as a plain string, so nothing is
        // nested until the name reader parses that string. The error therefore carries the path of
        // the field.
        expectReadFailsAt([&] { recordFromJson<ProductIngredientCount>(product); }, "name");
    }
}

TEST(ReaderInputLimits, ValueOfTheWrongKindIsNamedNotShown) {
    // Just within the bound: the value could be written out, but an error names its kind only.
    const Json deep = json_text::parse(R"({"id": )" + nested(json_text::maxDepth - 1) + "}");
    // The object is one level and the lists are maxDepth - 1, so the parse above passes at exactly
    // the bound and the failure comes from the integer field.
    try {
        recordFromJson<UserModel>(deep);
        ADD_FAILURE() << "read did not fail";
    } catch (const JsonReadError& e) {
        EXPECT_EQ(e.path(), "id");
        EXPECT_EQ(e.problem(), "expected an integer, got a list");
    }
}

TEST(ReaderInputLimits, NumbersAnIntegerFieldCannotHoldAreReaderErrors) {
    // 9223372036854775808 is one past the largest int64, and 18446744073709551615 is the largest
    // uint64, which a plain cast would turn into -1. The forms with an exponent arrive as floating
    // point and need a range check before they are converted.
    for (const char* number :
         {"1e300", "7.78e72", "-1e300", "9.3e18", "-9.3e18", "9223372036854775808", "18446744073709551615"}) {
        SCOPED_TRACE(number);
        expectReadFailsAt([&] { fromJsonText<UserModel>(std::string(R"({"id": )") + number + "}"); }, "id");
        expectReadFailsAt(
            [&] { fromJsonText<UserModel>(std::string(R"({"permissions": [{"id": )") + number + "}]}"); },
            "permissions[0].id");
    }
    struct Fits {
        const char* number;
        std::int64_t value;
    };
    // A fractional part is cut off toward zero; the extremes of the type fit.
    for (const Fits& c :
         {Fits{"3.9", 3}, Fits{"-3.9", -3}, Fits{"9223372036854775807", INT64_MAX},
          Fits{"-9223372036854775808", INT64_MIN}, Fits{"-9.2e18", -9'200'000'000'000'000'000}}) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(fromJsonText<UserModel>(std::string(R"({"id": )") + c.number + "}").id, c.value);
    }
    // The first two are one past either end of a 32-bit int; 3e9 takes the floating-point way to
    // the same failure.
    for (const char* number : {"2147483648", "-2147483649", "3e9"})
        EXPECT_THROW(ValueTraits<int>::read(json_text::parse(number)), JsonReadError) << number;
    EXPECT_THROW(ValueTraits<unsigned>::read(json_text::parse("-1")), JsonReadError);
    EXPECT_EQ(ValueTraits<int>::read(json_text::parse("2147483647")), 2147483647);
}

TEST(ReaderInputLimits, BodyWithInvalidUtf8FailsAsAReaderError) {
    // The bytes ff and fe never occur in UTF-8, and c3 opens a two-byte sequence that the
    // following space breaks off. The body is not JSON either, so it is decoded to a text, which
    // must still be possible to dump.
    const QByteArray body("<html>\xff\xfe\xc3 bad gateway</html>");
    const Json decoded = decodeBody(body);
    ASSERT_TRUE(decoded.is_string());
    EXPECT_NO_THROW(decoded.dump());
    // The path is empty because the value itself has the wrong kind, before a field is looked at.
    expectReadFailsAt([&] { response_readers::record<UserModel>(decoded); }, "");
    expectReadFailsAt([&] { response_readers::item1<UserModel>(decoded); }, "");
    expectReadFailsAt([&] { response_readers::list<UserModel>(decoded); }, "");
}

TEST(ReaderInputLimits, DateTimesIso8601DoesNotAllowAreReaderErrors) {
    // Hour 24 is only meaningful as 24:00, and an offset of 99:99 is out of range. The valid
    // 23:59+02:00 below shows that the reader does not refuse offsets as such.
    for (const char* text : {"2024-01-31T24:59", "2024-01-31T10:00+99:99"}) {
        SCOPED_TRACE(text);
        expectReadFailsAt([&] { recordFromJson<UserModel>(Json{{"created", text}}); }, "created");
    }
    EXPECT_TRUE(recordFromJson<UserModel>(Json{{"created", "2024-01-31T23:59+02:00"}}).created);
}

} // namespace
