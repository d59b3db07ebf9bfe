/*
 * Watches both ends of an exchange and passes the response or error on as it came, reporting to
 * the shared BackendReachability on the way.
 */
#include "http/interceptors/reachability_interceptor.h"

#include "hooks/backend_reachability.h"

QCoro::Task<ApiResponse> ReachabilityInterceptor::onResponse(ApiResponse response) {
    BackendReachability::instance().report(true);
    co_return response;
}

QCoro::Task<ErrorOutcome> ReachabilityInterceptor::onError(ApiException error) {
    switch (error.kind()) {
    case ApiErrorKind::connectionTimeout:
    case ApiErrorKind::sendTimeout:
    case ApiErrorKind::receiveTimeout:
    case ApiErrorKind::connectionError:
        // An error that already carries a response shows that the server was reached.
        if (!error.response())
            BackendReachability::instance().report(false);
        break;
    // A bad status is still an answer, so a 500 counts as reachable.
    case ApiErrorKind::badResponse:
        BackendReachability::instance().report(true);
        break;
    // These kinds do not settle whether the backend answers, so nothing is reported.
    case ApiErrorKind::badCertificate:
    case ApiErrorKind::cancel:
    case ApiErrorKind::unknown:
        break;
    }
    co_return ErrorOutcome::next(std::move(error));
}
