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

QCoro::Task<ErrorOutcome> RetryInterceptor::onError(ApiException error) {
    if (!maySend(error))
        co_return ErrorOutcome::next(std::move(error));
    qCInfo(lcHttp).noquote() << error.request().describe() << "re-sent after"
                             << apiErrorKindName(error.kind());
    std::optional<ApiResponse> response;
    try {
        response = co_await m_retrier.scheduleRequestRetry(error.request());
    } catch (const std::exception&) {
        // The caller learns of the first failure, as if no re-send had happened.
    }
    if (response)
        co_return ErrorOutcome::resolve(std::move(*response));
    co_return ErrorOutcome::reject(std::move(error));
}
