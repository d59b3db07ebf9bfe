#include "http/api_request.h"

#include <QUrl>

bool ApiRequest::extraFlag(const char* key) const {
    auto it = extra.find(key);
    return it != extra.end() && it->is_boolean() && it->get<bool>();
}

namespace {

QByteArray queryValueText(const Json& value) {
    if (value.is_string())
        return QByteArray::fromStdString(value.get<std::string>());
    if (value.is_null())
        return {};
    return QByteArray::fromStdString(value.dump());
}

void appendPair(QByteArray& out, const std::string& key, const Json& value) {
    if (!out.isEmpty())
        out += '&';
    out += QUrl::toPercentEncoding(QString::fromStdString(key));
    out += '=';
    out += QUrl::toPercentEncoding(QString::fromUtf8(queryValueText(value)));
}

} // namespace

QByteArray encodeQuery(const Json& query) {
    QByteArray out;
    if (!query.is_object())
        return out;
    for (const auto& entry : query.items()) {
        if (entry.value().is_array()) {
            for (const auto& element : entry.value())
                appendPair(out, entry.key(), element);
        } else {
            appendPair(out, entry.key(), entry.value());
        }
    }
    return out;
}

QByteArray ApiRequest::fullUrl() const {
    QByteArray url = baseUrl.toUtf8() + path.toUtf8();
    const QByteArray q = encodeQuery(query);
    if (!q.isEmpty())
        url += '?' + q;
    return url;
}

QString ApiRequest::describe() const {
    return QString::fromLatin1(method) + u' ' + path;
}

Json decodeBody(const QByteArray& body) {
    if (body.trimmed().isEmpty())
        return nullptr;
    Json parsed = Json::parse(body.begin(), body.end(), nullptr, false);
    if (!parsed.is_discarded())
        return parsed;
    return Json(body.toStdString());
}
