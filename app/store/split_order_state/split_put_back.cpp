#include "store/split_order_state/split_order_state.h"

#include "extensions/num_extension.h"
#include "extensions/order_display_extension.h"
#include "extensions/order_model_extension.h"
#include "providers/translation/translate_key.h"
#include "store/order_store/line_marks.h"
#include "store/order_store/money_words.h"
#include "store/order_store/order_money.h"
#include "store/order_store/order_store_base.h"

#include <QPointer>

#include <exception>

// A split whose change of the original landed on an order another device paid meanwhile, for the
// units moved out too, puts those units back: the customer paid for them on the original. Made into
// parts, the original would hold more than it costs and the parts would ask again for what was paid.

namespace {

// An order's units as the server holds them, identical lines merged.
std::vector<OrderProductModel> unitsHeld(const OrderPostDto& order) {
    return SplitOrderState::mapQueueToQuantity(LineMarks::asSaved(order.orderProducts.toVector()));
}

} // namespace

std::vector<std::size_t> SplitOrderState::partsPutBack(bool kept) const {
    std::vector<std::size_t> indexes;
    const auto& parts = m_parts.parts();
    for (std::size_t index = 1; index < parts.size(); ++index) {
        const auto found = m_placements.find(parts[index]->partId());
        const bool keeps = found != m_placements.end() && found->second.keeps;
        if (keeps == kept && !parts[index]->isProductEmpty())
            indexes.push_back(index);
    }
    return indexes;
}

std::vector<OrderProductModel> SplitOrderState::withMovedBack(std::vector<OrderProductModel> lines) const {
    for (const auto index : partsPutBack())
        for (auto unit : m_parts.parts()[index]->orderModel().orderProducts) {
            unit.isNew = unit.isEdited = unit.isDeleted = false;
            lines.push_back(std::move(unit));
        }
    return lines;
}

QCoro::Task<> SplitOrderState::keepPartsPaidElsewhere() {
    QPointer<SplitOrderState> self(this);
    const auto parts = m_parts.parts();
    for (std::size_t index = 1; index < parts.size(); ++index) {
        const auto found = m_placements.find(parts[index]->partId());
        if (found == m_placements.end() || !found->second.saved || found->second.cancelled ||
            found->second.keeps)
            continue;
        const OrderPostDto made = *found->second.saved;
        const OrderPostDto server = co_await OrderEdit::readBack(*made.id);
        if (!self)
            co_return;
        // Money taken that the split did not make the part with: put back, its units would be paid twice.
        found->second.keeps =
            OrderMoney::holdsTaken(server) &&
            (server.paymentStatus != made.paymentStatus ||
             !OrderEdit::samePayments(server.orderPaymentMethods, made.orderPaymentMethods));
    }
}

QCoro::Task<> SplitOrderState::putBackOverPayment(Placement& placement) {
    QPointer<SplitOrderState> self(this);
    const OrderWriteGate writes = gate();
    const bool sentBefore = m_putBack.sent.has_value();
    if (!sentBefore) {
        co_await keepPartsPaidElsewhere();
        if (!self)
            co_return;
        // Every part made was paid elsewhere: nothing goes back, the words say where each unit is.
        if (withMovedBack({}).empty()) {
            placement.saved = *m_paidMeanwhile;
            m_putBack.done = true;
            co_return;
        }
    }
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
    const auto lines = unitsHeld(server);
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

QCoro::Task<> SplitOrderState::putBackIfPaid() {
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
    for (const auto index : partsPutBack()) {
        const auto found = m_placements.find(m_parts.parts()[index]->partId());
        if (found == m_placements.end() || !found->second.saved || found->second.cancelled ||
            found->second.notCancelled)
            continue;
        // Read first, as every cancel: a part another device paid or changed since is not cancelled
        // over it; a cancel of this split's whose answer was lost is not sent again.
        const OrderPostDto made = *found->second.saved;
        OrderWriteGate::refuseDuringOwnRequest(*made.id);
        const OrderPostDto server = co_await OrderEdit::readBack(*made.id);
        if (!self)
            co_return;
        const bool sameMoney = server.paymentStatus == made.paymentStatus &&
                               OrderEdit::samePayments(server.orderPaymentMethods, made.orderPaymentMethods);
        if (server.orderStatus == OrderStatus::Canceled && sameMoney) {
            found->second.cancelled = true;
            continue;
        }
        // Only its lines and money are compared: its status is this split's own step (made Ready, then
        // set to the split's status) or the kitchen's since, neither a change another device made to it.
        OrderPostDto seen = made;
        if (!OrderEdit::hasEnded(server))
            seen.orderStatus = server.orderStatus;
        bool changed = !sameUnits(unitsHeld(made), unitsHeld(server));
        try {
            writes.compare(seen, server, OrderWriteGate::Write::Cancel);
        } catch (const OrderStepRefused&) {
            changed = true;
        }
        if (changed) {
            // Its units are back on the original too: the split ends saying where they are.
            found->second.notCancelled = server;
            continue;
        }
        co_await writes.status(*made.id, OrderStatus::Canceled);
        if (!self)
            co_return;
        found->second.cancelled = true;
    }
}

QStringList SplitOrderState::putBackWords(const QString& original) const {
    const auto& parts = m_parts.parts();
    const auto first = m_placements.find(parts.front()->partId());
    const OrderPostDto* held =
        first != m_placements.end() && first->second.saved ? &*first->second.saved : nullptr;
    const auto branch = m_services.currentBranch ? m_services.currentBranch() : std::nullopt;
    const auto methods = branch ? branch->paymentMethods : ImmList<PaymentMethodsModel>{};
    const auto number = [](const OrderPostDto& order) {
        return OrderNumberExtension::text(order.id.value_or(0), order.dailyNumber);
    };
    const auto units = [this](std::size_t index) { return unitsOfPart(index).join(QStringLiteral(", ")); };
    const auto kept = partsPutBack(true);
    QStringList said;
    QStringList back;
    for (const auto index : partsPutBack())
        back << unitsOfPart(index);
    if (!back.empty()) {
        said << (kept.empty() ? translateKey(QStringLiteral("splitOrderPage.splitUndone"),
                                             {original, original, back.join(QStringLiteral(", "))})
                              : translateKey(QStringLiteral("splitOrderPage.unitsBack"),
                                             {original, back.join(QStringLiteral(", ")), original}));
        const auto owed = held ? OrderMoney::rest(*held) : std::nullopt;
        const auto words = owed ? MoneyWords::owed(*held, *owed) : std::nullopt;
        said << words.value_or(translateKey(QStringLiteral("splitOrderPage.paidWithThatOrder")));
    }
    // The original's payment counted the units a part paid elsewhere keeps: the customer paid twice.
    const bool paidTwice = held && OrderMoney::over(*held);
    for (const auto index : kept) {
        const QString part = number(*m_placements.at(parts[index]->partId()).saved);
        said << (paidTwice ? translateKey(QStringLiteral("splitOrderPage.partPaidTwice"),
                                          {units(index), part, original, part})
                           : translateKey(QStringLiteral("splitOrderPage.partPaidElsewhere"),
                                          {units(index), part}));
    }
    for (const auto index : partsPutBack()) {
        const auto found = m_placements.find(parts[index]->partId());
        if (found == m_placements.end() || !found->second.notCancelled)
            continue;
        const OrderPostDto& part = *found->second.notCancelled;
        if (!OrderMoney::holdsTaken(part)) {
            said << translateKey(QStringLiteral("splitOrderPage.partNotCancelled"),
                                 {units(index), original, number(part), number(part), number(part)});
            continue;
        }
        said << translateKey(QStringLiteral("splitOrderPage.partNotCancelledPaid"),
                             {units(index), original, number(part), number(part),
                              DecimalHelper::toCurrency(OrderMoney::paidFor(part))});
        // Holding only the units back on the original, all it took was taken twice: it goes back the
        // way it was taken.
        OrderPostDto without = part;
        without.orderProducts = ImmList<OrderProductModel>(std::vector<OrderProductModel>{});
        without.totalPrice = 0;
        if (sameUnits(unitsHeld(part), unitsHeld(*found->second.saved)))
            if (const auto ways = MoneyWords::waysBack(without, methods))
                said << *ways;
    }
    if (held)
        if (const auto giveBack = MoneyWords::giveBack(*held, methods))
            said << *giveBack;
    return said;
}
