#pragma once

#include "http/interceptors/connectivity_request_retrier.h"
#include "http/interceptors/interceptor.h"

namespace request_marks {
// A request whose caller settles a lost answer itself (order creation): the
// connectivity re-send would hide whether the first one reached the server.
inline constexpr const char* noConnectivityResend = "_noConnectivityResend";
} // namespace request_marks

// Re-sends, once, a request that failed for connectivity, but only when doing so
// cannot repeat work on the server: the request never reached it, or its method
// is GET or PUT. A POST or PATCH that may have arrived (a time-out waiting for
// the answer) is reported, so an order or payment is never made twice. A time-out
// is re-sent only once a lost network connection is back; with the network up it
// is reported at once. A re-send that fails after it may have reached the server
// is reported in place of the first failure.
class RetryInterceptor : public Interceptor {
public:
    explicit RetryInterceptor(ConnectivityRequestRetrier retrier) : m_retrier(std::move(retrier)) {}

    QCoro::Task<ErrorOutcome> onError(ApiException error) override;

    static bool isConnectivityFailure(ApiErrorKind kind);
    static bool isTimeout(ApiErrorKind kind);
    static bool maySend(const ApiException& error);

private:
    ConnectivityRequestRetrier m_retrier;
};
