#include "models/core/json_text.h"

namespace json_text {

namespace {

// Only called on text that parsed, so strings are well formed.
bool nestedDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

} // namespace

std::optional<Json> tryParse(std::string_view text, std::string* failure) {
    Json parsed;
    try {
        parsed = Json::parse(text);
    } catch (const Json::exception& e) {
        if (failure)
            *failure = e.what();
        return std::nullopt;
    }
    if (nestedDeeperThan(text, maxDepth))
        throw JsonReadError("", "the JSON is nested deeper than " + std::to_string(maxDepth) + " levels");
    return parsed;
}

Json parse(std::string_view text) {
    std::string failure;
    if (auto parsed = tryParse(text, &failure))
        return std::move(*parsed);
    throw JsonReadError("", "not valid JSON: " + failure);
}

} // namespace json_text
