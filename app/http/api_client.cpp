#include "http/api_client.h"

#include "http/http_log.h"
#include "http/one_shot_body.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <coroutine>
#include <memory>
#include <utility>

namespace {

ApiClient* g_instance = nullptr;

ApiErrorKind kindOf(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::SslHandshakeFailedError:
        return ApiErrorKind::badCertificate;
    case QNetworkReply::OperationCanceledError:
        return ApiErrorKind::cancel;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ContentReSendError:
        return ApiErrorKind::connectionError;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return ApiErrorKind::connectionTimeout;
    default:
        return ApiErrorKind::unknown;
    }
}

// Errors that Qt reports before anything was written to the server.
bool failsBeforeSending(QNetworkReply::NetworkError error) {
    return error == QNetworkReply::ConnectionRefusedError || error == QNetworkReply::HostNotFoundError ||
           error == QNetworkReply::ProxyConnectionRefusedError || error == QNetworkReply::ProxyNotFoundError;
}

// Failures of the connection or the proxy, as opposed to an answer's status.
bool failedOnTheWay(QNetworkReply::NetworkError error) {
    return error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

// Methods whose repetition changes nothing on the server: the connectivity
// re-send may send them again, and they may share kept-alive connections.
bool isIdempotent(const QByteArray& method) {
    return method == "GET" || method == "PUT" || method == "HEAD" || method == "OPTIONS";
}

QString failureText(QNetworkReply::NetworkError error, ApiErrorKind kind, bool answerBegun) {
    // Qt's own text names the URL, which may carry a token: keep only the kind.
    if (answerBegun)
        return QStringLiteral("the connection broke before the whole answer arrived");
    if (error == QNetworkReply::ContentReSendError || error == QNetworkReply::RemoteHostClosedError)
        return QStringLiteral("the server closed the connection before answering");
    return QString::fromLatin1(apiErrorKindName(kind));
}

// Resumes the waiting call from the event loop once the reply has finished,
// never from inside Qt's own emission: the call may go on to send the next
// request, or end and drop the objects that are still emitting.
// A reply deleted with its client (the client closed while the call waits)
// resumes the call too, once. The awaiter holds a plain pointer: GCC 12
// mishandles awaiter temporaries that have a destructor.
struct ReplyFinished {
    QNetworkReply* reply;
    bool await_ready() const { return reply->isFinished(); }
    void await_suspend(std::coroutine_handle<> waiting) const {
        auto resumed = std::make_shared<bool>(false);
        auto resumeOnce = [waiting, resumed] {
            if (std::exchange(*resumed, true))
                return;
            QTimer::singleShot(0, [waiting] { waiting.resume(); });
        };
        QObject::connect(reply, &QNetworkReply::finished, reply, resumeOnce, Qt::SingleShotConnection);
        QObject::connect(reply, &QObject::destroyed, resumeOnce);
    }
    void await_resume() const {}
};

const QString& closedClientText() {
    static const QString text = QStringLiteral("the client was closed before the answer arrived");
    return text;
}

bool isClosedClient(const ApiException& failure) {
    return failure.kind() == ApiErrorKind::cancel && failure.message() == closedClientText();
}

} // namespace

ApiClient::ApiClient(QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)),
      m_oneShotNetwork(new QNetworkAccessManager(this)) {
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_oneShotNetwork->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

ApiClient::~ApiClient() {
    if (g_instance == this)
        g_instance = nullptr;
}

ApiClient& ApiClient::instance() {
    if (!g_instance)
        g_instance = new ApiClient(qApp);
    return *g_instance;
}

void ApiClient::setInstance(ApiClient* client) {
    g_instance = client;
}

void ApiClient::addInterceptor(std::shared_ptr<Interceptor> interceptor) {
    m_interceptors.push_back(std::move(interceptor));
}

QCoro::Task<ApiResponse> ApiClient::get(QString path, RequestOptions options) {
    return call("GET", std::move(path), std::move(options));
}
QCoro::Task<ApiResponse> ApiClient::post(QString path, RequestOptions options) {
    return call("POST", std::move(path), std::move(options));
}
QCoro::Task<ApiResponse> ApiClient::put(QString path, RequestOptions options) {
    return call("PUT", std::move(path), std::move(options));
}
QCoro::Task<ApiResponse> ApiClient::patch(QString path, RequestOptions options) {
    return call("PATCH", std::move(path), std::move(options));
}

QCoro::Task<ApiResponse> ApiClient::call(QByteArray method, QString path, RequestOptions options) {
    ApiRequest request;
    request.method = std::move(method);
    request.path = std::move(path);
    request.query = std::move(options.query);
    request.body = std::move(options.body);
    request.headers = std::move(options.headers);
    request.extra = std::move(options.extra);
    return fetch(std::move(request));
}

QCoro::Task<ApiResponse> ApiClient::fetch(ApiRequest request) {
    // Copies: an interceptor added while this call waits does not join it halfway.
    const auto chain = m_interceptors;
    for (const auto& interceptor : chain)
        request = co_await interceptor->onRequest(std::move(request));

    std::optional<ApiException> failure;
    std::optional<ApiResponse> response;
    try {
        response = co_await transmit(request);
    } catch (const ApiException& e) {
        failure = e;
    }
    if (response) {
        for (const auto& interceptor : chain)
            response = co_await interceptor->onResponse(std::move(*response));
        co_return std::move(*response);
    }

    // A client closed while the call waited: its interceptors may be gone with it.
    if (!isClosedClient(*failure)) {
        for (const auto& interceptor : chain) {
            ErrorOutcome outcome = co_await interceptor->onError(std::move(*failure));
            if (outcome.kind == ErrorOutcome::Resolve)
                co_return std::move(*outcome.response);
            failure = std::move(outcome.error);
            if (outcome.kind == ErrorOutcome::Reject)
                break;
        }
    }
    throw std::move(*failure);
}

QCoro::Task<ApiResponse> ApiClient::transmit(ApiRequest request) {
    const QUrl url = QUrl::fromEncoded(request.fullUrl(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        throw ApiException(ApiErrorKind::unknown, request, std::nullopt,
                           QStringLiteral("invalid request URL"), false);

    QNetworkRequest networkRequest(url);
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                QNetworkRequest::ManualRedirectPolicy);
    QByteArray payload;
    if (request.body) {
        payload = QByteArray::fromStdString(request.body->dump());
        request.headers.setIfAbsent("content-type", "application/json");
    }
    for (const auto& [name, value] : request.headers.entries())
        networkRequest.setRawHeader(name, value);

    // Sent once on the wire: a body Qt cannot rewind for its own re-send (an
    // empty one for a GET too), HTTP/1.1 only (the HTTP/2 path rewinds
    // differently). The client's own re-send of a GET or PUT is then the only one.
    networkRequest.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    auto* body = new OneShotBody(payload);
    networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, body->size());
    QNetworkReply* reply = nullptr;
    if (isIdempotent(request.method)) {
        reply = m_network->sendCustomRequest(networkRequest, request.method, body);
    } else {
        // A connection of its own that is not kept: a kept-alive one that the
        // server is just closing would fail a request the server never saw.
        networkRequest.setRawHeader("Connection", "close");
        reply = request.method == "POST"
                    ? m_oneShotNetwork->post(networkRequest, body)
                    : m_oneShotNetwork->sendCustomRequest(networkRequest, request.method, body);
    }
    body->setParent(reply);

    // Our own inactivity timer: a transfer time-out would end as a plain
    // cancellation, and we must tell "never reached the server" from "no answer".
    bool sent = false;
    bool timedOut = false;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setInterval(m_timeout);
    QObject::connect(&timer, &QTimer::timeout, reply, [&] {
        timedOut = true;
        QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    });
    QObject::connect(reply, &QNetworkReply::requestSent, &timer, [&] {
        sent = true;
        timer.start();
    });
    // An empty body reports 0 of 0 once the request's head is on the socket
    // (Qt then never says requestSent), but also when a refused connection
    // ends: it tells only a time-out apart.
    bool emptyBodyWritten = false;
    QObject::connect(reply, &QNetworkReply::uploadProgress, &timer, [&](qint64 bytesSent, qint64 bytesTotal) {
        if (bytesSent > 0)
            sent = true;
        else if (bytesTotal == 0)
            emptyBodyWritten = true;
        timer.start();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &timer, [&] { timer.start(); });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &timer, [&] {
        sent = true;
        timer.start();
    });
    timer.start();

    const QPointer<QNetworkReply> alive(reply);
    co_await ReplyFinished{reply};
    if (!alive)
        throw ApiException(ApiErrorKind::cancel, request, std::nullopt, closedClientText(), true);
    timer.stop();
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owner(
        reply, [](QNetworkReply* r) { r->deleteLater(); });
    reply->disconnect(&timer);

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (timedOut) {
        sent = sent || emptyBodyWritten;
        const auto kind = sent ? ApiErrorKind::receiveTimeout : ApiErrorKind::connectionTimeout;
        qCWarning(lcHttp).noquote() << request.describe() << "->" << apiErrorKindName(kind);
        throw ApiException(kind, request, std::nullopt, QString::fromLatin1(apiErrorKindName(kind)), sent);
    }
    const auto error = reply->error();
    // A status with a failure of the connection is an answer cut short: it did not arrive whole.
    if (status.isValid() && !failedOnTheWay(error)) {
        const int code = status.toInt();
        const bool success = code >= 200 && code <= 299;
        Json data;
        try {
            data = decodeBody(reply->readAll());
        } catch (const JsonReadError& e) {
            qCWarning(lcHttp).noquote()
                << request.describe() << "->" << code << "unreadable answer:" << e.what();
            // A refusal keeps its status; only an answer to read fails as a reader error.
            if (success)
                throw;
        }
        ApiResponse response{code, std::move(data), request};
        qCDebug(lcHttp).noquote() << request.describe() << "->" << response.statusCode;
        if (success)
            co_return response;
        throw ApiException(ApiErrorKind::badResponse, request, std::move(response),
                           QStringLiteral("status %1").arg(code), true);
    }
    const auto kind = kindOf(error);
    const bool mayHaveArrived = sent || !failsBeforeSending(error);
    const QString text = failureText(error, kind, status.isValid());
    qCWarning(lcHttp).noquote() << request.describe() << "->" << text;
    throw ApiException(kind, request, std::nullopt, text, mayHaveArrived);
}
