#pragma once

#include "http/api_client.h"
#include "http/api_setup.h"
#include "http/connectivity_source.h"
#include "http/token_provider.h"
#include "rest/rest_server.h"

#include <QCoroTask>
#include <QEventLoop>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <type_traits>

// Runs a task to its end in a nested event loop and gives its result or throws
// its exception (QCoro::waitFor of this QCoro version swallows exceptions and
// never returns).
template <class T> T runTask(QCoro::Task<T> task) {
    QEventLoop loop;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> result{};
    std::exception_ptr error;
    bool done = false;
    auto runner = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>)
                co_await task;
            else
                result.emplace(co_await task);
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto running = runner();
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

// The real client with its three interceptors against an in-process sim on an
// ephemeral loopback port, with time-outs scaled down.
class HttpFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(sim.start(), 0);
        client = std::make_unique<ApiClient>();
        client->setTimeout(std::chrono::milliseconds(400));
        ApiClient::setInstance(client.get());
        installInterceptors(
            *client, &connectivity,
            [this] {
                return ApiUrls{sim.apiUrl(), sim.altUrl()};
            },
            tokens, [this] { ++signOuts; }, std::chrono::milliseconds(600));
    }
    void TearDown() override { ApiClient::setInstance(nullptr); }

    // Stores tokens of a demo user as a sign-in would.
    SimState::Tokens signIn(std::int64_t userId = 1) {
        auto issued = sim.state().issueTokens(userId);
        runTask(tokens->saveTokens(QString::fromStdString(issued.accessToken),
                                   QString::fromStdString(issued.refreshToken)));
        return issued;
    }
    QString storedAccessToken() { return runTask(tokens->accessToken()); }

    RestServer sim;
    ManualConnectivitySource connectivity{true};
    std::shared_ptr<MemoryTokenProvider> tokens = std::make_shared<MemoryTokenProvider>();
    std::unique_ptr<ApiClient> client;
    int signOuts = 0;
};

// Runs a call to its end and gives back the error it failed with, if any.
template <class T> std::optional<ApiException> failureOf(QCoro::Task<T> task) {
    try {
        runTask(std::move(task));
    } catch (const ApiException& e) {
        return e;
    }
    return std::nullopt;
}
