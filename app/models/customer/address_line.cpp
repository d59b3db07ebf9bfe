/*
 * Joins a street and optional details into one display line.
 */
#include "models/customer/address_line.h"

#include <string_view>

namespace {
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

// The result is a view into the caller's text, so that text must outlive it; blank input gives an
// empty view.
std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos)
        return {};
    // Last minus first plus one is the length: for " ab " that is 2 - 1 + 1 = 2.
    return s.substr(first, s.find_last_not_of(kWhiteSpace) - first + 1);
}
} // namespace

std::string addressLine(const std::optional<std::string>& street, const std::optional<std::string>& details) {
    std::string line(street ? trimmed(*street) : std::string_view{});
    // Trimming only decides whether details count; " fl. 2" is then appended with its own blank,
    // giving "Main 5,  fl. 2".
    if (details && !trimmed(*details).empty()) {
        line += ", ";
        line += *details;
    }
    return line;
}
