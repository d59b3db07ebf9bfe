#pragma once

#include "http/signalr/retry_policy.h"

// Reconnect delays of the hub connection: 5 s, 10 s, then 15 s for every later
// attempt, without end; the client keeps trying until it is connected again or
// stopped.
class CustomReconnectPolicy : public RetryPolicy {
public:
    std::optional<std::chrono::milliseconds> nextRetryDelay(const RetryContext& context) const override;
};
