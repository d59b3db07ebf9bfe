/*
 * Completes a request on its way out: asks the source for the base URLs, picks one by the
 * request's mark, then strips body and query in place.
 */
#include "http/interceptors/api_interceptor.h"

ApiInterceptor::ApiInterceptor(ApiUrlsSource urls) : m_urls(std::move(urls)) {}

QCoro::Task<ApiRequest> ApiInterceptor::onRequest(ApiRequest request) {
    const ApiUrls urls = m_urls ? m_urls() : ApiUrls{};
    request.baseUrl = request.extraFlag(request_marks::useAltUrl) ? urls.altUrl : urls.apiUrl;
    request.headers.set("x-device-type", "windows");
    // A body that is a list or a plain value goes out untouched.
    if (request.body && request.body->is_object())
        clearDataRecursively(*request.body);
    clearDataRecursively(request.query);
    co_return request;
}

void ApiInterceptor::clearDataRecursively(Json& map) {
    if (!map.is_object())
        return;
    for (auto& entry : map.items())
        if (entry.value().is_object())
            clearDataRecursively(entry.value());
    for (auto it = map.begin(); it != map.end();) {
        // {"a":null,"value":null,"c":[],"d":{"e":null}} becomes {"value":null,"d":{}}: an object
        // emptied by the cleaning stays.
        const bool drop = (it->is_null() && it.key() != "value") || (it->is_array() && it->empty()) ||
                          it.key() == "runtimeType";
        // erase returns the next entry; advancing the erased iterator would be invalid.
        if (drop)
            it = map.erase(it);
        else
            ++it;
    }
}
