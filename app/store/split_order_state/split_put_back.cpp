#include "store/split_order_state/split_order_state.h"

#include "extensions/order_model_extension.h"
#include "store/order_store/line_marks.h"
#include "store/order_store/order_money.h"
#include "store/order_store/order_store_base.h"

#include <QPointer>

#include <exception>

// A split whose change of the original landed on an order another device paid meanwhile, for the
// units moved out too, puts those units back: the customer paid for them on the original. Made into
// parts, the original would hold more than it costs and the parts would ask again for what was paid.

std::vector<OrderProductModel> SplitOrderState::withMovedBack(std::vector<OrderProductModel> lines) const {
    const auto& parts = m_parts.parts();
    for (std::size_t index = 1; index < parts.size(); ++index)
        for (auto unit : parts[index]->orderModel().orderProducts) {
            unit.isNew = unit.isEdited = unit.isDeleted = false;
            lines.push_back(std::move(unit));
        }
    return lines;
}

QCoro::Task<> SplitOrderState::putBackOverPayment(Placement& placement) {
    QPointer<SplitOrderState> self(this);
    const OrderWriteGate writes = gate();
    const bool sentBefore = m_putBack.sent.has_value();
    OrderPostDto server;
    try {
        OrderWriteGate::refuseDuringOwnRequest(*m_paidMeanwhile->id);
        server = co_await OrderEdit::readBack(*m_paidMeanwhile->id);
        // The put-back compares the lines and the payment: a kitchen step taken meanwhile changes
        // neither, and the units must go back whatever the kitchen did. An ended order still stops it.
        OrderPostDto seen = *m_paidMeanwhile;
        if (!OrderEdit::hasEnded(server))
            seen.orderStatus = server.orderStatus;
        // A Pay books its lines, then its status: the same lines booked Paid since are the same payment.
        if (OrderEdit::samePayments(server.orderPaymentMethods, seen.orderPaymentMethods))
            seen.paymentStatus = server.paymentStatus;
        writes.compare(seen, server, OrderWriteGate::Write::Split, sentBefore);
    } catch (const OrderStepRefused&) {
        if (sentBefore)
            throw;
        // Changed or ended elsewhere since: the parts are made, so that every unit is on an order.
        if (self)
            m_putBack.declined = true;
        co_return;
    }
    if (!self)
        co_return;
    const auto lines = mapQueueToQuantity(LineMarks::asSaved(server.orderProducts.toVector()));
    if (sentBefore) {
        // The put-back sent before without an answer: landed when the server shows it, to send again
        // when it still shows the split; anything else cannot tell where the units are.
        if (!lineNotShowingSent(*m_putBack.sent, *m_putBack.sentOver, lines)) {
            placement.saved = server;
            m_putBack.done = true;
            co_return;
        }
        if (const auto unclear = lineNotShowingSent(placement, lines)) {
            if (writes.showServerCopy)
                writes.showServerCopy(server);
            refuseOutcomeUnknown(placement, lines, *unclear);
        }
    }
    auto merged = lines;
    Decimal total = Decimal::fromDouble(server.totalPrice);
    for (const auto& unit : withMovedBack({})) {
        total += SplitOrderItemState::itemPrice(unit);
        const auto same = std::find_if(merged.begin(), merged.end(), [&](const OrderProductModel& line) {
            return SplitOrderItemState::sameKind(line, unit);
        });
        if (same != merged.end())
            SplitOrderItemState::addUnits(*same, unit);
        else
            merged.push_back(unit);
    }
    OrderPostDto edited = server;
    edited.orderProducts = ImmList<OrderProductModel>(LineMarks::markMerged(
        LineMarks::asSaved(server.orderProducts.toVector()), merged, &SplitOrderItemState::sameLine));
    edited.totalPrice = total.toDouble();
    const UpdateOrderDto body = OrderModelExtension::toUpdateOrderDto(edited, server);
    m_putBack.sentOver = lines;
    m_putBack.sent = merged;
    std::optional<OrderPostDto> reply;
    std::exception_ptr failure;
    try {
        // Made before the await: GCC destroys a temporary made inside a co_await expression twice.
        auto known = knownProducts();
        reply = co_await updateAtLinesValue(writes, server, body, std::move(known));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        // A lost answer is read at the next press.
        if (!OrderStoreBase::isRefusal(failure))
            std::rethrow_exception(failure);
        // An answer refused by what it shows (the order ended elsewhere) came, so the units are back:
        // the split ends there, saying what the answer showed; no step or receipt follows it.
        m_putBack.done = true;
        m_putBack.stopped = failureText(failure);
        placement.statusDone = true;
        placement.done = true;
        co_return;
    }
    placement.saved = *reply;
    m_putBack.done = true;
}

void SplitOrderState::noteMoneyMet(const OrderPostDto& server, const OrderPostDto& seen) {
    if (!m_paidMeanwhile && OrderMoney::holdsTaken(server) && !OrderEdit::hasEnded(server) &&
        !OrderEdit::samePayments(server.orderPaymentMethods, seen.orderPaymentMethods))
        m_paidMeanwhile = server;
}

QCoro::Task<> SplitOrderState::putBackIfPaidBeforePart() {
    QPointer<SplitOrderState> self(this);
    const auto found = m_placements.find(m_parts.parts().front()->partId());
    // Only after this split changed the original, and once per payment met.
    if (found == m_placements.end() || !found->second.sent || !found->second.saved || m_paidMeanwhile ||
        !m_order.id)
        co_return;
    Placement& first = found->second;
    const OrderPostDto server = co_await OrderEdit::readBack(*m_order.id);
    if (!self)
        co_return;
    noteMoneyMet(server, *first.saved);
    if (!m_paidMeanwhile || !OrderMoney::over(*m_paidMeanwhile))
        co_return;
    co_await putBackOverPayment(first);
    if (self && m_putBack.done && m_resultOrder)
        m_resultOrder->orderProducts =
            ImmList<OrderProductModel>(withMovedBack(m_resultOrder->orderProducts.toVector()));
}

QCoro::Task<> SplitOrderState::cancelPartsPutBack() {
    QPointer<SplitOrderState> self(this);
    const OrderWriteGate writes = gate();
    const auto parts = m_parts.parts();
    for (std::size_t index = 1; index < parts.size(); ++index) {
        const auto found = m_placements.find(parts[index]->partId());
        if (found == m_placements.end() || !found->second.saved || found->second.cancelled)
            continue;
        // Read first, as every cancel: a part another device paid or moved on since is not
        // cancelled over it; a cancel of this split's whose answer was lost is not sent again.
        const OrderPostDto part = *found->second.saved;
        OrderWriteGate::Checked checked;
        try {
            checked = co_await writes.check(part, OrderWriteGate::Write::Cancel, OrderStatus::Canceled);
        } catch (const OrderStepRefused& refused) {
            // The words name the part that stays, not the order the split was opened on.
            throw OrderStepRefused(refused.what(), OrderWriteGate::aboutOrder(part, refused.text()));
        }
        if (!self)
            co_return;
        if (!checked.landed)
            co_await writes.status(*part.id, OrderStatus::Canceled);
        if (!self)
            co_return;
        found->second.cancelled = true;
    }
}
