#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>

class DashboardState;

// The store of the dashboard's stand-in page until the board exists: its
// drawer entries (each opens its route), the change-user and sign-out
// actions, and what the dashboard starts for the signed-in terminal: the
// device id, the hub connection, the saved printers, the cash desk (first
// refresh, hub events, a refresh every seventh tick and after each hub
// reconnection) and the orders board (its start, the sound and counters every
// tick, new orders every tenth tick, every section every ninetieth and after
// each hub reconnection).
class DashboardPlaceholderState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // [{ routeName, icon, label }] for the current user, in drawer order.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)
public:
    static constexpr std::chrono::milliseconds defaultTick{3000};

    explicit DashboardPlaceholderState(QObject* parent = nullptr);
    // With another tick of the periodic refresh (tests).
    explicit DashboardPlaceholderState(std::chrono::milliseconds tick, QObject* parent = nullptr);

    QVariantList entries() const;

    // Pushes the entry's route; an entry the user may not see does nothing.
    // The shift entry also reloads the desk's transactions.
    Q_INVOKABLE void openSection(const QString& routeName);
    Q_INVOKABLE void changeUser();
    Q_INVOKABLE void logout();

signals:
    void entriesChanged();

private:
    void followAuth();
    QCoro::Task<> startCashDesk();
    void onTick();

    DashboardState* m_dashboard;
    QTimer m_timer;
    int m_tick = 0;
};
