/*
 * Runs the text field rules as plain functions: each takes the old and the new field value and
 * returns the value the field should hold. Most cases go through a table helper that starts from
 * the old text "7" and expects either the typed text unchanged or the old text back. Results that
 * are neither, such as a rewritten or refilled text, and those that concern the selection, are
 * checked on the whole value or its parts instead.
 */
#include "utils/input_formatters.h"

#include <gtest/gtest.h>

namespace {

using Rule = TextEditingValue (*)(const TextEditingValue&, const TextEditingValue&);

// No table below types "7" itself, since accepting and refusing it would look the same.
const TextEditingValue kOld = TextEditingValue::withCursorAtEnd(QStringLiteral("7"));

// The text the field keeps after typing or pasting `typed` over the old text "7".
QString kept(Rule rule, const char* typed) {
    return rule(kOld, TextEditingValue::withCursorAtEnd(QString::fromUtf8(typed))).text;
}

struct Case {
    const char* typed;
    bool accepted;
};

// Compares text alone, so a wrong cursor position would pass here.
void expectCases(Rule rule, const char* name, std::initializer_list<Case> cases) {
    for (const auto& c : cases)
        EXPECT_EQ(kept(rule, c.typed), c.accepted ? QString::fromUtf8(c.typed) : kOld.text)
            << name << " on \"" << c.typed << "\"";
}

} // namespace

TEST(InputFormatters, CurrencyTurnsALeadingPointIntoZeroPoint) {
    // Whatever follows the point is dropped as well: ".x1" becomes "0." with the cursor behind the
    // point, at 2.
    for (const char* typed : {".", ".a", ".x1"}) {
        const auto result = CurrencyTextInputFormatter(kOld, TextEditingValue::withCursorAtEnd(typed));
        EXPECT_EQ(result.text, QStringLiteral("0.")) << typed;
        EXPECT_EQ(result.selectionBase, 2);
        EXPECT_EQ(result.selectionExtent, 2);
    }
    // A point followed by a digit is left as typed, unlike the lone point above. The last case is
    // an Arabic-Indic digit, so a check for any Unicode digit would wrongly let it in.
    expectCases(CurrencyTextInputFormatter, "currency",
                {{"", true},
                 {".5", true},
                 {"12", true},
                 {"12.", true},
                 {"12.50", true},
                 {"1.2.3", false},
                 {"1,5", false},
                 {"-1", false},
                 {"1 ", false},
                 {"1a", false},
                 {"١", false}});
}

TEST(InputFormatters, CurrencyZeroDefaultKeepsALonePoint) {
    // Here a lone point stays as it is, and ".a" is refused outright instead of being rewritten to
    // "0.".
    expectCases(CurrencyTextInputFormatterZeroDefault, "zero default",
                {{".", true}, {"", true}, {"3.25", true}, {".a", false}, {"1..", false}, {"-", false}});
}

TEST(InputFormatters, HourAcceptsZeroToTwelveWithoutLeadingZero) {
    expectCases(HourInputFormatter, "hour",
                {{"", true},
                 {"0", true},
                 {"9", true},
                 {"10", true},
                 {"12", true},
                 {"13", false},
                 {"00", false},
                 {"09", false},
                 {"1a", false},
                 {"120", false}});
}

TEST(InputFormatters, MinuteAcceptsZeroAndOneToFiftyNine) {
    // One leading zero is allowed before 1 to 9, unlike in the hour rule, yet "00" is refused
    // while a single "0" passes.
    expectCases(MinuteInputFormatter, "minute",
                {{"", true},
                 {"0", true},
                 {"01", true},
                 {"09", true},
                 {"5", true},
                 {"9", true},
                 {"10", true},
                 {"59", true},
                 {"00", false},
                 {"60", false},
                 {"99", false},
                 {"123", false},
                 {"5a", false},
                 {"a5", false}});
}

TEST(InputFormatters, NumbersKeepDigitsAndRefillAClearedField) {
    // An emptied field is neither accepted nor refused: it becomes "0" with the cursor after it,
    // so the whole value is compared.
    const auto cleared = NumbersInputFormatter(kOld, TextEditingValue::withCursorAtEnd(QString()));
    EXPECT_EQ(cleared, TextEditingValue::withCursorAtEnd(QStringLiteral("0")));
    // Leading zeros are kept as typed, so "05" doesn't turn into "5".
    expectCases(NumbersInputFormatter, "numbers",
                {{"05", true}, {"120", true}, {"1.5", false}, {"-1", false}, {"1 ", false}, {"x", false}});
}

TEST(InputFormatters, RefusalKeepsTheOldSelection) {
    // All of the old text is selected. Comparing whole values shows that a refusal also brings
    // back the selection from 0 to 2, not just the text.
    const TextEditingValue old{QStringLiteral("12"), 0, 2};
    EXPECT_EQ(HourInputFormatter(old, TextEditingValue::withCursorAtEnd(QStringLiteral("123"))), old);
}
