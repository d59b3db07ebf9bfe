/*
 * Tracks updates whose outcome is unknown and compares order copies to decide what still has to be
 * sent. An instance keeps one unresolved order: failed records it with its earlier saved side,
 * waitBeforeReadBack tells how long to hold off, and settled clears it. Two process-wide maps
 * share such knowledge between screens: deadlines for unanswered updates, and counts of updates
 * still running. The pricing and comparison functions work on copies handed to them, and of these
 * only withKnownPrices may read the order again.
 */
#include "store/order_store/order_edit.h"

#include "http/repositories/orders_repository.h"
#include "store/order_store/order_pricing.h"
#include "store/order_store/request_outcome.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

// Per order, until when an update this terminal sent without an answer may still land.
std::map<std::int64_t, std::chrono::steady_clock::time_point>& unansweredUpdates() {
    static std::map<std::int64_t, std::chrono::steady_clock::time_point> updates;
    return updates;
}

// The updates of each order on their way, of every screen and the board.
std::map<std::int64_t, int>& updatesOnTheWay() {
    static std::map<std::int64_t, int> updates;
    return updates;
}

bool marked(const OrderProductModel& line) {
    return line.isNew || line.isEdited || line.isDeleted;
}

// Payments as money: per method, in cents, leaving out lines of 0.00 (a backend may not keep them).
std::vector<std::pair<std::int64_t, long long>> paymentKeys(const ImmList<OrderPaymentModel>& payments) {
    // Lines are not summed per method, so two payments of 5.00 by one method differ from a single
    // one of 10.00. Rounding to cents hides floating-point noise.
    std::vector<std::pair<std::int64_t, long long>> keys;
    for (const auto& p : payments)
        if (const long long cents = std::llround(p.amount * 100); cents != 0)
            keys.emplace_back(p.paymentMethodId, cents);
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

// Without updateAnswered, error must hold an exception, because it is rethrown to read its type. A
// request that was surely not handled returns false and leaves an earlier unresolved state as it
// was. With updateAnswered the error belongs to a later request, so the edit becomes unresolved
// without starting a wait.
bool OrderEdit::failed(std::int64_t orderId, const OrderPostDto& before, std::exception_ptr error,
                       bool updateAnswered) {
    bool noAnswer = false;
    if (!updateAnswered) {
        try {
            std::rethrow_exception(error);
        } catch (const ApiException& failure) {
            if (surelyNotHandled(failure))
                return false;
            noAnswer = failure.statusCode() == 0;
        } catch (...) {
            // An answer that could not be read: the update was handled.
        }
    }
    // The start of a wait belongs to one order: a failure of another order that did get an answer
    // drops it, while the same order keeps it, as its earlier update may still land.
    if (noAnswer) {
        m_unansweredAt = std::chrono::steady_clock::now();
        OrderEdit::unanswered(orderId);
    } else if (m_orderId != orderId)
        m_unansweredAt.reset();
    // A second unknown outcome keeps the saved side of the first.
    if (!m_unresolved || m_orderId != orderId)
        m_before = before;
    m_orderId = orderId;
    m_unresolved = true;
    return true;
}

QCoro::Task<OrderPostDto> OrderEdit::readBack(std::int64_t orderId) {
    co_return co_await OrdersRepository::getOrderById(orderId);
}

std::chrono::milliseconds OrderEdit::terminalWait(std::int64_t orderId) {
    auto& updates = unansweredUpdates();
    const auto found = updates.find(orderId);
    if (found == updates.end())
        return std::chrono::milliseconds(0);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(found->second -
                                                                            std::chrono::steady_clock::now());
    if (left.count() > 0)
        return left;
    updates.erase(found);
    return std::chrono::milliseconds(0);
}

void OrderEdit::unanswered(std::int64_t orderId) {
    auto& until = unansweredUpdates()[orderId];
    // A new entry starts at the clock's epoch, so max takes the new deadline; for an existing
    // entry the later deadline wins.
    until = std::max(until, std::chrono::steady_clock::now() + readBackAfter);
}

bool OrderEdit::onItsWay(std::int64_t orderId) {
    return updatesOnTheWay().count(orderId) > 0;
}

// Counted, as two updates of an order can overlap: the count goes 1, 2, then 1 when the first
// ends, and onItsWay stays true until the last one is gone.
OrderEdit::Sending::Sending(std::int64_t orderId) : m_orderId(orderId) {
    ++updatesOnTheWay()[orderId];
}

OrderEdit::Sending::~Sending() {
    auto& updates = updatesOnTheWay();
    if (const auto found = updates.find(m_orderId); found != updates.end() && --found->second <= 0)
        updates.erase(found);
}

// Clears only the shared deadline; an instance's own m_unansweredAt stays until settled or failed
// resets it.
void OrderEdit::landed(std::int64_t orderId) {
    unansweredUpdates().erase(orderId);
}

void OrderEdit::forgetUnanswered() {
    unansweredUpdates().clear();
}

void OrderEdit::settled() {
    m_orderId.reset();
    m_before.reset();
    m_unansweredAt.reset();
    m_unresolved = false;
}

std::chrono::milliseconds OrderEdit::waitBeforeReadBack() const {
    if (!m_unresolved || !m_unansweredAt)
        return std::chrono::milliseconds(0);
    const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - *m_unansweredAt);
    // With the default 5000 ms, 1200 ms after the failure leaves 3800; after 6000 ms the
    // difference is -1000 and becomes 0.
    return std::max(std::chrono::milliseconds(0), readBackAfter - since);
}

OrderPostDto OrderEdit::withKnownProducts(OrderPostDto copy, const std::vector<ProductDto>& known) {
    if (OrderPricing::allPriced(copy))
        return copy;
    auto lines = copy.orderProducts.toVector();
    for (auto& line : lines) {
        if (line.isDeleted || OrderPricing::isPriced(copy, line))
            continue;
        const auto found = std::find_if(known.begin(), known.end(),
                                        [&](const ProductDto& p) { return p.id == line.productId; });
        if (found != known.end())
            line.product = *found;
    }
    copy.orderProducts = ImmList<OrderProductModel>(std::move(lines));
    return copy;
}

QCoro::Task<OrderPostDto> OrderEdit::withKnownPrices(OrderPostDto answer, std::vector<ProductDto> known) {
    answer = withKnownProducts(std::move(answer), known);
    if (OrderPricing::allPriced(answer) || !answer.id)
        co_return answer;
    co_return co_await readBack(*answer.id);
}

std::optional<UpdateOrderDto> OrderEdit::totalMend(const OrderPostDto& server) {
    if (!OrderPricing::allPriced(server))
        return std::nullopt;
    const Decimal worth = OrderPricing::linesTotal(server);
    // Both sides are rounded to cents first: lines worth 24.50 against a stored 20.00 give a mend
    // of 24.50, while 24.499999 against 24.50 gives none.
    if (worth.round(2) == Decimal::fromDouble(server.totalPrice).round(2))
        return std::nullopt;
    UpdateOrderDto mend;
    mend.totalPrice = worth.toDouble();
    mend.pickUpEta = server.pickUpEta;
    return mend;
}

bool OrderEdit::samePayments(const ImmList<OrderPaymentModel>& a, const ImmList<OrderPaymentModel>& b) {
    return paymentKeys(a) == paymentKeys(b);
}

bool OrderEdit::changesAnything(const UpdateOrderDto& u, const OrderPostDto& saved) {
    if (u.type || u.cookingTime || u.totalPrice || u.discount || u.change || u.note || u.businessEntityId ||
        u.orderStatus || u.paymentStatus || u.deadline || u.customerId || u.useBonuses || u.reason ||
        u.deliveryDetails || u.table || u.clientName)
        return true;
    if (u.orderProducts && std::any_of(u.orderProducts->begin(), u.orderProducts->end(), marked))
        return true;
    return u.orderPaymentMethods &&
           paymentKeys(*u.orderPaymentMethods) != paymentKeys(saved.orderPaymentMethods);
}

// Missing details compare as no courier and no zone, so an order without them equals one whose
// details leave both unset.
bool OrderEdit::samePickers(const OrderPostDto& a, const OrderPostDto& b) {
    const auto courier = [](const OrderPostDto& o) {
        return o.deliveryDetails ? o.deliveryDetails->courierId : std::nullopt;
    };
    const auto zone = [](const OrderPostDto& o) {
        return o.deliveryDetails ? o.deliveryDetails->deliveryZoneId : std::nullopt;
    };
    const auto table = [](const OrderPostDto& o) {
        return o.table ? std::optional(o.table->tableId) : std::nullopt;
    };
    return courier(a) == courier(b) && zone(a) == zone(b) && table(a) == table(b);
}

bool OrderEdit::holdsFields(const UpdateOrderDto& u, const OrderPostDto& copy) {
    // A field the update leaves unset passes. Total, change and payments are not compared here, so
    // true says nothing about them.
    const auto holds = [](const auto& sent, const auto& now) { return !sent || now == *sent; };
    return holds(u.type, copy.type) && holds(u.cookingTime, copy.cookingTime) &&
           holds(u.discount, copy.discount) && holds(u.note, copy.note) &&
           holds(u.orderStatus, copy.orderStatus) && holds(u.paymentStatus, copy.paymentStatus) &&
           holds(u.deadline, copy.deadline) && holds(u.customerId, copy.customerId) &&
           holds(u.useBonuses, copy.useBonuses) && holds(u.reason, copy.reason) &&
           holds(u.deliveryDetails, copy.deliveryDetails) && holds(u.table, copy.table) &&
           holds(u.clientName, copy.clientName);
}

bool OrderEdit::hasEnded(const OrderPostDto& copy) {
    switch (copy.orderStatus) {
    case OrderStatus::Completed:
    case OrderStatus::CompletedUnpaid:
    case OrderStatus::Canceled:
    case OrderStatus::Rejected:
        return true;
    // A status not listed counts as still open, so a new final status must be added above.
    default:
        return false;
    }
}

// Goes by which fields are set, not by their values: a discount sent unchanged still counts.
bool OrderEdit::movesMoney(const UpdateOrderDto& update) {
    return update.orderProducts || update.totalPrice || update.discount || update.orderPaymentMethods ||
           update.paymentStatus || update.useBonuses || update.deliveryDetails;
}
