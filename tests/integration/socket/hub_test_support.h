#pragma once

#include "http/signalr/hub_connection.h"
#include "hub/sim_hub.h"
#include "support/wait_until.h"

#include <QTest>
#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include <memory>

namespace hubtest {

// Every duration of the hub client at a fiftieth: 300 ms keep-alive,
// reconnects after 100, 200 and 300 ms. The server time-out (1.2 s) and the
// handshake time-out (3 s) get more room, so a loaded machine does not trip them.
inline constexpr double timeScale = 0.02;
inline const QString token = QStringLiteral("tok-3f9a1c-never-logged");

inline HubTimings scaledTimings() {
    HubTimings timings;
    timings.serverTimeout = std::chrono::seconds(60);
    timings.handshakeTimeout = std::chrono::seconds(150);
    timings.timeScale = timeScale;
    return timings;
}

inline AccessTokenFactory fixedToken(QString value) {
    return [value]() -> QCoro::Task<QString> { co_return value; };
}

// A hub that accepts only `token` and pings as often, relatively, as a real one.
inline std::unique_ptr<SimHub> startHub() {
    auto hub = std::make_unique<SimHub>();
    hub->setTokenValidator([](const QString& t) { return t == token; });
    hub->setKeepAliveInterval(std::chrono::milliseconds(150));
    EXPECT_TRUE(hub->listen());
    return hub;
}

inline QCoro::Task<> settle(QCoro::Task<> task, std::string& failure, bool& done) {
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    done = true;
}

// Runs a task to its end; returns the failure text, empty on success.
// (QCoro::waitFor never returns when the task throws.)
inline std::string failureOf(QCoro::Task<>&& task) {
    std::string failure;
    bool done = false;
    auto settled = settle(std::move(task), failure, done);
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        return "still running after 10 s";
    return failure;
}

inline std::string payloadText(const nlohmann::ordered_json& arguments) {
    return arguments.is_array() && !arguments.empty() && arguments[0].is_string()
               ? arguments[0].get<std::string>()
               : std::string();
}

} // namespace hubtest
