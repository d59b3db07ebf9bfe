#pragma once

#include "models/common/list_response.h"
#include "models/core/record.h"

// Readers shared by the repositories; a body of another shape fails with a
// JsonReadError that names what was expected.
namespace response_readers {

template <Record T> T record(const Json& body) {
    return recordFromJson<T>(body);
}

// A bare JSON array, one record per element.
template <Record T> ImmList<T> list(const Json& body) {
    return ValueTraits<ImmList<T>>::read(body);
}

// A bare array; any other body gives an empty list.
template <Record T> ImmList<T> listOrEmpty(const Json& body) {
    return body.is_array() ? list<T>(body) : ImmList<T>(std::vector<T>{});
}

template <Record T> ListResponse<T> page(const Json& body) {
    return recordFromJson<ListResponse<T>>(body);
}

// The member "item1" of an object body, read as a list.
template <Record T> ImmList<T> item1(const Json& body) {
    if (!body.is_object())
        value_detail::throwKind(body, "an object");
    auto it = body.find("item1");
    if (it == body.end())
        throw JsonReadError("item1", "a value must be provided");
    try {
        return list<T>(*it);
    } catch (const JsonReadError& e) {
        throw e.within("item1");
    }
}

// The page's "item1" read element by element: one that cannot be read goes to `skipped` and is
// left out, so that one bad record does not hide the others. A body of another shape still fails.
template <Record T, typename Skipped> ImmList<T> readableItems(const Json& body, Skipped&& skipped) {
    if (!body.is_object())
        value_detail::throwKind(body, "an object");
    auto it = body.find("item1");
    if (it == body.end())
        throw JsonReadError("item1", "a value must be provided");
    if (!it->is_array())
        return page<T>(body).item1;
    std::vector<T> read;
    for (const auto& element : *it) {
        try {
            read.push_back(recordFromJson<T>(element));
        } catch (const JsonReadError& error) {
            skipped(element, error);
        }
    }
    return ImmList<T>(std::move(read));
}

} // namespace response_readers
