#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <string>

// The pieces of a store's text form (its values as "name: value" pairs).
namespace TextForm {

inline QString flag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

template <class T> QString text(const T& record) {
    return QString::fromStdString(toText(record));
}

template <class T> QString optionalText(const std::optional<T>& value) {
    return value ? text(*value) : QStringLiteral("null");
}

template <class List> QString listText(const List& items) {
    QStringList parts;
    for (const auto& item : items)
        parts.append(text(item));
    return QStringLiteral("[") + parts.join(QStringLiteral(", ")) + QStringLiteral("]");
}

} // namespace TextForm
