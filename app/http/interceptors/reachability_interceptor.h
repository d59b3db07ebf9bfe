#pragma once

#include "http/interceptors/interceptor.h"

// Tells BackendReachability whether each exchange got an answer; changes nothing.
class ReachabilityInterceptor : public Interceptor {
public:
    QCoro::Task<ApiResponse> onResponse(ApiResponse response) override;
    QCoro::Task<ErrorOutcome> onError(ApiException error) override;
};
