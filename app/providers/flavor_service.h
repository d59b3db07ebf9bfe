#pragma once

#include "models/flavor/config.h"

struct InstallationSettings;

// The flavor of this build (always PROD) and its configuration, read once when
// the locator creates the service. Six values are constants of the module; the
// printer token, the error-reporting endpoint and the backend's scheme and host
// come from the installation settings. Without a printer token the service
// cannot be created (std::runtime_error) and the application does not start.
class FlavorService {
public:
    FlavorService();
    explicit FlavorService(const InstallationSettings& installation);

    FlavorType flavor() const { return m_flavor; }
    const Config& config() const { return m_config; }
    bool isProduction() const { return m_flavor == FlavorType::PROD; }
    bool isDevelopment() const { return m_flavor == FlavorType::DEV; }

    // The configuration map that Config is read from: the built-in constants
    // plus the installation's values.
    static Json configurationMap(const InstallationSettings& installation);

private:
    FlavorType m_flavor = FlavorType::PROD;
    Config m_config;
};
