#pragma once

#include <QCoroTask>
#include <QString>

// Where the session tokens live (the protected storage in the product, memory
// in tests). An empty text means no token.
class TokenProvider {
public:
    virtual ~TokenProvider() = default;
    virtual QCoro::Task<QString> accessToken() = 0;
    virtual QCoro::Task<QString> refreshToken() = 0;
    virtual QCoro::Task<> saveTokens(QString accessToken, QString refreshToken) = 0;
};

// `co_return member;` would move the member out under GCC 12: return copies.
class MemoryTokenProvider : public TokenProvider {
public:
    QCoro::Task<QString> accessToken() override { co_return QString(m_access); }
    QCoro::Task<QString> refreshToken() override { co_return QString(m_refresh); }
    QCoro::Task<> saveTokens(QString accessToken, QString refreshToken) override {
        m_access = std::move(accessToken);
        m_refresh = std::move(refreshToken);
        co_return;
    }
    QCoro::Task<> clearTokens() {
        m_access.clear();
        m_refresh.clear();
        co_return;
    }

private:
    QString m_access;
    QString m_refresh;
};
