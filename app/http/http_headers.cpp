/*
 * Keeps the headers in a list searched from the front by indexOf; set and setIfAbsent append only
 * after that search finds nothing, so a name has at most one entry.
 */
#include "http/http_headers.h"

qsizetype HttpHeaders::indexOf(const QByteArray& name) const {
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void HttpHeaders::set(const QByteArray& name, const QByteArray& value) {
    // Only the value is replaced: after "Accept", setting "accept" keeps the first spelling and
    // position.
    const auto i = indexOf(name);
    if (i < 0)
        m_entries.append({name, value});
    else
        m_entries[i].second = value;
}

void HttpHeaders::setIfAbsent(const QByteArray& name, const QByteArray& value) {
    if (indexOf(name) < 0)
        m_entries.append({name, value});
}

bool HttpHeaders::has(const QByteArray& name) const {
    return indexOf(name) >= 0;
}

QByteArray HttpHeaders::value(const QByteArray& name) const {
    const auto i = indexOf(name);
    // An absent header and an empty value both read as empty; has() tells them apart.
    return i < 0 ? QByteArray() : m_entries[i].second;
}

void HttpHeaders::remove(const QByteArray& name) {
    const auto i = indexOf(name);
    if (i >= 0)
        m_entries.removeAt(i);
}
