#pragma once

#include "models/order/order_post_dto.h"
#include "models/order/update_order_dto.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

// Every request that changes a saved order leaves through here, whoever pressed it (an order
// screen, the board, the list, a swipe, the split, the online dialogs, hand-out, reassign). Before
// a press is sent, the gate waits for (refuses) this terminal's own write of the order whose
// outcome is unknown, reads the server's copy once and compares it with the copy staff acted on:
// a press that no longer means what staff saw (the order ended, was paid or cancelled elsewhere,
// or what it costs changed under a step that books money) is refused with the reason while the
// board and the screen take the server's copy; nothing is sent or printed. A press whose own
// earlier try already landed is reported as landed, so that the caller finishes it without
// sending it again.
class OrderWriteGate {
public:
    // What a press does to the order; each kind is checked as it moves the order or its money.
    enum class Write {
        // A save that changes lines, total, discount, payments, bonus or delivery details and fee:
        // refused on an ended order, whatever the screen knew.
        Money,
        // A status step that moves an open order forward (accept, cook, ready, picked up).
        Step,
        // Steps that end the order: unpaid (cancel, reject, not delivered) or booked paid (delivered).
        Cancel,
        NotDelivered,
        Delivered,
        // The split's change of the original: the parts are paid separately.
        Split,
        // A change that moves no money (courier, table, a note or client name at hand-out):
        // refused on an ended order, whatever the screen knew.
        Details,
    };

    struct Checked {
        OrderPostDto server;
        // The server already holds what the press would send: its own earlier try landed.
        bool landed = false;
    };

    // The board and the screen show the server's copy: the refusal's or an answer's.
    std::function<void(const OrderPostDto&)> showServerCopy;
    // A message staff must not miss.
    std::function<void(const QString&)> sayLasting;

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

    // The check before `write` of the order staff saw as `seen`; `target` is the status the
    // press sets, when it sets one. Throws OrderStepRefused with the reason.
    QCoro::Task<Checked> check(OrderPostDto seen, Write write,
                               std::optional<OrderStatus> target = std::nullopt) const;
    // The comparison of that check, for a caller that read the server's copy itself.
    void compare(const OrderPostDto& seen, const OrderPostDto& server, Write write) const;

    // The requests to the orders endpoints. While one is on its way, and when its outcome stays
    // unknown (no answer), the next press of the order waits for it: a step read back too early
    // could go out under a cancel or payment that lands after it.
    QCoro::Task<std::optional<OrderPostDto>> update(OrderPostDto seen, UpdateOrderDto update,
                                                    bool sendSocket = true) const;
    QCoro::Task<> status(std::int64_t orderId, OrderStatus status,
                         std::optional<std::int64_t> boltCookingTime = std::nullopt,
                         bool sendSocket = true) const;
    QCoro::Task<> paymentStatus(std::int64_t orderId, PaymentStatus status, bool sendSocket = true) const;
    QCoro::Task<> reassign(std::int64_t businessEntityId, std::int64_t orderId, std::int64_t userId) const;

    // An update's answer shows that the order was paid, completed or cancelled by someone else while
    // the update was on its way (`update` itself set neither): what is unpaid on it, else none.
    static std::optional<Decimal> endedOnTheWay(const OrderPostDto& seen, const UpdateOrderDto& update,
                                                const OrderPostDto& answer);
    // What the order costs less what was paid for it, never below 0.
    static Decimal unpaid(const OrderPostDto& order);

private:
    // Keeps a request's unknown outcome for the order.
    static void noteFailure(std::int64_t orderId, std::exception_ptr error);
    // Runs a request to the order, known to be on its way until it ends.
    template <typename Result>
    static QCoro::Task<Result> tracked(std::int64_t orderId, QCoro::Task<Result> request);
    [[noreturn]] void refuse(const OrderPostDto& server, const char* translationKey) const;
};
