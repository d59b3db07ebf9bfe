#pragma once

#include "models/core/record.h"

#include <string>

// One page of a listed record type: "item1" the records of the page, "item2"
// the total count over all pages. Generic over its element record, so a page
// of an unknown kind cannot be asked for.
template <Record T> struct ListResponse {
    ImmList<T> item1;
    std::int64_t item2 = 0;

    QV_RECORD(ListResponse)
    static std::string textName() { return std::string("ListResponse<") + T::recordName + ">"; }
    static auto fields() {
        return std::make_tuple(field("item1", &ListResponse::item1, Required),
                               field("item2", &ListResponse::item2));
    }
};
