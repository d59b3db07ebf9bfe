#pragma once

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>

// The connectivity hook: used once, by MyApp, so that the whole application
// has one banner. Each published change replaces the banner: offline stays
// until the next change, online goes after 3 s. While the navigator does not
// exist yet a change is only logged. A backend that stops or starts answering
// while the device is online changes the banner in the same way, and the
// banner then names the server, not the internet (byServer).
class ConnectivityHook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool bannerVisible READ bannerVisible NOTIFY bannerChanged)
    Q_PROPERTY(bool offline READ offline NOTIFY bannerChanged)
    Q_PROPERTY(bool byServer READ byServer NOTIFY bannerChanged)
    Q_PROPERTY(int bannerKey READ bannerKey NOTIFY bannerChanged)
public:
    explicit ConnectivityHook(QObject* parent = nullptr);

    static inline std::chrono::milliseconds onlineBannerFor{3000};

    bool bannerVisible() const { return m_visible; }
    bool offline() const { return m_offline; }
    bool byServer() const { return m_byServer; }
    int bannerKey() const { return m_key; }

signals:
    void bannerChanged();

private:
    void onConnectionChange(bool hasInternet, bool byServer);
    void dismissBanner();

    bool m_deviceOnline = true;
    bool m_visible = false;
    bool m_offline = false;
    bool m_byServer = false;
    int m_key = 0;
    QTimer m_onlineTimer;
};
