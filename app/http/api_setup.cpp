#include "http/api_setup.h"

#include "http/api_client.h"
#include "http/interceptors/api_interceptor.h"
#include "http/interceptors/auth_interceptor.h"
#include "http/interceptors/retry_interceptor.h"

void installInterceptors(ApiClient& client, ConnectivitySource* connectivity, ApiUrlsSource urls,
                         std::shared_ptr<TokenProvider> tokens, std::function<void()> signOut,
                         std::chrono::milliseconds connectivityWait) {
    client.addInterceptor(std::make_shared<RetryInterceptor>(
        ConnectivityRequestRetrier(client, connectivity, connectivityWait)));
    client.addInterceptor(std::make_shared<ApiInterceptor>(std::move(urls)));
    client.addInterceptor(std::make_shared<AuthInterceptor>(client, std::move(tokens), std::move(signOut)));
}
