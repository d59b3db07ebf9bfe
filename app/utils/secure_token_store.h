#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace QKeychain {
class Job;
}

// The two session tokens in the operating system's protected storage
// (QtKeychain), answered from an in-memory copy after the first read and
// written through. There is deliberately no plain-text fallback: when no
// keyring answers, the tokens live in memory only and the user signs in again
// after a restart.
//
// A keyring may wait for a password prompt that nobody sees (a locked or new
// keyring, a virtual display): an operation that gets no answer in time
// counts as no keyring, and the keyring is not asked again until a restart,
// so sign-in and employee switches never hang on it.
class SecureTokenStore {
public:
    static QCoro::Task<std::optional<QString>> read(const QString& key);
    static QCoro::Task<> write(const QString& key, const QString& value);
    static QCoro::Task<> remove(const QString& key);

    // Whether the last keyring operation failed (the tokens are then in memory only).
    static bool keyringUnavailable();
    // Drops the in-memory copy, as a restart would.
    static void forgetCache();

    // How long one keyring operation may take.
    static inline std::chrono::milliseconds timeout{3000};
    // Starts a keyring job; tests put in a keyring that never answers.
    static std::function<void(QKeychain::Job*)>& jobStarter();
};
