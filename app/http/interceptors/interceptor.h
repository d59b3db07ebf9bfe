#pragma once

#include "http/api_exception.h"
#include "http/api_request.h"

#include <QCoroTask>

#include <optional>

// What an error hook decided: hand the error to the next hook, answer the call
// with a response, or fail it with an error (no further error hook runs).
struct ErrorOutcome {
    enum Kind { Next, Resolve, Reject };
    Kind kind;
    std::optional<ApiResponse> response;
    std::optional<ApiException> error;

    static ErrorOutcome next(ApiException e) { return {Next, std::nullopt, std::move(e)}; }
    static ErrorOutcome resolve(ApiResponse r) { return {Resolve, std::move(r), std::nullopt}; }
    static ErrorOutcome reject(ApiException e) { return {Reject, std::nullopt, std::move(e)}; }
};

// One step of the client's chain. Hooks of one kind run in the order of the list.
class Interceptor {
public:
    virtual ~Interceptor() = default;
    virtual QCoro::Task<ApiRequest> onRequest(ApiRequest request) { co_return request; }
    virtual QCoro::Task<ApiResponse> onResponse(ApiResponse response) { co_return response; }
    virtual QCoro::Task<ErrorOutcome> onError(ApiException error) {
        co_return ErrorOutcome::next(std::move(error));
    }
};

// Marks the client sets in ApiRequest::extra; never sent.
namespace request_marks {
inline constexpr const char* useAltUrl = "useAltUrl";
inline constexpr const char* resentAfterRenewal = "_resentAfterRenewal";
inline constexpr const char* resentAfterConnectivity = "_resentAfterConnectivity";
inline constexpr const char* tokenRenewal = "_tokenRenewal";
} // namespace request_marks
