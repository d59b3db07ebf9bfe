/*
 * Makes sure one order on screen becomes one order on the server, even when the answer to the
 * create is lost. ensureCreated first asks resolve for an order that already exists, and posts the
 * stored attempt only when resolve returns none. While the outcome is open, reports collected by
 * heard are matched first, then the branch's open orders. The ids of created and adopted orders
 * sit in one process-wide set, so no instance adopts an order another has taken. After a success,
 * finish must run before the same object can create a different order.
 */
#include "store/order_store/order_creation.h"

#include "http/api_exception.h"
#include "http/repositories/orders_repository.h"
#include "providers/translation/translate_key.h"
#include "store/order_store/request_outcome.h"

#include <algorithm>
#include <tuple>

namespace {

using LineKey = std::tuple<std::int64_t, std::int64_t, std::int64_t>;

// Sorting makes the comparison independent of line order, while duplicates still count: two lines
// of quantity 1 do not equal one line of quantity 2.
std::vector<LineKey> lineKeys(const OrderPostDto& order) {
    std::vector<LineKey> keys;
    for (const auto& line : order.orderProducts)
        if (!line.isDeleted)
            keys.emplace_back(line.productId, line.quantity, line.groupIndex);
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

QString OrderStepRefused::text() const {
    return m_message.isEmpty() ? translateKey(translationKey()) : m_message;
}

bool OrderStepRefused::lasting() const {
    static const QStringList lastingKeys{
        QStringLiteral("toastMessage.amountDueChanged"),
        QStringLiteral("toastMessage.paymentNotAddingUp"),
        QStringLiteral("toastMessage.orderNotPayable"),
        QStringLiteral("toastMessage.orderPaidElsewhere"),
        QStringLiteral("toastMessage.orderMoneyChangedElsewhere"),
        QStringLiteral("toastMessage.deliveredPlanNotDue"),
        QStringLiteral("errors.splitOutcomeUnknown"),
    };
    return !m_message.isEmpty() || lastingKeys.contains(translationKey());
}

std::set<std::int64_t>& OrderCreation::known() {
    static std::set<std::int64_t> ids;
    return ids;
}

bool OrderCreation::isKnown(std::int64_t orderId) {
    return known().count(orderId) > 0;
}

void OrderCreation::remember(std::int64_t orderId) {
    known().insert(orderId);
}

void OrderCreation::forgetKnown() {
    known().clear();
}

bool OrderCreation::sameOrder(const OrderPostDto& sent, const OrderPostDto& found) {
    return found.totalPrice == sent.totalPrice && lineKeys(found) == lineKeys(sent);
}

QCoro::Task<std::vector<OrderPostDto>> OrderCreation::openOrders(std::int64_t branchId) {
    OrderFilterModel filter;
    filter.boardFilterType = BoardOrderType::ALL_ORDERS;
    std::vector<OrderPostDto> open;
    for (const auto status :
         {OrderStatus::New, OrderStatus::Accepted, OrderStatus::InPreparation, OrderStatus::Ready}) {
        const auto orders = co_await OrdersRepository::getOrders(branchId, filter, status);
        open.insert(open.end(), orders.begin(), orders.end());
    }
    co_return open;
}

// Reports are kept also while the post is still running, since the hub can announce the order
// before the answer arrives; once the result is known they are ignored.
void OrderCreation::heard(const OrderPostDto& order) {
    if (m_unresolved || (m_attempt && !m_created))
        m_heard.push_back(order);
}

std::optional<OrderPostDto> OrderCreation::adoptable(const std::vector<OrderPostDto>& orders,
                                                     std::optional<std::int64_t> userId,
                                                     bool& ambiguous) const {
    std::optional<OrderPostDto> found;
    ambiguous = false;
    for (const auto& order : orders) {
        if (!order.id || isKnown(*order.id) || !sameOrder(*m_attempt, order))
            continue;
        // With a user given, an order that names no creator is passed over too.
        if (userId && (!order.createdUser || order.createdUser->id != userId))
            continue;
        // The same order can come twice, as the lists are read one status at a time and it may
        // move on between reads; only a different id makes the match ambiguous.
        if (found && found->id != order.id) {
            ambiguous = true;
            return std::nullopt;
        }
        found = order;
    }
    return found;
}

void OrderCreation::adopt(const OrderPostDto& order) {
    m_created = order;
    m_unresolved = false;
    m_heard.clear();
    remember(*order.id);
}

QCoro::Task<std::optional<OrderPostDto>> OrderCreation::resolve(Reload reload,
                                                                std::optional<std::int64_t> userId) {
    // Copies made here: GCC moves a member named in co_return, which would leave the record empty.
    if (m_created)
        co_return std::optional<OrderPostDto>(m_created);
    if (!m_unresolved)
        co_return std::nullopt;
    // The hub's report comes first: the first matching order heard since the create.
    for (const auto& order : m_heard)
        if (order.id && !isKnown(*order.id) && sameOrder(*m_attempt, order)) {
            adopt(order);
            co_return std::optional<OrderPostDto>(m_created);
        }
    // Measured from the start of the post: with the default 10 seconds, a retry after 4 seconds is
    // refused and one after 12 reloads the open orders.
    if (std::chrono::steady_clock::now() - m_postedAt < reloadAfter)
        throw OrderStepRefused("errors.orderOutcomeUnknown");
    // When this read throws, the create stays unresolved, so the next try checks again and does
    // not post.
    const auto open = co_await reload();
    bool ambiguous = false;
    if (auto found = adoptable(open, userId, ambiguous)) {
        adopt(*found);
        co_return std::optional<OrderPostDto>(m_created);
    }
    if (ambiguous)
        throw OrderStepRefused("errors.orderOutcomeAmbiguous");
    // The reload succeeded and holds no such order: the create never happened.
    m_unresolved = false;
    co_return std::nullopt;
}

QCoro::Task<OrderPostDto> OrderCreation::ensureCreated(OrderPostDto toSend, Post post, Reload reload,
                                                       std::optional<std::int64_t> userId) {
    if (auto found = co_await resolve(std::move(reload), userId))
        co_return *found;
    // A retry posts the first attempt's record and ignores the new toSend, so resolve compares
    // against what was really sent.
    if (!m_attempt)
        m_attempt = std::move(toSend);
    m_heard.clear();
    m_postedAt = std::chrono::steady_clock::now();
    try {
        OrderPostDto answer = co_await post(*m_attempt);
        if (answer.id)
            remember(*answer.id);
        m_created = std::move(answer);
        co_return OrderPostDto(*m_created);
    } catch (const ApiException& error) {
        // Dropping the attempt lets the next call send the order it is then given; in doubt it is
        // kept, because sameOrder needs it.
        if (surelyNotHandled(error))
            m_attempt.reset();
        else
            m_unresolved = true;
        throw;
    } catch (...) {
        // An answer that could not be read: the order exists, its record is unknown.
        m_unresolved = true;
        throw;
    }
}

void OrderCreation::finish() {
    m_attempt.reset();
    m_created.reset();
    m_unresolved = false;
    m_heard.clear();
    m_done.clear();
}
