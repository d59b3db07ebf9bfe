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
