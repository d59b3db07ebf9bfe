/*
 * Puts the configuration together as a JSON map and reads Config from it, so that a missing or
 * unfit value surfaces as one JsonReadError, rethrown with the settings file's path.
 */
#include "providers/flavor_service.h"

#include "providers/installation_settings.h"

#include <stdexcept>

Json FlavorService::configurationMap(const InstallationSettings& installation) {
    const std::string origin = installation.backendScheme + "://" + installation.backendHost;
    Json map = Json::object();
    map["apiUrl"] = origin + "/v1/mobile";
    map["altUrl"] = origin + "/v1";
    map["env"] = "PROD";
    map["socketUrl"] = origin + "/v2/message";
    map["production"] = true;
    map["appName"] = "quorvel-prod";
    // An unset token leaves the key out, and reading Config then fails.
    if (installation.printerToken)
        map["printerToken"] = *installation.printerToken;
    if (installation.sentryDsn)
        map["sentryDsn"] = *installation.sentryDsn;
    return map;
}

// The settings are loaded before the other constructor's try block is entered, so their own errors
// pass through unchanged.
FlavorService::FlavorService() : FlavorService(InstallationSettings::current()) {}

FlavorService::FlavorService(const InstallationSettings& installation) {
    try {
        m_config = recordFromJson<Config>(configurationMap(installation));
    } catch (const JsonReadError& e) {
        // The message names the key and the problem, never a value.
        throw std::runtime_error("flavor configuration rejected (" + e.path() + ": " + e.problem() +
                                 "); the installation settings file " +
                                 InstallationSettings::filePath().toStdString() + " must provide it");
    }
}
