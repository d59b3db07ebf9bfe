/*
 * Puts the stored access token on outgoing requests and turns a 401 into a renewal and one
 * re-send. onError compares the failed request's token with the stored one and, if they are equal,
 * asks renewedAccessToken, which lets one caller run renew while the others wait on the gate's
 * signal. The renewal and the re-send both go through the same client and so may come back through
 * these hooks; the marks in the request and isTokenRequest keep that from looping.
 */
#include "http/interceptors/auth_interceptor.h"

#include "http/api_client.h"
#include "http/http_log.h"

#include <QCoroSignal>

namespace {

const QByteArray bearerPrefix = "Bearer ";

QString bearerToken(const ApiRequest& request) {
    const QByteArray header = request.headers.value("authorization");
    if (!header.startsWith(bearerPrefix))
        return {};
    return QString::fromUtf8(header.mid(bearerPrefix.size()));
}

// A missing member, a non-string and a body that is no object all give an empty string, so renew
// treats them alike.
QString textMember(const Json& body, const char* key) {
    if (!body.is_object())
        return {};
    auto it = body.find(key);
    return it != body.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

} // namespace

AuthInterceptor::AuthInterceptor(ApiClient& client, std::shared_ptr<TokenProvider> tokens,
                                 std::function<void()> signOut)
    : m_client(&client), m_tokens(std::move(tokens)), m_signOut(std::move(signOut)) {}

// The path must match in full: "/access-tokens/SwitchUser" is not a token request here.
bool AuthInterceptor::isTokenRequest(const ApiRequest& request) {
    return request.method == "POST" && request.path == QLatin1String("/access-tokens");
}

QCoro::Task<ApiRequest> AuthInterceptor::onRequest(ApiRequest request) {
    // The renewal carries its refresh token, not the expired access token.
    if (request.extraFlag(request_marks::tokenRenewal) || request.headers.has("authorization"))
        co_return request;
    // A request re-sent by onError already has its header and never gets here. Without a stored
    // token the request goes out with no authorization header.
    const QString token = co_await m_tokens->accessToken();
    if (!token.isEmpty())
        request.headers.set("authorization", bearerPrefix + token.toUtf8());
    co_return request;
}

QCoro::Task<ErrorOutcome> AuthInterceptor::onError(ApiException error) {
    const ApiRequest& failed = error.request();
    if (error.statusCode() != 401 || isTokenRequest(failed) ||
        failed.extraFlag(request_marks::resentAfterRenewal))
        co_return ErrorOutcome::next(std::move(error));
    // A request sent without a bearer token did not fail for an expired one, so no renewal is
    // tried.
    const QString used = bearerToken(failed);
    if (used.isEmpty())
        co_return ErrorOutcome::next(std::move(error));

    // No stored token: the session has ended meanwhile, nothing to renew.
    QString token = co_await m_tokens->accessToken();
    // If a request sent with token A gets its 401 after B was stored, A differs from B and B is
    // used at once; only an unchanged token leads to a renewal.
    if (token == used)
        token = co_await renewedAccessToken();
    if (token.isEmpty())
        co_return ErrorOutcome::next(std::move(error));

    ApiRequest again = failed;
    again.headers.set("authorization", bearerPrefix + token.toUtf8());
    again.setExtraFlag(request_marks::resentAfterRenewal);
    std::optional<ApiResponse> response;
    std::optional<ApiException> repeatedError;
    try {
        if (!m_client)
            throw ApiClient::closedError(std::move(again), false);
        response = co_await m_client->fetch(std::move(again));
    } catch (const ApiException& e) {
        repeatedError = e;
    }
    if (response)
        co_return ErrorOutcome::resolve(std::move(*response));
    // Rejecting makes the re-send's own error the result of the call. Exceptions other than
    // ApiException are not caught above and leave the coroutine.
    co_return ErrorOutcome::reject(std::move(*repeatedError));
}

// Nothing suspends between the test of m_renewing and setting it, so on one thread two callers
// cannot both start a renewal.
QCoro::Task<QString> AuthInterceptor::renewedAccessToken() {
    if (m_renewing) {
        const QString token = co_await qCoro(m_gate.get(), &RenewalGate::finished);
        co_return token;
    }
    m_renewing = true;
    QString token;
    // An exception that escaped here would leave m_renewing set and the waiting requests without a
    // signal.
    try {
        token = co_await renew();
    } catch (const std::exception& e) {
        qCWarning(lcHttp) << "token renewal failed:" << e.what();
    }
    // Cleared before the signal, so a request that needs a renewal after waking starts a new one
    // instead of waiting for a signal already sent.
    m_renewing = false;
    emit m_gate->finished(token);
    co_return token;
}

QCoro::Task<QString> AuthInterceptor::renew() {
    const QString refresh = co_await m_tokens->refreshToken();
    ApiRequest request;
    request.method = "POST";
    // Method and path must satisfy isTokenRequest; otherwise a 401 to the renewal would make it
    // wait for its own end.
    request.path = QStringLiteral("/access-tokens");
    request.body = Json::object();
    // Without a refresh token the request still goes out, with an empty object as its body.
    if (!refresh.isEmpty())
        (*request.body)["refreshToken"] = refresh.toStdString();
    request.setExtraFlag(request_marks::tokenRenewal);

    std::optional<ApiResponse> response;
    bool answered = false;
    try {
        if (!m_client)
            throw ApiClient::closedError(std::move(request), false);
        response = co_await m_client->fetch(std::move(request));
    } catch (const ApiException& e) {
        // An error that carries a response counts as an answer, whatever its status.
        answered = e.response().has_value();
    }
    if (!response && !answered) {
        // No answer (network): the tokens may still be good, so the session stays.
        qCWarning(lcHttp) << "token renewal got no answer; session kept";
        co_return QString();
    }
    const QString access = response ? textMember(response->data, "accessToken") : QString();
    const QString newRefresh = response ? textMember(response->data, "refreshToken") : QString();
    // Both tokens are required, so half a pair is never stored.
    if (access.isEmpty() || newRefresh.isEmpty()) {
        qCWarning(lcHttp) << "token renewal refused; signing out";
        if (m_signOut)
            m_signOut();
        co_return QString();
    }
    // Saved before the gate reports, so requests that start after the waiters wake find the new
    // token in the store.
    co_await m_tokens->saveTokens(access, newRefresh);
    co_return access;
}
