#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Wire names of the enumerations. QV_ENUM(Name, A, B, …) declares
// `enum class Name { A, B, … }` together with its metadata, so that every
// enumeration has one declaration from which its wire names, its text form
// ("Name.A") and its JSON reading follow.
namespace enum_detail {
std::vector<std::string> splitNames(std::string_view list);
}

template <class E> struct EnumMeta {
    std::string_view typeName;
    std::vector<std::string> names;
};

template <class E>
concept WireEnum = std::is_enum_v<E> && requires(E e) {
    { enumMeta(e) } -> std::same_as<const EnumMeta<E>&>;
};

#define QV_ENUM(Name, ...)                                                                                     \
    enum class Name { __VA_ARGS__ };                                                                           \
    inline const EnumMeta<Name>& enumMeta(Name) {                                                              \
        static const EnumMeta<Name> meta{#Name, enum_detail::splitNames(#__VA_ARGS__)};                        \
        return meta;                                                                                           \
    }

template <WireEnum E> const std::vector<std::string>& enumNames() { return enumMeta(E{}).names; }

template <WireEnum E> const std::string& enumName(E value) {
    return enumMeta(value).names.at(static_cast<std::size_t>(value));
}

// "OrderStatus.New"
template <WireEnum E> std::string enumText(E value) {
    return std::string(enumMeta(value).typeName) + "." + enumName(value);
}

template <WireEnum E> std::vector<E> enumValues() {
    std::vector<E> out;
    for (std::size_t i = 0; i < enumNames<E>().size(); ++i)
        out.push_back(static_cast<E>(i));
    return out;
}

// Exact, case-sensitive lookup of a wire name.
template <WireEnum E> std::optional<E> enumFromName(std::string_view name) {
    const auto& names = enumNames<E>();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<E>(i);
    return std::nullopt;
}

std::string unsupportedEnumMessage(std::string_view typeName, std::string_view text,
                                   const std::vector<std::string>& names);

// Like enumFromName, but an unknown name is an error that lists the supported names.
template <WireEnum E> E enumFromNameOrThrow(std::string_view name) {
    if (auto v = enumFromName<E>(name))
        return *v;
    throw std::invalid_argument(unsupportedEnumMessage(enumMeta(E{}).typeName, name, enumNames<E>()));
}
