/*
 * Connects the history store to the running application by filling OrderHistoryServices with
 * functions over the repositories and the registered stores. The hub, menu and printer stores are
 * looked up in the ServiceLocator on each call, not when the struct is built, so they may be
 * registered later. While one is absent, its function returns an empty result or does nothing.
 */
#include "store/order_history_state/order_history_services.h"

#include "http/repositories/orders_repository.h"
#include "providers/service_locator.h"
#include "services/orders_mapper_service.h"
#include "store/menu/menu_services.h"
#include "store/menu/menu_state.h"
#include "store/printer/printer_state.h"
#include "store/socket/socket_state.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcHistoryHub, "quorvel.history")

class RepositoryOrderHistoryBackend : public OrderHistoryBackend {
public:
    // Hands on the repository's task without awaiting it, so a failure inside the task surfaces
    // where the caller awaits it.
    QCoro::Task<ListResponse<OrderHistoryModel>> getOrdersHistory(OrderHistoryQuery q) override {
        return OrdersRepository::getOrdersHistory(q.branchId, q.startDate, q.endDate, q.status, q.employee,
                                                  q.mode, q.meta);
    }
    QCoro::Task<OrderHistoryModel> getOrderHystoryById(std::int64_t entryId) override {
        return OrdersRepository::getOrderHystoryById(entryId);
    }
    QCoro::Task<OrderPostDto> getOrderById(std::int64_t orderId) override {
        return OrdersRepository::getOrderById(orderId);
    }
};

// Takes the task by value so that it lives in this coroutine until it ends. The caller drops the
// returned task, so an exception has to be caught here to be noticed at all.
QCoro::Task<> logFailedStart(QCoro::Task<> start) {
    try {
        co_await std::move(start);
    } catch (const std::exception& e) {
        qCWarning(lcHistoryHub) << "hub connection for the history not started:" << e.what();
    }
}

} // namespace

OrderHistoryServices OrderHistoryServices::fromApplication() {
    OrderHistoryServices services;
    services.backend = std::make_shared<RepositoryOrderHistoryBackend>();
    services.currentBranch = sessionBranch();
    services.subscribe = [](QString method, HubHandler handler) {
        HubSubscription subscription;
        auto& locator = ServiceLocator::instance();
        if (!locator.isRegistered<SocketState>())
            return subscription;
        // This is not awaited: the handle is returned while the hub connection may still be
        // starting.
        logFailedStart(
            locator.get<SocketState>().safetyCallOnMethod(method, std::move(handler), subscription));
        return subscription;
    };
    services.couriers = [] {
        auto& locator = ServiceLocator::instance();
        return locator.isRegistered<MenuState>() ? locator.get<MenuState>().couriers()
                                                 : std::vector<EmployeeModel>{};
    };
    services.printCustomerReceipt = [](const OrderPostDto& order) {
        auto& locator = ServiceLocator::instance();
        if (locator.isRegistered<PrinterState>())
            locator.get<PrinterState>().printCheck(OrdersMapperService::mapDeliveryZone(order), true);
    };
    return services;
}
