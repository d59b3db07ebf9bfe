#pragma once

#include "models/core/record.h"

#include <cstdint>
#include <optional>
#include <string>

// A summary line of a session's money movements, carried as the backend sends it.
struct SessionTransactionModel {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> sessionTransactionType;
    std::optional<std::string> beNameAndAmount;
    std::optional<std::string> time; // stays text: the backend preformats it
    std::optional<double> amount;
    std::optional<std::string> fullName;
    std::optional<std::int64_t> sessionId;

    QV_RECORD(SessionTransactionModel)
    static auto fields() {
        using X = SessionTransactionModel;
        return std::make_tuple(
            field("id", &X::id), field("sessionTransactionType", &X::sessionTransactionType),
            field("beNameAndAmount", &X::beNameAndAmount), field("time", &X::time),
            field("amount", &X::amount), field("fullName", &X::fullName), field("sessionId", &X::sessionId));
    }
};
