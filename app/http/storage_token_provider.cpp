/*
 * Serves the session tokens from StorageUtils through the provider's coroutines, turning a missing
 * token into an empty text.
 */
#include "http/storage_token_provider.h"

#include "utils/storage_utils.h"

QCoro::Task<QString> StorageTokenProvider::accessToken() {
    const std::optional<QString> token = co_await StorageUtils::getMainAccessToken();
    co_return token.value_or(QString());
}

QCoro::Task<QString> StorageTokenProvider::refreshToken() {
    const std::optional<QString> token = co_await StorageUtils::getMainRefreshToken();
    co_return token.value_or(QString());
}

QCoro::Task<> StorageTokenProvider::saveTokens(QString accessToken, QString refreshToken) {
    // The writes run in sequence: the refresh token is written only once the access token's write
    // has completed.
    co_await StorageUtils::setMainAccessToken(accessToken);
    co_await StorageUtils::setMainRefreshToken(refreshToken);
}
