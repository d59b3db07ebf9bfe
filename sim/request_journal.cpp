/*
 * Takes recorded requests apart when asked: the stored target stays as it was sent, and path and
 * query are cut at its first "?" and decoded on each call.
 */
#include "request_journal.h"

#include <QUrl>

namespace {
QString decodeComponent(const QByteArray& raw) {
    // Query components may use "+" for a blank; ours never do, but accept both.
    QByteArray text = raw;
    // This comes before the percent-decoding, so "a+b%2Bc" becomes "a b+c"; in the other order the
    // encoded plus would turn into a blank too.
    text.replace('+', ' ');
    return QUrl::fromPercentEncoding(text);
}
} // namespace

QString JournalEntry::path() const {
    const auto q = target.indexOf('?');
    return QUrl::fromPercentEncoding(q < 0 ? target : target.left(q));
}

QByteArray JournalEntry::rawQuery() const {
    const auto q = target.indexOf('?');
    return q < 0 ? QByteArray() : target.mid(q + 1);
}

QList<QPair<QString, QString>> JournalEntry::queryItems() const {
    QList<QPair<QString, QString>> items;
    const QByteArray raw = rawQuery();
    if (raw.isEmpty())
        return items;
    // Splitting the raw text before decoding keeps an encoded "&" or "=" inside its key or value.
    // Only the first "=" separates, so "a=b=c" gives "a" and "b=c".
    for (const QByteArray& part : raw.split('&')) {
        const auto eq = part.indexOf('=');
        if (eq < 0)
            items.append({decodeComponent(part), QString()});
        else
            items.append({decodeComponent(part.left(eq)), decodeComponent(part.mid(eq + 1))});
    }
    return items;
}

QByteArray JournalEntry::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

Json JournalEntry::json() const {
    if (body.isEmpty())
        return nullptr;
    return Json::parse(body.begin(), body.end(), nullptr, false);
}

QList<JournalEntry> RequestJournal::matching(const QByteArray& method, const QString& path) const {
    QList<JournalEntry> out;
    for (const auto& e : m_entries)
        if (e.method == method && e.path() == path)
            out.append(e);
    return out;
}
