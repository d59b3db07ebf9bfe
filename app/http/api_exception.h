#pragma once

#include "http/api_request.h"

#include <exception>
#include <optional>
#include <string>

enum class ApiErrorKind {
    connectionTimeout,
    sendTimeout,
    receiveTimeout,
    badCertificate,
    badResponse, // an answer outside 200-299, redirects included
    cancel,
    connectionError,
    unknown,
};

// A failed call: its kind, the request, the answer when one arrived, and
// whether the request may have reached the server.
class ApiException : public std::exception {
public:
    ApiException(ApiErrorKind kind, ApiRequest request, std::optional<ApiResponse> response, QString message,
                 bool requestSent);

    ApiErrorKind kind() const { return m_kind; }
    const ApiRequest& request() const { return m_request; }
    const std::optional<ApiResponse>& response() const { return m_response; }
    // 0 when no answer arrived.
    int statusCode() const { return m_response ? m_response->statusCode : 0; }
    // The decoded answer body; null without an answer.
    const Json& body() const;
    // False only when the request cannot have reached the server (refused,
    // host not found, no connection within the time-out).
    bool requestSent() const { return m_requestSent; }
    const QString& message() const { return m_message; }

    // Method, path, kind and status: never headers, query or body.
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    ApiErrorKind m_kind;
    ApiRequest m_request;
    std::optional<ApiResponse> m_response;
    QString m_message;
    bool m_requestSent;
    std::string m_what;
};

const char* apiErrorKindName(ApiErrorKind kind);
