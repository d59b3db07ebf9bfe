/*
 * Checks that queued coroutine jobs run one after another in the order they were added, whether or
 * not the caller awaits the task that add() returns.
 */
#include "store/printer/print_queue.h"
#include "support/coro_wait.h"

#include <QCoro/QCoroTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

using namespace std::chrono_literals;

TEST(PrintQueue, RunsJobsOneAtATimeInOrderAndSurvivesAFailure) {
    PrintQueue queue;
    std::vector<std::string> log;
    int running = 0;
    auto job = [&](std::string name, std::chrono::milliseconds wait, bool fail) {
        return [&, name, wait, fail]() -> QCoro::Task<> {
            // The old value is compared, so a second job entering early sees 1 and fails. The
            // count drops before the throw, or the failing job would spoil the next check.
            EXPECT_EQ(running++, 0) << name << " overlaps another job";
            log.push_back(name + " start");
            co_await QCoro::sleepFor(wait);
            log.push_back(name + " end");
            --running;
            if (fail)
                throw std::runtime_error(name + " failed");
        };
    };
    // The first job is the slowest, so overlapping jobs would mix up the log.
    auto first = queue.add(job("a", 30ms, false));
    auto second = queue.add(job("b", 1ms, true));
    auto third = queue.add(job("c", 1ms, false));
    EXPECT_FALSE(queue.isIdle());
    waitForTask(first);
    EXPECT_THROW(waitForTask(second), std::runtime_error);
    waitForTask(third);
    EXPECT_EQ(log, (std::vector<std::string>{"a start", "a end", "b start", "b end", "c start", "c end"}));
    EXPECT_TRUE(queue.isIdle());
}

TEST(PrintQueue, AJobRunsWithoutAnyoneAwaitingIt) {
    PrintQueue queue;
    bool ran = false;
    queue.add([&]() -> QCoro::Task<> {
        co_await QCoro::sleepFor(5ms);
        ran = true;
    });
    // Awaiting a later empty job is enough, as it cannot start before the first one ends.
    waitForTask(queue.add([]() -> QCoro::Task<> { co_return; }));
    EXPECT_TRUE(ran);
}
