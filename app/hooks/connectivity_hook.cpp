/*
 * Turns device connectivity and backend reachability into one banner. Both sources end in
 * onConnectionChange, which clears the old banner before showing the next.
 */
#include "hooks/connectivity_hook.h"

#include "hooks/backend_reachability.h"
#include "hooks/connectivity_state.h"
#include "providers/service_locator.h"
#include "router/router.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcConnectivity, "quorvel.connectivity")

ConnectivityHook::ConnectivityHook(QObject* parent) : QObject(parent) {
    m_onlineTimer.setSingleShot(true);
    connect(&m_onlineTimer, &QTimer::timeout, this, &ConnectivityHook::dismissBanner);
    auto& locator = ServiceLocator::instance();
    if (locator.isRegistered<ConnectivityState>())
        locator.get<ConnectivityState>().subscribe(this, [this](bool hasInternet) {
            // Remembered for the backend slot below, which stays silent while the device itself is
            // offline.
            m_deviceOnline = hasInternet;
            onConnectionChange(hasInternet, false);
        });
    // A backend that stops answering while the device is online leaves the
    // screens with old figures: the banner says so, naming the server.
    connect(&BackendReachability::instance(), &BackendReachability::reachableChanged, this,
            [this](bool reachable) {
                if (m_deviceOnline)
                    onConnectionChange(reachable, true);
            });
}

void ConnectivityHook::onConnectionChange(bool hasInternet, bool byServer) {
    qCDebug(lcConnectivity) << (hasInternet ? "true" : "false");
    // Also stops the running timer, which could otherwise hide the new banner too early. It comes
    // before the navigator check, so an outdated banner goes even when no new one can be shown.
    dismissBanner();
    if (!router().isNavigatorMounted())
        return;
    m_offline = !hasInternet;
    m_byServer = byServer;
    m_visible = true;
    ++m_key;
    emit bannerChanged();
    // Only the back-online banner times out; an offline one stays until the next change or a
    // dismissal.
    if (hasInternet)
        m_onlineTimer.start(onlineBannerFor);
}

void ConnectivityHook::dismissBanner() {
    m_onlineTimer.stop();
    // Without this check, dismissing twice would signal a change that did not happen.
    if (!m_visible)
        return;
    m_visible = false;
    emit bannerChanged();
}
