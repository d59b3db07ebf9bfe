#pragma once

#include "providers/error_reporter/sentry_dsn.h"

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>

#include <deque>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>

// Our small error-reporting client. Once started with an endpoint it reports
// exceptions that escape (std::terminate), fatal log messages and the
// exceptions of coroutines run through guarded(), each with the latest
// lifecycle, navigation and log breadcrumbs. A crash report is first written
// to a spool folder and posted at once; whatever could not be posted goes out
// at the next start. Without an endpoint it stays off.
class ErrorReporter : public QObject {
    Q_OBJECT
public:
    struct Options {
        std::optional<QString> dsn;
        bool lifecycleBreadcrumbs = true;
        // Where unsent reports wait; empty: the application's cache folder.
        QString spoolDirectory;
    };

    static ErrorReporter& instance();

    // Returns whether reporting is on: false without a (valid) endpoint.
    bool start(const Options& options);
    void stop();
    bool isEnabled() const { return m_dsn.has_value(); }

    // The signed-in user that later reports carry ("user" of the event); null clears it.
    void setUser(nlohmann::json user) { m_user = std::move(user); }

    void addBreadcrumb(const QString& category, const QString& message,
                       const QString& level = QStringLiteral("info"));
    // Reports one error; the returned task completes when the endpoint answered.
    QCoro::Task<bool> captureException(const QString& type, const QString& message);
    // Reports the exception being handled (inside a catch block or std::terminate).
    void captureCurrentException(bool fatal);

    // Reports a fatal log message before the process ends.
    void captureFatalMessage(const QString& message);

    // Runs a detached coroutine so that an exception escaping it is reported
    // instead of being lost.
    static QCoro::Task<> guarded(QCoro::Task<> task);

    // The envelope text for one event (header, item header, event), as posted.
    QByteArray envelope(const nlohmann::json& event) const;
    nlohmann::json event(const QString& type, const QString& message, const QString& level) const;

signals:
    // An envelope reached the endpoint (tests, diagnostics).
    void delivered();

private:
    ErrorReporter() = default;
    QCoro::Task<bool> post(QByteArray envelope);
    // Writes the envelope to the spool and posts it while the process waits (crash path).
    void persistAndFlush(const QByteArray& envelope);
    QCoro::Task<> sendSpooled();
    QString spoolDirectory() const;

    std::optional<SentryDsn> m_dsn;
    Options m_options;
    std::deque<nlohmann::json> m_breadcrumbs;
    nlohmann::json m_user;
    QNetworkAccessManager* m_network = nullptr;
};
