#pragma once

#include "models/core/record.h"

// The menu filter of an order screen. Only "no category, empty search" is ever
// used, so the category never travels.
struct SubMenuFilterModel {
    std::optional<std::int64_t> productCategoryId;
    std::string searchText;

    QV_RECORD(SubMenuFilterModel)
    static auto fields() {
        using X = SubMenuFilterModel;
        return std::make_tuple(field("productCategoryId", &X::productCategoryId, NotInJson),
                               field("searchText", &X::searchText, WriteOnly));
    }
};
