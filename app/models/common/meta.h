#pragma once

#include "models/core/record.h"

// The paging state a list screen keeps between pages of 20.
struct Meta {
    static constexpr std::int64_t pageSize = 20;

    std::int64_t limit = pageSize; // always 20
    std::string q;
    std::int64_t offset = 0;
    std::int64_t page = 0;
    std::int64_t itemsCount = 0;

    bool hasNextPage() const { return page * pageSize < itemsCount; }
    // The state after a page arrived with `totalCount` matching records.
    Meta afterPage(std::int64_t totalCount) const {
        Meta next = *this;
        next.offset = page * pageSize;
        next.page = page + 1;
        next.itemsCount = totalCount;
        return next;
    }

    QV_RECORD(Meta)
    static auto fields() {
        return std::make_tuple(field("limit", &Meta::limit, WriteOnly), field("q", &Meta::q, WriteOnly),
                               field("offset", &Meta::offset, WriteOnly),
                               field("page", &Meta::page, WriteOnly),
                               field("itemsCount", &Meta::itemsCount, WriteOnly));
    }
};
