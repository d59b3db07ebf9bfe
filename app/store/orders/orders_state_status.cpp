#include "store/orders/orders_state.h"

#include "extensions/order_model_extension.h"
#include "http/api_error_extension.h"
#include "http/repositories/orders_repository.h"
#include "providers/service_locator.h"
#include "providers/translation/translate_key.h"
#include "store/cashdesk/cash_desk_state.h"
#include "store/order_store/line_marks.h"
#include "store/orders/order_sorting.h"
#include "store/orders/orders_state_detail.h"

#include <QPointer>

using namespace orders_detail;

namespace {

// A request's failure says what happened (no answer, a refusal with its reason); anything else is
// not the staff's to fix.
QString stepFailureText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const ApiException& failed) {
        return ApiErrorExtension::errorMessage(failed);
    } catch (...) {
        return translateKey(QStringLiteral("errors.unexpectedError"));
    }
}

} // namespace

namespace {

struct Mapping {
    std::optional<OrderStatus> status;
    std::optional<PaymentStatus> paymentStatus;
};

Mapping mapAction(const OrderPostDto& order, ButtonStatus action) {
    const bool delivery = order.type == OrderType::Delivery;
    switch (action) {
    case ButtonStatus::REJECT:
        return {OrderStatus::Rejected, {}};
    case ButtonStatus::CANCEL:
        return {OrderStatus::Canceled, {}};
    case ButtonStatus::APPROVE:
        return {OrderModelExtension::isAsap(order) ? OrderStatus::InPreparation : OrderStatus::Accepted, {}};
    case ButtonStatus::READY:
        return {OrderStatus::Ready, {}};
    case ButtonStatus::COOK:
        return {OrderStatus::InPreparation, {}};
    case ButtonStatus::PICKED_UP:
        return {delivery ? OrderStatus::InDelivery : OrderStatus::Completed, {}};
    case ButtonStatus::ATTACH_DELIVERY_DETAILS:
        return {order.orderStatus, {}};
    case ButtonStatus::PAY:
        return {delivery ? std::optional(OrderStatus::InDelivery) : std::nullopt, PaymentStatus::Paid};
    case ButtonStatus::DELIVERED:
        return {OrderStatus::Completed, {}};
    case ButtonStatus::NOT_DELIVERED:
        return {OrderStatus::CompletedUnpaid, {}};
    }
    return {};
}

enum class Receipt { None, Kitchen, Customer };

Receipt receiptFor(bool autoUpdate, OrderStatus oldStatus, OrderStatus mapped, const OrderPostDto& changed) {
    // A cancelled or rejected scheduled order goes to no kitchen.
    const bool closing = mapped == OrderStatus::Canceled || mapped == OrderStatus::Rejected;
    if (autoUpdate || (oldStatus == OrderStatus::Accepted && changed.shouldPrintKitchenReceipt && !closing))
        return Receipt::Kitchen;
    const bool paidOnline = oldStatus == OrderStatus::Ready && changed.mode == OrderMode::Online &&
                            OrderModelExtension::hasOnlinePaymentMethod(changed) &&
                            changed.paymentStatus == PaymentStatus::Paid;
    const bool readyDelivery = oldStatus == OrderStatus::Ready && changed.type == OrderType::Delivery &&
                               mapped != OrderStatus::InPreparation;
    const bool woltDriveShop = oldStatus == OrderStatus::InPreparation && mapped == OrderStatus::Ready &&
                               changed.woltDriveDetails && changed.platformType == "Shop";
    return paidOnline || readyDelivery || woltDriveShop ? Receipt::Customer : Receipt::None;
}

// An order accepted now was never in the kitchen: every line is new to it.
OrderPostDto kitchenCopy(const OrderPostDto& before, OrderPostDto changed) {
    if (before.orderStatus == OrderStatus::New)
        changed.orderProducts =
            ImmList<OrderProductModel>(LineMarks::asSaved(changed.orderProducts.toVector()));
    return changed;
}

} // namespace

void OrdersState::changeOrderStatus(const OrderPostDto& order, ButtonStatus action) {
    if (!order.id)
        return;
    const std::int64_t id = *order.id;
    const auto listed = findOrder(id);
    if (!listed)
        return;
    OrderPostDto base = *listed;
    base.customer = order.customer;
    base.customerId = order.customerId;

    const Mapping mapping = mapAction(base, action);
    if (mapping.status == base.orderStatus && mapping.paymentStatus == base.paymentStatus)
        return;
    const bool autoUpdate = OrderModelExtension::isAutoUpdateNewOrder(base);
    const DateTime now = DateTime::now();

    OrderPostDto changed = base;
    if (autoUpdate) {
        changed.updated = now;
        changed.timeElapsedInSeconds = OrderSorting::elapsedSeconds(changed, now);
    }
    changed.orderStatus = mapping.status.value_or(base.orderStatus);
    changed.paymentStatus = mapping.paymentStatus.value_or(base.paymentStatus);

    if (mapping.status && *mapping.status != base.orderStatus)
        sendStatus(id, *mapping.status);

    switch (receiptFor(autoUpdate, base.orderStatus, changed.orderStatus, changed)) {
    case Receipt::Kitchen:
        printReceipt(kitchenCopy(base, changed), false, true);
        break;
    case Receipt::Customer:
        printReceipt(changed, true, false);
        break;
    case Receipt::None:
        break;
    }
    addOrReplaceOrder(changed);
    removeLoading(id);
}

void OrdersState::changeOrderStatus(qint64 orderId, const QString& actionName) {
    const auto action = enumFromName<ButtonStatus>(actionName.toStdString());
    const auto order = findOrder(orderId);
    if (action && order)
        changeOrderStatus(*order, *action);
}

void OrdersState::sendStatus(std::int64_t orderId, OrderStatus status) {
    const auto send = [](QPointer<OrdersState> self, std::int64_t id,
                         OrderStatus newStatus) -> QCoro::Task<> {
        try {
            auto request = OrdersRepository::updateOrderStatus(id, newStatus, std::nullopt, true);
            co_await request;
        } catch (...) {
            // The board showed the change already: put the server's copy back, and say why.
            if (self) {
                runDetached(self->refetchOrder(id), "the refused order's refetch");
                if (self->m_services.showError)
                    self->m_services.showError(stepFailureText(std::current_exception()));
            }
            throw;
        }
    };
    runDetached(send(this, orderId, status), "an order's status change");
}

void OrdersState::printReceipt(const OrderPostDto& order, bool printCustomer, bool printKitchen) {
    // The kitchen flag gates both receipts of a status change.
    if (order.shouldPrintKitchenReceipt && m_services.printCheck)
        m_services.printCheck(order, printCustomer, printKitchen);
}

void OrdersState::removeLoading(qint64 orderId) {
    const auto it = std::find(m_loadingOrderIds.begin(), m_loadingOrderIds.end(), orderId);
    if (it == m_loadingOrderIds.end())
        return;
    m_loadingOrderIds.erase(it);
    syncFlags();
    emit loadingOrderIdsChanged();
}

QCoro::Task<> OrdersState::onOrderDelivered(OrderPostDto order) {
    if (!order.id)
        co_return;
    const std::int64_t id = *order.id;
    QPointer<OrdersState> self(this);
    m_loadingOrderIds.push_back(id);
    syncFlags();
    emit loadingOrderIdsChanged();
    try {
        auto request = OrdersRepository::updateOrderPaymentStatus(id, PaymentStatus::Paid, false);
        co_await request;
    } catch (...) {
        // The card must take the delivered tap again.
        if (self)
            removeLoading(id);
        throw;
    }
    if (self)
        changeOrderStatus(order, ButtonStatus::DELIVERED);
}

void OrdersState::onOrderDelivered(qint64 orderId) {
    if (const auto order = findOrder(orderId))
        runDetached(onOrderDelivered(*order), "the delivered order's payment");
}

QCoro::Task<> OrdersState::rejectOrder(OrderPostDto order) {
    if (!order.id)
        co_return;
    const std::int64_t id = *order.id;
    QPointer<OrdersState> self(this);
    addOrReplaceOrder(order);
    OrderPostDto withEntity = order;
    if (!withEntity.businessEntityId) {
        auto& locator = ServiceLocator::instance();
        if (locator.isRegistered<CashDeskState>())
            if (const auto& desk = locator.get<CashDeskState>().sessionBusinessEntity())
                withEntity.businessEntityId = desk->businessEntityId;
    }
    try {
        auto update = OrdersRepository::updateOrder(
            id, OrderModelExtension::toUpdateOrderDto(withEntity, order), false);
        co_await update;
        if (order.finalized && order.platformType == "Shop") {
            auto payment = OrdersRepository::updateOrderPaymentStatus(id, PaymentStatus::Paid, false);
            co_await payment;
        }
        auto status = OrdersRepository::updateOrderStatus(id, OrderStatus::Rejected, std::nullopt, true);
        co_await status;
    } catch (...) {
        // The order left the board already: show the server's copy again.
        if (self)
            runDetached(self->refetchOrder(id), "the refused rejection's refetch");
        throw;
    }
}

void OrdersState::updateOrderKitchenPrintStatus(qint64 orderId, bool value) {
    if (auto order = findOrder(orderId)) {
        order->shouldPrintKitchenReceipt = value;
        addOrReplaceOrder(*order);
    }
}

void OrdersState::updateOrderCustomerPrintStatus(qint64 orderId, bool value) {
    if (auto order = findOrder(orderId)) {
        order->shouldPrintCustomerReceipt = value;
        addOrReplaceOrder(*order);
    }
}
