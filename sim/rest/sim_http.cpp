/*
 * Reads requests and builds replies for the simulated REST backend, and collects the routes it
 * serves. Lookups walk a request's pairs in order; queryInt and queryFlag go through queryValue,
 * so of a repeated key they see the first value.
 */
#include "rest/sim_http.h"

std::optional<QString> SimRequest::queryValue(const QString& key) const {
    for (const auto& [k, v] : query)
        if (k == key)
            return v;
    return std::nullopt;
}

QStringList SimRequest::queryValues(const QString& key) const {
    QStringList out;
    for (const auto& [k, v] : query)
        if (k == key)
            out.append(v);
    return out;
}

// A missing key is read as an empty string, which does not parse, so it ends at the fallback as
// "12a" does.
std::int64_t SimRequest::queryInt(const QString& key, std::int64_t fallback) const {
    bool ok = false;
    const auto value = queryValue(key).value_or(QString()).toLongLong(&ok);
    return ok ? value : fallback;
}

// Just the exact text "true" counts: "1", "True" and a missing key give false.
bool SimRequest::queryFlag(const QString& key) const {
    return queryValue(key) == QStringLiteral("true");
}

QByteArray SimRequest::header(const QByteArray& name) const {
    for (const auto& [k, v] : headers)
        if (k.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

SimReply SimReply::json(const Json& json, int status) {
    return {status, QByteArray::fromStdString(json.dump()), "application/json; charset=utf-8"};
}

SimReply SimReply::text(const QByteArray& text, int status) {
    return {status, text, "text/plain; charset=utf-8"};
}

SimReply SimReply::empty(int status) {
    return {status, {}, {}};
}

SimReply SimReply::message(int status, const std::string& message) {
    return json(Json{{"message", message}}, status);
}

// A route added without query keys has an empty list, so the first key of any query is returned.
std::optional<QString> SimRoute::unknownQueryKey(const SimRequest& request) const {
    for (const auto& [key, value] : request.query)
        if (!queryKeys.contains(key))
            return key;
    return std::nullopt;
}

void SimRouter::add(const QByteArray& method, const QString& pattern, SimHandler handler, SimBase base,
                    bool needsToken) {
    add(method, pattern, {}, std::move(handler), base, needsToken);
}

void SimRouter::add(const QByteArray& method, const QString& pattern, SimQueryKeys queryKeys,
                    SimHandler handler, SimBase base, bool needsToken) {
    // Anchoring makes the pattern cover the whole path: "/stations" does not match "/stations/5".
    m_routes.append({method, base, QRegularExpression(QRegularExpression::anchoredPattern(pattern)),
                     std::move(queryKeys), needsToken, std::move(handler)});
}
