/*
 * Sends each call through the shared ApiClient, waits for the answer and turns its JSON into a
 * model. Errors are not caught here, so the caller gets both the client's exceptions and those of
 * the readers. Parameters are taken by value because a coroutine may still need them after it has
 * suspended.
 */
#include "http/repositories/auth_repository.h"

#include "http/api_client.h"
#include "http/repositories/response_readers.h"

namespace {
// The key must equal request_marks::useAltUrl, by which ApiInterceptor picks the second base URL.
const Json altUrl = {{"useAltUrl", true}};
}

QCoro::Task<Json> AuthRepository::logIn(LoginModel login) {
    auto call = ApiClient::instance().post("/access-tokens", {.body = recordToJson(login)});
    const ApiResponse response = co_await call;
    // Only the outer shape is checked; the caller must still test that the tokens are there.
    if (!response.data.is_object())
        value_detail::throwKind(response.data, "an object");
    co_return response.data;
}

// The keys are capitalised here but lower-case in sendPin; each goes out exactly as written.
QCoro::Task<LoggedUserDto> AuthRepository::switchUser(QString pin, std::int64_t userId) {
    auto call = ApiClient::instance().post("/access-tokens/SwitchUser",
                                           {.body = Json{{"UserId", userId}, {"Pin", pin.toStdString()}}});
    const ApiResponse response = co_await call;
    co_return response_readers::record<LoggedUserDto>(response.data);
}

QCoro::Task<std::int64_t> AuthRepository::sendPin(QString pin) {
    auto call = ApiClient::instance().post("/access-tokens/ValidateUserPin",
                                           {.body = Json{{"pin", pin.toStdString()}}});
    const ApiResponse response = co_await call;
    // The answer is the bare id, such as 42, not an object that holds it.
    const std::int64_t id = ValueTraits<std::int64_t>::read(response.data);
    co_return id;
}

QCoro::Task<UserModel> AuthRepository::getUser() {
    auto call = ApiClient::instance().get("/users/me");
    const ApiResponse response = co_await call;
    co_return response_readers::record<UserModel>(response.data);
}

// The branch is part of the path: id 7 asks for "/configurations/GetForPrinter/7".
QCoro::Task<PrinterConfigurationDto> AuthRepository::getCheckConfiguration(std::int64_t branchId) {
    auto call = ApiClient::instance().get(QStringLiteral("/configurations/GetForPrinter/%1").arg(branchId),
                                          {.extra = altUrl});
    const ApiResponse response = co_await call;
    co_return response_readers::record<PrinterConfigurationDto>(response.data);
}

// Here the id goes into the query, while getCheckConfiguration puts its id into the path.
QCoro::Task<LoyaltyProgramDto> AuthRepository::getLoyaltyProgram(std::int64_t accountId) {
    auto call = ApiClient::instance().get("/loyalty-program/GetForPrinter",
                                          {.query = Json{{"accountId", accountId}}, .extra = altUrl});
    const ApiResponse response = co_await call;
    co_return response_readers::record<LoyaltyProgramDto>(response.data);
}
