#pragma once

#include "models/core/record.h"

#include <cstdint>
#include <optional>
#include <string>

struct BranchModel;

// A business entity: the legal unit under which a cash desk runs. Its branch
// lists the branch's entities in turn, hence the boxed branch.
struct BusinessEntitiesModel {
    std::optional<std::string> email;
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> branchId;
    std::optional<std::int64_t> userId;
    std::optional<bool> isActive;
    std::optional<std::string> name;
    Boxed<BranchModel> branch;

    QV_RECORD(BusinessEntitiesModel)
    static auto fields() {
        using X = BusinessEntitiesModel;
        return std::make_tuple(field("email", &X::email), field("id", &X::id),
                               field("branchId", &X::branchId), field("userId", &X::userId),
                               field("isActive", &X::isActive), field("name", &X::name),
                               field("branch", &X::branch));
    }
};

// Whoever reads an entity needs the branch complete as well.
#include "models/branch/branch_model.h"
