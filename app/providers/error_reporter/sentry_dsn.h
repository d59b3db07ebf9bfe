#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// An error-reporting endpoint: "https://<public key>@<host>/<project>". Plain
// http is accepted only for a loopback host (a local test ingest).
struct SentryDsn {
    QString publicKey;
    QUrl origin; // scheme, host and port
    QString projectId;

    static std::optional<SentryDsn> parse(const QString& text);
    // Where envelopes are posted: <origin>/api/<project>/envelope/
    QUrl envelopeUrl() const;
    // The DSN without its key, for logs.
    QString redacted() const;
};
