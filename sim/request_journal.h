#pragma once

#include "models/core/value_traits.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// One request as it reached the sim: the raw encoded target (path and query as
// sent), the headers and the body.
struct JournalEntry {
    QByteArray method;
    QByteArray target;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // The fault the server's fault plan gave this request, if any.
    QString fault;

    QString path() const;
    QByteArray rawQuery() const;
    // Decoded key/value pairs in the order sent (repeated keys kept).
    QList<QPair<QString, QString>> queryItems() const;
    QByteArray header(const QByteArray& name) const;
    // The body parsed as JSON; null for an empty body, discarded when not JSON.
    Json json() const;
};

class RequestJournal {
public:
    void add(JournalEntry entry) { m_entries.append(std::move(entry)); }
    void clear() { m_entries.clear(); }
    const QList<JournalEntry>& entries() const { return m_entries; }
    qsizetype size() const { return m_entries.size(); }
    const JournalEntry& last() const { return m_entries.last(); }
    // Entries whose method and path (without the query) match.
    QList<JournalEntry> matching(const QByteArray& method, const QString& path) const;

private:
    QList<JournalEntry> m_entries;
};
