#pragma once

#include <QString>

#include <chrono>
#include <optional>

// What the hub client tells a reconnect policy before each reconnect attempt.
struct RetryContext {
    int previousRetryCount = 0; // attempts already made in this reconnection, 0 for the first
    std::chrono::milliseconds elapsed{0};
    QString retryReason;
};

class RetryPolicy {
public:
    virtual ~RetryPolicy() = default;
    // The delay before the next attempt, or std::nullopt to stop reconnecting.
    virtual std::optional<std::chrono::milliseconds> nextRetryDelay(const RetryContext& context) const = 0;
};
