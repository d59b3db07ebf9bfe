#pragma once

#include "models/order/order_post_dto.h"
#include "models/order/update_order_dto.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <exception>
#include <optional>

// Sends the changes of a saved order at most once. An update whose outcome is
// unknown (sent, then no answer, a late one or a 5xx), or one followed by a
// failed request of the same road, leaves the edit unresolved: before the
// next update of that order the server's copy is read back and becomes the
// saved side the changes are marked against, so a line the server already
// added is not added again and an edit it already holds is not sent.
//
// An update that got no answer at all may still be on its way to the server,
// and a read-back cannot see it: for `readBackAfter` the next update waits
// (unless the order's hub event shows the server took a change meanwhile).
// The backend takes no request key, so a request that lands later still is
// applied twice.
class OrderEdit {
public:
    static inline std::chrono::milliseconds readBackAfter{5'000};

    bool isUnresolved(std::int64_t orderId) const { return m_unresolved && m_orderId == orderId; }
    // The saved side as the unresolved road began (its receipts compare against it).
    const std::optional<OrderPostDto>& before() const { return m_before; }

    // An update road of `orderId` that began from `before` failed with `error`;
    // `updateAnswered`: its update had been answered. Returns whether the
    // failed road's update may have been applied.
    bool failed(std::int64_t orderId, const OrderPostDto& before, std::exception_ptr error,
                bool updateAnswered);
    // The server's copy of the order of an unresolved edit. Throws when the read fails.
    static QCoro::Task<OrderPostDto> readBack(std::int64_t orderId);
    // The road went through: the next update starts afresh.
    void settled();
    // How long the unresolved update, which got no answer, may still be on its way: what is
    // left of `readBackAfter` since (0 when none may be).
    std::chrono::milliseconds waitBeforeReadBack() const;
    bool mayStillLand() const { return waitBeforeReadBack().count() > 0; }

    // What the terminal knows, whichever screen sent it (and also once that screen closed): how
    // long an update of `orderId` that got no answer may still be on its way (0 when none may
    // be). Every screen that pays, completes or splits the order waits for it.
    static std::chrono::milliseconds terminalWait(std::int64_t orderId);
    // A write of `orderId` got no answer: for `readBackAfter` it may still land.
    static void unanswered(std::int64_t orderId);
    // An update of `orderId` is on its way, its outcome not known yet: a write of the order that
    // checks the server's copy first would read it too early.
    static bool onItsWay(std::int64_t orderId);
    // Keeps an update of its order on its way for as long as it lives.
    class Sending {
    public:
        explicit Sending(std::int64_t orderId);
        ~Sending();
        Sending(const Sending&) = delete;
        Sending& operator=(const Sending&) = delete;

    private:
        std::int64_t m_orderId;
    };
    // A copy of the order shows the update that got no answer: it can no longer land.
    static void landed(std::int64_t orderId);
    // Forgets them (another backend: tests start a fresh one each).
    static void forgetUnanswered();

    // The backend merges marked lines onto what it holds but stores the total as sent: after
    // another device's change the stored total is made from other lines. The update that sets
    // the value of the lines of the server's copy `server`; none when its total already is, or
    // when a line's price is not known (it never counts as 0).
    static std::optional<UpdateOrderDto> totalMend(const OrderPostDto& server);
    // An update's answer (which asks for no nested records) with each line that lacks what
    // prices it given the product record of `known` lines or the menu's; when a line is still
    // unpriced, the order is read back with its records.
    static QCoro::Task<OrderPostDto> withKnownPrices(OrderPostDto answer, std::vector<ProductDto> known);
    // The same without reading: lines whose record is not known stay as they are.
    static OrderPostDto withKnownProducts(OrderPostDto copy, const std::vector<ProductDto>& known);

    // The same payments as money: method and amount to the cent, in any order, lines of 0.00 left out.
    static bool samePayments(const ImmList<OrderPaymentModel>& a, const ImmList<OrderPaymentModel>& b);

    // Whether an update marked against the server's copy `saved` still
    // changes anything there.
    static bool changesAnything(const UpdateOrderDto& update, const OrderPostDto& saved);
    // The same courier, zone and table.
    static bool samePickers(const OrderPostDto& a, const OrderPostDto& b);
    // Whether the server's `copy` holds every field `update` set as it set it (lines aside).
    static bool holdsFields(const UpdateOrderDto& update, const OrderPostDto& copy);
    // The order has ended (completed, with or without payment, cancelled or rejected): a change
    // saved onto it would reopen it or charge more than was paid.
    static bool hasEnded(const OrderPostDto& copy);
    // Whether `update` changes what the order costs or what was paid for it (the delivery details
    // carry the fee).
    static bool movesMoney(const UpdateOrderDto& update);

private:
    std::optional<std::int64_t> m_orderId;
    std::optional<OrderPostDto> m_before;
    std::optional<std::chrono::steady_clock::time_point> m_unansweredAt;
    bool m_unresolved = false;
};
