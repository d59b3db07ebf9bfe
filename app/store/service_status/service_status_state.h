#pragma once

#include "hooks/loading_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <nlohmann/json.hpp>

// The delivery platforms' order-intake switches of the current branch (Bolt,
// Wolt), both off at creation. They follow the branch, the hub's status
// events of the platforms that were on at start-up, and the switch requests.
class ServiceStatusState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the service locator")
    Q_PROPERTY(bool isBoltActive READ isBoltActive NOTIFY statusChanged)
    Q_PROPERTY(bool isWoltActive READ isWoltActive NOTIFY statusChanged)
    Q_PROPERTY(LoadingState* loadingState READ loadingState CONSTANT)
public:
    using QObject::QObject;

    bool isBoltActive() const { return m_boltActive; }
    bool isWoltActive() const { return m_woltActive; }
    LoadingState* loadingState() { return &m_loading; }

    // Copy the current branch's flags; false without a branch.
    void getBoltStatus();
    void getWoltStatus();
    // Both flags from the branch, then the hub subscriptions of the platforms that are on.
    void initState();
    void connectOnSockets();
    void onBoltStatusSocket();
    void onWoltStatusSocket();
    // A hub message: its first argument is the text of {"status": bool}; anything else is ignored.
    void onEventBolt(const nlohmann::ordered_json& arguments);
    void onEventWolt(const nlohmann::ordered_json& arguments);

    // Asks the server to switch the platform's intake; the flag and the
    // branch change only once it agreed. A failure reaches the caller.
    QCoro::Task<> updateBoltStatus(bool status);
    QCoro::Task<> updateWoltStatus(bool status);

    // The dialog's button: switches the platform to the opposite of its flag;
    // `switched` tells the dialog to close, a failure goes to the error reports.
    Q_INVOKABLE void toggle(bool isWolt);

    QString toString() const;

signals:
    void statusChanged();
    void switched(bool isWolt);

private:
    void _setBoltStatus(bool status);
    void _setWoltStatus(bool status);
    void setFlag(bool isWolt, bool status);
    QCoro::Task<> update(bool isWolt, bool status);
    QCoro::Task<> runToggle(bool isWolt);

    bool m_boltActive = false;
    bool m_woltActive = false;
    LoadingState m_loading;
};
