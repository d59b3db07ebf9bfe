#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

// What the dashboard's store asks of the app-wide stores, one call each. The
// defaults look the stores up in the service locator at the moment of the
// call; tests plug in their own. The store checks that the store of a tick or
// reconnection call is registered before it makes the call.
struct DashboardCalls {
    using OnConnectResult = std::function<void(bool connected, QString printerName)>;

    // Start-up, in this order.
    std::function<void(std::function<void()> onReconnect)> connectHub; // not waited for
    std::function<QCoro::Task<>()> initMenu;
    std::function<QCoro::Task<>()> initOptions;
    std::function<QCoro::Task<>()> getSession;
    std::function<QCoro::Task<>()> initOrders;
    std::function<QCoro::Task<>()> initDevice;
    std::function<QCoro::Task<>(OnConnectResult)> initPrinters;
    std::function<void()> initServiceStatus;
    std::function<void()> initCashDesk;

    // Ticks and reconnections. The order fetches run without loading indicators.
    std::function<QCoro::Task<>()> getNewOrders;
    std::function<QCoro::Task<>(bool isFetchNew)> getAllOrders;
    // Whether the signed-in user has an id, so the branch can be reloaded.
    std::function<bool()> hasCurrentUserId;
    std::function<QCoro::Task<>()> reloadUserAndBranch;
    std::function<void()> getPlatformStatuses;
    std::function<QCoro::Task<>()> reconnectHubIfDisconnected;
    std::function<void()> soundPlayer;
    std::function<void()> updateData;
    std::function<QCoro::Task<>()> getMenuRequest;
    // Releases the sound players of the orders store that `initOrders` started, if any.
    std::function<void()> disposeOrders;

    // The calls on the stores registered in the service locator.
    static DashboardCalls fromLocator();
};
