/*
 * Builds the error messages, number texts and JSON hashes that the ValueTraits specialisations
 * share. The throwing helpers leave the error's path empty, because the list, map and record
 * readers add it with JsonReadError::within as the error travels outwards.
 */
#include "models/core/value_traits.h"

#include <charconv>

namespace value_detail {

std::string jsonKindName(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    case Json::value_t::number_float:
        return "a floating-point number";
    case Json::value_t::string:
        return "a text";
    case Json::value_t::array:
        return "a list";
    case Json::value_t::object:
        return "an object";
    default:
        return "an unsupported value";
    }
}

void throwKind(const Json& j, const char* expected) {
    throw JsonReadError("", std::string("expected ") + expected + ", got " + jsonKindName(j));
}

void throwOutOfRange(const std::string& number) {
    throw JsonReadError("", number + " is outside the range of the integer field");
}

std::string shortened(const std::string& text, std::size_t limit) {
    if (text.size() <= limit)
        return text;
    // text[end] is the first byte to be dropped. If a two-byte character fills bytes 39 and 40 and
    // the limit is 40, text[40] is a continuation byte, so the cut moves back to 39.
    std::size_t end = limit;
    // Back to the start of a UTF-8 sequence.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end) + "…";
}

void throwNotObject(const Json& j, const char* recordName) {
    throwKind(j, (std::string("an object for ") + recordName).c_str());
}

// Shortest round-trip digits, at least one digit after the point (12.0),
// exponent form only for very large or very small magnitudes.
std::string formatNumber(double v) {
    if (std::isnan(v))
        return "NaN";
    if (std::isinf(v))
        return v > 0 ? "Infinity" : "-Infinity";
    char buf[400];
    const double a = std::fabs(v);
    // Zero is kept out of the exponent form, since it is below 1e-6 and would otherwise take it.
    const bool exponent = a != 0.0 && (a < 1e-6 || a >= 1e21);
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v,
                                   exponent ? std::chars_format::scientific : std::chars_format::fixed);
    std::string s(buf, ptr);
    if (!exponent) {
        if (s.find('.') == std::string::npos)
            s += ".0";
        return s;
    }
    // "1.5e-07" → "1.5e-7"
    const auto e = s.find('e');
    std::string mant = s.substr(0, e);
    std::string exp = s.substr(e + 1);
    // to_chars writes a sign and at least two exponent digits. The sign is set aside so that
    // leading zeros can go, and the last digit is kept.
    const char sign = exp.front();
    exp.erase(0, 1);
    while (exp.size() > 1 && exp.front() == '0')
        exp.erase(0, 1);
    return mant + "e" + sign + exp;
}

std::size_t jsonHash(const Json& j) {
    switch (j.type()) {
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: {
        // Integers are hashed as doubles, so 12 and 12.0 match. Large integers that round to the
        // same double merely collide.
        const double v = j.get<double>();
        return std::hash<double>{}(v == 0.0 ? 0.0 : v);
    }
    case Json::value_t::array: {
        std::size_t h = 0x811c9dc5u;
        for (const auto& item : j)
            hashCombine(h, jsonHash(item));
        return h;
    }
    case Json::value_t::object: {
        // Keys count in their stored order, as they do in ordered_json's own equality. The start
        // value differs from that of arrays, so [] and {} hash apart.
        std::size_t h = 0x9747b28cu;
        for (auto it = j.begin(); it != j.end(); ++it) {
            hashCombine(h, std::hash<std::string>{}(it.key()));
            hashCombine(h, jsonHash(it.value()));
        }
        return h;
    }
    default:
        return std::hash<Json>{}(j);
    }
}

} // namespace value_detail
