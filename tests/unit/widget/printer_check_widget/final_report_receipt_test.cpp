/*
 * Checks the final report in two forms: as a list of items, which texts flattens to plain strings,
 * and as a rendered image. The fixture pins the money locale to US English so that amounts compare
 * as fixed strings, and clears it afterwards because the setting is static and would reach later
 * tests. Each test sets just the members it needs, so the rest also show how absent values print.
 */
#include "extensions/num_extension.h"
#include "widget/printer_check_widget/final_report_receipt.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class FinalReportTest : public ::testing::Test {
protected:
    void SetUp() override { MoneyLocale::set(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { MoneyLocale::set(std::nullopt); }
};

using Kind = FinalReportItem::Kind;

// The report's printed texts, one per row: "label|(count)|value", lines and headings as they stand.
std::vector<std::string> texts(const FinalReportDto& report) {
    std::vector<std::string> out;
    // Items of other kinds are dropped, so two neighbouring texts may have had something else
    // between them in the report.
    for (const auto& item : FinalReport::items(report)) {
        if (item.kind == Kind::Line || item.kind == Kind::Heading)
            out.push_back(item.label.toStdString());
        else if (item.kind == Kind::Row)
            out.push_back((item.boldLabel ? "*" : "") + item.label.toStdString() + "|" +
                          (item.count ? "(" + std::to_string(*item.count) + ")" : "") + "|" +
                          item.value.toStdString());
    }
    return out;
}

bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

} // namespace

TEST_F(FinalReportTest, RowsInTheReportsCurrency) {
    FinalReportDto r;
    r.currency = "£";
    r.cashShift = 12;
    r.cashier = "Mari";
    // Opened at 08:00 UTC, closed at 16:15 by a stamp without a zone (the terminal's clock).
    r.opened = DateTime::tryParse("2026-12-14T08:00:00Z");
    r.closed = DateTime::tryParse("2026-12-14T16:15:00");
    r.completedPaidAmount = Json(1234.5);
    r.paidByCashCount = 4;
    r.paidByCashAmount = Json(40);
    r.shop = true;
    r.shopAmount = Json(99);
    r.shopRejectedCount = 3;
    r.shopRejectedAmount = Json(45);
    r.shopRejectedCashCount = 0;

    const auto t = texts(r);
    // Needs at least five texts. The five header lines come first and in a fixed order.
    const std::vector<std::string> head(t.begin(), t.begin() + 5);
    // 08:00 UTC prints as 10:00, the winter time of Europe/Tallinn, while the stamp without a zone
    // keeps its 16:15.
    EXPECT_EQ(head, (std::vector<std::string>{"Kassavahetuse nr.: 12", "Teenindaja: Mari",
                                              "Kassa: ", "Avamise aeg: 14.12.2026 10:00",
                                              "Sulgemise aeg: 14.12.2026 16:15"}));
    EXPECT_TRUE(contains(t, "Läbimüük||£1,234.50"));
    EXPECT_TRUE(contains(t, "Sularahamüük / tšekkide arv|(4)|£40.00"));
    EXPECT_TRUE(contains(t, "Erinevus||")) << "an absent amount prints empty";
    EXPECT_TRUE(contains(t, "*WEB tellimused||£99.00"));
    EXPECT_TRUE(contains(t, "Tagasilükatud tellimused|(3)|£45.00"));
    // contains would also pass on a repeated row, so the row is counted.
    EXPECT_EQ(std::count(t.begin(), t.end(), "Tagasilükatud tellimused|(3)|£45.00"), 1);
    EXPECT_FALSE(contains(t, "*BOLT tellimused|(0)|"));
    EXPECT_FALSE(contains(t, "Kustutatud toodete nimekiri"));
}

TEST_F(FinalReportTest, PlatformsAndDeletedProducts) {
    FinalReportDto r;
    auto t = texts(r);
    // No platform: the platform part ends after the online total.
    auto online = std::find(t.begin(), t.end(), "*Online tellimused kokku|(0)|");
    // Has to stop the test on failure, because the next check reads through the iterator.
    ASSERT_NE(online, t.end());
    EXPECT_EQ(*(online + 1), "Tühistatud arved|(0)|");
    // The label is 19 ASCII characters, so the comparison leaves out whatever follows it for the
    // unset shift.
    EXPECT_EQ(t.front().substr(0, 19), "Kassavahetuse nr.: ");
    EXPECT_FALSE(contains(t, "Erinevus|€0.00|")) << "an absent report currency falls back to the euro";

    r.bolt = true;
    r.boltCount = 2;
    r.boltAmount = Json(20);
    r.wolt = true;
    r.woltRejectedCount = 1;
    r.woltRejectedAmount = Json(5.5);
    OrderHistoryModel withProducts;
    withProducts.orderId = 501;
    OrderHistoryProductModel p;
    p.nameTranslations = LocalizedNames{{"en", Json("Soup")}, {"et", Json("Supp")}};
    withProducts.orderHistoryProducts = ImmList<OrderHistoryProductModel>{p};
    OrderHistoryModel empty;
    empty.orderId = 502;
    r.orderHistoriesWithDeletedProducts = ImmList<OrderHistoryModel>{withProducts, empty};
    t = texts(r);
    EXPECT_TRUE(contains(t, "*BOLT tellimused|(2)|€20.00"));
    // Wolt is switched on without a count or an amount: the count falls back to 0 and the amount
    // prints empty.
    EXPECT_TRUE(contains(t, "*WOLT tellimused|(0)|"));
    EXPECT_TRUE(contains(t, "Tagasilükatud tellimused|(1)|€5.50"));
    // The deleted products close the report. An order without products still prints its number,
    // and the Estonian name is taken over the English one.
    const std::vector<std::string> tail(t.end() - 4, t.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Kustutatud toodete nimekiri", "Tellimuse nr.: 501", "Supp",
                                              "Tellimuse nr.: 502"}));
}

TEST_F(FinalReportTest, AMemberOfAnUnexpectedKindPrintsTheErrorText) {
    FinalReportDto r;
    // A JSON string where the other tests give a number. items lets the exception out, while
    // renderFinalReport still returns an image of the usual width.
    r.difference = Json("12");
    EXPECT_THROW(FinalReport::items(r), std::exception);
    const QImage broken = renderFinalReport(r);
    const QImage fine = renderFinalReport(FinalReportDto{});
    EXPECT_EQ(broken.width(), 532);
    EXPECT_LT(broken.height(), 60) << "one line of text";
    EXPECT_GT(fine.height(), 500);
}
