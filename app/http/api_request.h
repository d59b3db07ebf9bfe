#pragma once

#include "http/http_headers.h"
#include "models/core/value_traits.h"

#include <QByteArray>
#include <QString>

#include <optional>

// What the interceptors read and change before a request goes out. A request
// that is sent again is sent with the same description, so headers set on it stay.
struct ApiRequest {
    QByteArray method = "GET";
    QString baseUrl;
    QString path;
    // Text keys to values; a list repeats its key once per element, in order.
    Json query = Json::object();
    std::optional<Json> body;
    HttpHeaders headers;
    // Never sent: "useAltUrl" picks the alternative base URL; the client's own
    // marks (a re-send after a renewal or a connectivity wait) live here too.
    Json extra = Json::object();

    bool extraFlag(const char* key) const;
    void setExtraFlag(const char* key, bool value = true) { extra[key] = value; }

    // Base and path joined as text (a URL resolve would drop the base's path),
    // then the encoded query.
    QByteArray fullUrl() const;
    // "POST /orders": what logs and error texts may show. Never the query or
    // headers, which may carry tokens.
    QString describe() const;
};

// Every value percent-encoded ("+" as %2B, a blank as %20); lists repeat their key.
QByteArray encodeQuery(const Json& query);

// The answer of a request: its status and body decoded by content (JSON, else
// text as a JSON string, an empty body as null).
struct ApiResponse {
    int statusCode = 0;
    Json data;
    ApiRequest request;
};

// Throws JsonReadError for JSON nested deeper than any answer of the backend.
Json decodeBody(const QByteArray& body);
