/*
 * Turns the JSON form of a localised name into a LocalizedNames map and picks the text for one
 * language. The three codecs share decodeNames, which reads an object directly and passes a text
 * on to localized_name::decode. They differ in what replaces a text that gives no map, while a
 * value of another kind makes them all throw JsonReadError.
 */
#include "models/core/localized_name.h"

#include "models/core/json_text.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcLocalizedName, "quorvel.records.name")

namespace localized_name {

const LocalizedNames& undecodable() {
    static const LocalizedNames names{{"en", Json("no name error")}};
    return names;
}

std::optional<LocalizedNames> decode(const std::string& text, std::string* failure) {
    std::string cleaned = text;
    // A raw line feed inside a quoted text is invalid JSON and would fail the parse. An escaped
    // one is a backslash and an n, so it stays.
    cleaned.erase(std::remove(cleaned.begin(), cleaned.end(), '\n'), cleaned.end());
    std::optional<Json> parsed = json_text::tryParse(cleaned, failure);
    if (!parsed)
        return std::nullopt;
    if (!parsed->is_object()) {
        if (failure)
            *failure = "expected a JSON object, got " + value_detail::jsonKindName(*parsed);
        return std::nullopt;
    }
    return ValueTraits<LocalizedNames>::read(*parsed);
}

std::string lookup(const LocalizedNames& names, const std::string& languageCode) {
    const Json* value = names.find(languageCode);
    // A null entry counts as missing: {"en": "Tea", "de": null} gives "Tea" for "de". A number
    // does not, so {"en": "Tea", "de": 5} gives an empty text.
    if ((!value || value->is_null()) && !names.empty())
        value = &names.entries().front().second;
    if (value && value->is_string())
        return value->get<std::string>();
    return {};
}

} // namespace localized_name

namespace {
// The backend answers names as a text holding the object, but a record this
// terminal wrote (the object itself) may come back as it was sent: both read.
std::optional<LocalizedNames> decodeNames(const Json& j, std::string* failure = nullptr) {
    if (j.is_object())
        return ValueTraits<LocalizedNames>::read(j);
    if (!j.is_string())
        value_detail::throwKind(j, "a text holding the names, or the names");
    return localized_name::decode(j.get_ref<const std::string&>(), failure);
}
} // namespace

LocalizedNames LocalizedNameCodec::read(const Json& j) {
    return decodeNames(j).value_or(localized_name::undecodable());
}

LocalizedNames LoggedLocalizedNameCodec::read(const Json& j) {
    std::string failure;
    if (auto names = decodeNames(j, &failure))
        return *names;
    qCWarning(lcLocalizedName) << "product name could not be decoded:" << failure.c_str();
    return localized_name::undecodable();
}

LocalizedNames LocalizedDescriptionCodec::emptyDescription() {
    static const LocalizedNames names{{"en", Json("")}};
    return names;
}

LocalizedNames LocalizedDescriptionCodec::read(const Json& j) {
    auto names = decodeNames(j);
    // An empty object decodes without failure, so it needs its own test to keep the result from
    // having no entries.
    if (!names || names->empty())
        return emptyDescription();
    return *names;
}
