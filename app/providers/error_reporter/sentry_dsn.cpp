/*
 * Parses a DSN strictly and builds the posting URL and the loggable form from its parts. One part
 * out of form refuses the whole text, so a result of parse() has a key, a host and a numeric
 * project.
 */
#include "providers/error_reporter/sentry_dsn.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace {
bool isLoopback(const QString& host) {
    if (host == QStringLiteral("localhost"))
        return true;
    // Text that is no numeric address gives a null QHostAddress; host names are not looked up.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}
} // namespace

std::optional<SentryDsn> SentryDsn::parse(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || url.hasQuery() || url.hasFragment())
        return std::nullopt;
    if (url.scheme() != QStringLiteral("https") &&
        !(url.scheme() == QStringLiteral("http") && isLoopback(url.host())))
        return std::nullopt;
    static const QRegularExpression key(QStringLiteral("^[0-9a-f]{32}$"));
    // Just one path segment of digits: "/42" gives project 42, while "/a/42" and "/42/" are
    // refused.
    static const QRegularExpression project(QStringLiteral("^/([0-9]+)$"));
    const auto projectMatch = project.match(url.path());
    if (!key.match(url.userName()).hasMatch() || !url.password().isEmpty() || !projectMatch.hasMatch())
        return std::nullopt;
    SentryDsn dsn;
    dsn.publicKey = url.userName();
    dsn.projectId = projectMatch.captured(1);
    dsn.origin.setScheme(url.scheme());
    dsn.origin.setHost(url.host());
    // port() is -1 when the text names none, and setPort(-1) leaves it unset.
    dsn.origin.setPort(url.port());
    return dsn;
}

QUrl SentryDsn::envelopeUrl() const {
    QUrl url = origin;
    url.setPath(QStringLiteral("/api/%1/envelope/").arg(projectId));
    return url;
}

QString SentryDsn::redacted() const {
    return origin.toString() + QLatin1Char('/') + projectId;
}
