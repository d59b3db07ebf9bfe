#pragma once

#include "http/interceptors/interceptor.h"
#include "http/token_provider.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class ApiClient;

// Tells the requests that wait on a running token renewal how it ended.
class RenewalGate : public QObject {
    Q_OBJECT
signals:
    void finished(const QString& accessToken);
};

// Adds the bearer token and renews it after a 401. One renewal runs at a time:
// every request that meets a 401 meanwhile waits for it and is re-sent once with
// the new token. A request that carried an older token than the stored one is
// re-sent at once. A 401 to a re-sent request, or to the token request itself,
// is final. Only an answered renewal that gives no token signs out; a renewal
// without an answer fails the waiting calls and keeps the session.
class AuthInterceptor : public Interceptor {
public:
    AuthInterceptor(ApiClient& client, std::shared_ptr<TokenProvider> tokens, std::function<void()> signOut);

    QCoro::Task<ApiRequest> onRequest(ApiRequest request) override;
    QCoro::Task<ErrorOutcome> onError(ApiException error) override;

    static bool isTokenRequest(const ApiRequest& request);

private:
    // The new access token; empty when the renewal failed.
    QCoro::Task<QString> renewedAccessToken();
    QCoro::Task<QString> renew();

    // A renewal may outlive the client: its requests then go nowhere.
    QPointer<ApiClient> m_client;
    std::shared_ptr<TokenProvider> m_tokens;
    std::function<void()> m_signOut;
    bool m_renewing = false;
    std::unique_ptr<RenewalGate> m_gate = std::make_unique<RenewalGate>();
};
