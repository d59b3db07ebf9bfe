#pragma once

#include "models/core/record.h"

#include <cstdint>
#include <optional>
#include <string>

struct BranchModel;

// A table of the branch. The branch lists its tables, hence the boxed branch.
struct TableModel {
    std::int64_t branchId = 0;
    std::int64_t id = 0;
    std::optional<std::string> name;
    std::optional<std::int64_t> guestNumber;
    std::optional<bool> isBusy;
    Boxed<BranchModel> branch;

    QV_RECORD(TableModel)
    static auto fields() {
        using X = TableModel;
        return std::make_tuple(field("branchId", &X::branchId, Required), field("id", &X::id, Required),
                               field("name", &X::name), field("guestNumber", &X::guestNumber),
                               field("isBusy", &X::isBusy), field("branch", &X::branch));
    }
};

// Whoever reads a table needs the branch complete as well.
#include "models/branch/branch_model.h"
