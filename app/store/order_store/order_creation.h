#pragma once

#include "models/order/order_post_dto.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

// A step that may not run now; the message is a translation key to toast, or words already made
// (what a press that stopped did in money).
class OrderStepRefused : public std::runtime_error {
public:
    explicit OrderStepRefused(const char* translationKey) : std::runtime_error(translationKey) {}
    OrderStepRefused(const char* translationKey, QString message)
        : std::runtime_error(translationKey), m_message(std::move(message)) {}
    QString translationKey() const { return QString::fromUtf8(what()); }
    // What staff read.
    QString text() const;
    // Worded by the refusing road itself (over the server's copy, naming the order).
    bool hasOwnText() const { return !m_message.isEmpty(); }
    // A refusal staff must act on (money to settle, an outcome to check) is shown as a lasting
    // toast, whichever road refused; one that only says the press was done already, is on its way
    // or met a change elsewhere with nothing to settle is routine.
    bool lasting() const;

private:
    QString m_message;
};

// Creates one order on the backend exactly once. The created record is kept
// the moment the create answers; a create is sent again only when it surely
// created nothing (a 4xx, or a request that never left). After a lost answer
// (time-out after sending, dropped connection, 5xx) the outcome is unknown:
// the order that the hub then reports as created on this device, with the
// same lines and total, is adopted instead of creating a second one.
class OrderCreation {
public:
    // The steps after the create that a retry must not repeat.
    enum class Step { Status, PaymentStatus, Completion };
    using Post = std::function<QCoro::Task<OrderPostDto>(OrderPostDto)>;
    // The open orders of the branch, without board filters.
    using Reload = std::function<QCoro::Task<std::vector<OrderPostDto>>()>;

    // How long after a lost answer a send reloads the board itself.
    static inline std::chrono::milliseconds reloadAfter{10'000};

    // Created, or unresolved: the order on screen has an order on the server
    // (or may have) that it does not show yet.
    bool isPending() const { return m_created.has_value() || m_unresolved; }
    bool isUnresolved() const { return m_unresolved; }
    const std::optional<OrderPostDto>& created() const { return m_created; }
    // The record of the first attempt; later steps use its values.
    const std::optional<OrderPostDto>& attempt() const { return m_attempt; }
    bool stepDone(Step step) const { return m_done.count(step) > 0; }
    void markDone(Step step) { m_done.insert(step); }

    // An order reported as created on this device; kept as a candidate while
    // the outcome of a create is unknown.
    void heard(const OrderPostDto& order);

    // The order an earlier create made: the kept one or an adopted one; none
    // when surely nothing was created. Throws OrderStepRefused while the
    // outcome stays unknown or several orders match.
    QCoro::Task<std::optional<OrderPostDto>> resolve(Reload reload, std::optional<std::int64_t> userId);
    // The created order: the one resolve finds, or the answer of a create of
    // the first attempt's record (`toSend` when there was none). Throws the
    // refusal of resolve, or the create's error when it fails.
    QCoro::Task<OrderPostDto> ensureCreated(OrderPostDto toSend, Post post, Reload reload,
                                            std::optional<std::int64_t> userId);
    // All steps done: the next create is a new order.
    void finish();

    // Orders created or adopted on this terminal: never adopted again.
    static bool isKnown(std::int64_t orderId);
    static void remember(std::int64_t orderId);
    // Forgets them (another backend: tests start a fresh one each).
    static void forgetKnown();
    // Same lines (product, quantity, course) and total.
    static bool sameOrder(const OrderPostDto& sent, const OrderPostDto& found);
    // The open orders of a branch (New to Ready) without board filters: where
    // an order created by a lost answer is looked for.
    static QCoro::Task<std::vector<OrderPostDto>> openOrders(std::int64_t branchId);

private:
    std::optional<OrderPostDto> adoptable(const std::vector<OrderPostDto>& orders,
                                          std::optional<std::int64_t> userId, bool& ambiguous) const;
    void adopt(const OrderPostDto& order);

    std::optional<OrderPostDto> m_attempt;
    std::optional<OrderPostDto> m_created;
    bool m_unresolved = false;
    std::chrono::steady_clock::time_point m_postedAt;
    std::vector<OrderPostDto> m_heard;
    std::set<Step> m_done;
    static std::set<std::int64_t>& known();
};
