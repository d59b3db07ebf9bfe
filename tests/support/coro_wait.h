/*
 * Blocks a plain test function on a coroutine by running an event loop until the task ends, and
 * hands over its result or exception as an ordinary call would.
 */
#pragma once

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>

// QCoro 0.8's waitFor never returns when the task throws (its helper coroutine
// stops before quitting the loop). This one catches, waits, then rethrows.
template <class T> T waitForTask(QCoro::Task<T>&& task) {
    std::exception_ptr error;
    if constexpr (std::is_void_v<T>) {
        // Captures nothing: the task moves into the coroutine's own frame, and the reference names
        // a local that outlives the wait.
        auto safe = [](QCoro::Task<T> t, std::exception_ptr& e) -> QCoro::Task<> {
            try {
                co_await std::move(t);
            } catch (...) {
                e = std::current_exception();
            }
        };
        QCoro::waitFor(safe(std::move(task), error));
        if (error)
            std::rethrow_exception(error);
    } else {
        auto safe = [](QCoro::Task<T> t, std::exception_ptr& e) -> QCoro::Task<std::optional<T>> {
            try {
                co_return co_await std::move(t);
            } catch (...) {
                e = std::current_exception();
                co_return std::nullopt;
            }
        };
        auto result = QCoro::waitFor(safe(std::move(task), error));
        if (error)
            std::rethrow_exception(error);
        // The optional holds a value here, since nullopt is returned only once an exception has
        // been stored.
        return std::move(*result);
    }
}
template <class T> T waitForTask(QCoro::Task<T>& task) {
    return waitForTask(std::move(task));
}
