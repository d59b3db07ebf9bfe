#pragma once

// The one mechanism behind every record: a record is a plain struct with
//   QV_RECORD(OrderPaymentModel)
//   static auto fields() { return std::make_tuple(field("id", &X::id, Required), …); }
// and from that list come JSON reading and writing, equality, hash, the text
// form and copyWith. Optional fields are std::optional (or Boxed for records
// that contain each other); lists are ImmList; maps are ImmMap.
//
// Optional hooks a record may declare where its wire format deviates:
//   static void afterRead(const Json& json, X& record);   // fix-ups after the fields were read
//   static void afterWrite(const X& record, Json& json);  // fix-ups of the written object
//   static constexpr const char* textName = "ProductDto.get"; // name shown in the text form
//   static std::string textName();                            // the same, built at run time

#include "models/core/json_text.h"
#include "models/core/value_traits.h"

#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

enum FieldFlags : unsigned {
    Optional = 0,
    Required = 1u << 0,  // must be present and non-null when read
    NotInJson = 1u << 1, // never read nor written
    ReadOnly = 1u << 2,  // read, never written
    WriteOnly = 1u << 3, // written, never read
    Secret = 1u << 4,    // text form shows "***" (passwords, tokens, keys)
};

// A field's own reading and writing, for the few fields whose wire form is not
// the plain form of their type (a localised name held as JSON text, …).
template <class M> struct DefaultCodec {
    static M read(const Json& j) { return ValueTraits<M>::read(j); }
    static Json write(const M& v) { return ValueTraits<M>::write(v); }
};

template <class T, class M, class Codec> struct FieldDesc {
    using Owner = T;
    using Member = M;
    using CodecType = Codec;
    const char* name;
    const char* key;
    M T::*member;
    unsigned flags;
};

// field("price", &X::price, Required) — JSON key = field name.
template <class Codec = void, class T, class M>
constexpr auto field(const char* name, M T::*member, unsigned flags = 0) {
    using C = std::conditional_t<std::is_void_v<Codec>, DefaultCodec<M>, Codec>;
    return FieldDesc<T, M, C>{name, name, member, flags};
}

// keyed("price", "totalPrice", &X::price) — the field travels under another key.
template <class Codec = void, class T, class M>
constexpr auto keyed(const char* name, const char* key, M T::*member, unsigned flags = 0) {
    using C = std::conditional_t<std::is_void_v<Codec>, DefaultCodec<M>, Codec>;
    return FieldDesc<T, M, C>{name, key, member, flags};
}

namespace record_detail {

template <class T, class F> void forEachField(F&& f) {
    std::apply([&](const auto&... d) { (f(d), ...); }, T::fields());
}

// A generic record (ListResponse<X>) builds its name at run time in a static textName().
template <class T> std::string textName() {
    if constexpr (requires {
                      { T::textName() } -> std::convertible_to<std::string>;
                  })
        return T::textName();
    else if constexpr (requires { T::textName; })
        return T::textName;
    else
        return T::recordName;
}

} // namespace record_detail

template <class T> T recordFromJson(const Json& json) {
    if (!json.is_object())
        value_detail::throwNotObject(json, T::recordName);
    T rec{};
    record_detail::forEachField<T>([&](const auto& d) {
        using D = std::decay_t<decltype(d)>;
        if (d.flags & (NotInJson | WriteOnly))
            return;
        auto it = json.find(d.key);
        if (it == json.end() || it->is_null()) {
            if (d.flags & Required)
                throw JsonReadError(d.key, "a value must be provided");
            return;
        }
        try {
            rec.*(d.member) = D::CodecType::read(*it);
        } catch (const JsonReadError& e) {
            throw e.within(d.key);
        } catch (const std::exception& e) {
            throw JsonReadError(d.key, e.what());
        }
    });
    if constexpr (requires(T & r) { T::afterRead(json, r); })
        T::afterRead(json, rec);
    return rec;
}

template <class T> Json recordToJson(const T& rec) {
    Json obj = Json::object();
    record_detail::forEachField<T>([&](const auto& d) {
        using D = std::decay_t<decltype(d)>;
        using M = typename D::Member;
        if (d.flags & (NotInJson | ReadOnly))
            return;
        const M& value = rec.*(d.member);
        if constexpr (hasIsAbsent<M>) {
            if (ValueTraits<M>::isAbsent(value))
                return;
        }
        obj[d.key] = D::CodecType::write(value);
    });
    if constexpr (requires(Json & j) { T::afterWrite(rec, j); })
        T::afterWrite(rec, obj);
    return obj;
}

template <class T> bool recordEquals(const T& a, const T& b) {
    if (&a == &b)
        return true;
    bool equal = true;
    record_detail::forEachField<T>([&](const auto& d) {
        using M = typename std::decay_t<decltype(d)>::Member;
        if (equal)
            equal = ValueTraits<M>::equal(a.*(d.member), b.*(d.member));
    });
    return equal;
}

template <class T> std::size_t recordHash(const T& rec) {
    std::size_t h = std::hash<std::string>{}(T::recordName);
    record_detail::forEachField<T>([&](const auto& d) {
        using M = typename std::decay_t<decltype(d)>::Member;
        value_detail::hashCombine(h, ValueTraits<M>::hash(rec.*(d.member)));
    });
    return h;
}

template <class T> void recordText(std::string& out, const T& rec) {
    out += record_detail::textName<T>();
    out += '(';
    bool first = true;
    record_detail::forEachField<T>([&](const auto& d) {
        using M = typename std::decay_t<decltype(d)>::Member;
        if (!first)
            out += ", ";
        first = false;
        out += d.name;
        out += ": ";
        if (d.flags & Secret)
            out += "***";
        else
            ValueTraits<M>::text(out, rec.*(d.member));
    });
    out += ')';
}

// The text form for logs: "OrderPaymentModel(paymentMethodId: 1, amount: 12.0, …)".
template <Record T> std::string toText(const T& rec) {
    std::string out;
    recordText(out, rec);
    return out;
}

template <Record T> struct ValueTraits<T> {
    static T read(const Json& j) { return recordFromJson<T>(j); }
    static Json write(const T& v) { return recordToJson(v); }
    static bool equal(const T& a, const T& b) { return recordEquals(a, b); }
    static std::size_t hash(const T& v) { return recordHash(v); }
    static void text(std::string& out, const T& v) { recordText(out, v); }
};

// Names the record and gives it equality; hash comes from std::hash below.
#define QV_RECORD(Name)                                                                                      \
    static constexpr const char* recordName = #Name;                                                         \
    friend bool operator==(const Name& a, const Name& b) {                                                   \
        return recordEquals(a, b);                                                                           \
    }

template <Record T> struct std::hash<T> {
    std::size_t operator()(const T& v) const { return recordHash(v); }
};

// copyWith(order, set(&OrderPostDto::note, std::string("…")), set(&OrderPostDto::customer, std::nullopt))
// An omitted field keeps its value; for an optional field std::nullopt clears
// it. A field that cannot be null ignores an empty optional argument.
template <class T, class M, class V> struct FieldSetter {
    M T::*member;
    V value;
};

template <class T, class M, class V> FieldSetter<T, M, std::decay_t<V>> set(M T::*member, V&& value) {
    return {member, std::forward<V>(value)};
}

namespace record_detail {
template <class> constexpr bool isOptional = false;
template <class X> constexpr bool isOptional<std::optional<X>> = true;
template <class X> constexpr bool isOptional<Boxed<X>> = true;

template <class T, class M, class V> void apply(T& rec, const FieldSetter<T, M, V>& s) {
    if constexpr (std::is_same_v<V, std::nullopt_t>) {
        static_assert(isOptional<M>, "only an optional field can be cleared");
        rec.*(s.member) = M{};
    } else if constexpr (!isOptional<M> && isOptional<V>) {
        if (s.value)
            rec.*(s.member) = *s.value;
    } else {
        rec.*(s.member) = s.value;
    }
}
} // namespace record_detail

template <Record T, class... S> T copyWith(const T& rec, const S&... setters) {
    T copy = rec;
    (record_detail::apply(copy, setters), ...);
    return copy;
}

template <Record T> T fromJsonText(const std::string& text) {
    return recordFromJson<T>(json_text::parse(text));
}
