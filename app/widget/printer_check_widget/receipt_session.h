#pragma once

#include "models/branch/branch_model.h"

#include <optional>
#include <string>

// What the receipts read of the signed-in session: the current branch (its
// printer texts and loyalty program) and the signed-in user's full name.
struct ReceiptSession {
    std::optional<BranchModel> branch;
    std::string currentUserFullName;

    std::optional<std::string> upperText() const;
    std::optional<std::string> lowerText() const;
};
