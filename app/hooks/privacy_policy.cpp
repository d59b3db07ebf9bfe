/*
 * Tries to open the policy address through the replaceable UrlLauncher, and otherwise raises a
 * fallback flag and waits until closeFallback lowers it.
 */
#include "hooks/privacy_policy.h"
#include "hooks/next_signal.h"

#include "providers/installation_settings.h"

#include <QDesktopServices>
#include <QJSEngine>

UrlLauncher& UrlLauncher::current() {
    static UrlLauncher launcher{[](const QUrl& url) {
                                    return url.isValid() &&
                                           (url.scheme() == u"https" || url.scheme() == u"http");
                                },
                                [](const QUrl& url) { return QDesktopServices::openUrl(url); }};
    return launcher;
}

PrivacyPolicy& PrivacyPolicy::instance() {
    static PrivacyPolicy* policy = new PrivacyPolicy();
    return *policy;
}

PrivacyPolicy* PrivacyPolicy::create(QQmlEngine*, QJSEngine*) {
    // Without this the QML engine could take ownership of the singleton and delete it, while
    // instance() still hands it out.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

QString PrivacyPolicy::address() const {
    return QString::fromStdString(InstallationSettings::current().privacyPolicyUrl);
}

QCoro::Task<> PrivacyPolicy::openPrivacyPolicy() {
    const QUrl url(address());
    auto& launcher = UrlLauncher::current();
    if (launcher.canLaunch(url) && launcher.launch(url))
        co_return;
    // A second call while the dialog is open emits nothing and waits for the same close.
    if (!m_fallbackVisible) {
        m_fallbackVisible = true;
        emit fallbackChanged();
    }
    // The emission that opened the dialog came before this wait began, so the next one is the
    // close.
    co_await nextSignal(this, &PrivacyPolicy::fallbackChanged);
}

void PrivacyPolicy::closeFallback() {
    if (!m_fallbackVisible)
        return;
    m_fallbackVisible = false;
    emit fallbackChanged();
}
