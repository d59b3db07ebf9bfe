#include "store/order_store/order_write_gate.h"

#include "extensions/num_extension.h"
#include "http/repositories/orders_repository.h"
#include "providers/translation/translate_key.h"
#include "store/order_store/order_creation.h"
#include "store/order_store/order_edit.h"
#include "store/order_store/order_pricing.h"
#include "store/order_store/request_outcome.h"

namespace {

Decimal amountDue(const OrderPostDto& order) {
    Decimal due(0);
    for (const auto& [key, amount] : OrderPricing::amountsDue(order, OrderPricing::priceListByFiscals(order)))
        due += amount;
    return due.round(2);
}

Decimal paidFor(const OrderPostDto& order) {
    Decimal paid(0);
    for (const auto& payment : order.orderPaymentMethods)
        paid += Decimal::fromDouble(payment.amount);
    return (paid - Decimal::fromDouble(order.change)).round(2);
}

bool isPaid(const OrderPostDto& order) {
    return order.paymentStatus == PaymentStatus::Paid;
}

} // namespace

QCoro::Task<OrderWriteGate::Checked> OrderWriteGate::check(OrderPostDto seen, Write write,
                                                           std::optional<OrderStatus> target) const {
    if (!seen.id)
        throw OrderStepRefused("errors.unexpectedError");
    // Read back too early, the copy would not show a write of this terminal still on its way.
    if (OrderEdit::onItsWay(*seen.id) || OrderEdit::terminalWait(*seen.id).count() > 0)
        throw OrderStepRefused("errors.changeOutcomeUnknown");
    Checked checked;
    checked.server = co_await OrderEdit::readBack(*seen.id);
    const OrderPostDto& server = checked.server;
    if (target && server.orderStatus == *target && seen.orderStatus != *target &&
        (write != Write::Delivered || isPaid(server))) {
        checked.landed = true;
        co_return checked;
    }
    compare(seen, server, write);
    co_return checked;
}

void OrderWriteGate::compare(const OrderPostDto& seen, const OrderPostDto& server, Write write) const {
    if (OrderEdit::hasEnded(server) &&
        (write == Write::Money || write == Write::Details || !OrderEdit::hasEnded(seen)))
        refuse(server, "toastMessage.orderEndedElsewhere");
    const bool paymentMatters = write == Write::Cancel || write == Write::NotDelivered ||
                                write == Write::Delivered || write == Write::Split;
    // An order this screen already knew was paid keeps what its steps do with it.
    if (paymentMatters && isPaid(server) && !isPaid(seen))
        refuse(server, "toastMessage.orderPaidElsewhere");
    if (write == Write::Delivered && amountDue(server) != amountDue(seen))
        refuse(server, "toastMessage.amountDueChanged");
}

void OrderWriteGate::refuse(const OrderPostDto& server, const char* translationKey) const {
    if (showServerCopy)
        showServerCopy(server);
    throw OrderStepRefused(translationKey);
}

void OrderWriteGate::noteFailure(std::int64_t orderId, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const ApiException& failure) {
        if (!surelyNotHandled(failure) && failure.statusCode() == 0)
            OrderEdit::unanswered(orderId);
    } catch (...) {
        // Answered: the outcome is known.
    }
}

template <typename Result>
QCoro::Task<Result> OrderWriteGate::tracked(std::int64_t orderId, QCoro::Task<Result> request) {
    try {
        const OrderEdit::Sending sending(orderId);
        co_return co_await std::move(request);
    } catch (...) {
        noteFailure(orderId, std::current_exception());
        throw;
    }
}

QCoro::Task<std::optional<OrderPostDto>> OrderWriteGate::update(OrderPostDto seen, UpdateOrderDto update,
                                                                bool sendSocket) const {
    const std::int64_t id = seen.id.value_or(OrderPostDto::kUnsavedId);
    const auto answer = co_await tracked(id, OrdersRepository::updateOrder(id, update, sendSocket));
    if (answer)
        if (const auto left = endedOnTheWay(seen, update, *answer)) {
            if (showServerCopy)
                showServerCopy(*answer);
            if (sayLasting)
                sayLasting(translateKey(QStringLiteral("toastMessage.orderEndedOnTheWay"),
                                        {DecimalHelper::toCurrency(*left)}));
        }
    co_return answer;
}

QCoro::Task<> OrderWriteGate::status(std::int64_t orderId, OrderStatus status,
                                     std::optional<std::int64_t> boltCookingTime, bool sendSocket) const {
    co_await tracked(orderId,
                     OrdersRepository::updateOrderStatus(orderId, status, boltCookingTime, sendSocket));
}

QCoro::Task<> OrderWriteGate::paymentStatus(std::int64_t orderId, PaymentStatus status,
                                            bool sendSocket) const {
    co_await tracked(orderId, OrdersRepository::updateOrderPaymentStatus(orderId, status, sendSocket));
}

QCoro::Task<> OrderWriteGate::reassign(std::int64_t businessEntityId, std::int64_t orderId,
                                       std::int64_t userId) const {
    co_await OrdersRepository::reassignOrder(businessEntityId, orderId, userId);
}

std::optional<Decimal> OrderWriteGate::endedOnTheWay(const OrderPostDto& seen, const UpdateOrderDto& update,
                                                     const OrderPostDto& answer) {
    if (update.orderStatus || update.paymentStatus)
        return std::nullopt;
    const bool ended = OrderEdit::hasEnded(answer) && !OrderEdit::hasEnded(seen);
    if (!ended && !(isPaid(answer) && !isPaid(seen)))
        return std::nullopt;
    return unpaid(answer);
}

Decimal OrderWriteGate::unpaid(const OrderPostDto& order) {
    const Decimal left = amountDue(order) - paidFor(order);
    return left > Decimal(0) ? left : Decimal(0);
}
