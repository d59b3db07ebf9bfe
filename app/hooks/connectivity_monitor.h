#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>

#include <functional>
#include <memory>

enum class ConnectivityResult { bluetooth, wifi, ethernet, mobile, none, vpn, other };

namespace ConnectivityExtension {
// Ethernet, mobile, vpn or wifi count as internet; bluetooth, other and none do not.
bool isHasInternet(const QList<ConnectivityResult>& results);
} // namespace ConnectivityExtension

// The platform's connectivity: the current results and their changes.
class ConnectivityMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QCoro::Task<QList<ConnectivityResult>> checkConnectivity() = 0;

    // Makes the monitor that new ConnectivityStates use; tests replace it.
    using Factory = std::function<std::unique_ptr<ConnectivityMonitor>()>;
    static Factory& factory();

signals:
    void connectivityChanged(const QList<ConnectivityResult>& results);
};

// Over QNetworkInformation. An unknown reachability counts as connected:
// some systems never report one, and a terminal that believes itself offline
// refuses to take orders.
class NetworkInformationMonitor : public ConnectivityMonitor {
    Q_OBJECT
public:
    explicit NetworkInformationMonitor(QObject* parent = nullptr);
    QCoro::Task<QList<ConnectivityResult>> checkConnectivity() override;

private:
    void watch();
    QList<ConnectivityResult> current() const;
};
