/*
 * Finds, reads and checks the settings file and keeps the result for the process. current() fills
 * the cache only once load() has returned, so after a failure the next call tries again. reset()
 * destroys the cached object, and with it what earlier references from current() point to.
 */
#include "providers/installation_settings.h"

#include "models/core/json_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUrl>

#include <memory>
#include <stdexcept>

namespace {
std::unique_ptr<InstallationSettings>& cached() {
    static std::unique_ptr<InstallationSettings> settings;
    return settings;
}

void checkBackend(const InstallationSettings& s) {
    if (s.backendScheme != "https" && s.backendScheme != "http")
        throw std::runtime_error("installation settings: backendScheme must be \"https\" or \"http\"");
    // Parsed as part of a whole URL, so that anything beyond host and port lands in another
    // component: "example:8080" passes, while "example/v1" fails by its path.
    const QUrl url(QString::fromStdString(s.backendScheme + "://" + s.backendHost), QUrl::StrictMode);
    const bool plainHost = url.isValid() && !url.host().isEmpty() && url.path().isEmpty() &&
                           url.userInfo().isEmpty() && !url.hasQuery() && !url.hasFragment();
    if (!plainHost)
        throw std::runtime_error(
            "installation settings: backendHost must be a host name with an optional port");
}
} // namespace

QString InstallationSettings::filePath() {
    const QString overridden = qEnvironmentVariable(fileVariable);
    if (!overridden.isEmpty())
        return overridden;
    // applicationDirPath() needs the QCoreApplication to exist already.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("quorvel_app.json"));
}

InstallationSettings InstallationSettings::load(const QString& path) {
    QFile file(path);
    // Only a missing file means defaults; one that exists but cannot be opened throws.
    if (!file.exists())
        return InstallationSettings{};
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("installation settings: cannot read " + path.toStdString());
    InstallationSettings settings;
    try {
        const auto json = json_text::tryParse(file.readAll().toStdString());
        if (!json)
            throw std::runtime_error("installation settings: " + path.toStdString() + " is not valid JSON");
        settings = recordFromJson<InstallationSettings>(*json);
    } catch (const JsonReadError& e) {
        throw std::runtime_error(std::string("installation settings: ") + e.what());
    }
    checkBackend(settings);
    return settings;
}

const InstallationSettings& InstallationSettings::current() {
    if (!cached())
        cached() = std::make_unique<InstallationSettings>(load(filePath()));
    return *cached();
}

void InstallationSettings::reset() {
    cached().reset();
}
