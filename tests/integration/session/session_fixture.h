#pragma once

#include "hooks/connectivity_monitor.h"
#include "http/api_client.h"
#include "http/api_setup.h"
#include "http/connectivity_source.h"
#include "http/storage_token_provider.h"
#include "providers/register_services.h"
#include "providers/service_locator.h"
#include "rest/rest_server.h"
#include "router/router.h"
#include "store/auth/auth_state.h"
#include "support/coro_wait.h"
#include "support/preferences_fixture.h"
#include "support/wait_until.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QThread>

#include <chrono>
#include <memory>

// The session as the application holds it: the real client with its
// interceptors and the protected-storage tokens (in memory: no keyring in
// tests) against an in-process sim, the stores registered and the router at
// its start.
class SessionFixture : public PreferencesFixture {
protected:
    class OnlineMonitor : public ConnectivityMonitor {
    public:
        QCoro::Task<QList<ConnectivityResult>> checkConnectivity() override {
            co_return {ConnectivityResult::wifi};
        }
    };

    void SetUp() override {
        PreferencesFixture::SetUp();
        ASSERT_NE(sim.start(), 0);
        client = std::make_unique<ApiClient>();
        client->setTimeout(std::chrono::milliseconds(800));
        ApiClient::setInstance(client.get());
        installInterceptors(
            *client, &connectivity,
            [this] {
                return ApiUrls{sim.apiUrl(), sim.altUrl()};
            },
            std::make_shared<StorageTokenProvider>(), [this] { emit client->signOutRequested(); },
            std::chrono::milliseconds(600));
        signOutOnRefusedRenewal(*client);
        savedMonitor = ConnectivityMonitor::factory();
        ConnectivityMonitor::factory() = [] { return std::make_unique<OnlineMonitor>(); };
        ServiceLocator::instance().reset();
        registerStores();
        router().reset();
    }

    void TearDown() override {
        ServiceLocator::instance().reset();
        router().reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConnectivityMonitor::factory() = savedMonitor;
        ApiClient::setInstance(nullptr);
        PreferencesFixture::TearDown();
    }

    // The registered store (a sign-out replaces it).
    AuthState& auth() { return ServiceLocator::instance().get<AuthState>(); }

    // Tokens of a demo user in the protected storage, as after a sign-in.
    void storeTokensOf(std::int64_t userId) {
        const auto tokens = sim.state().issueTokens(userId);
        waitForTask(StorageUtils::setMainAccessToken(QString::fromStdString(tokens.accessToken)));
        waitForTask(StorageUtils::setMainRefreshToken(QString::fromStdString(tokens.refreshToken)));
    }

    // "METHOD /path" of every request since the last clear, in order.
    QStringList requests() {
        QStringList out;
        for (const auto& entry : sim.journal().entries())
            out << QString::fromLatin1(entry.method) + QLatin1Char(' ') + entry.path();
        return out;
    }

    QStringList routeNames() const {
        QStringList out;
        for (const auto& route : router().stack())
            out << route.name;
        return out;
    }

    // Runs the event loop until the condition holds; false after the time-out.
    RestServer sim;
    ManualConnectivitySource connectivity{true};
    std::unique_ptr<ApiClient> client;
    ConnectivityMonitor::Factory savedMonitor;
};
