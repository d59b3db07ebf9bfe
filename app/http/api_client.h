#pragma once

#include "http/api_exception.h"
#include "http/api_request.h"
#include "http/interceptors/interceptor.h"

#include <QCoroTask>
#include <QObject>

#include <chrono>
#include <memory>
#include <vector>

class QNetworkAccessManager;

struct RequestOptions {
    Json query = Json::object();
    std::optional<Json> body;
    HttpHeaders headers;
    Json extra = Json::object();
};

// The one HTTP client of the process. Every call runs the request hooks, goes
// out over QNetworkAccessManager (redirects are not followed) and then runs the
// response or error hooks. A status outside 200-299 fails the call.
class ApiClient : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultTimeout{24'000};

    explicit ApiClient(QObject* parent = nullptr);
    ~ApiClient() override;

    // The process-wide client, made at first use; tests may put their own in place.
    static ApiClient& instance();
    static void setInstance(ApiClient* client);

    void addInterceptor(std::shared_ptr<Interceptor> interceptor);
    void clearInterceptors() { m_interceptors.clear(); }
    // Connect and receive time-out (no progress for this long).
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

    QCoro::Task<ApiResponse> get(QString path, RequestOptions options = {});
    QCoro::Task<ApiResponse> post(QString path, RequestOptions options = {});
    QCoro::Task<ApiResponse> put(QString path, RequestOptions options = {});
    QCoro::Task<ApiResponse> patch(QString path, RequestOptions options = {});

    // Runs a whole description through the hooks; interceptors re-send through it.
    QCoro::Task<ApiResponse> fetch(ApiRequest request);

    // How a call ends that meets its client closed (a cancellation).
    static ApiException closedError(ApiRequest request, bool requestSent);

signals:
    // The backend refused to renew the session's tokens: the session store signs out.
    void signOutRequested();

private:
    QCoro::Task<ApiResponse> call(QByteArray method, QString path, RequestOptions options);
    // One exchange on the wire, no hooks.
    QCoro::Task<ApiResponse> transmit(ApiRequest request);

    QNetworkAccessManager* m_network;
    // For requests that must not reach the server twice (see transmit).
    QNetworkAccessManager* m_oneShotNetwork;
    std::vector<std::shared_ptr<Interceptor>> m_interceptors;
    std::chrono::milliseconds m_timeout = defaultTimeout;
};
