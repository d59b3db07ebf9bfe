/*
 * Checks that UTF-16 arguments become UTF-8 of one to four bytes per character, and that one
 * unpaired surrogate empties the whole text.
 */
#include "windows/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, ArgumentsConvertStrictlyToUtf8) {
    struct Case {
        std::u16string text;
        std::string utf8;
    };
    // The UTF-8 literal is split because "\xa4" followed by "de" would read as one longer hex
    // escape.
    const Case cases[] = {
        {u"", ""},
        {u"--demo", "--demo"},
        {u"T\u00e4del \u0416", "T\xc3\xa4"
                               "del \xd0\x96"},
        {u"\u20ac", "\xe2\x82\xac"},
        {u"\U0001F600", "\xf0\x9f\x98\x80"},
        // Unpaired surrogates: the whole argument becomes the empty text.
        {std::u16string(u"a") + char16_t(0xD83D), ""},
        {std::u16string(u"a") + char16_t(0xDE00) + u"b", ""},
        {std::u16string(1, char16_t(0xD83D)) + u"x", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(host::utf16ToUtf8Strict(c.text), c.utf8) << c.utf8;
}

} // namespace
