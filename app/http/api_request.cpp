/*
 * Turns a request description into the URL text that goes on the wire, and the bytes of an answer
 * back into Json. The query passes through encodeQuery(), which writes its pairs one by one
 * through appendPair().
 */
#include "http/api_request.h"

#include "models/core/json_text.h"

#include <QUrl>

bool ApiRequest::extraFlag(const char* key) const {
    auto it = extra.find(key);
    // A missing key or a value that is not a boolean counts as false; the type check comes first
    // because get<bool>() throws on other types.
    return it != extra.end() && it->is_boolean() && it->get<bool>();
}

namespace {

QByteArray queryValueText(const Json& value) {
    // Taken without dump(), which would put JSON quotes around the text.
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
        // {"id": [1, 2]} becomes id=1&id=2; an empty list leaves its key out, while a null value
        // still gives "id=".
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
    // Only the query is encoded here: transmit() parses the result in strict mode, so the path
    // must already be valid URL text.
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
    if (auto parsed = json_text::tryParse(std::string_view(body.constData(), body.size())))
        return std::move(*parsed);
    // A JSON text must hold UTF-8: bytes that are not become replacement characters.
    return Json(QString::fromUtf8(body).toStdString());
}
