/*
 * Checks that a final report survives reading and writing, with care for its amounts, which are
 * kept as JSON numbers so that an integer stays an integer. One test reads a full fixture and
 * compares the output with a second one. The others use short inputs to pin the number kinds, the
 * defaults of an empty object and the path reported for a bad value.
 */
#include "models/report/final_report_dto.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

TEST(FinalReportDto, ReadsTheReportAndWritesAmountsAsTheyArrived) {
    const auto report = recordFromJson<FinalReportDto>(fixture("report/final_report.json"));
    EXPECT_EQ(report.currency, "€");
    EXPECT_EQ(report.cashShift, 17);
    // One time arrives as UTC and the other does not; the reader must keep that difference.
    EXPECT_TRUE(report.opened->isUtc());
    EXPECT_FALSE(report.closed->isUtc());
    // The type check comes on top of the value check because 100 and 100.0 compare equal as JSON
    // numbers.
    EXPECT_TRUE(report.opening->is_number_integer());
    EXPECT_EQ(*report.opening, 100);
    EXPECT_TRUE(report.completedPaidAmount->is_number_float());
    EXPECT_FALSE(report.paidByOnlineAmount.has_value()); // null
    EXPECT_FALSE(report.unpaidAmount.has_value());       // missing
    EXPECT_TRUE(report.shop);
    EXPECT_FALSE(report.bolt);
    EXPECT_EQ(report.boltCount, 0);
    ASSERT_EQ(report.orderHistoriesWithDeletedProducts.size(), 1u);
    EXPECT_EQ(report.orderHistoriesWithDeletedProducts[0].orderHistoryDetails->dailyNumber, 7);
    EXPECT_NE(toText(report).find("opening: 100, expectedClosing: 612.5"), std::string::npos);

    // The output has a fixture of its own because it differs from the input: a null such as
    // paidByOnlineAmount is not written back.
    expectSameJson(recordToJson(report), fixture("report/final_report.written.json"));
}

TEST(FinalReportDto, AmountsKeepTheirKind) {
    struct Case {
        const char* json;
        const char* written;
    };
    const Case cases[] = {
        {R"({"payIn": 12})", "12"}, {R"({"payIn": 12.5})", "12.5"}, {R"({"payIn": 12.0})", "12.0"},
        {R"({"payIn": -3})", "-3"}, {R"({"payIn": 0})", "0"},
    };
    for (const auto& c : cases) {
        const Json written = recordToJson(fromJsonText<FinalReportDto>(c.json));
        // Compares the dumped text, as a comparison of numbers would not notice 12.0 turning into
        // 12.
        EXPECT_EQ(written["payIn"].dump(), c.written) << c.json;
    }
    // 12 and 12.0 are the same amount: equal records, equal hashes.
    const auto integer = fromJsonText<FinalReportDto>(R"({"payIn": 12})");
    const auto floating = fromJsonText<FinalReportDto>(R"({"payIn": 12.0})");
    EXPECT_EQ(integer, floating);
    EXPECT_EQ(std::hash<FinalReportDto>{}(integer), std::hash<FinalReportDto>{}(floating));
}

TEST(FinalReportDto, EmptyObjectReadsAsZeros) {
    const auto report = fromJsonText<FinalReportDto>("{}");
    EXPECT_EQ(report, FinalReportDto{});
    EXPECT_EQ(report.canceledCount, 0);
    EXPECT_FALSE(report.wolt);
    EXPECT_FALSE(report.currency.has_value());
    EXPECT_TRUE(report.orderHistoriesWithDeletedProducts.empty());
}

TEST(FinalReportDto, BadInputNamesTheField) {
    struct Case {
        const char* json;
        const char* path;
    };
    // In the last case the element is an object but lacks orderId, so the path goes on to the
    // missing key; the 5 before it fails at the element itself.
    const Case cases[] = {
        {R"({"payIn": "12"})", "payIn"},
        {R"({"payIn": true})", "payIn"},
        {R"({"opened": "31/01/2024"})", "opened"},
        {R"({"shop": 1})", "shop"},
        {R"({"cashShift": "17"})", "cashShift"},
        {R"({"orderHistoriesWithDeletedProducts": [5]})", "orderHistoriesWithDeletedProducts[0]"},
        {R"({"orderHistoriesWithDeletedProducts": [{"id": 1}]})",
         "orderHistoriesWithDeletedProducts[0].orderId"},
    };
    for (const auto& c : cases) {
        expectReadFailsAt<FinalReportDto>(Json::parse(c.json), c.path);
    }
}
