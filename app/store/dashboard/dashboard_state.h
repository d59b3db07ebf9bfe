#pragma once

#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>

class SocketState;

// The part of the dashboard's store that the hub connection needs: the refetch
// after a completed hub reconnection (also run when connectivity returns).
// The board, cash-desk and menu stores plug their refresh actions in as steps;
// each step runs only while its store is registered.
class DashboardState : public QObject {
    Q_OBJECT
public:
    struct ReconnectSteps {
        std::function<void()> refetchBoard;             // started, not waited for
        std::function<QCoro::Task<>()> refreshCashDesk; // waited for
        std::function<QCoro::Task<>()> reloadMenu;      // waited for, after the cash desk
    };

    using QObject::QObject;

    void setReconnectSteps(ReconnectSteps steps) { m_steps = std::move(steps); }

    // Starts the hub connection without waiting; onReconnect becomes the
    // callback of its completed reconnections.
    void connectHub(SocketState& socket);

    QCoro::Task<> onReconnect();

private:
    ReconnectSteps m_steps;
};
