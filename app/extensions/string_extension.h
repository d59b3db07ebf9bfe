#pragma once

#include <string>
#include <string_view>

namespace StringExtension {
// Trims white space at both ends and folds each run of blanks inside into one
// blank; tabs and line breaks inside are kept.
std::string removeExtraSpaces(std::string_view text);
} // namespace StringExtension
