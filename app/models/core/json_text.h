#pragma once

#include "models/core/value_traits.h"

#include <optional>
#include <string>
#include <string_view>

// Where bytes become JSON. Parsing itself does not recurse, but copying,
// comparing and writing a value do: a document nested deeper than anything the
// backend sends (a few dozen levels) is refused here, so that one hostile
// answer cannot overflow the stack further on.
namespace json_text {

inline constexpr int maxDepth = 64;

// The text as JSON; nothing when it is not JSON (`failure`, when given, says
// why). Throws JsonReadError when it is JSON nested deeper than maxDepth.
std::optional<Json> tryParse(std::string_view text, std::string* failure = nullptr);

// The text as JSON; anything else (not JSON, nested too deep) is a JsonReadError.
Json parse(std::string_view text);

} // namespace json_text
