#pragma once

#include "hooks/connectivity_monitor.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

// Whether the device has internet, app-wide and kept across sign-outs.
// connectionChange publishes each change after the first check; the first
// value itself is not published.
class ConnectivityState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the service locator")
    Q_PROPERTY(bool hasConnection READ hasConnectionOrTrue NOTIFY connectionChange)
public:
    explicit ConnectivityState(
        std::unique_ptr<ConnectivityMonitor> monitor = ConnectivityMonitor::factory()(),
        QObject* parent = nullptr);

    std::optional<bool> hasConnection() const { return m_hasConnection; }
    std::optional<bool> lastPublished() const { return m_lastPublished; }

    // A behaviour-stream subscription: the last published value first (if
    // any), then each change, for as long as the context object lives.
    QMetaObject::Connection subscribe(QObject* context, std::function<void(bool)> onChange);

signals:
    void connectionChange(bool hasInternet);

private:
    QCoro::Task<> firstCheck();
    bool hasConnectionOrTrue() const { return m_hasConnection.value_or(true); }
    void onResults(const QList<ConnectivityResult>& results);

    std::unique_ptr<ConnectivityMonitor> m_monitor;
    std::optional<bool> m_hasConnection;
    std::optional<bool> m_lastPublished;
};
