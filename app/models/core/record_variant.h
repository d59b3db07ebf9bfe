#pragma once

#include "models/core/record.h"

#include <QJSValue>
#include <QJsonDocument>
#include <QVariant>

#include <optional>

// Records cross into QML as maps of their JSON fields and come back the same
// way (a JS object may arrive wrapped in a QJSValue).
template <class T> QVariant recordToVariant(const T& rec) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(recordToJson(rec).dump())).toVariant();
}

template <class T> std::optional<T> recordFromVariant(QVariant value) {
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        value = value.value<QJSValue>().toVariant();
    if (!value.isValid() || value.isNull() || value.metaType() != QMetaType::fromType<QVariantMap>())
        return std::nullopt;
    const QByteArray bytes = QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact);
    return recordFromJson<T>(json_text::parse(bytes.toStdString()));
}
