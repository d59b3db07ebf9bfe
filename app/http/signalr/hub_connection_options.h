#pragma once

#include "http/signalr/retry_policy.h"

#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>

// Supplies the access token at every connect and reconnect; an empty text
// means no token is stored, and the attempt fails.
using AccessTokenFactory = std::function<QCoro::Task<QString>()>;

// A client method: receives the invocation's argument list (a JSON array).
using HubHandler = std::function<void(const nlohmann::ordered_json& arguments)>;

struct HubTimings {
    std::chrono::milliseconds keepAliveInterval{15000}; // a ping after this long without sending
    std::chrono::milliseconds serverTimeout{30000};     // the server is gone after this long in silence
    std::chrono::milliseconds handshakeTimeout{15000};  // WebSocket connect plus hub handshake
    std::chrono::milliseconds closeTimeout{5000};       // wait for the server's close on stop
    // Multiplies every duration above and every reconnect delay, so tests can
    // run the real schedule quickly.
    double timeScale = 1.0;

    std::chrono::milliseconds scaled(std::chrono::milliseconds d) const {
        return std::chrono::milliseconds(static_cast<long long>(static_cast<double>(d.count()) * timeScale));
    }
};

struct HubConnectionOptions {
    QUrl url; // http(s) or ws(s); the hub path, no negotiation
    AccessTokenFactory accessTokenFactory;
    std::shared_ptr<const RetryPolicy> reconnectPolicy; // none: no automatic reconnection
    HubTimings timings;
};
