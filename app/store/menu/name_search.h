#pragma once

#include "models/core/localized_name.h"

#include <string>

namespace name_search {

// The text in lower case, Unicode-aware (Cyrillic and Estonian letters too).
std::string lower(const std::string& text);

// True when a name in any language, in lower case, contains the lower-case
// needle. Names that are no text never match, and neither does an empty map.
bool anyNameContains(const LocalizedNames& names, const std::string& lowerNeedle);

} // namespace name_search
