#pragma once

#include "models/core/record.h"

#include <QString>

// Settings of one installation, kept in a JSON file beside the program
// ("quorvel_app.json"); the environment variable QUORVEL_SETTINGS_FILE names
// another file (tests, scripts/run). Secrets stay out of the text form.
struct InstallationSettings {
    std::optional<std::string> printerToken;
    std::optional<std::string> sentryDsn;
    std::string backendScheme = "https";
    // host, or host:port
    std::string backendHost = "api.quorvel.com";
    std::string privacyPolicyUrl = "https://quorvel.com/privacy_policy.pdf";
    std::string platformLogoBaseUrl = "https://cdn.quorvel.com/platforms/";
    QV_RECORD(InstallationSettings)
    static auto fields() {
        return std::make_tuple(field("printerToken", &InstallationSettings::printerToken, Secret),
                               field("sentryDsn", &InstallationSettings::sentryDsn, Secret),
                               field("backendScheme", &InstallationSettings::backendScheme),
                               field("backendHost", &InstallationSettings::backendHost),
                               field("privacyPolicyUrl", &InstallationSettings::privacyPolicyUrl),
                               field("platformLogoBaseUrl", &InstallationSettings::platformLogoBaseUrl));
    }

    static inline const char* fileVariable = "QUORVEL_SETTINGS_FILE";

    // The file in use: the variable's path when set, else the one beside the program.
    static QString filePath();
    // Reads and checks the file. A missing file gives the defaults (without a
    // printer token); unreadable JSON, a scheme other than http or https and a
    // host that is no plain host[:port] throw std::runtime_error naming the
    // problem, never a value.
    static InstallationSettings load(const QString& path);
    // The settings of this process, read on first use.
    static const InstallationSettings& current();
    // Forgets the settings read, so that the next use reads the file again (tests).
    static void reset();
};
