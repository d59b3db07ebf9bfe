#pragma once

#include "constants/order_enums.h"
#include "models/cashdesk/fiscalization_model.h"
#include "models/common/list_response.h"
#include "models/common/meta.h"
#include "models/customer/employee_model.h"
#include "models/menu/station_model.h"
#include "models/order/create_order_dto.h"
#include "models/order/order_filter_model.h"
#include "models/order/order_post_dto.h"
#include "models/order/update_order_dto.h"
#include "models/order_history/order_history_model.h"
#include "utils/date_time.h"

#include <QCoroTask>

#include <functional>
#include <optional>

// Orders, order history, the branch's menu, stations and fiscalization
// entities, and the two hand-offs to the companion application.
class OrdersRepository {
public:
    OrdersRepository() = delete;

    static QCoro::Task<OrderPostDto> getOrderById(std::int64_t orderId);
    // An order the terminal cannot read is left out, the rest of the list kept: `onUnreadable` gets
    // its name (its id and daily number as far as they read).
    static QCoro::Task<ImmList<OrderPostDto>> getOrders(std::int64_t branchId, OrderFilterModel filter,
                                                        OrderStatus status,
                                                        std::function<void(QString)> onUnreadable = {});
    static QCoro::Task<OrderPostDto> createOrder(CreateOrderDto order);
    static QCoro::Task<OrderPostDto> createQuickOrder(CreateOrderDto order);
    // None when the answer cannot be read as an order.
    static QCoro::Task<std::optional<OrderPostDto>> updateOrder(std::int64_t orderId, UpdateOrderDto update,
                                                                bool sendSocket = true);
    static QCoro::Task<> updateOrderStatus(std::int64_t orderId, OrderStatus status,
                                           std::optional<std::int64_t> boltCookingTime = std::nullopt,
                                           bool sendSocket = true);
    static QCoro::Task<> updateOrderPaymentStatus(std::int64_t orderId, PaymentStatus status,
                                                  bool sendSocket = true);
    static QCoro::Task<> reassignOrder(std::int64_t businessEntityId, std::int64_t orderId,
                                       std::int64_t userId);

    static QCoro::Task<ListResponse<OrderHistoryModel>>
    getOrdersHistory(std::int64_t branchId, DateTime startDate, DateTime endDate,
                     std::optional<OrderStatus> status, std::optional<EmployeeModel> courier,
                     std::optional<OrderMode> mode, Meta meta);
    static QCoro::Task<OrderHistoryModel> getOrderHystoryById(std::int64_t entryId);

    // The menu array as the backend sent it.
    static QCoro::Task<Json> getMenu(std::int64_t branchId);
    static QCoro::Task<ImmList<StationModel>> getStations(std::int64_t branchId);
    static QCoro::Task<ImmList<FiscalizationModel>> getFiscalization(std::int64_t branchId);

    // Never fail towards the caller; false when the companion application could not be started
    // (true when there was nothing to hand over), for the caller to tell the staff.
    static QCoro::Task<bool> printOrder(bool openDrawer, std::int64_t orderId, bool printCustomer,
                                        bool printKitchen);
    static QCoro::Task<bool> openDrawer();

    // The device id sent with new orders ("uniqueId"); empty while unknown.
    static void setDeviceIdSource(std::function<QString()> source);

    // The relation lists of the "fields" query.
    static const Json& orderRelations();
    static const Json& orderListRelations();
};
