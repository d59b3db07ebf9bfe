/*
 * Opens links through ShellExecuteW on Windows and xdg-open elsewhere. The launcher in use sits in
 * one static pointer that instance() fills on demand.
 */
#include "services/companion_launcher.h"

#ifdef _WIN32
#include <windows.h>

#include <shellapi.h>
#else
#include <QProcess>
#endif

namespace {

// The shell's own opener, given the link verbatim (no shell parses it).
bool openLink(const QString& link) {
#ifdef _WIN32
    const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(
        nullptr, L"open", reinterpret_cast<LPCWSTR>(link.utf16()), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW signals success with a value above 32; lower values are error codes.
    return result > 32;
#else
    // True means xdg-open was started, not that it found an application for the link.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {link});
#endif
}

class SystemCompanionLauncher : public CompanionLauncher {
public:
    QCoro::Task<bool> launch(QString link) override { co_return openLink(link); }
};

std::unique_ptr<CompanionLauncher>& current() {
    static std::unique_ptr<CompanionLauncher> launcher;
    return launcher;
}

} // namespace

CompanionLauncher& CompanionLauncher::instance() {
    if (!current())
        current() = std::make_unique<SystemCompanionLauncher>();
    return *current();
}

// The previous launcher is destroyed here, so references obtained from instance() become invalid.
void CompanionLauncher::setInstance(std::unique_ptr<CompanionLauncher> launcher) {
    current() = std::move(launcher);
}
