/*
 * Builds the text of a failed call once, in the constructor, so that what() only hands out a
 * stored string, and gives error kinds their fixed names.
 */
#include "http/api_exception.h"

ApiException::ApiException(ApiErrorKind kind, ApiRequest request, std::optional<ApiResponse> response,
                           QString message, bool requestSent)
    : m_kind(kind), m_request(std::move(request)), m_response(std::move(response)),
      m_message(std::move(message)), m_requestSent(requestSent) {
    // Reads the members because the parameters have already been moved from. An order answered
    // with 409 gives "POST /orders failed (bad response, status 409)".
    m_what = m_request.describe().toStdString() + " failed (" + apiErrorKindName(m_kind);
    if (m_response)
        m_what += ", status " + std::to_string(m_response->statusCode);
    m_what += ")";
}

const Json& ApiException::body() const {
    // Static, so the reference returned without an answer stays valid; one into m_response lasts
    // only as long as this exception.
    static const Json none;
    return m_response ? m_response->data : none;
}

const char* apiErrorKindName(ApiErrorKind kind) {
    switch (kind) {
    case ApiErrorKind::connectionTimeout:
        return "connection time-out";
    case ApiErrorKind::sendTimeout:
        return "send time-out";
    case ApiErrorKind::receiveTimeout:
        return "receive time-out";
    case ApiErrorKind::badCertificate:
        return "bad certificate";
    case ApiErrorKind::badResponse:
        return "bad response";
    case ApiErrorKind::cancel:
        return "cancelled";
    case ApiErrorKind::connectionError:
        return "connection error";
    case ApiErrorKind::unknown:
        break;
    }
    return "other";
}
