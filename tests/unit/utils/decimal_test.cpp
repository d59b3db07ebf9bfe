#include "extensions/num_extension.h"
#include "utils/decimal.h"

#include <gtest/gtest.h>

using NumExtension::d;

TEST(Decimal, IsExact) {
    // With plain doubles 0.3 - 0.1 gives 0.19999999999999998, which is not equal to 0.2.
    EXPECT_EQ(d(0.3) - d(0.1), d(0.2));
    EXPECT_EQ(d(0.1) + d(0.2), d(0.3));
    EXPECT_EQ(d(0.1).toString(), "0.1");
    EXPECT_EQ((d(1.1) * d(3)).toString(), "3.3");
    EXPECT_EQ(ListDecimalHelper::sum({}), Decimal(0));
    EXPECT_EQ(ListDecimalHelper::sum({d(0.1), d(0.1), d(0.1)}), d(0.3));
    EXPECT_THROW(d(1) / Decimal(0), std::domain_error);
}

TEST(Decimal, DoubleRoundTripRoundsToNearest) {
    // Compared without tolerance, so each value must come back bit for bit. 1e21 is included
    // although it does not fit a 64-bit integer.
    for (double v : {42.3, 0.1, 0.2, 0.3, 19.99, 1e-7, 123456789.123, -5.55, 1e21, 0.0})
        EXPECT_EQ(d(v).toDouble(), v) << v;
    EXPECT_EQ(Decimal::parse("42.30").toDouble(), 42.3);
    EXPECT_EQ((d(0.1) + d(0.2)).toDouble(), 0.3); // the double sum would be 0.30000000000000004
    // A third has no finite decimal form, so the quotient must keep enough digits to land on the
    // same double.
    EXPECT_EQ((Decimal(1) / Decimal(3)).toDouble(), 1.0 / 3.0);
}

TEST(Decimal, RoundsHalfAwayFromZero) {
    // Ties move away from zero on both sides: -2.345 becomes -2.35, where rounding half up would
    // give -2.34. Trailing zeros are dropped, so 1.999 at two places prints "2".
    struct Case {
        const char* in;
        int places;
        const char* out;
    } cases[] = {{"2.345", 2, "2.35"}, {"-2.345", 2, "-2.35"}, {"2.5", 0, "3"}, {"-2.5", 0, "-3"},
                 {"2.344", 2, "2.34"}, {"0.005", 2, "0.01"}, {"1.999", 2, "2"}};
    for (const auto& c : cases)
        EXPECT_EQ(Decimal::parse(c.in).round(c.places).toString(), c.out) << c.in;
    // Cuts towards zero: both round and a floor would give -2.35 here.
    EXPECT_EQ(Decimal::parse("-2.349").truncate(2).toString(), "-2.34");
    EXPECT_EQ(Decimal::parse("3").toStringAsFixed(2), "3.00");
    EXPECT_EQ(Decimal::parse("-0.5").toStringAsFixed(2), "-0.50");
}

TEST(Decimal, ParseRejectsGarbage) {
    // A decimal comma is refused whatever the locale, and an exponent mark needs digits after it.
    for (const char* bad : {"", "abc", "1.2.3", "1e", "--1", "1,5"})
        EXPECT_THROW(Decimal::parse(bad), std::invalid_argument) << bad;
    EXPECT_EQ(Decimal::parse("1.25e2").toString(), "125");
}

TEST(MoneyFormat, FollowsTheFormatLocale) {
    MoneyLocale::set(QLocale(QLocale::Estonian, QLocale::Estonia));
    // The group separator and the gap before the sign are no-break spaces, so an ordinary space
    // would not match.
    EXPECT_EQ(NumExtension::priceFormat(12345.5).toStdString(), "12\u00a0345,50\u00a0€");
    MoneyLocale::set(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(NumExtension::priceFormat(2.005, "$").toStdString(), "$2.01"); // exact: 2.005 rounds up, not down
    EXPECT_EQ(DecimalHelper::toCurrency(d(3.1)).toStdString(), "€3.10");
    DecimalHelper::setCurrencySource([] { return std::optional<QString>("£"); });
    EXPECT_EQ(DecimalHelper::toCurrency(d(3.1), 0).toStdString(), "£3");
    // Later tests in the same process would otherwise format with the pound sign and the US
    // locale.
    DecimalHelper::setCurrencySource(nullptr);
    MoneyLocale::set(std::nullopt);
}
