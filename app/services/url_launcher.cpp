/*
 * Opens URLs through QDesktopServices, behind a replaceable launcher that instance() creates on
 * first use.
 */
#include "services/url_launcher.h"

#include <QDesktopServices>

namespace {

class DesktopUrlLauncher : public UrlLauncher {
public:
    QCoro::Task<bool> launch(QUrl url) override {
        const bool opened = QDesktopServices::openUrl(url);
        co_return opened;
    }
};

std::unique_ptr<UrlLauncher>& current() {
    static std::unique_ptr<UrlLauncher> launcher;
    return launcher;
}

} // namespace

UrlLauncher& UrlLauncher::instance() {
    if (!current())
        current() = std::make_unique<DesktopUrlLauncher>();
    return *current();
}

// Destroys the previous launcher, so references from instance() must not be kept across this call.
void UrlLauncher::setInstance(std::unique_ptr<UrlLauncher> launcher) {
    current() = std::move(launcher);
}
