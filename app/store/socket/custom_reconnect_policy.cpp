#include "store/socket/custom_reconnect_policy.h"

#include <algorithm>

std::optional<std::chrono::milliseconds>
CustomReconnectPolicy::nextRetryDelay(const RetryContext& context) const {
    constexpr long long base = 5000;
    constexpr long long cap = 15000;
    // Doubling stops at the cap long before the shift could overflow.
    const int attempts = std::max(context.previousRetryCount, 0);
    const long long delay = attempts >= 2 ? cap : std::min(base << attempts, cap);
    return std::chrono::milliseconds(delay);
}
