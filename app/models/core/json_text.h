#pragma once

#include "models/core/value_traits.h"

#include <optional>
#include <string>
#include <string_view>

// Where bytes become JSON: every reader of outside bytes (answers, hub frames
// and their event texts, localised names, stored settings and files) goes
// through here. Copying, comparing and writing a value recurse, and so does the
// building of a document when a deep value is followed by another key: a
// document nested deeper than anything the backend sends (a few dozen levels)
// is refused while it is read, before any deep value exists.
namespace json_text {

inline constexpr int maxDepth = 64;

// The text as JSON; nothing when it is not JSON (`failure`, when given, says
// why). Throws JsonReadError when its nesting goes deeper than maxDepth before
// the text ends or fails.
std::optional<Json> tryParse(std::string_view text, std::string* failure = nullptr);

// The text as JSON; anything else (not JSON, nested too deep) is a JsonReadError.
Json parse(std::string_view text);

} // namespace json_text
