/*
 * Checks which lines and options of an order reach a kitchen receipt, and how numerals, option
 * labels, names and plain amounts are written. The selection cases form a table: each order passes
 * through KitchenReceipt::content, describe packs the result into one short string, and that
 * string and the content flag are compared with the expected ones.
 */
#include "extensions/double_extension.h"
#include "extensions/num_extension.h"
#include "widget/printer_check_widget/kitchen_receipt.h"
#include "widget/printer_check_widget/receipt_format.h"

#include "unit/widget/printer_check_widget/receipt_fixtures.h"

#include <gtest/gtest.h>

using namespace receipt_fixtures;

namespace {

// "I:Soup,Salad(opt)|II:Cake  +extra" — courses with their header numeral
// ("-" without a header), printed lines and their options, then extra option rows.
std::string describe(const KitchenReceiptContent& c) {
    std::string out;
    for (const auto& course : c.courses) {
        if (!out.empty())
            out += "|";
        // The index counts from 0 and keeps the course's place in the order, so a receipt that
        // holds only the second course still reads II.
        out += course.showHeader ? romanNumeral(course.index + 1).toStdString() : "-";
        out += ":";
        for (std::size_t i = 0; i < course.lines.size(); ++i) {
            const auto& l = course.lines[i];
            out +=
                (i ? "," : "") + receipt_format::printedName(l.line.product->nameTranslations).toStdString();
            for (const auto& o : l.options)
                out += "(" + o.option->name("et") + ")";
        }
    }
    for (const auto& o : c.extraOptions)
        out += " +" + o.option->name("et");
    return out;
}

// The stations decide the outcome of the cases: soup and tea belong to station 1, salad to station
// 2, and cake has none.
const ProductDto soup = product(1, "Supp", 5, 1);
const ProductDto salad = product(2, "Salat", 6, 2);
const ProductDto cake = product(3, "Kook", 4);
const ProductDto tea = product(4, "Tee", 2, 1);

// One row of the table: the order's lines, the stations the printer serves, and what content
// should return for them.
struct KitchenCase {
    const char* name;
    std::vector<OrderProductModel> lines;
    KitchenStationIds stations;
    std::string expected;
    // Independent of the expected text: it is true for a printer that gets no lines of a change,
    // and false when all that prints is deleted lines.
    bool hasContent;
};

} // namespace

// A printer takes the lines of its stations and, as the cake shows, lines without a station. Once
// a line is new, edited or deleted, the unchanged lines drop out: with a new tea in the second
// course, station 1 prints II:Tee and not the soup. A line both new and deleted is listed twice.
TEST(KitchenReceiptContent, PicksLinesByStationAndChange) {
    // To read the rows: line takes product, quantity, course from 0 and place within the course;
    // marked takes new, edited, deleted in that order; the fourth argument of option is its
    // station.
    const std::vector<KitchenCase> cases = {
        {"no changes: every line of the printer's stations, by course",
         {line(soup, 1, 0, 0), line(salad, 1, 0, 1), line(cake, 1, 1, 0)},
         {1},
         "I:Supp|II:Kook",
         true},
        {"one course prints no header", {line(soup, 2, 0, 0), line(cake, 1, 0, 1)}, {1}, "-:Supp,Kook", true},
        {"a new line prints alone, in its course only",
         {line(soup, 1, 0, 0), marked(line(tea, 1, 1, 0), true, false, false), line(salad, 1, 1, 1)},
         {1},
         "II:Tee",
         true},
        {"another station's printer gets nothing of a change that is not its own",
         {line(soup, 1, 0, 0), marked(line(tea, 1, 1, 0), true, false, false), line(salad, 1, 1, 1)},
         {2},
         "",
         true},
        {"only the second course has lines for the printer: header II",
         {line(salad, 1, 0, 0), line(soup, 1, 1, 0)},
         {1},
         "II:Supp",
         true},
        {"edited and deleted lines are changes",
         {marked(line(soup, 1, 0, 0), false, true, false), marked(line(tea, 1, 0, 1), false, false, true),
          line(cake, 1, 0, 2)},
         {1},
         "-:Supp,Tee",
         true},
        {"empty station list: only lines without a station, plus unstationed options of other lines",
         {withOptions(line(soup, 1, 0, 0), {option("Koor", 1, 1), option("Tšilli", 1, 1, 1)}),
          line(cake, 1, 0, 1)},
         {},
         "-:Kook +Koor",
         true},
        {"an option of this station on an unchanged line elsewhere prints as an extra row, even among "
         "changes",
         {withOptions(line(salad, 1, 0, 0), {option("Kaste", 1, 1, 1), option("Juust", 1, 1, 2)}),
          marked(line(soup, 1, 0, 1), true, false, false)},
         {1},
         "-:Supp +Kaste",
         true},
        {"options of a printed line are limited to the printer's stations",
         {withOptions(line(soup, 1, 0, 0),
                      {option("Leib", 1, 1, 1), option("Juust", 1, 1, 2), option("Sool", 1, 0)})},
         {1},
         "-:Supp(Leib)(Sool)",
         true},
        {"every line deleted: the deleted lines print but there is nothing to cook",
         {marked(line(soup, 1, 0, 0), false, false, true), marked(line(tea, 1, 1, 0), false, false, true)},
         {1},
         "I:Supp|II:Tee",
         false},
        {"a line both new and deleted counts as new",
         {marked(line(soup, 1, 0, 0), true, false, true)},
         {1},
         "-:Supp,Supp",
         true},
        {"no lines at all", {}, {1}, "", false},
    };
    for (const auto& c : cases) {
        const auto content = KitchenReceipt::content(order(c.lines), c.stations);
        // A failed EXPECT doesn't end the loop, so the case name is what tells the failures apart.
        EXPECT_EQ(describe(content), c.expected) << c.name;
        EXPECT_EQ(content.hasKitchenContent, c.hasContent) << c.name;
    }
}

TEST(KitchenReceiptContent, OnlyExtraOptionRowsStillCountAsContent) {
    // Every line deleted but one unchanged line of another station with an option for us.
    const auto o = order({marked(line(soup, 1, 0, 0), false, false, true),
                          withOptions(line(salad, 1, 0, 1), {option("Kaste", 1, 1, 1)})});
    const auto content = KitchenReceipt::content(o, {1});
    // The deleted soup alone would leave this false. The Kaste option for station 1, on the salad
    // of station 2, makes it true.
    EXPECT_TRUE(content.hasKitchenContent);
    EXPECT_EQ(describe(content), "-:Supp +Kaste");
}

TEST(ReceiptFormat, RomanNumeralsAndNumberTexts) {
    // 1994 is written as M, CM, XC, IV. Zero gives an empty text, and 4000, just past the largest
    // numeral tested, falls back to digits.
    const std::vector<std::pair<int, const char*>> numerals = {
        {1, "I"},          {4, "IV"},           {9, "IX"}, {14, "XIV"},   {40, "XL"},
        {1994, "MCMXCIV"}, {3999, "MMMCMXCIX"}, {0, ""},   {4000, "4000"}};
    for (const auto& [n, text] : numerals)
        EXPECT_EQ(romanNumeral(n), QString::fromLatin1(text)) << n;

    // A whole number keeps one decimal here, while optionLabel below prints the same 50 without
    // it.
    EXPECT_EQ(DoubleExtension::plainText(50), "50.0");
    EXPECT_EQ(DoubleExtension::plainText(12.5), "12.5");
    EXPECT_EQ(DoubleExtension::plainText(0.1), "0.1");
    EXPECT_EQ(receipt_format::optionLabel(option("Juust", 1, 1, std::nullopt, 50, "g")), "Juust (50 g)");
    // Without a group quantity the brackets go, and the unit "g" with them.
    EXPECT_EQ(receipt_format::optionLabel(option("Juust", 1, 1, std::nullopt, std::nullopt)), "Juust");
    // There is no option inside, so the label is just the bracketed quantity, without a name or a
    // unit.
    ProductOptionDto bare;
    bare.optionGroupQuantity = 2;
    EXPECT_EQ(receipt_format::optionLabel(bare), "(2)");
    bare.optionGroupQuantity = 0.5;
    EXPECT_EQ(receipt_format::optionLabel(bare), "(0.5)");

    OptionDto english;
    english.nameTranslations = names("Juust", "Cheese");
    EXPECT_EQ(receipt_format::printedName(english.nameTranslations), "Juust");
    // With no Estonian name to prefer, the Russian one is taken over the Ukrainian.
    english.nameTranslations = LocalizedNames{{"ru", Json("Сыр")}, {"uk", Json("Сир")}};
    EXPECT_EQ(receipt_format::printedName(english.nameTranslations), QString::fromUtf8("Сыр"));
}

TEST(ReceiptFormat, PlainAmountHasNoCurrencySign) {
    MoneyLocale::set(QLocale(QLocale::Estonian, QLocale::Estonia));
    EXPECT_EQ(receipt_format::plainAmount(NumExtension::d(12.2)), "12,20");
    MoneyLocale::set(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(receipt_format::plainAmount(NumExtension::d(1234.5)), "1,234.50");
    // Reset by hand, as this test has no fixture. The checks above are EXPECTs, so a failed one
    // still lets control get here.
    MoneyLocale::set(std::nullopt);
}
