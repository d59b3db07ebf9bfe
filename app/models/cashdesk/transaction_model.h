/*
 * Describes a single money movement and maps it to JSON. The payment method, expense category and
 * user can each be present as a nested record, and the first two also have a separate id member.
 * Nothing here keeps an id and its record in step, so code that sets both must make them agree.
 */
#pragma once

#include "constants/transaction_type.h"
#include "models/branch/payment_methods_model.h"
#include "models/cashdesk/expense_model.h"
#include "models/core/record.h"
#include "models/user/user_model.h"

#include <cstdint>
#include <optional>
#include <string>

// One money movement of a cash desk, read from the backend and sent for new
// pay-ins, pay-outs and safe drops.
struct TransactionModel {
    std::optional<std::int64_t> branchId;
    std::optional<std::int64_t> id;
    std::optional<TransactionType> transactionType;
    std::optional<double> amount;
    std::optional<std::int64_t> paymentMethodId;
    // Held inline rather than boxed, because a payment method does not refer back to transactions.
    std::optional<PaymentMethodsModel> paymentMethod;
    std::optional<std::string> description;
    std::optional<DateTime> created;
    std::optional<std::int64_t> expenseCategoryId;
    std::optional<ExpenseModel> expenseCategory;
    std::optional<std::int64_t> orderId;
    std::optional<std::int64_t> sessionId;
    std::optional<std::int64_t> businessEntityId;
    std::optional<UserModel> user;
    // Not optional, unlike the other members: a transaction built in code carries "Pos" unless it
    // is given another value.
    std::string platformType = "Pos";

    QV_RECORD(TransactionModel)
    static auto fields() {
        using X = TransactionModel;
        return std::make_tuple(
            field("branchId", &X::branchId), field("id", &X::id),
            field("transactionType", &X::transactionType), field("amount", &X::amount),
            field("paymentMethodId", &X::paymentMethodId), field("paymentMethod", &X::paymentMethod),
            field("description", &X::description), field("created", &X::created),
            field("expenseCategoryId", &X::expenseCategoryId), field("expenseCategory", &X::expenseCategory),
            field("orderId", &X::orderId), field("sessionId", &X::sessionId),
            field("businessEntityId", &X::businessEntityId), field("user", &X::user),
            field("platformType", &X::platformType));
    }
};
