#pragma once

#include "models/branch/table_model.h"
#include "models/core/record.h"

#include <cstdint>
#include <optional>

// The table of a dine-in order and the guests seated for it.
struct TablePostModel {
    std::int64_t tableId = 0;
    std::int64_t busyGuestNumber = 0;
    std::optional<TableModel> table;

    QV_RECORD(TablePostModel)
    static auto fields() {
        using X = TablePostModel;
        return std::make_tuple(field("tableId", &X::tableId, Required),
                               field("busyGuestNumber", &X::busyGuestNumber, Required),
                               field("table", &X::table));
    }
};
