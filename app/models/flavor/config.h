#pragma once

#include "constants/order_enums.h"
#include "models/core/record.h"

// The build-flavor configuration: environment, the REST and hub addresses, the
// printer access token and the error-reporting endpoint. Read once by
// FlavorService; never fetched nor sent.
struct Config {
    FlavorType env = FlavorType::PROD;
    bool production = false;
    std::string socketUrl;
    std::string apiUrl;
    std::string altUrl;
    std::string printerToken;
    std::optional<std::string> sentryDsn;
    QV_RECORD(Config)
    static auto fields() {
        return std::make_tuple(
            field("env", &Config::env, Required), field("production", &Config::production, Required),
            field("socketUrl", &Config::socketUrl, Required), field("apiUrl", &Config::apiUrl, Required),
            field("altUrl", &Config::altUrl, Required),
            field("printerToken", &Config::printerToken, Required | Secret),
            field("sentryDsn", &Config::sentryDsn, Secret));
    }
};
