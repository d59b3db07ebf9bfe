#include "store/order_store/order_write_gate.h"

#include "extensions/num_extension.h"
#include "extensions/order_display_extension.h"
#include "http/repositories/orders_repository.h"
#include "providers/translation/translate_key.h"
#include "store/order_store/kitchen_step.h"
#include "store/order_store/money_words.h"
#include "store/order_store/order_creation.h"
#include "store/order_store/order_edit.h"
#include "store/order_store/order_messages.h"
#include "store/order_store/order_money.h"
#include "store/order_store/order_pricing.h"
#include "store/order_store/own_payments.h"
#include "store/order_store/own_steps.h"
#include "store/order_store/request_outcome.h"

#include <QCoro/QCoroTimer>

#include <map>

namespace {

bool isPaid(const OrderPostDto& order) {
    return order.paymentStatus == PaymentStatus::Paid;
}

// Per order, its name as staff saw it last: a step's request carries only the id.
std::map<std::int64_t, QString>& orderNames() {
    static std::map<std::int64_t, QString> names;
    return names;
}

void noteName(const OrderPostDto& seen) {
    if (seen.id)
        orderNames()[*seen.id] = OrderNumberExtension::text(seen.id, seen.dailyNumber);
}

// A press of the order went through: what an earlier press of it was told is over.
void wentThrough(std::int64_t orderId) {
    const auto found = orderNames().find(orderId);
    if (found != orderNames().end())
        OrderMessages::pressWentThrough(found->second);
}

// Presses that book or end money depend on what the order costs and what was paid for it.
bool dependsOnMoney(OrderWriteGate::Write write) {
    using W = OrderWriteGate::Write;
    return write == W::Cancel || write == W::NotDelivered || write == W::Delivered || write == W::Split ||
           write == W::Pay;
}

QString money(const Decimal& amount) {
    return DecimalHelper::toCurrency(amount);
}

// Where an open order stands on its way to the customer; none for a status off that way.
std::optional<int> stepRank(OrderStatus status) {
    switch (status) {
    case OrderStatus::New:
        return 0;
    case OrderStatus::Accepted:
        return 1;
    case OrderStatus::InPreparation:
        return 2;
    case OrderStatus::Ready:
        return 3;
    case OrderStatus::PickedUp:
    case OrderStatus::InDelivery:
        return 4;
    default:
        return std::nullopt;
    }
}

// A read that shows the order ended ends what this terminal kept of its own steps, once the read
// was compared (whatever the comparison says).
class EndsOwnSteps {
public:
    explicit EndsOwnSteps(const OrderPostDto& server) : m_server(server) {}
    ~EndsOwnSteps() {
        if (!m_server.id || !OrderEdit::hasEnded(m_server))
            return;
        OwnSteps::orderEnded(*m_server.id);
        OrderMessages::orderEnded(*m_server.id);
    }
    EndsOwnSteps(const EndsOwnSteps&) = delete;
    EndsOwnSteps& operator=(const EndsOwnSteps&) = delete;

private:
    const OrderPostDto& m_server;
};

bool endedUnsold(const OrderPostDto& order) {
    return order.orderStatus == OrderStatus::Canceled || order.orderStatus == OrderStatus::Rejected ||
           order.orderStatus == OrderStatus::CompletedUnpaid;
}

} // namespace

void OrderWriteGate::refuseDuringOwnRequest(std::int64_t orderId) {
    if (OrderEdit::onItsWay(orderId))
        throw OrderStepRefused("errors.requestOnItsWay");
    if (OrderEdit::terminalWait(orderId).count() > 0)
        throw OrderStepRefused("errors.changeOutcomeUnknown");
}

QCoro::Task<OrderWriteGate::Checked> OrderWriteGate::check(OrderPostDto seen, Write write,
                                                           std::optional<OrderStatus> target,
                                                           bool ownOutcomeUnknown) const {
    if (!seen.id)
        throw OrderStepRefused("errors.unexpectedError");
    noteName(seen);
    refuseDuringOwnRequest(*seen.id);
    Checked checked;
    checked.server = co_await OrderEdit::readBack(*seen.id);
    const OrderPostDto& server = checked.server;
    const EndsOwnSteps ends(server);
    KitchenStep::read(server);
    // The server holds the status the press sets: this terminal's own earlier try landed, or another
    // device took the step, which staff must see before anything is sent or printed.
    if (target && server.orderStatus == *target && seen.orderStatus != *target) {
        // This terminal's own step, answered or not, in this press or an earlier one (a dialog
        // opened again, the board's card): finished, never another device's.
        if (OwnSteps::outcome(*seen.id, *target) && (write != Write::Delivered || isPaid(server))) {
            OwnSteps::noteLanded(*seen.id, *target);
            checked.landed = true;
            co_return checked;
        }
        refuse(server, OrderEdit::hasEnded(server) ? "toastMessage.orderEndedElsewhere"
                                                   : "toastMessage.stepDoneElsewhere");
    }
    // A step chosen on a copy that showed another status and aiming behind the one the server holds
    // would undo what staff never saw (the kitchen would cook it again). Chosen on the server's
    // status, it is staff's own: cook again of a Ready order goes through.
    if (target && !OrderEdit::hasEnded(server) && seen.orderStatus != server.orderStatus &&
        goesBack(server.orderStatus, *target))
        refuse(server, "toastMessage.stepDoneAlready");
    compare(seen, server, write, ownOutcomeUnknown);
    co_return checked;
}

void OrderWriteGate::compare(const OrderPostDto& seen, const OrderPostDto& server, Write write,
                             bool ownOutcomeUnknown) const {
    // No step, save or payment brings back an order that ended, whatever copy the screen followed.
    refuseEnded(server);
    if (isPaid(server) && !isPaid(seen))
        refuse(server, "toastMessage.orderPaidElsewhere");
    if (server.orderStatus != seen.orderStatus || server.paymentStatus != seen.paymentStatus)
        refuse(server, "toastMessage.orderChangedElsewhereNothingSent");
    if (!dependsOnMoney(write) || ownOutcomeUnknown)
        return;
    // The split follows lines another device changed (each unit stays on one order); what was paid
    // for the order it divides must be what staff saw.
    if (write == Write::Split) {
        if (!OrderEdit::samePayments(server.orderPaymentMethods, seen.orderPaymentMethods))
            refuse(server, "toastMessage.orderMoneyChangedElsewhere");
        return;
    }
    // A copy whose lines come without what prices them tells nothing of what the order costs.
    const bool costChanged =
        OrderPricing::allPriced(server) && OrderMoney::amountDue(server) != OrderMoney::amountDue(seen);
    if (costChanged || !OrderEdit::samePayments(server.orderPaymentMethods, seen.orderPaymentMethods))
        refuse(server, "toastMessage.orderMoneyChangedElsewhere");
}

void OrderWriteGate::refuseEnded(const OrderPostDto& server) const {
    if (!OrderEdit::hasEnded(server))
        return;
    // Money left on an order that ended without a sale is staff's to settle: they are told how much.
    if (endedUnsold(server) && isPaid(server) && OrderMoney::paidFor(server) > Decimal(0)) {
        if (showServerCopy)
            showServerCopy(server);
        throw OrderStepRefused(
            "toastMessage.orderEndedWithMoney",
            aboutOrder(server, translateKey(QStringLiteral("toastMessage.orderEndedWithMoney"),
                                            {OrderStatusExtension::title(server.orderStatus),
                                             money(OrderMoney::paidFor(server))})));
    }
    refuse(server, "toastMessage.orderEndedElsewhere");
}

bool OrderWriteGate::goesBack(OrderStatus held, OrderStatus target) {
    const auto from = stepRank(held);
    const auto to = stepRank(target);
    return from && to && *to < *from;
}

void OrderWriteGate::refuse(const OrderPostDto& server, const char* translationKey) const {
    if (showServerCopy)
        showServerCopy(server);
    throw OrderStepRefused(translationKey);
}

bool OrderWriteGate::ownStepUnknown(std::int64_t orderId, OrderStatus status) {
    return OwnSteps::outcome(orderId, status) == OwnSteps::Outcome::Unknown;
}

void OrderWriteGate::forgetOwnSteps() {
    OwnSteps::forget();
    OwnPayments::forget();
}

void OrderWriteGate::noteFailure(std::int64_t orderId, std::exception_ptr error,
                                 std::optional<OrderStatus> step) {
    try {
        std::rethrow_exception(error);
    } catch (const ApiException& failure) {
        if (surelyNotHandled(failure))
            return;
        if (step)
            OwnSteps::noteUnknown(orderId, *step);
        if (failure.statusCode() == 0)
            OrderEdit::unanswered(orderId);
    } catch (...) {
        // Answered: the outcome is known.
    }
}

template <typename Result>
QCoro::Task<Result> OrderWriteGate::tracked(std::int64_t orderId, QCoro::Task<Result> request,
                                            std::optional<OrderStatus> step) {
    try {
        const OrderEdit::Sending sending(orderId);
        co_return co_await std::move(request);
    } catch (...) {
        noteFailure(orderId, std::current_exception(), step);
        throw;
    }
}

QCoro::Task<std::optional<OrderPostDto>> OrderWriteGate::update(OrderPostDto seen, UpdateOrderDto update,
                                                                bool sendSocket) const {
    const std::int64_t id = seen.id.value_or(OrderPostDto::kUnsavedId);
    noteName(seen);
    const auto answer = co_await tracked(id, OrdersRepository::updateOrder(id, update, sendSocket));
    if (answer) {
        // Only an update that sends payment lines books money: a save of an order already paid takes none.
        const bool pays =
            update.paymentStatus == PaymentStatus::Paid && update.orderPaymentMethods.has_value();
        Press press{update.orderStatus, pays};
        if (pays) {
            press.sentLines = update.orderPaymentMethods;
            press.sentDiscount = update.discount;
            press.sentBonus = update.useBonuses.value_or(false);
        } else {
            press.sentPlan = update.orderPaymentMethods;
        }
        // The lines landed as sent: what this write booked is watched from now on, whatever its
        // answer says of the order's money. A plan written over an order that held no money books
        // none, even when the answer shows it Paid (another device's payment met on the way).
        if (update.orderPaymentMethods &&
            OrderEdit::samePayments(answer->orderPaymentMethods, *update.orderPaymentMethods))
            OwnPayments::noteWrite(id, MoneyWords::byWay(OrderMoney::takenLines(seen)),
                                   MoneyWords::byWay(*update.orderPaymentMethods),
                                   pays || (OrderMoney::holdsTaken(seen) && OrderMoney::holdsTaken(*answer)));
        readAnswer(seen, press, *answer);
    }
    wentThrough(id);
    co_return answer;
}

QCoro::Task<> OrderWriteGate::status(std::int64_t orderId, OrderStatus status,
                                     std::optional<std::int64_t> boltCookingTime, bool sendSocket) const {
    co_await tracked(orderId,
                     OrdersRepository::updateOrderStatus(orderId, status, boltCookingTime, sendSocket),
                     std::optional(status));
    OwnSteps::noteLanded(orderId, status);
    wentThrough(orderId);
}

QCoro::Task<std::optional<OrderPostDto>>
OrderWriteGate::statusOrRead(std::int64_t orderId, OrderStatus status,
                             std::optional<std::int64_t> boltCookingTime, bool sendSocket) const {
    std::exception_ptr failure;
    try {
        co_await this->status(orderId, status, boltCookingTime, sendSocket);
        co_return std::nullopt;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!ownStepUnknown(orderId, status))
        std::rethrow_exception(failure);
    const auto wait = OrderEdit::terminalWait(orderId);
    if (wait.count() > 0)
        co_await QCoro::sleepFor(wait);
    std::optional<OrderPostDto> read;
    try {
        read = co_await OrderEdit::readBack(orderId);
    } catch (const ApiException&) {
        // Still unknown: the next press reads it.
    }
    if (!read || read->orderStatus != status)
        std::rethrow_exception(failure);
    OwnSteps::noteLanded(orderId, status);
    wentThrough(orderId);
    co_return read;
}

QCoro::Task<> OrderWriteGate::paymentStatus(std::int64_t orderId, PaymentStatus status,
                                            bool sendSocket) const {
    co_await tracked(orderId, OrdersRepository::updateOrderPaymentStatus(orderId, status, sendSocket));
    wentThrough(orderId);
}

QCoro::Task<> OrderWriteGate::reassign(std::int64_t businessEntityId, std::int64_t orderId,
                                       std::int64_t userId) const {
    co_await tracked(orderId, OrdersRepository::reassignOrder(businessEntityId, orderId, userId));
    wentThrough(orderId);
}

QCoro::Task<std::optional<OrderPostDto>> OrderWriteGate::confirm(OrderPostDto seen, Press press,
                                                                 bool last) const {
    std::optional<OrderPostDto> server;
    try {
        server = co_await OrderEdit::readBack(*seen.id);
    } catch (const ApiException&) {
        if (!last)
            throw;
        co_return std::nullopt;
    }
    const EndsOwnSteps ends(*server);
    readAnswer(seen, press, *server);
    co_return server;
}

void OrderWriteGate::readAnswer(const OrderPostDto& seen, const Press& press,
                                const OrderPostDto& answer) const {
    const auto fault = answerFault(seen, press, answer);
    if (!fault)
        return;
    // A stopped Pay (or a change met by another device's payment) asks staff to give the money over
    // back: no later message of this terminal asks it again.
    const std::string_view key = fault->key;
    if (refusalsShown && ((press.pays && key == "toastMessage.overpaidAfterPayment") ||
                          key == "toastMessage.paidElsewhereNowOverpaid"))
        MoneyWords::noteSaid(answer);
    if (showServerCopy)
        showServerCopy(answer);
    throw OrderStepRefused(fault->key, fault->namesOrder ? fault->text : aboutOrder(seen, fault->text));
}

QString OrderWriteGate::notKeptText(const OrderPostDto& seen, const Press& press, const OrderPostDto& held) {
    // This payment is what it sent beyond the money taken before it.
    Decimal own;
    for (const auto& line : press.sentLines.value_or(ImmList<OrderPaymentModel>{}))
        own += Decimal::fromDouble(line.amount);
    for (const auto& line : OrderMoney::takenLines(seen))
        own -= Decimal::fromDouble(line.amount);
    QString text = translateKey(QStringLiteral("toastMessage.paymentNotKept"),
                                {OrderNumberExtension::text(seen.id.value_or(0), seen.dailyNumber),
                                 money(own.round(2)), money(OrderMoney::paidFor(held)), money(own.round(2))});
    const auto cents = [](double amount) { return Decimal::fromDouble(amount).round(2); };
    const bool discountStayed = press.sentDiscount && cents(*press.sentDiscount) != cents(seen.discount) &&
                                cents(held.discount) == cents(*press.sentDiscount);
    const bool bonusStayed = press.sentBonus && !seen.useBonuses && held.useBonuses;
    if (discountStayed || bonusStayed)
        text = joinedWords(QStringLiteral("toastMessage.twoParts"),
                           {text, translateKey(QStringLiteral("toastMessage.paymentNotKeptDiscountStayed"))});
    return text;
}

QString OrderWriteGate::aboutOrder(const OrderPostDto& order, const QString& text) {
    // One keyed text, so the whole of it is worded again on a change of language; without a
    // translation the key comes back alone, after the text.
    const QString key = QStringLiteral("toastMessage.ofOrder");
    const QString joined =
        translateKey(key, {text, OrderNumberExtension::text(order.id.value_or(0), order.dailyNumber)});
    return joined == key ? text + QLatin1Char(' ') + key : joined;
}

// Money still owed after a payment met another device's change, with the way it is taken: Pay on
// the order, or the courier at Delivered for a delivery, which has no Pay.
namespace {
OrderWriteGate::AnswerFault restFault(const OrderPostDto& answer, const Decimal& rest) {
    const char* key = MoneyWords::wayOf(answer) == MoneyWords::Way::Courier
                          ? "toastMessage.unpaidAfterPaymentCourier"
                          : "toastMessage.unpaidAfterPayment";
    return OrderWriteGate::AnswerFault{key, translateKey(QString::fromLatin1(key), {money(rest)})};
}
// More was booked than the order now costs: what it costs, what was booked, and how the difference
// goes back by the way it was taken.
OrderWriteGate::AnswerFault overpaidFault(const char* key, const OrderPostDto& answer,
                                          const Decimal& booked) {
    return OrderWriteGate::AnswerFault{
        key, translateKey(QString::fromLatin1(key), {money(OrderMoney::amountDue(answer)), money(booked),
                                                     MoneyWords::waysBack(answer).value_or(QString())})};
}
} // namespace

std::optional<OrderWriteGate::AnswerFault>
OrderWriteGate::answerFault(const OrderPostDto& seen, const Press& press, const OrderPostDto& answer) {
    // Another device's list written over this payment: said first, whatever the order's money now says.
    if (press.pays && press.sentLines &&
        !OrderEdit::samePayments(answer.orderPaymentMethods, *press.sentLines))
        return AnswerFault{"toastMessage.paymentNotKept", notKeptText(seen, press, answer), true};
    const bool endedElsewhere =
        OrderEdit::hasEnded(answer) && !OrderEdit::hasEnded(seen) && press.status != answer.orderStatus;
    // A press that sets Paid itself books no money: payments other than staff saw are another
    // device's.
    const bool ownPaid = press.paymentStatus == PaymentStatus::Paid &&
                         OrderEdit::samePayments(answer.orderPaymentMethods, seen.orderPaymentMethods);
    const bool paidElsewhere = isPaid(answer) && !isPaid(seen) && !press.pays && !ownPaid;
    // Money booked on an order that ended without a sale: it belongs to nobody until staff settle it.
    if (endedUnsold(answer) && isPaid(answer) && OrderMoney::paidFor(answer) > Decimal(0) &&
        (endedElsewhere || paidElsewhere || press.pays))
        return AnswerFault{"toastMessage.paymentBookedOnEndedOrder",
                           translateKey(QStringLiteral("toastMessage.paymentBookedOnEndedOrder"),
                                        {OrderStatusExtension::title(answer.orderStatus),
                                         money(OrderMoney::paidFor(answer))})};
    // Another device's payment landed while this write's plan was on its way: the plan now stands as
    // paid in its place. The money the other device took is unknown here; the courier collects the
    // whole and what the other device took goes back the way it was taken.
    if (paidElsewhere && press.sentPlan && !OrderEdit::hasEnded(answer) &&
        OrderEdit::samePayments(answer.orderPaymentMethods, *press.sentPlan))
        return AnswerFault{"toastMessage.planWrittenOverPayment",
                           translateKey(QStringLiteral("toastMessage.planWrittenOverPayment"),
                                        {MoneyWords::amountsByWay(answer.orderPaymentMethods)})};
    // Paid elsewhere while a change took a dish off: more is paid than it now costs.
    if ((endedElsewhere || paidElsewhere) && OrderPricing::allPriced(answer) &&
        OrderMoney::paidFor(answer) > OrderMoney::amountDue(answer))
        return overpaidFault("toastMessage.paidElsewhereNowOverpaid", answer, OrderMoney::paidFor(answer));
    // Nothing owed is no rest of 0.00: the words say only what happened.
    if ((endedElsewhere || paidElsewhere) &&
        (OrderMoney::isPlatformOrder(answer) || OrderMoney::unpaid(answer).isZero()))
        return AnswerFault{"toastMessage.orderEndedOnTheWayNothingOwed",
                           translateKey(QStringLiteral("toastMessage.orderEndedOnTheWayNothingOwed"))};
    // An ended order takes no Pay: money collected for it goes in as a pay-in. A paid one that is
    // still open takes its rest with Pay; neither takes a dish back.
    if ((endedElsewhere || paidElsewhere) && OrderEdit::hasEnded(answer))
        return AnswerFault{"toastMessage.orderEndedOnTheWay",
                           translateKey(QStringLiteral("toastMessage.orderEndedOnTheWay"),
                                        {money(OrderMoney::unpaid(answer))})};
    if (endedElsewhere || paidElsewhere) {
        const char* key = MoneyWords::wayOf(answer) == MoneyWords::Way::Courier
                              ? "toastMessage.orderPaidOnTheWayCourier"
                              : "toastMessage.orderPaidOnTheWayRest";
        return AnswerFault{key, translateKey(QString::fromLatin1(key), {money(OrderMoney::unpaid(answer))})};
    }
    // Lines of unknown price tell nothing of money: the read that follows, with its records, does.
    if (!OrderPricing::allPriced(answer))
        return std::nullopt;
    // A press that ends the order unsold writes off what it costs: only what staff saw.
    if (press.status && !press.pays && endedUnsold(answer) && press.status == answer.orderStatus &&
        OrderPricing::allPriced(seen) && OrderMoney::amountDue(answer) != OrderMoney::amountDue(seen))
        return AnswerFault{
            "toastMessage.writtenOffOtherThanSeen",
            translateKey(QStringLiteral("toastMessage.writtenOffOtherThanSeen"),
                         {OrderStatusExtension::title(answer.orderStatus),
                          money(OrderMoney::amountDue(answer)), money(OrderMoney::amountDue(seen))})};
    // A Wolt or Bolt order's money is the platform's: no accept of it asks a rest or a give-back.
    if (press.keepsAmount && OrderMoney::isPlatformOrder(answer))
        return std::nullopt;
    // A dish added or taken off elsewhere while an accept booked the online payment.
    if (press.keepsAmount && OrderPricing::allPriced(seen) &&
        OrderMoney::amountDue(answer) != OrderMoney::amountDue(seen)) {
        if (OrderMoney::amountDue(answer) > OrderMoney::amountDue(seen))
            return restFault(answer, OrderMoney::amountDue(answer) - OrderMoney::amountDue(seen));
        return overpaidFault("toastMessage.overpaidAfterPayment", answer, OrderMoney::amountDue(seen));
    }
    // What was paid online against what the order costs now, whatever copy the retry followed.
    if (press.keepsAmount && OrderMoney::unpaid(answer) > Decimal(0))
        return restFault(answer, OrderMoney::unpaid(answer));
    if (press.keepsAmount && OrderMoney::paidFor(answer) > OrderMoney::amountDue(answer))
        return overpaidFault("toastMessage.overpaidAfterPayment", answer, OrderMoney::paidFor(answer));
    if (!press.pays)
        return std::nullopt;
    if (OrderMoney::unpaid(answer) > Decimal(0) && OrderEdit::hasEnded(answer))
        return AnswerFault{"toastMessage.unpaidOnEndedOrder",
                           translateKey(QStringLiteral("toastMessage.unpaidOnEndedOrder"),
                                        {money(OrderMoney::unpaid(answer))})};
    if (OrderMoney::unpaid(answer) > Decimal(0))
        return restFault(answer, OrderMoney::unpaid(answer));
    // A dish taken off elsewhere while the payment was on its way: more was booked than it costs
    // (money given back for the order is booked no longer).
    const Decimal kept = OrderMoney::paidFor(answer) - OrderMoney::givenBack(answer);
    if (kept > OrderMoney::amountDue(answer) &&
        OrderMoney::paidFor(answer) - OrderMoney::amountDue(answer) != press.overpaid)
        return overpaidFault("toastMessage.overpaidAfterPayment", answer, OrderMoney::paidFor(answer));
    return std::nullopt;
}
