#include "utils/secure_token_store.h"

#include <QCoro/QCoroSignal>
#include <QHash>
#include <QLoggingCategory>
#include <qt6keychain/keychain.h>

Q_LOGGING_CATEGORY(lcTokens, "quorvel.tokens")

namespace {

const QString serviceName = QStringLiteral("quorvel_app");

QHash<QString, std::optional<QString>>& cache() {
    static QHash<QString, std::optional<QString>> values;
    return values;
}

bool& unavailable() {
    static bool flag = false;
    return flag;
}

// Connects before starting, so that a job that fails at once is not missed.
QCoro::Task<> finishedOf(QKeychain::Job* job) {
    bool done = false;
    QObject::connect(job, &QKeychain::Job::finished, job, [&done] { done = true; });
    job->start();
    if (!done)
        co_await qCoro(job, &QKeychain::Job::finished);
}

// Logs the failure without the key's value; the value stays in memory.
void noteFailure(const QKeychain::Job& job, const QString& key, const char* action) {
    if (!unavailable())
        qCWarning(lcTokens).noquote()
            << "No keyring answered (" << job.errorString() << ") on" << action << key
            << "- the session tokens are kept in memory only; after a restart the user "
               "signs in again";
    unavailable() = true;
}

} // namespace

QCoro::Task<std::optional<QString>> SecureTokenStore::read(const QString& key) {
    if (auto it = cache().constFind(key); it != cache().constEnd())
        co_return *it;
    auto* job = new QKeychain::ReadPasswordJob(serviceName);
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    co_await finishedOf(job);
    std::optional<QString> value;
    if (job->error() == QKeychain::NoError) {
        value = job->textData();
        unavailable() = false;
    } else if (job->error() != QKeychain::EntryNotFound) {
        noteFailure(*job, key, "reading");
    }
    job->deleteLater();
    // A write that finished while the keyring was being read wins.
    if (auto it = cache().constFind(key); it != cache().constEnd())
        co_return *it;
    cache().insert(key, value);
    co_return value;
}

QCoro::Task<> SecureTokenStore::write(const QString& key, const QString& value) {
    cache().insert(key, value);
    auto* job = new QKeychain::WritePasswordJob(serviceName);
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->setTextData(value);
    co_await finishedOf(job);
    if (job->error() != QKeychain::NoError)
        noteFailure(*job, key, "writing");
    else
        unavailable() = false;
    job->deleteLater();
}

QCoro::Task<> SecureTokenStore::remove(const QString& key) {
    cache().insert(key, std::nullopt);
    auto* job = new QKeychain::DeletePasswordJob(serviceName);
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    co_await finishedOf(job);
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        noteFailure(*job, key, "removing");
    job->deleteLater();
}

bool SecureTokenStore::keyringUnavailable() {
    return unavailable();
}

void SecureTokenStore::forgetCache() {
    cache().clear();
    unavailable() = false;
}
