/*
 * Lists, fetches and creates cash transactions, and lists expense categories. The list queries
 * share the /transactions path and differ in their filters and relations; they return a whole
 * page, so the caller also gets the data beside the items. Expense categories are reduced to the
 * bare list.
 */
#include "http/repositories/transaction_repository.h"

#include "http/api_client.h"
#include "http/repositories/response_readers.h"

// The only list query here that sends an offset and a limit; stepping through pages is left to the
// caller.
QCoro::Task<ListResponse<TransactionModel>> TransactionRepository::getTransactions(Meta meta) {
    auto call = ApiClient::instance().get(
        "/transactions",
        {.query = Json{{"fields", "ExpenseCategory,User"}, {"offset", meta.offset}, {"limit", meta.limit}}});
    const ApiResponse response = co_await call;
    co_return response_readers::page<TransactionModel>(response.data);
}

QCoro::Task<ListResponse<TransactionModel>>
TransactionRepository::getAllTransaction(std::int64_t sessionId, std::int64_t businessEntityId) {
    // No offset or limit is sent, so how many transactions come back in one answer is up to the
    // backend.
    auto call =
        ApiClient::instance().get("/transactions", {.query = Json{{"sessionId", sessionId},
                                                                  {"businessEntityId", businessEntityId},
                                                                  {"fields", "PaymentMethod"}}});
    const ApiResponse response = co_await call;
    co_return response_readers::page<TransactionModel>(response.data);
}

QCoro::Task<TransactionModel> TransactionRepository::getTransaction(std::int64_t transactionId) {
    auto call = ApiClient::instance().get(QStringLiteral("/transactions/%1").arg(transactionId),
                                          {.query = Json{{"fields", "ExpenseCategory,User,PaymentMethod"}}});
    const ApiResponse response = co_await call;
    co_return response_readers::record<TransactionModel>(response.data);
}

QCoro::Task<ListResponse<TransactionModel>>
TransactionRepository::getByOrderTransactions(std::int64_t orderId) {
    // The order id is sent as "filter.orderId", whereas getAllTransaction sends its ids without
    // the prefix.
    auto call = ApiClient::instance().get(
        "/transactions",
        {.query = Json{{"filter.orderId", orderId}, {"fields", "ExpenseCategory,User,PaymentMethod"}}});
    const ApiResponse response = co_await call;
    co_return response_readers::page<TransactionModel>(response.data);
}

QCoro::Task<ListResponse<TransactionModel>>
TransactionRepository::getTransactionByOrderId(std::int64_t orderId) {
    // Pure delegation: both names give the same result, and a change to the query above affects
    // callers of either.
    ListResponse<TransactionModel> page = co_await getByOrderTransactions(orderId);
    co_return page;
}

// Returns the record as the backend answered it, not the argument, so callers should go on with
// the returned one.
QCoro::Task<TransactionModel> TransactionRepository::createTransaction(TransactionModel transaction) {
    auto call = ApiClient::instance().post("/transactions", {.body = recordToJson(transaction)});
    const ApiResponse response = co_await call;
    co_return response_readers::record<TransactionModel>(response.data);
}

QCoro::Task<ImmList<ExpenseModel>> TransactionRepository::getExpense() {
    // Only categories matching the IsPOSActive filter are requested. The "item1" reader throws if
    // that member is missing, so a malformed answer does not look like an empty list.
    auto call =
        ApiClient::instance().get("/expense-categories", {.query = Json{{"filter.IsPOSActive", true}}});
    const ApiResponse response = co_await call;
    co_return response_readers::item1<ExpenseModel>(response.data);
}
