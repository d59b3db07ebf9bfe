/*
 * Maps a pay-in or pay-out category to JSON, with each member optional so that an unset value
 * stays distinct from zero or empty text.
 */
#pragma once

#include "constants/transaction_type.h"
#include "models/core/record.h"

#include <cstdint>
#include <optional>
#include <string>

// A category of pay-ins and pay-outs; top-level categories have no parent.
struct ExpenseModel {
    std::optional<std::int64_t> id;
    std::optional<std::string> name;
    std::optional<TransactionType> transactionType;
    // Refers to the parent by id only, so the record never nests itself.
    std::optional<std::int64_t> parentId;

    QV_RECORD(ExpenseModel)
    static auto fields() {
        using X = ExpenseModel;
        return std::make_tuple(field("id", &X::id), field("name", &X::name),
                               field("transactionType", &X::transactionType),
                               field("parentId", &X::parentId));
    }
};
