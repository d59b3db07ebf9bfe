/*
 * Sends three commands: an option's status change and the menu pushes to Wolt and Bolt. Each
 * awaits its request and drops the answer, so callers get no data back.
 */
#include "http/repositories/option_repository.h"

#include "http/api_client.h"

QCoro::Task<> OptionRepository::updateStatus(std::int64_t optionId, OptionStatusEnum status) {
    // Id and status travel in the query, the status as its enum name; no body is given.
    auto call = ApiClient::instance().put("/options/UpdateStatus",
                                          {.query = Json{{"id", optionId}, {"status", enumName(status)}}});
    co_await call;
}

QCoro::Task<> OptionRepository::pushWoltMenu(std::int64_t branchId) {
    auto call = ApiClient::instance().post(QStringLiteral("/menu/PushWoltMenu/%1").arg(branchId));
    co_await call;
}

QCoro::Task<> OptionRepository::pushBoltMenu(std::int64_t branchId) {
    auto call = ApiClient::instance().post(QStringLiteral("/products/PushBoltMenu/%1").arg(branchId));
    co_await call;
}
