#include "models/core/json_text.h"

namespace json_text {

namespace {

// Called by the parser as it reads, with the number of arrays and objects
// around the event: the one that would open level maxDepth + 1 stops the read.
bool refuseDeepNesting(int depth, Json::parse_event_t event, Json&) {
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
        depth >= maxDepth)
        throw JsonReadError("", "the JSON is nested deeper than " + std::to_string(maxDepth) + " levels");
    return true;
}

} // namespace

std::optional<Json> tryParse(std::string_view text, std::string* failure) {
    try {
        return Json::parse(text, refuseDeepNesting);
    } catch (const Json::exception& e) {
        if (failure)
            *failure = e.what();
        return std::nullopt;
    }
}

Json parse(std::string_view text) {
    std::string failure;
    if (auto parsed = tryParse(text, &failure))
        return std::move(*parsed);
    throw JsonReadError("", "not valid JSON: " + failure);
}

} // namespace json_text
