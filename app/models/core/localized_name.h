#pragma once

#include "models/core/value_traits.h"

#include <string>

// A localised name: language code → name, in the order the backend sent it
// (the first entry is the fallback for a language the map lacks).
using LocalizedNames = ImmMap<Json>;

namespace localized_name {
// {"en": "no name error"}: what a name that cannot be decoded becomes.
const LocalizedNames& undecodable();
// Removes raw line feeds and decodes the rest as a JSON object. On failure
// returns nothing and, when `failure` is given, says why; JSON nested too deep
// is a JsonReadError.
std::optional<LocalizedNames> decode(const std::string& text, std::string* failure = nullptr);
// The value for `languageCode`, else the first value; empty when that is no text.
std::string lookup(const LocalizedNames& names, const std::string& languageCode);
} // namespace localized_name

// "name": a JSON string holding an object, or (as this terminal writes it) the
// object itself; written as the object.
struct LocalizedNameCodec {
    static LocalizedNames read(const Json& j);
    static Json write(const LocalizedNames& v) { return ValueTraits<LocalizedNames>::write(v); }
};

// The same, but a name that cannot be decoded is logged (products only: a
// broken product name is worth noticing, the others are not).
struct LoggedLocalizedNameCodec {
    static LocalizedNames read(const Json& j);
    static Json write(const LocalizedNames& v) { return ValueTraits<LocalizedNames>::write(v); }
};

// A product's "description": like a name, but anything that does not decode
// to a non-empty object gives {"en": ""}.
struct LocalizedDescriptionCodec {
    static LocalizedNames emptyDescription();
    static LocalizedNames read(const Json& j);
    static Json write(const LocalizedNames& v) { return ValueTraits<LocalizedNames>::write(v); }
};
