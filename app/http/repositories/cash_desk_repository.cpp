/*
 * Opens, reads and closes sessions through the shared ApiClient, and sets the two order switches
 * of a branch. Calls that return a model read it from the answer, while those that return nothing
 * still await the call, so that its errors reach the caller. The HTTP method matters beyond the
 * URL: after a connectivity failure RetryInterceptor may repeat a PUT that perhaps arrived, but a
 * POST only if it never left.
 */
#include "http/repositories/cash_desk_repository.h"

#include "http/api_client.h"
#include "http/repositories/response_readers.h"

QCoro::Task<std::optional<SessionModel>> CashDeskRepository::getSession(std::int64_t branchId) {
    // The inner braces of "fields" hold two plain strings, not key-value pairs, so they become a
    // JSON list.
    auto call = ApiClient::instance().get(
        "/sessions", {.query = Json{{"filter.Closed.IsNull", true},
                                    {"filter.branchId", branchId},
                                    {"fields", {"SessionBusinessEntities.businessEntity", "OpeningUser"}}}});
    const ApiResponse response = co_await call;
    // An answer of the wrong shape throws, so it cannot be taken for "no open shift", which is an
    // empty list.
    if (!response.data.is_array())
        value_detail::throwKind(response.data, "a list");
    std::optional<SessionModel> session;
    // front() needs a non-empty list; if several sessions come back, the first is used and the
    // rest are ignored.
    if (!response.data.empty())
        session = response_readers::record<SessionModel>(response.data.front());
    co_return session;
}

QCoro::Task<SessionModel> CashDeskRepository::createBusinessEntity(SessionBusinessEntitiesModel cashDesk) {
    auto call = ApiClient::instance().post("/sessions/OpenBusinessEntity", {.body = cashDesk.toJsonPost()});
    const ApiResponse response = co_await call;
    co_return response_readers::record<SessionModel>(response.data);
}

// The same model as in createBusinessEntity, but written by toJsonPostShift; the two bodies are
// not interchangeable.
QCoro::Task<SessionModel> CashDeskRepository::createShiftEntity(SessionBusinessEntitiesModel cashDesk) {
    auto call = ApiClient::instance().post("/sessions/StartNewShift", {.body = cashDesk.toJsonPostShift()});
    const ApiResponse response = co_await call;
    co_return response_readers::record<SessionModel>(response.data);
}

QCoro::Task<> CashDeskRepository::closeShift(SessionBusinessEntitiesModel cashDesk) {
    auto call = ApiClient::instance().post("/sessions/CloseShift", {.body = cashDesk.toJsonClose()});
    co_await call;
}

// Uses the same toJsonClose body as closeShift; only method and path tell the two apart.
QCoro::Task<> CashDeskRepository::closeSession(SessionBusinessEntitiesModel cashDesk) {
    auto call = ApiClient::instance().put("/sessions", {.body = cashDesk.toJsonClose()});
    co_await call;
}

QCoro::Task<std::optional<FinalReportDto>>
CashDeskRepository::fetchFinalReport(std::int64_t sessionId, std::int64_t businessEntityId) {
    // Session 12 and entity 3 give "/sessions/final-report/12/3"; swapping the arguments would
    // still compile.
    auto call = ApiClient::instance().get(
        QStringLiteral("/sessions/final-report/%1/%2").arg(sessionId).arg(businessEntityId));
    const ApiResponse response = co_await call;
    std::optional<FinalReportDto> report;
    // Unlike in getSession, an unexpected shape such as null or a list gives none instead of an
    // exception.
    if (response.data.is_object())
        report = response_readers::record<FinalReportDto>(response.data);
    co_return report;
}

// Sends the wanted state rather than a toggle, in the query and without a body.
QCoro::Task<> CashDeskRepository::updateBoltStatus(std::int64_t branchId, bool status) {
    auto call = ApiClient::instance().put("/branches/UpdateBoltOrderStatus",
                                          {.query = Json{{"branchId", branchId}, {"status", status}}});
    co_await call;
}

QCoro::Task<> CashDeskRepository::updateWoltStatus(std::int64_t branchId, bool status) {
    auto call = ApiClient::instance().put("/branches/UpdateWoltOrderStatus",
                                          {.query = Json{{"branchId", branchId}, {"status", status}}});
    co_await call;
}
