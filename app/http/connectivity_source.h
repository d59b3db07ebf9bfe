#pragma once

#include <QObject>

// What the connectivity re-send needs to know: whether the device has a
// network connection now, and a report at each change.
class ConnectivitySource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool hasInternet() const = 0;

signals:
    void connectivityChanged(bool hasInternet);
};

// Set by hand: tests, and the fallback when no monitor is wired.
class ManualConnectivitySource : public ConnectivitySource {
    Q_OBJECT
public:
    explicit ManualConnectivitySource(bool online = true, QObject* parent = nullptr)
        : ConnectivitySource(parent), m_online(online) {}
    bool hasInternet() const override { return m_online; }
    void setOnline(bool online) {
        m_online = online;
        emit connectivityChanged(online);
    }

private:
    bool m_online;
};
