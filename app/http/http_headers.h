#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// Request headers; names compare without regard to case, the first spelling is kept.
class HttpHeaders {
public:
    void set(const QByteArray& name, const QByteArray& value);
    // Adds only when no header of that name is present.
    void setIfAbsent(const QByteArray& name, const QByteArray& value);
    bool has(const QByteArray& name) const;
    QByteArray value(const QByteArray& name) const;
    void remove(const QByteArray& name);
    const QList<QPair<QByteArray, QByteArray>>& entries() const { return m_entries; }

private:
    qsizetype indexOf(const QByteArray& name) const;
    QList<QPair<QByteArray, QByteArray>> m_entries;
};
