/*
 * Trims by moving two ends inward, then copies what is left, dropping a blank only right after
 * another blank, so blanks on both sides of a tab stay.
 */
#include "extensions/string_extension.h"

namespace {
// Plain comparisons keep the locale out and leave the bytes of UTF-8 letters alone.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
} // namespace

std::string StringExtension::removeExtraSpaces(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && isSpace(text[b]))
        ++b;
    while (e > b && isSpace(text[e - 1]))
        --e;
    std::string out;
    out.reserve(e - b);
    for (std::size_t i = b; i < e; ++i) {
        if (text[i] == ' ' && !out.empty() && out.back() == ' ')
            continue;
        out.push_back(text[i]);
    }
    return out;
}
