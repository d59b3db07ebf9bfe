/*
 * Defines, for each kind of field value, how it is read, written, compared, hashed and shown as
 * text; the record functions call these through ValueTraits of the member's type. Optional, Boxed,
 * list and map versions delegate to the traits of what they hold, so nested types work by
 * recursion. Readers report a wrong kind or value as a JsonReadError without a path, and each
 * enclosing level adds its own part. Within one specialisation, equal and hash must agree: values
 * that compare equal need the same hash.
 */
#pragma once

#include "constants/enum_meta.h"
#include "models/core/boxed.h"
#include "models/core/imm_list.h"
#include "models/core/imm_map.h"
#include "models/core/json_read_error.h"
#include "utils/date_time.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>

using Json = nlohmann::ordered_json;

// How one kind of field value is read from JSON, written to JSON, compared,
// hashed and shown in a record's text form. Records are built from these.
template <class T, class = void> struct ValueTraits;

// Matches a type by the two members that QV_RECORD and the record's own fields() supply. The
// ValueTraits and std::hash specialisations for records depend on it, so a struct lacking either
// member gets neither.
template <class T>
concept Record = requires {
    T::fields();
    T::recordName;
};

namespace value_detail {
// Shifting the old seed into the result makes the order of calls count, so combining a and then b
// generally differs from b and then a. Where order must not matter, as in the map hash, entries
// have to be added up instead.
inline void hashCombine(std::size_t& seed, std::size_t h) {
    seed ^= h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}
std::string jsonKindName(const Json& j);
// Names the kinds only: the offending value may be huge or nested without end.
[[noreturn]] void throwKind(const Json& j, const char* expected);
[[noreturn]] void throwOutOfRange(const std::string& number);
// At most `limit` bytes of a text for an error message, cut at a character boundary.
std::string shortened(const std::string& text, std::size_t limit = 40);
// Out of line: building the message inline trips GCC 12's -Warray-bounds in every record reader.
[[noreturn]] void throwNotObject(const Json& j, const char* recordName);
std::string formatNumber(double v);
// Agrees with Json equality, under which 12 equals 12.0 (std::hash<Json> does not).
std::size_t jsonHash(const Json& j);
} // namespace value_detail

// Strict on purpose of the type: 0, 1 and "true" are refused rather than converted.
template <> struct ValueTraits<bool> {
    static bool read(const Json& j) {
        if (!j.is_boolean())
            value_detail::throwKind(j, "a boolean");
        return j.get<bool>();
    }
    static Json write(bool v) { return v; }
    static bool equal(bool a, bool b) { return a == b; }
    static std::size_t hash(bool v) { return std::hash<bool>{}(v); }
    static void text(std::string& out, bool v) { out += v ? "true" : "false"; }
};

// std::integral also accepts bool, so the extra condition leaves bool to its own specialisation
// above.
template <std::integral T> struct ValueTraits<T, std::enable_if_t<!std::is_same_v<T, bool>>> {
    // Any JSON number; a fractional part is cut off toward zero. A number the
    // type cannot hold fails: converting it would give garbage.
    static T read(const Json& j) {
        // Must come before the signed test, because is_number_integer() is true for unsigned
        // values too. A value above 2^63 - 1 read as int64_t there would turn negative before its
        // range was checked.
        if (j.is_number_unsigned()) {
            const auto v = j.get<std::uint64_t>();
            // std::in_range compares by mathematical value, without the usual sign conversions.
            // For an 8-bit signed T, 127 passes and 128 fails.
            if (!std::in_range<T>(v))
                value_detail::throwOutOfRange(std::to_string(v));
            return static_cast<T>(v);
        }
        if (j.is_number_integer()) {
            const auto v = j.get<std::int64_t>();
            // For an unsigned T this also refuses negative numbers: -1 fails instead of wrapping
            // to the largest value.
            if (!std::in_range<T>(v))
                value_detail::throwOutOfRange(std::to_string(v));
            return static_cast<T>(v);
        }
        if (j.is_number_float()) {
            // The bounds are powers of two, exact as doubles: [lowest, 2^digits).
            const double lowest =
                std::is_signed_v<T> ? -std::ldexp(1.0, std::numeric_limits<T>::digits) : 0.0;
            // digits leaves out the sign bit. For a 32-bit signed T it is 31, so the range is
            // [-2147483648, 2147483648): 2147483647.9 is cut to 2147483647 and passes, while
            // 2147483648.0 fails.
            const double beyond = std::ldexp(1.0, std::numeric_limits<T>::digits);
            const double v = std::trunc(j.get<double>());
            // Written as a negated "inside" test so that NaN, for which both comparisons are
            // false, is refused as well. The cast below is undefined behaviour for a value outside
            // the range.
            if (!(v >= lowest && v < beyond))
                value_detail::throwOutOfRange(value_detail::formatNumber(j.get<double>()));
            return static_cast<T>(v);
        }
        value_detail::throwKind(j, "an integer");
    }
    static Json write(T v) { return static_cast<std::int64_t>(v); }
    static bool equal(T a, T b) { return a == b; }
    static std::size_t hash(T v) { return std::hash<T>{}(v); }
    static void text(std::string& out, T v) { out += std::to_string(v); }
};

template <> struct ValueTraits<double> {
    static double read(const Json& j) {
        // Accepts integers too: 12 becomes 12.0, and is written back as a floating-point number.
        // Fields that must keep the difference hold Json instead.
        if (!j.is_number())
            value_detail::throwKind(j, "a number");
        return j.get<double>();
    }
    static Json write(double v) { return v; }
    // Plain IEEE comparison: 0.0 equals -0.0, which the hash below follows by folding both zeros
    // into one, and NaN does not equal itself.
    static bool equal(double a, double b) { return a == b; }
    static std::size_t hash(double v) { return std::hash<double>{}(v == 0.0 ? 0.0 : v); }
    static void text(std::string& out, double v) { out += value_detail::formatNumber(v); }
};

template <> struct ValueTraits<std::string> {
    static std::string read(const Json& j) {
        if (!j.is_string())
            value_detail::throwKind(j, "a text");
        return j.get<std::string>();
    }
    static Json write(const std::string& v) { return v; }
    static bool equal(const std::string& a, const std::string& b) { return a == b; }
    static std::size_t hash(const std::string& v) { return std::hash<std::string>{}(v); }
    static void text(std::string& out, const std::string& v) { out += v; }
};

template <> struct ValueTraits<DateTime> {
    static DateTime read(const Json& j) {
        if (!j.is_string())
            value_detail::throwKind(j, "a date-time text");
        if (auto d = DateTime::tryParse(j.get_ref<const std::string&>()))
            return *d;
        // The text comes from outside and may be long, so just its beginning goes into the
        // message.
        throw JsonReadError("",
                            "\"" + value_detail::shortened(j.get<std::string>()) + "\" is not a valid date");
    }
    static Json write(const DateTime& v) { return v.toIso8601(); }
    static bool equal(const DateTime& a, const DateTime& b) { return a == b; }
    static std::size_t hash(const DateTime& v) {
        // The hash covers the moment and the UTC flag, so one moment held once as UTC and once not
        // generally hashes differently.
        std::size_t h = std::hash<std::int64_t>{}(v.microsecondsSinceEpoch());
        value_detail::hashCombine(h, v.isUtc());
        return h;
    }
    static void text(std::string& out, const DateTime& v) { out += v.toDisplayString(); }
};

template <WireEnum E> struct ValueTraits<E> {
    static E read(const Json& j) {
        // E{} serves only to reach the type's name through enumMeta; its value is not used as a
        // default.
        if (!j.is_string())
            throw JsonReadError("", "a value of " + std::string(enumMeta(E{}).typeName) +
                                        " must be provided, got " + value_detail::jsonKindName(j));
        const auto& s = j.get_ref<const std::string&>();
        // An unknown name is an error, never a fallback value. The message lists the accepted
        // names.
        if (auto v = enumFromName<E>(s))
            return *v;
        throw JsonReadError(
            "", unsupportedEnumMessage(enumMeta(E{}).typeName, value_detail::shortened(s), enumNames<E>()));
    }
    static Json write(E v) { return enumName(v); }
    static bool equal(E a, E b) { return a == b; }
    static std::size_t hash(E v) { return std::hash<int>{}(static_cast<int>(v)); }
    static void text(std::string& out, E v) { out += enumText(v); }
};

// Raw JSON kept as it arrived (amounts that must keep integer vs floating point).
template <> struct ValueTraits<Json> {
    static Json read(const Json& j) { return j; }
    static Json write(const Json& v) { return v; }
    static bool equal(const Json& a, const Json& b) { return a == b; }
    static std::size_t hash(const Json& v) { return value_detail::jsonHash(v); }
    // Texts without quotes, like every other text of the text form.
    static void text(std::string& out, const Json& v) {
        // Just a top-level text loses its quotes; texts inside a list or object keep them, because
        // dump() writes the whole value. Integers go through dump() as 12, while a floating-point
        // 12 shows as 12.0.
        if (v.is_string())
            out += v.get_ref<const std::string&>();
        else
            out += v.is_number_float() ? value_detail::formatNumber(v.get<double>()) : v.dump();
    }
};

template <class T> struct ValueTraits<std::optional<T>> {
    static std::optional<T> read(const Json& j) {
        // recordFromJson skips a null field before it gets here, so this test matters for values
        // nested in lists and maps, such as an optional item.
        if (j.is_null())
            return std::nullopt;
        return ValueTraits<T>::read(j);
    }
    // Requires a value, since it dereferences without a test. recordToJson asks isAbsent first and
    // leaves the key out when it is true, so an empty optional field is omitted, not written as
    // null.
    static Json write(const std::optional<T>& v) { return ValueTraits<T>::write(*v); }
    static bool isAbsent(const std::optional<T>& v) { return !v.has_value(); }
    static bool equal(const std::optional<T>& a, const std::optional<T>& b) {
        if (a.has_value() != b.has_value())
            return false;
        // Both sides are now either set or empty, so an empty a means that both are empty and
        // therefore equal.
        return !a || ValueTraits<T>::equal(*a, *b);
    }
    // An empty optional gets a fixed non-zero hash. A plain 0 would be more likely to collide with
    // a set value such as the number 0.
    static std::size_t hash(const std::optional<T>& v) { return v ? ValueTraits<T>::hash(*v) : 0x5bd1e995u; }
    static void text(std::string& out, const std::optional<T>& v) {
        if (v)
            ValueTraits<T>::text(out, *v);
        else
            out += "null";
    }
};

// Follows the same contract as std::optional: null reads as empty, write needs a value, and
// isAbsent lets recordToJson drop the key.
template <class T> struct ValueTraits<Boxed<T>> {
    static Boxed<T> read(const Json& j) {
        if (j.is_null())
            return {};
        return Boxed<T>(ValueTraits<T>::read(j));
    }
    static Json write(const Boxed<T>& v) { return ValueTraits<T>::write(*v); }
    static bool isAbsent(const Boxed<T>& v) { return !v.has_value(); }
    // Relies on Boxed's own ==, unlike the optional version, which goes through
    // ValueTraits<T>::equal. That operator has to stay in step with the hash below, which is taken
    // from the content.
    static bool equal(const Boxed<T>& a, const Boxed<T>& b) { return a == b; }
    static std::size_t hash(const Boxed<T>& v) { return v ? ValueTraits<T>::hash(*v) : 0x5bd1e995u; }
    static void text(std::string& out, const Boxed<T>& v) {
        if (v)
            ValueTraits<T>::text(out, *v);
        else
            out += "null";
    }
};

template <class T> struct ValueTraits<ImmList<T>> {
    static ImmList<T> read(const Json& j) {
        if (!j.is_array())
            value_detail::throwKind(j, "a list");
        std::vector<T> items;
        items.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                items.push_back(ValueTraits<T>::read(j[i]));
            } catch (const JsonReadError& e) {
                // An error at "price" in the third item becomes "[2].price" here, and the record
                // reader around it makes that "lines[2].price". Other exception types pass through
                // without an index, and recordFromJson then names just the field.
                throw e.within("[" + std::to_string(i) + "]");
            }
        }
        return ImmList<T>(std::move(items));
    }
    static Json write(const ImmList<T>& v) {
        // Starting from an explicit array makes an empty list come out as [] and not as null.
        Json arr = Json::array();
        for (const auto& item : v)
            arr.push_back(ValueTraits<T>::write(item));
        return arr;
    }
    static bool equal(const ImmList<T>& a, const ImmList<T>& b) {
        // Sharing one vector settles the question without looking at the items. It also means that
        // a list equals its own copies even if it holds a NaN.
        if (a.isSameList(b))
            return true;
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!ValueTraits<T>::equal(a[i], b[i]))
                return false;
        return true;
    }
    static std::size_t hash(const ImmList<T>& v) {
        // Items are combined in sequence, so the same items in another order generally give
        // another hash, in line with equal. An empty list yields the start value itself.
        std::size_t h = 0x811c9dc5u;
        for (const auto& item : v)
            value_detail::hashCombine(h, ValueTraits<T>::hash(item));
        return h;
    }
    static void text(std::string& out, const ImmList<T>& v) {
        out += '[';
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i)
                out += ", ";
            ValueTraits<T>::text(out, v[i]);
        }
        out += ']';
    }
};

template <class T> struct ValueTraits<ImmMap<T>> {
    static ImmMap<T> read(const Json& j) {
        if (!j.is_object())
            value_detail::throwKind(j, "a map");
        std::vector<typename ImmMap<T>::Entry> entries;
        // ordered_json iterates in document order and ImmMap keeps it. A localised name needs
        // this, because its first entry is the fallback.
        for (auto it = j.begin(); it != j.end(); ++it) {
            try {
                entries.emplace_back(it.key(), ValueTraits<T>::read(it.value()));
            } catch (const JsonReadError& e) {
                // The key becomes a path step: a bad value under "en" in the field "name" is
                // reported at "name.en".
                throw e.within(it.key());
            }
        }
        return ImmMap<T>(std::move(entries));
    }
    static Json write(const ImmMap<T>& v) {
        // An explicit object makes an empty map come out as {}. Entries are added in map order, so
        // a read followed by a write keeps the first one first.
        Json obj = Json::object();
        for (const auto& [k, val] : v)
            obj[k] = ValueTraits<T>::write(val);
        return obj;
    }
    static bool equal(const ImmMap<T>& a, const ImmMap<T>& b) {
        if (a.isSameMap(b))
            return true;
        if (a.size() != b.size())
            return false;
        // ImmMap holds each key once and the sizes match, so finding every entry of a in b is
        // enough; b cannot have a key left over. Each find is a linear scan, which suits small
        // maps.
        for (const auto& [k, val] : a) {
            const T* other = b.find(k);
            if (!other || !ValueTraits<T>::equal(val, *other))
                return false;
        }
        return true;
    }
    // Order-independent: entries are hashed alone and summed.
    static std::size_t hash(const ImmMap<T>& v) {
        std::size_t sum = 0;
        for (const auto& [k, val] : v) {
            // The key seeds the entry's hash, which ties it to its value: {a: 1, b: 2} and {a: 2,
            // b: 1} generally differ although keys and values are the same. The sum may wrap,
            // which is well defined for an unsigned type.
            std::size_t h = std::hash<std::string>{}(k);
            value_detail::hashCombine(h, ValueTraits<T>::hash(val));
            sum += h;
        }
        return sum;
    }
    static void text(std::string& out, const ImmMap<T>& v) {
        out += '{';
        bool first = true;
        for (const auto& [k, val] : v) {
            if (!first)
                out += ", ";
            first = false;
            out += k;
            out += ": ";
            ValueTraits<T>::text(out, val);
        }
        out += '}';
    }
};

// True when the traits of T offer isAbsent, as those of std::optional and Boxed do. recordToJson
// tests it at compile time, so giving isAbsent to another specialisation makes its absent values
// disappear from the written JSON too.
template <class T> constexpr bool hasIsAbsent = requires(const T& v) {
    ValueTraits<T>::isAbsent(v);
};
