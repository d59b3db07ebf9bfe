#pragma once

// The program's arguments as the application module receives them. Plain C++:
// it type-checks with the cross compiler.

#include <string>
#include <string_view>
#include <vector>

namespace host {

// UTF-16 to UTF-8, strictly: text with an unpaired surrogate gives the empty
// text rather than a guess.
std::string utf16ToUtf8Strict(std::u16string_view text);

#ifdef _WIN32
// The command line without the program path, each argument in UTF-8 and in
// order; none when the command line cannot be split.
std::vector<std::string> commandLineArguments();
#endif

} // namespace host
