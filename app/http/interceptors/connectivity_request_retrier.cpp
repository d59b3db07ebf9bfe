/*
 * Waits for a connection within a fixed time, then marks the request and fetches it again through
 * the client. The mark makes RetryInterceptor pass on a second connectivity failure instead of
 * scheduling another re-send.
 */
#include "http/interceptors/connectivity_request_retrier.h"

#include "http/api_client.h"
#include "http/connectivity_source.h"
#include "http/interceptors/interceptor.h"

#include <QCoroSignal>
#include <QDeadlineTimer>

ConnectivityRequestRetrier::ConnectivityRequestRetrier(ApiClient& client, ConnectivitySource* monitor,
                                                       std::chrono::milliseconds maxWait)
    : m_client(client), m_monitor(monitor), m_maxWait(maxWait) {}

bool ConnectivityRequestRetrier::hasConnection() const {
    return !m_monitor || m_monitor->hasInternet();
}

QCoro::Task<bool> ConnectivityRequestRetrier::waitForConnection() {
    if (hasConnection())
        co_return true;
    QDeadlineTimer deadline(m_maxWait);
    while (!deadline.hasExpired()) {
        // The time left is computed anew each round, so reports of "offline" do not extend the
        // wait: one after 20 s of 60 leaves 40 s.
        const auto left = std::chrono::milliseconds(deadline.remainingTime());
        const auto report = co_await qCoro(m_monitor.data(), &ConnectivitySource::connectivityChanged, left);
        // The monitor may be destroyed during the wait; the next round would then use a null
        // pointer.
        if (!m_monitor)
            co_return false;
        if (report && *report)
            co_return true;
    }
    co_return false;
}

QCoro::Task<ApiResponse> ConnectivityRequestRetrier::scheduleRequestRetry(ApiRequest request) {
    const bool connected = co_await waitForConnection();
    // The false says this re-send never left, so RetryInterceptor reports the first failure
    // instead.
    if (!connected)
        throw ApiException(ApiErrorKind::connectionError, request, std::nullopt,
                           QStringLiteral("no network connection"), false);
    request.setExtraFlag(request_marks::resentAfterConnectivity);
    ApiResponse response = co_await m_client.fetch(std::move(request));
    co_return response;
}
