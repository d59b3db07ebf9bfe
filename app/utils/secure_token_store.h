#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

// The two session tokens in the operating system's protected storage
// (QtKeychain), answered from an in-memory copy after the first read and
// written through. There is deliberately no plain-text fallback: when no
// keyring answers, the tokens live in memory only and the user signs in again
// after a restart.
class SecureTokenStore {
public:
    static QCoro::Task<std::optional<QString>> read(const QString& key);
    static QCoro::Task<> write(const QString& key, const QString& value);
    static QCoro::Task<> remove(const QString& key);

    // Whether the last keyring operation failed (the tokens are then in memory only).
    static bool keyringUnavailable();
    // Drops the in-memory copy, as a restart would.
    static void forgetCache();
};
