#include "http/interceptors/retry_interceptor.h"

#include "http/http_log.h"

bool RetryInterceptor::isConnectivityFailure(ApiErrorKind kind) {
    switch (kind) {
    case ApiErrorKind::connectionError:
    case ApiErrorKind::connectionTimeout:
    case ApiErrorKind::sendTimeout:
    case ApiErrorKind::receiveTimeout:
    case ApiErrorKind::unknown:
        return true;
    default:
        return false;
    }
}

bool RetryInterceptor::maySend(const ApiException& error) {
    const auto& request = error.request();
    if (!isConnectivityFailure(error.kind()) || request.extraFlag(request_marks::resentAfterConnectivity) ||
        request.extraFlag(request_marks::noConnectivityResend))
        return false;
    return !error.requestSent() || request.method == "GET" || request.method == "PUT";
}

bool RetryInterceptor::isTimeout(ApiErrorKind kind) {
    return kind == ApiErrorKind::connectionTimeout || kind == ApiErrorKind::sendTimeout ||
           kind == ApiErrorKind::receiveTimeout;
}

QCoro::Task<ErrorOutcome> RetryInterceptor::onError(ApiException error) {
    // A time-out with the network up is a backend that stays silent: a re-send would only keep
    // staff waiting a second time-out before they hear so.
    if (!maySend(error) || (isTimeout(error.kind()) && m_retrier.hasConnection()))
        co_return ErrorOutcome::next(std::move(error));
    qCInfo(lcHttp).noquote() << error.request().describe() << "re-sent after"
                             << apiErrorKindName(error.kind());
    std::optional<ApiResponse> response;
    std::optional<ApiException> again;
    // Any other failure of the re-send (an answer that could not be read) reaches the caller as is.
    try {
        response = co_await m_retrier.scheduleRequestRetry(error.request());
    } catch (const ApiException& e) {
        again = e;
    }
    if (response)
        co_return ErrorOutcome::resolve(std::move(*response));
    // A re-send that may have reached the server decides the call: told only of the first
    // failure, which never left, the caller would take a change the server made for one never
    // sent and send it again. A re-send that never left either, or no connection, says no more
    // than the first failure.
    if (again && again->requestSent())
        co_return ErrorOutcome::reject(std::move(*again));
    co_return ErrorOutcome::reject(std::move(error));
}
