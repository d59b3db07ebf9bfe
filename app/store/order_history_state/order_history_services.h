#pragma once

#include "constants/order_enums.h"
#include "http/signalr/hub_connection_options.h"
#include "http/signalr/hub_subscription.h"
#include "models/branch/branch_model.h"
#include "models/common/list_response.h"
#include "models/common/meta.h"
#include "models/customer/employee_model.h"
#include "models/order/order_post_dto.h"
#include "models/order_history/order_history_model.h"
#include "utils/date_time.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// One list request of the history: the branch, the period's bounds and the filters.
struct OrderHistoryQuery {
    std::int64_t branchId = 0;
    DateTime startDate;
    DateTime endDate;
    std::optional<OrderStatus> status;
    std::optional<EmployeeModel> employee;
    std::optional<OrderMode> mode;
    Meta meta;
};

// The requests of the history screens. HTTP failures arrive as ApiException.
class OrderHistoryBackend {
public:
    virtual ~OrderHistoryBackend() = default;
    virtual QCoro::Task<ListResponse<OrderHistoryModel>> getOrdersHistory(OrderHistoryQuery query) = 0;
    virtual QCoro::Task<OrderHistoryModel> getOrderHystoryById(std::int64_t entryId) = 0;
    // The live order behind an entry, for a reprint.
    virtual QCoro::Task<OrderPostDto> getOrderById(std::int64_t orderId) = 0;
};

struct OrderHistoryServices {
    std::shared_ptr<OrderHistoryBackend> backend;
    std::function<std::optional<BranchModel>()> currentBranch;
    // Subscribes a handler to a hub method; the handle ends the subscription.
    std::function<HubSubscription(QString method, HubHandler handler)> subscribe;
    // The employees offered by the filter panel.
    std::function<std::vector<EmployeeModel>()> couriers;
    // Hands an order to the print queue for its customer receipt; returns at once.
    std::function<void(const OrderPostDto& order)> printCustomerReceipt;

    // The repositories over the HTTP client, the session's branch, hub, menu
    // and printing stores.
    static OrderHistoryServices fromApplication();
};
