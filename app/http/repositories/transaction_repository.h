/*
 * Static coroutines over cash transactions and expense categories, without state of their own;
 * results and failures reach the caller through the awaited task.
 */
#pragma once

#include "models/cashdesk/expense_model.h"
#include "models/cashdesk/transaction_model.h"
#include "models/common/list_response.h"
#include "models/common/meta.h"

#include <QCoroTask>

// Cash transactions and the expense categories.
class TransactionRepository {
public:
    TransactionRepository() = delete;

    static QCoro::Task<ListResponse<TransactionModel>> getTransactions(Meta meta);
    // The session id comes before the business entity id; both are plain integers, so a swap would
    // compile unnoticed.
    static QCoro::Task<ListResponse<TransactionModel>> getAllTransaction(std::int64_t sessionId,
                                                                         std::int64_t businessEntityId);
    static QCoro::Task<TransactionModel> getTransaction(std::int64_t transactionId);
    static QCoro::Task<ListResponse<TransactionModel>> getByOrderTransactions(std::int64_t orderId);
    // Gives the same page as getByOrderTransactions, which it calls.
    static QCoro::Task<ListResponse<TransactionModel>> getTransactionByOrderId(std::int64_t orderId);
    static QCoro::Task<TransactionModel> createTransaction(TransactionModel transaction);
    static QCoro::Task<ImmList<ExpenseModel>> getExpense();
};
