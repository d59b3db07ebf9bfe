#pragma once

#include "http/api_urls.h"
#include "http/interceptors/interceptor.h"

// Gives every request its base URL and device header and cleans body and query.
class ApiInterceptor : public Interceptor {
public:
    explicit ApiInterceptor(ApiUrlsSource urls);

    QCoro::Task<ApiRequest> onRequest(ApiRequest request) override;

    // Cleans one object in place, nested objects first (lists are not entered):
    // drops null values except under "value", empty lists, and "runtimeType".
    static void clearDataRecursively(Json& map);

private:
    ApiUrlsSource m_urls;
};
