/*
 * Turns QNetworkInformation's reachability and transport medium into a list of one
 * ConnectivityResult and sends it on each change. Watching begins through FirstFrame::whenShown; a
 * check made before a backend is loaded gets ethernet from current(). isHasInternet reduces such a
 * list to yes or no, and factory() holds the replaceable maker of monitors.
 */
#include "hooks/connectivity_monitor.h"

#include "providers/first_frame.h"

#include <QNetworkInformation>

bool ConnectivityExtension::isHasInternet(const QList<ConnectivityResult>& results) {
    for (auto r : results)
        if (r == ConnectivityResult::ethernet || r == ConnectivityResult::mobile ||
            r == ConnectivityResult::vpn || r == ConnectivityResult::wifi)
            return true;
    return false;
}

ConnectivityMonitor::Factory& ConnectivityMonitor::factory() {
    // Built on the first call and shared after it: assigning through the returned reference
    // changes what later callers make.
    static Factory make = [] { return std::make_unique<NetworkInformationMonitor>(); };
    return make;
}

NetworkInformationMonitor::NetworkInformationMonitor(QObject* parent) : ConnectivityMonitor(parent) {
    // The platform's backends (GLib, NetworkManager over D-Bus) load a dozen
    // libraries; until they answer, the terminal counts as connected anyway.
    FirstFrame::whenShown(this, [this] { watch(); });
}

void NetworkInformationMonitor::watch() {
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadDefaultBackend();
    auto* info = QNetworkInformation::instance();
    if (!info)
        return;
    connect(info, &QNetworkInformation::reachabilityChanged, this,
            [this] { emit connectivityChanged(current()); });
    connect(info, &QNetworkInformation::transportMediumChanged, this,
            [this] { emit connectivityChanged(current()); });
    // A caller that asked before the backend was loaded got the ethernet default, so the state
    // read now is sent without waiting for a change.
    emit connectivityChanged(current());
}

QCoro::Task<QList<ConnectivityResult>> NetworkInformationMonitor::checkConnectivity() {
    co_return current();
}

QList<ConnectivityResult> NetworkInformationMonitor::current() const {
    auto* info = QNetworkInformation::instance();
    if (!info)
        return {ConnectivityResult::ethernet};
    // Reachability goes first: Disconnected over WiFi gives none, while Unknown with an unknown
    // medium falls through both switches to ethernet.
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Disconnected:
    case QNetworkInformation::Reachability::Local:
        return {ConnectivityResult::none};
    default:
        break;
    }
    switch (info->transportMedium()) {
    case QNetworkInformation::TransportMedium::WiFi:
        return {ConnectivityResult::wifi};
    case QNetworkInformation::TransportMedium::Cellular:
        return {ConnectivityResult::mobile};
    case QNetworkInformation::TransportMedium::Bluetooth:
        return {ConnectivityResult::bluetooth};
    default:
        return {ConnectivityResult::ethernet};
    }
}
