#pragma once

#include "http/api_request.h"

#include <QCoroTask>
#include <QPointer>

#include <chrono>

class ApiClient;
class ConnectivitySource;

// Sends a request once more when the device has a network connection: at once
// when it has one, else at the first report of one, waiting at most maxWait.
class ConnectivityRequestRetrier {
public:
    static constexpr std::chrono::milliseconds defaultMaxWait{60'000};

    ConnectivityRequestRetrier(ApiClient& client, ConnectivitySource* monitor,
                               std::chrono::milliseconds maxWait = defaultMaxWait);

    // The answer of the re-sent request; throws its error, or a connection
    // error when no connection came within the wait.
    QCoro::Task<ApiResponse> scheduleRequestRetry(ApiRequest request);

    // Whether the device reports a network connection now (without a monitor: assumed).
    bool hasConnection() const;

private:
    QCoro::Task<bool> waitForConnection();

    ApiClient& m_client;
    QPointer<ConnectivitySource> m_monitor;
    std::chrono::milliseconds m_maxWait;
};
