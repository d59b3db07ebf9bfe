#pragma once

#include "http/token_provider.h"

// The session tokens in the device's protected storage (StorageUtils).
class StorageTokenProvider : public TokenProvider {
public:
    QCoro::Task<QString> accessToken() override;
    QCoro::Task<QString> refreshToken() override;
    QCoro::Task<> saveTokens(QString accessToken, QString refreshToken) override;
};
