/*
 * Asks the monitor once for a starting value, then listens to it and publishes only results that
 * flip the yes-or-no answer, keeping the last one for later subscribers.
 */
#include "hooks/connectivity_state.h"

#include "hooks/replay_subscription.h"

#include <QPointer>

ConnectivityState::ConnectivityState(std::unique_ptr<ConnectivityMonitor> monitor, QObject* parent)
    : QObject(parent), m_monitor(std::move(monitor)) {
    firstCheck();
}

QCoro::Task<> ConnectivityState::firstCheck() {
    // The state may be destroyed while the check is awaited; no member may be touched before this
    // is tested.
    QPointer<ConnectivityState> self(this);
    const auto results = co_await m_monitor->checkConnectivity();
    if (!self)
        co_return;
    m_hasConnection = ConnectivityExtension::isHasInternet(results);
    connect(m_monitor.get(), &ConnectivityMonitor::connectivityChanged, this, &ConnectivityState::onResults);
}

void ConnectivityState::onResults(const QList<ConnectivityResult>& results) {
    const bool hasInternet = ConnectivityExtension::isHasInternet(results);
    // A move from wifi to ethernet is true both times and publishes nothing.
    if (m_hasConnection == hasInternet)
        return;
    m_hasConnection = hasInternet;
    // Stored before the signal, so a slot that reads lastPublished gets the new value.
    m_lastPublished = hasInternet;
    emit connectionChange(hasInternet);
}

QMetaObject::Connection ConnectivityState::subscribe(QObject* context, std::function<void(bool)> onChange) {
    return subscribeWithReplay(this, &ConnectivityState::connectionChange, m_lastPublished, context,
                               std::move(onChange));
}
