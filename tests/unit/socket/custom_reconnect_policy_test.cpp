/*
 * Pins the reconnect delays as a table of attempts against milliseconds: 5000 for attempt count 0,
 * 10000 for 1 and 15000 from 2 upwards. The rows up to INT32_MAX must still give a delay, so
 * retrying does not run out.
 */
#include "store/socket/custom_reconnect_policy.h"

#include <gtest/gtest.h>

TEST(CustomReconnectPolicy, WaitsFiveTenThenFifteenSecondsWithoutEnd) {
    const CustomReconnectPolicy policy;
    const std::vector<std::pair<int, long long>> cases = {{0, 5000},    {1, 10000},        {2, 15000},
                                                          {3, 15000},   {63, 15000},       {64, 15000},
                                                          {500, 15000}, {INT32_MAX, 15000}};
    for (const auto& [attempts, expected] : cases) {
        const auto delay = policy.nextRetryDelay(RetryContext{attempts, std::chrono::hours(5), QString()});
        ASSERT_TRUE(delay.has_value()) << attempts;
        EXPECT_EQ(delay->count(), expected) << attempts;
    }
}
