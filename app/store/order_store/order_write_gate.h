#pragma once

#include "models/order/order_post_dto.h"
#include "models/order/update_order_dto.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

// Every request that changes a saved order leaves through here, whoever pressed it (an order
// screen, the board, the list, a swipe, the split, the online dialogs, hand-out, reassign, the steps
// after a create). Before a press is sent, the gate refuses it while this terminal's own request of
// the order is on its way or got no answer, reads the server's copy once and compares it with the
// copy staff acted on (as it was before the press changed it): a press that no longer means what
// staff saw (the status or payment status moved, the order ended, or, for a press that books or ends
// money, what it costs or what was paid changed) is refused with the reason while the board and the
// screen take the server's copy; nothing is sent or printed. A status the server already holds
// counts as landed only when it is this terminal's own step (answered, read as landed or unknown).
// After the press, every answer (or the read that follows a step, whose answer carries no order)
// is read against what the press set: an order cancelled, completed or paid elsewhere meanwhile,
// or costing more than is paid, stops the press there with a lasting message in money.
class OrderWriteGate {
public:
    // What a press does to the order; each kind is checked as it moves the order or its money.
    enum class Write {
        // A save that changes lines, total, discount, payments, bonus or delivery details and fee.
        Money,
        // A status step that moves an open order forward (accept, cook, ready, picked up): lines
        // changed elsewhere do not refuse it, the kitchen gets the server's lines.
        Step,
        // Steps that end the order: unpaid (cancel, reject, not delivered) or booked paid (delivered).
        Cancel,
        NotDelivered,
        Delivered,
        // The split's change of the original: the parts are paid separately.
        Split,
        // Pay, Pay and picked up, completion without payment.
        Pay,
        // A change that moves no money (courier, table, a note or client name at hand-out).
        Details,
    };

    struct Checked {
        OrderPostDto server;
        // The server already holds what the press would send: its own earlier try landed.
        bool landed = false;
    };

    // What a press set, to read its answers against.
    struct Press {
        // The status it sets, when it sets one.
        std::optional<OrderStatus> status;
        // It books a payment: what the answer shows unpaid was not collected.
        bool pays = false;
        // The payment status it sets itself (a Reject or an Accept of an order paid online): its own
        // Paid is not another device's payment.
        std::optional<PaymentStatus> paymentStatus = std::nullopt;
        // What it knowingly finishes above what the order costs (a delivery paid more than it now
        // costs): said by the press, not a fault of its answer.
        std::optional<Decimal> overpaid = std::nullopt;
        // It books a payment made elsewhere (an accept of an order paid online): what the order costs
        // must stay what staff saw, whatever was paid for it.
        bool keepsAmount = false;
        // The payment lines a Pay sent: an answer holding others says first that the payment was not
        // kept (another device's list was written over it), before any judgement of its money.
        std::optional<ImmList<OrderPaymentModel>> sentLines = std::nullopt;
        // The discount it sent and whether it paid with bonus: found on an order whose payment was
        // not kept, they say something was given that nobody gave, and staff are told so.
        std::optional<double> sentDiscount = std::nullopt;
        bool sentBonus = false;
        // The payment lines a write that takes no money sent (a delivery's plan for the courier): an
        // answer that holds them booked Paid elsewhere lost the other device's payment under them.
        std::optional<ImmList<OrderPaymentModel>> sentPlan = std::nullopt;
    };

    // The board and the screen show the server's copy: the refusal's or an answer's.
    std::function<void(const OrderPostDto&)> showServerCopy;
    // A message staff must not miss.
    std::function<void(const QString&)> sayLasting;
    // The caller shows a refusal's words as they are, so a give-back they name counts as said. A
    // caller that undoes its change over such a refusal, and says other words, sets it false.
    bool refusalsShown = true;

    // A gate that shows copies and messages on `owner` for as long as it lives: a late answer
    // never reaches a screen or board already gone.
    template <typename Owner, typename Show, typename Say>
    static OrderWriteGate of(Owner* owner, Show show, Say say) {
        OrderWriteGate gate;
        gate.showServerCopy = [self = QPointer<Owner>(owner), show](const OrderPostDto& copy) {
            if (self)
                show(*self, copy);
        };
        gate.sayLasting = [self = QPointer<Owner>(owner), say](const QString& message) {
            if (self)
                say(*self, message);
        };
        return gate;
    }

    // Refuses a press of `orderId` while this terminal's own request of it is on its way, or got no
    // answer and may still land: read back now, the copy would not show it.
    static void refuseDuringOwnRequest(std::int64_t orderId);

    // The check before `write` of the order staff saw as `seen`; `target` is the status the press
    // sets, when it sets one. `ownOutcomeUnknown`: this press follows its own write whose outcome is
    // unknown, so the lines and money on the server may be its own (the caller compares them).
    // Throws OrderStepRefused with the reason.
    QCoro::Task<Checked> check(OrderPostDto seen, Write write,
                               std::optional<OrderStatus> target = std::nullopt,
                               bool ownOutcomeUnknown = false) const;
    // The comparison of that check, for a caller that read the server's copy itself.
    void compare(const OrderPostDto& seen, const OrderPostDto& server, Write write,
                 bool ownOutcomeUnknown = false) const;

    // The requests to the orders endpoints. While one is on its way, and when its outcome stays
    // unknown (no answer), the next press of the order is refused: a step read back too early
    // could go out under a cancel or payment that lands after it. An update's answer is read
    // against what it set.
    QCoro::Task<std::optional<OrderPostDto>> update(OrderPostDto seen, UpdateOrderDto update,
                                                    bool sendSocket = true) const;
    QCoro::Task<> status(std::int64_t orderId, OrderStatus status,
                         std::optional<std::int64_t> boltCookingTime = std::nullopt,
                         bool sendSocket = true) const;
    // The status step, and when its outcome is unknown (no answer, a 5xx) the read after it, once a
    // late landing can no longer come: the copy read when it shows the step landed (none when the
    // step was answered). Throws the step's failure when the read does not show it landed.
    QCoro::Task<std::optional<OrderPostDto>> statusOrRead(std::int64_t orderId, OrderStatus status,
                                                          std::optional<std::int64_t> boltCookingTime,
                                                          bool sendSocket) const;
    QCoro::Task<> paymentStatus(std::int64_t orderId, PaymentStatus status, bool sendSocket = true) const;
    QCoro::Task<> reassign(std::int64_t businessEntityId, std::int64_t orderId, std::int64_t userId) const;
    // The read after a press's step, whose answer carries no order, read as its answer. After the
    // press's last step (`last`) a read that fails tells nothing more: none, and the press stands.
    QCoro::Task<std::optional<OrderPostDto>> confirm(OrderPostDto seen, Press press, bool last = false) const;

    // An answer against what the press set: when it shows the order cancelled, completed or paid
    // elsewhere, or (for a press that pays) costing more than is paid, the server's copy is shown
    // and the press stops with a lasting message saying what happened in money.
    void readAnswer(const OrderPostDto& seen, const Press& press, const OrderPostDto& answer) const;
    // Whether `answer` shows that: its message's key and the words staff read; none when it does not.
    struct AnswerFault {
        const char* key;
        QString text;
        // The text names the order itself.
        bool namesOrder = false;
    };
    static std::optional<AnswerFault> answerFault(const OrderPostDto& seen, const Press& press,
                                                  const OrderPostDto& answer);
    // This terminal sent `status` for the order and does not know whether it landed.
    static bool ownStepUnknown(std::int64_t orderId, OrderStatus status);
    // A step to `target` would take an order at `held` back on its way to the customer.
    static bool goesBack(OrderStatus held, OrderStatus target);
    // A message about the order's money, naming the order as the board shows it: two orders'
    // messages never read as one.
    static QString aboutOrder(const OrderPostDto& order, const QString& text);
    // A Pay of `seen` that sent `press`'s lines and finds `held` instead: what this payment was and
    // what the order now holds, and what to check, naming the order; and that its discount or bonus
    // stayed, when it did.
    static QString notKeptText(const OrderPostDto& seen, const Press& press, const OrderPostDto& held);
    // Refuses any press of an order that has ended, saying what money it holds.
    void refuseEnded(const OrderPostDto& server) const;
    // Forgets them (another backend: tests start a fresh one each).
    static void forgetOwnSteps();

private:
    // Keeps a request's unknown outcome for the order.
    static void noteFailure(std::int64_t orderId, std::exception_ptr error,
                            std::optional<OrderStatus> step = std::nullopt);
    // Runs a request to the order, known to be on its way until it ends.
    template <typename Result>
    static QCoro::Task<Result> tracked(std::int64_t orderId, QCoro::Task<Result> request,
                                       std::optional<OrderStatus> step = std::nullopt);
    [[noreturn]] void refuse(const OrderPostDto& server, const char* translationKey) const;
};
