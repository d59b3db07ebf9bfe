/*
 * Describes a cash-desk session together with its desks, money movements and summary lines, and
 * maps them to JSON. Session and desk refer to each other, so this header declares the desk type
 * first and includes its definition at the end; whichever of the two headers is included first,
 * both types end up complete.
 */
#pragma once

#include "models/cashdesk/session_transaction_model.h"
#include "models/cashdesk/transaction_model.h"
#include "models/core/record.h"
#include "models/user/user_model.h"

#include <cstdint>
#include <optional>
#include <string>

struct SessionBusinessEntitiesModel;

// The branch's open cash-desk session (shift) with the cash desk of each business entity.
struct SessionModel {
    std::optional<std::string> email;
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> userId;
    std::optional<std::string> code;
    std::optional<std::int64_t> fiscalizationServiceId;
    std::optional<bool> isActive;
    std::optional<std::string> fiscalizationService;
    std::optional<std::string> fiscalizationParameters;
    std::optional<std::string> name;
    std::optional<double> balanceAtOpening;
    // Stored inline, so UserModel has to be complete at this point.
    std::optional<UserModel> openingUser;
    std::optional<DateTime> opened;
    // Full movement records, in contrast to sessionTransactions, whose lines carry a preformatted
    // time text.
    ImmList<TransactionModel> transactions;
    // The desk type may still be incomplete here. ImmList copes with that; a std::optional of a
    // desk would not compile.
    ImmList<SessionBusinessEntitiesModel> sessionBusinessEntities;
    ImmList<SessionTransactionModel> sessionTransactions;

    QV_RECORD(SessionModel)
    static auto fields() {
        using X = SessionModel;
        return std::make_tuple(
            field("email", &X::email), field("id", &X::id), field("userId", &X::userId),
            field("code", &X::code), field("fiscalizationServiceId", &X::fiscalizationServiceId),
            field("isActive", &X::isActive), field("fiscalizationService", &X::fiscalizationService),
            field("fiscalizationParameters", &X::fiscalizationParameters), field("name", &X::name),
            field("balanceAtOpening", &X::balanceAtOpening), field("openingUser", &X::openingUser),
            field("opened", &X::opened), field("transactions", &X::transactions),
            field("sessionBusinessEntities", &X::sessionBusinessEntities),
            field("sessionTransactions", &X::sessionTransactions));
    }
};

// A session lists its desks and a desk names its session: both complete together.
#include "models/cashdesk/session_business_entities_model.h"
