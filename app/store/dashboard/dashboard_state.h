#pragma once

#include "store/dashboard/dashboard_calls.h"

#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <vector>

// The dashboard page's store: starts the signed-in terminal's hub connection
// and app-wide stores in a fixed order, refreshes them on a periodic tick and
// after every reconnection or return of connectivity, and remembers the
// active section. It owns none of the stores' data.
//
// A start-up step that fails does not leave the terminal half started: the
// failure is shown once and the start-up runs again from the failed step
// after the hub's reconnection delays (5 s, 10 s, then every 15 s) until it
// succeeds or the store is disposed.
class DashboardState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the dashboard page")
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)
public:
    using OnConnectResult = DashboardCalls::OnConnectResult;

    struct Timings {
        std::chrono::milliseconds tick{3000};
        // Multiplies the retry delays of a failed start-up (tests shorten them).
        double retryScale = 1.0;
    };

    explicit DashboardState(QObject* parent = nullptr);
    DashboardState(DashboardCalls calls, Timings timings, QObject* parent = nullptr);
    ~DashboardState() override;

    // The connectivity stream's latest value; true until it says otherwise.
    bool isConnected() const { return m_isConnected; }
    int index() const { return m_index; }
    void setIndex(int index);
    bool isTimerRunning() const { return m_timer.isActive(); }
    bool hasConnectivitySubscription() const { return static_cast<bool>(m_connectivitySubscription); }
    bool isStartupRetrying() const { return m_retrying; }

    // Completes when the start-up has succeeded, or has failed once (its
    // retries then go on by themselves), or has signed out for want of a
    // stored user id.
    QCoro::Task<> initState(OnConnectResult onConnectResult);
    // Refetches the board, the cash-desk session and the menu, each only while its store is registered.
    QCoro::Task<> onReconnect();
    // One call of the timer with its tick number (from 1).
    QCoro::Task<> tick(int n);
    // Stops the timer, the connectivity subscription and a pending retry, and
    // releases the orders store's sound players.
    void dispose();

    QString toString() const;

signals:
    void indexChanged();

private:
    using Step = std::function<QCoro::Task<>()>;
    std::vector<Step> startupSteps();
    // Runs the steps from the first one not done yet; true when all are done
    // and the timer and connectivity subscription are started.
    QCoro::Task<bool> runStartup();
    QCoro::Task<> retryStartup();
    void startTimerAndConnectivity();
    void onConnectivity(bool hasInternet);
    void startReconnect();

    DashboardCalls m_calls;
    Timings m_timings;
    bool m_isConnected = true;
    int m_index = 0;
    QTimer m_timer;
    int m_tickCount = 0;
    QMetaObject::Connection m_connectivitySubscription;
    OnConnectResult m_onConnectResult;
    std::vector<Step> m_steps;
    std::size_t m_nextStep = 0;
    bool m_retrying = false;
    bool m_disposed = false;
};
