#pragma once

#include "constants/ui_enums.h"
#include "models/branch/branch_model.h"
#include "models/customer/customer_user_model.h"
#include "models/customer/employee_model.h"
#include "models/menu/product_category_dto.h"
#include "models/order/order_post_dto.h"
#include "models/user/user_model.h"

#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// What an order store needs of the rest of the terminal: the session, the
// orders board, the menu, printing and navigation. The app binds these to the
// app-wide stores (defaultServices); tests bind them to fakes.
struct OrderStoreServices {
    using OrderHandler = std::function<void(const OrderPostDto&)>;

    std::function<std::optional<BranchModel>()> currentBranch;
    std::function<std::optional<UserModel>()> currentUser;
    // The business entity of this user's open cash desk.
    std::function<std::optional<std::int64_t>()> sessionBusinessEntityId;

    // The board's stream of refreshed orders (the latest one handed over at once).
    std::function<QMetaObject::Connection(QObject* context, OrderHandler)> subscribeOrderUpdates;
    // Orders that the hub reports as created on this device, from now on.
    std::function<QMetaObject::Connection(QObject* context, OrderHandler)> subscribeCreatedOnThisDevice;
    std::function<void(const OrderPostDto&, ButtonStatus)> changeOrderStatus;
    std::function<void(std::int64_t orderId, OrderStatus)> removeOrder;
    std::function<void(std::int64_t orderId)> removeExpandedOrder;
    std::function<void(std::int64_t orderId, bool value)> updateOrderCustomerPrintStatus;
    std::function<void(std::int64_t orderId, bool value)> updateOrderKitchenPrintStatus;
    // Puts the server's copy of the order back on the board (after a refused change).
    std::function<void(std::int64_t orderId)> refetchOrder;
    // The server's copy that a save of this terminal got back: the board shows it at once.
    OrderHandler takeSavedCopy;
    // The board's ready section, and a call whenever the board's lists change.
    std::function<std::vector<OrderPostDto>()> readyOrders;
    std::function<QMetaObject::Connection(QObject* context, std::function<void()>)> subscribeOrdersChanged;

    std::function<bool()> hasMenuCategories;
    std::function<std::vector<ProductCategoryDto>()> menuCategories;
    // Products the hub deleted from the menu, from now on (each id once).
    std::function<QMetaObject::Connection(QObject* context, std::function<void(std::int64_t)>)>
        subscribeDeletedProducts;
    std::function<std::vector<EmployeeModel>()> couriers;
    std::function<std::vector<CustomerUserModel>()> customersList;

    std::function<void(const OrderPostDto&, bool printCustomer, bool openDrawer, bool printKitchen)>
        printCheck;
    // The device's DRAWER printer setting.
    std::function<bool()> drawerSettingOn;
    // The drawer job of the printers (only with the DRAWER setting).
    std::function<void()> printerOpenDrawer;
    // The printers the order's kitchen slip is kept for as missed (away when it was due).
    std::function<QStringList(std::int64_t orderId)> slipKeptFor;
    // A printer is connected: the drawer is then its job, not the companion's.
    std::function<bool()> printerConnected;
    // The companion application's drawer hand-off; false when it could not be started.
    std::function<QCoro::Task<bool>()> companionOpenDrawer;

    // Closes the screen that made the store, only while it is on top.
    std::function<void()> closeScreen;
    std::function<void()> popToDashboard;
    std::function<void(const QString& translationKey)> showError;
    // A failure staff must not miss (the drawer did not open, the amount due changed): it stays
    // until closed or a while longer; without it, showError.
    std::function<void(const QString& message)> showLastingError;
    // A lasting message about a screen's own change (not saved, or perhaps saved), one per `key`;
    // settleMessage ends it once a save or create goes through. Without it, showLastingError.
    std::function<void(const QString& message, const QString& key)> showTroubleLasting;
    std::function<void(const QString& key)> settleMessage;
    // A notice that asks for attention without anything having failed.
    std::function<void(const QString& message)> showWarning;

    // Bound to the app-wide stores of the current session; the screen is the
    // route on top when the store is made.
    static OrderStoreServices defaultServices();
};

// Closes the route that is on top now, later only while it is still on top
// (it may have closed already, or a popup may lie over it).
std::function<void()> ownScreenCloser();
