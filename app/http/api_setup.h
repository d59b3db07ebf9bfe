#pragma once

#include "http/api_urls.h"

#include <chrono>
#include <functional>
#include <memory>

class ApiClient;
class ConnectivitySource;
class TokenProvider;

// Appends the three interceptors in their fixed order: connectivity re-send,
// base URL and cleaning, bearer token and renewal. `signOut` runs when a
// renewal is refused.
void installInterceptors(ApiClient& client, ConnectivitySource* connectivity, ApiUrlsSource urls,
                         std::shared_ptr<TokenProvider> tokens, std::function<void()> signOut,
                         std::chrono::milliseconds connectivityWait = std::chrono::seconds(60));

// The process-wide client as the application uses it: base URLs from the
// flavor configuration, tokens from the protected storage, connectivity from
// the app-wide store; a refused renewal emits ApiClient::signOutRequested.
void installApiClient();
