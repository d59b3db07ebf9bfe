/*
 * Builds error events in Sentry's envelope format and posts them over HTTP. start() parses the
 * endpoint and hooks into Qt's message handler, the terminate handler and the navigation and
 * lifecycle signals; these feed m_breadcrumbs, which event() copies into each report. Ordinary
 * errors go straight to post(), while fatal ones go through persistAndFlush(), which saves them to
 * disk first. m_dsn is the switch: while it is empty, the capture methods and post() send nothing.
 */
#include "providers/error_reporter/error_reporter.h"

#include "providers/package_info.h"
#include "router/router.h"

#include <QCoro/QCoroNetworkReply>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QNetworkReply>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QUuid>

#include <cxxabi.h>

namespace {
constexpr std::size_t maxBreadcrumbs = 100;
constexpr int postTimeoutMs = 10000;
// Shorter than postTimeoutMs, so a dying process does not wait out a whole stalled transfer.
constexpr int crashFlushTimeoutMs = 3000;

QtMessageHandler previousMessageHandler = nullptr;
std::terminate_handler previousTerminate = nullptr;
// Stays true after stop(). Installing onMessage a second time would make it its own previous
// handler, and it would then call itself without end.
bool handlersInstalled = false;

std::string text(const QString& s) {
    return s.toStdString();
}

const char* stateName(Qt::ApplicationState state) {
    switch (state) {
    case Qt::ApplicationSuspended:
        return "paused";
    case Qt::ApplicationHidden:
        return "hidden";
    case Qt::ApplicationInactive:
        return "inactive";
    case Qt::ApplicationActive:
        return "resumed";
    }
    return "unknown";
}

// Passes each message on to the previous handler, whether reporting is on or not. Warnings and
// critical messages only leave a breadcrumb; a fatal one is reported before this returns, because
// Qt aborts afterwards.
void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    auto& reporter = ErrorReporter::instance();
    if (reporter.isEnabled()) {
        if (type == QtFatalMsg) {
            reporter.captureFatalMessage(message);
        } else if (type == QtWarningMsg || type == QtCriticalMsg) {
            reporter.addBreadcrumb(QStringLiteral("log"), message,
                                   type == QtWarningMsg ? QStringLiteral("warning")
                                                        : QStringLiteral("error"));
        }
    }
    if (previousMessageHandler)
        previousMessageHandler(type, context, message);
}

[[noreturn]] void onTerminate() {
    ErrorReporter::instance().captureCurrentException(true);
    if (previousTerminate)
        previousTerminate();
    // Reached when there was no previous handler or it returned; a terminate handler must not
    // return.
    std::abort();
}
} // namespace

ErrorReporter& ErrorReporter::instance() {
    // Not deleted, because the installed handlers stay in place and may still need it late in the
    // exit.
    static ErrorReporter* reporter = new ErrorReporter();
    return *reporter;
}

// A repeated call replaces the options and the endpoint but adds no hooks, so lifecycleBreadcrumbs
// counts only in the first call that gets a valid endpoint.
bool ErrorReporter::start(const Options& options) {
    m_options = options;
    m_dsn = options.dsn ? SentryDsn::parse(*options.dsn) : std::nullopt;
    if (!m_dsn) {
        // Having no DSN is a normal setup and stays quiet; one that fails to parse is logged
        // without its text.
        if (options.dsn)
            qWarning("error reporting is off: the endpoint in the installation settings is not a valid DSN");
        return false;
    }
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    if (!handlersInstalled) {
        handlersInstalled = true;
        previousMessageHandler = qInstallMessageHandler(onMessage);
        previousTerminate = std::set_terminate(onTerminate);
        if (options.lifecycleBreadcrumbs)
            if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
                connect(
                    app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
                        addBreadcrumb(QStringLiteral("app.lifecycle"), QString::fromLatin1(stateName(state)));
                    });
        connect(&router(), &Router::stackChanged, this,
                [this] { addBreadcrumb(QStringLiteral("navigation"), router().topRouteName()); });
    }
    // The task carries on from the event loop, so start() does not wait for the old reports.
    sendSpooled();
    return true;
}

void ErrorReporter::stop() {
    m_dsn.reset();
    m_breadcrumbs.clear();
}

void ErrorReporter::addBreadcrumb(const QString& category, const QString& message, const QString& level) {
    // Seconds with the milliseconds as a fraction: 1500 ms becomes 1.5.
    m_breadcrumbs.push_back({{"timestamp", QDateTime::currentMSecsSinceEpoch() / 1000.0},
                             {"category", text(category)},
                             {"message", text(message)},
                             {"level", text(level)}});
    while (m_breadcrumbs.size() > maxBreadcrumbs)
        m_breadcrumbs.pop_front();
}

nlohmann::json ErrorReporter::event(const QString& type, const QString& message, const QString& level) const {
    nlohmann::json breadcrumbs = nlohmann::json::array();
    for (const auto& crumb : m_breadcrumbs)
        breadcrumbs.push_back(crumb);
    nlohmann::json out = {
        {"event_id", text(QUuid::createUuid().toString(QUuid::Id128))},
        {"timestamp", QDateTime::currentMSecsSinceEpoch() / 1000.0},
        {"platform", "native"},
        {"level", text(level)},
        {"release", text(QStringLiteral("quorvel_app@") + PackageInfo::appVersion())},
        {"environment", "production"},
        {"exception",
         {{"values", nlohmann::json::array({{{"type", text(type)}, {"value", text(message)}}})}}},
        {"breadcrumbs", {{"values", breadcrumbs}}}};
    if (!m_user.is_null())
        out["user"] = m_user;
    return out;
}

QByteArray ErrorReporter::envelope(const nlohmann::json& event) const {
    // dump() without indentation escapes line breaks inside strings, so the body stays on one line
    // and a newline can separate the parts.
    const std::string body = event.dump();
    const nlohmann::json header = {
        {"event_id", event.value("event_id", std::string())},
        {"sent_at", text(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs))}};
    // The length counts UTF-8 bytes, not characters: an "é" in the body adds 2.
    const nlohmann::json item = {{"type", "event"}, {"length", body.size()}};
    return QByteArray::fromStdString(header.dump() + "\n" + item.dump() + "\n" + body + "\n");
}

QCoro::Task<bool> ErrorReporter::captureException(const QString& type, const QString& message) {
    if (!m_dsn)
        co_return false;
    // The event is built before the first suspension, so it holds the breadcrumbs as they stood at
    // the call.
    co_return co_await post(envelope(event(type, message, QStringLiteral("error"))));
}

void ErrorReporter::captureCurrentException(bool fatal) {
    if (!m_dsn)
        return;
    QString type = QStringLiteral("unknown exception");
    QString message;
    // Null when no exception is active. If demangling fails, the raw type name is reported; the
    // demangled one is allocated with malloc, hence the free, which accepts null.
    if (auto* info = abi::__cxa_current_exception_type()) {
        int status = 0;
        char* name = abi::__cxa_demangle(info->name(), nullptr, nullptr, &status);
        type = QString::fromUtf8(status == 0 && name ? name : info->name());
        std::free(name);
    }
    // An exception_ptr gives no access to its object, so it is rethrown and caught right here to
    // reach what().
    try {
        if (auto current = std::current_exception())
            std::rethrow_exception(current);
        message = QStringLiteral("terminate called without an active exception");
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("an exception that is no std::exception");
    }
    const auto body =
        envelope(event(type, message, fatal ? QStringLiteral("fatal") : QStringLiteral("error")));
    // A fatal report blocks the caller, as the event loop will not run again afterwards; any other
    // is left to finish in the background.
    if (fatal)
        persistAndFlush(body);
    else
        post(body);
}

QCoro::Task<> ErrorReporter::guarded(QCoro::Task<> task) {
    try {
        co_await task;
    } catch (...) {
        // Must be called inside the catch block, since it reads the exception being handled. The
        // exception ends here and the guarded task completes normally.
        instance().captureCurrentException(false);
    }
}

// The body is taken by value so that the coroutine frame holds its own copy across the co_await.
QCoro::Task<bool> ErrorReporter::post(QByteArray body) {
    if (!m_dsn || !m_network)
        co_return false;
    QNetworkRequest request(m_dsn->envelopeUrl());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-sentry-envelope"));
    request.setRawHeader("X-Sentry-Auth", "Sentry sentry_version=7, sentry_client=quorvel_app/" +
                                              PackageInfo::appVersion().toLatin1() +
                                              ", sentry_key=" + m_dsn->publicKey.toLatin1());
    request.setTransferTimeout(postTimeoutMs);
    QNetworkReply* reply = co_await m_network->post(request, body);
    // Without an HTTP response the attribute is missing and reads as 0, which falls outside 200 to
    // 299.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    // Deleted later because the coroutine may have been resumed from one of the reply's own
    // signals.
    reply->deleteLater();
    if (ok)
        emit delivered();
    co_return ok;
}

QString ErrorReporter::spoolDirectory() const {
    if (!m_options.spoolDirectory.isEmpty())
        return m_options.spoolDirectory;
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/error-reports");
}

void ErrorReporter::persistAndFlush(const QByteArray& body) {
    QDir().mkpath(spoolDirectory());
    const QString path = spoolDirectory() + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::Id128) +
                         QStringLiteral(".envelope");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(body);
        file.close();
    }
    // The process is about to end: wait a little for the endpoint. What is
    // not sent by then stays in the spool for the next start.
    auto outcome = std::make_shared<std::optional<bool>>();
    QEventLoop loop;
    QTimer::singleShot(crashFlushTimeoutMs, &loop, &QEventLoop::quit);
    // The lambda captures nothing, since captures would die with the lambda object while
    // parameters are copied into the coroutine frame. The post may finish after the timeout, when
    // this function has returned; hence the shared outcome and the QPointer to the loop.
    [](ErrorReporter* self, QByteArray body, std::shared_ptr<std::optional<bool>> outcome,
       QPointer<QEventLoop> loop) -> QCoro::Task<> {
        *outcome = co_await self->post(body);
        if (loop)
            loop->quit();
    }(this, body, outcome, &loop);
    // A post that fails at once has already set the outcome and called quit() on a loop not yet
    // running; entering it now would only wait for the timer.
    if (!outcome->has_value())
        loop.exec();
    // No value means the wait timed out; that counts as not sent, and the file stays.
    if (outcome->value_or(false))
        QFile::remove(path);
}

void ErrorReporter::captureFatalMessage(const QString& message) {
    if (m_dsn)
        persistAndFlush(envelope(event(QStringLiteral("Fatal"), message, QStringLiteral("fatal"))));
}

QCoro::Task<> ErrorReporter::sendSpooled() {
    QDir dir(spoolDirectory());
    for (const QString& name : dir.entryList({QStringLiteral("*.envelope")}, QDir::Files)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray body = file.readAll();
        file.close();
        // Files go out one at a time and are removed on delivery, so a later failure does not send
        // them again. The first failure ends the round, while a file that cannot be opened is just
        // skipped.
        if (co_await post(body))
            QFile::remove(dir.filePath(name));
        else
            co_return;
    }
}
