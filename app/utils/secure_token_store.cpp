/*
 * Keeps secrets in the system keyring behind an in-memory copy that is consulted first. Reads,
 * writes and removals each create one keyring job and wait for it through a shared helper with a
 * time limit. Three process-wide values tie them together: the copy, a flag for the last failure
 * and a flag that stops further keyring calls after a timeout. Failures are logged and not passed
 * on to the caller.
 */
#include "utils/secure_token_store.h"

#include <QCoro/QCoroSignal>
#include <QHash>
#include <QLoggingCategory>

#include <memory>
#include <qt6keychain/keychain.h>

Q_LOGGING_CATEGORY(lcTokens, "quorvel.tokens")

namespace {

// Entries are filed under this name, so changing it would leave stored tokens unfound.
const QString serviceName = QStringLiteral("quorvel_app");

// An entry holding nullopt means the key is known to have no value; a missing entry means it has
// not been asked for yet.
QHash<QString, std::optional<QString>>& cache() {
    static QHash<QString, std::optional<QString>> values;
    return values;
}

// Set by a failure and cleared by a successful read or write. A successful removal leaves it as it
// is.
bool& unavailable() {
    static bool flag = false;
    return flag;
}

// Set when an operation got no answer in time: later ones stay in memory.
bool& silent() {
    static bool flag = false;
    return flag;
}

// Connects before starting, so that a job that fails at once is not missed.
// False when the keyring gave no answer in time; such a job deletes itself
// if an answer still comes.
QCoro::Task<bool> answered(QKeychain::Job* job) {
    // Shared with the lambda because a late answer can arrive after this coroutine has ended.
    auto done = std::make_shared<bool>(false);
    QObject::connect(job, &QKeychain::Job::finished, job, [done] { *done = true; });
    SecureTokenStore::jobStarter()(job);
    // If the job finished during the start, its signal will not come again and waiting would run
    // into the timeout. An empty result from the wait means that the time ran out.
    if (!*done && !co_await qCoro(job, &QKeychain::Job::finished, SecureTokenStore::timeout)) {
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
        co_return false;
    }
    co_return true;
}

// Logs the failure without the key's value; the value stays in memory.
void noteFailure(const QString& reason, const QString& key, const char* action) {
    // Only the first failure in a series is logged; the next success allows a new message.
    if (!unavailable())
        qCWarning(lcTokens).noquote()
            << "No keyring answered (" << reason << ") on" << action << key
            << "- the session tokens are kept in memory only; after a restart the user "
               "signs in again";
    unavailable() = true;
}

void noteSilence(const QString& key, const char* action) {
    noteFailure(QStringLiteral("no answer within %1 ms").arg(SecureTokenStore::timeout.count()), key, action);
    silent() = true;
}

} // namespace

QCoro::Task<std::optional<QString>> SecureTokenStore::read(const QString& key) {
    if (auto it = cache().constFind(key); it != cache().constEnd())
        co_return *it;
    if (silent())
        co_return std::nullopt;
    auto* job = new QKeychain::ReadPasswordJob(serviceName);
    // The error and the text are read after the job has finished, so it must not delete itself
    // then. After an answer this method frees it; after a timeout it must not be touched.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    std::optional<QString> value;
    if (!co_await answered(job)) {
        noteSilence(key, "reading");
    } else {
        if (job->error() == QKeychain::NoError) {
            value = job->textData();
            unavailable() = false;
        } else if (job->error() != QKeychain::EntryNotFound) {
            noteFailure(job->errorString(), key, "reading");
        }
        job->deleteLater();
    }
    // A write that finished while the keyring was being read wins.
    if (auto it = cache().constFind(key); it != cache().constEnd())
        co_return *it;
    // Stored for a missing entry or a failure too, so the next read of this key does not ask the
    // keyring again.
    cache().insert(key, value);
    co_return value;
}

QCoro::Task<> SecureTokenStore::write(const QString& key, const QString& value) {
    // Updated before the keyring is asked, so a read during the write, or after a failed one, gets
    // the new value.
    cache().insert(key, value);
    if (silent())
        co_return;
    auto* job = new QKeychain::WritePasswordJob(serviceName);
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->setTextData(value);
    if (!co_await answered(job))
        co_return noteSilence(key, "writing");
    if (job->error() != QKeychain::NoError)
        noteFailure(job->errorString(), key, "writing");
    else
        unavailable() = false;
    job->deleteLater();
}

QCoro::Task<> SecureTokenStore::remove(const QString& key) {
    // Records "no value" instead of erasing the entry: with no entry, the next read would go back
    // to the keyring and could find the old token if the removal failed.
    cache().insert(key, std::nullopt);
    if (silent())
        co_return;
    auto* job = new QKeychain::DeletePasswordJob(serviceName);
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    if (!co_await answered(job))
        co_return noteSilence(key, "removing");
    // A key that was not there counts as removed.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        noteFailure(job->errorString(), key, "removing");
    job->deleteLater();
}

std::function<void(QKeychain::Job*)>& SecureTokenStore::jobStarter() {
    static std::function<void(QKeychain::Job*)> start = [](QKeychain::Job* job) { job->start(); };
    return start;
}

bool SecureTokenStore::keyringUnavailable() {
    return unavailable();
}

// Also clears both flags, so the keyring is asked again even after a timeout.
void SecureTokenStore::forgetCache() {
    cache().clear();
    unavailable() = false;
    silent() = false;
}
