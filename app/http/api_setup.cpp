/*
 * Puts together the interceptor chain that ApiClient::fetch() runs around each exchange.
 * installInterceptors() takes its collaborators as arguments, while installApiClient() fetches
 * them from the service locator and applies them to the process-wide client.
 */
#include "http/api_setup.h"

#include "hooks/connectivity_state.h"
#include "http/api_client.h"
#include "http/connectivity_state_source.h"
#include "http/interceptors/api_interceptor.h"
#include "http/interceptors/auth_interceptor.h"
#include "http/interceptors/reachability_interceptor.h"
#include "http/interceptors/retry_interceptor.h"
#include "http/storage_token_provider.h"
#include "providers/flavor_service.h"
#include "providers/service_locator.h"

// Appends to whatever chain the client has, so a second call without clearInterceptors() would run
// the hooks twice.
void installInterceptors(ApiClient& client, ConnectivitySource* connectivity, ApiUrlsSource urls,
                         std::shared_ptr<TokenProvider> tokens, std::function<void()> signOut,
                         std::chrono::milliseconds connectivityWait) {
    // First, so that it sees every answer and every failure before another hook acts on them.
    client.addInterceptor(std::make_shared<ReachabilityInterceptor>());
    // Order matters for errors as well: fetch() walks the chain from the front, and a hook that
    // resolves or rejects a failure keeps it from the hooks behind it.
    client.addInterceptor(std::make_shared<RetryInterceptor>(
        ConnectivityRequestRetrier(client, connectivity, connectivityWait)));
    client.addInterceptor(std::make_shared<ApiInterceptor>(std::move(urls)));
    client.addInterceptor(std::make_shared<AuthInterceptor>(client, std::move(tokens), std::move(signOut)));
}

void installApiClient() {
    auto& client = ApiClient::instance();
    // Start-up may run again (tests); the chain is built once per run.
    client.clearInterceptors();
    auto& locator = ServiceLocator::instance();
    // Null when no connectivity store is registered; the source is still created, with that null.
    auto* connectivity =
        locator.isRegistered<ConnectivityState>() ? &locator.get<ConnectivityState>() : nullptr;
    installInterceptors(
        client, new ConnectivityStateSource(connectivity, &client),
        [] {
            // Looked up inside the lambda, so the configuration is read when the URLs are asked
            // for, not at installation.
            const auto& config = ServiceLocator::instance().get<FlavorService>().config();
            return ApiUrls{QString::fromStdString(config.apiUrl), QString::fromStdString(config.altUrl)};
        },
        std::make_shared<StorageTokenProvider>(), [&client] { emit client.signOutRequested(); });
}
