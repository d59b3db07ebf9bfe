/*
 * Stands in for the backend and the update hub of the order history, so tests control when list
 * requests finish and when updates arrive. services() wires both fakes into the callbacks the
 * store uses; tests then inspect the recorded requests, release held calls or send hub messages.
 * Waiting is done with short QCoro timers, so an event loop must run for a suspended request to go
 * on. The hub is captured by pointer and must outlive the services and subscriptions made from it.
 */
#pragma once

#include "http/api_exception.h"
#include "store/order_history_state/order_history_services.h"
#include "support/wait_until.h"

#include <QCoreApplication>
#include <QCoro/QCoroTimer>
#include <QDeadlineTimer>

#include <chrono>
#include <map>
#include <memory>
#include <vector>

namespace historytest {

inline ApiException refused() {
    return ApiException(ApiErrorKind::badResponse, ApiRequest{}, std::nullopt, QStringLiteral("refused"),
                        true);
}

// A local date-time of the test's zone.
inline DateTime local(int y, int mo, int d, int h = 0, int mi = 0) {
    return DateTime::fromParts({y, mo, d, h, mi, 0, 0}, false);
}

// An entry as the list answers it.
inline OrderHistoryModel entry(std::int64_t id, DateTime created, OrderStatus status = OrderStatus::Completed,
                               OrderMode mode = OrderMode::Offline, std::optional<std::string> courier = {}) {
    OrderHistoryModel e;
    e.id = id;
    // The order id is kept apart from the entry id, so code that mixes them up shows a wrong
    // number: entry 7 belongs to order 507.
    e.orderId = id + 500;
    e.created = created;
    e.orderStatus = status;
    e.mode = mode;
    if (courier) {
        OrderHistoryDeliveryDetailsModel details;
        details.courierName = courier;
        e.orderHistoryDeliveryDetails = details;
    }
    return e;
}

// Answers list requests with `count` entries in all, by offset; each request
// can be held until released, then answered or failed.
class FakeHistoryBackend : public OrderHistoryBackend {
public:
    // Shared between the calls list and the suspended request, so a flag set through the list
    // reaches the coroutine even after the vector has grown.
    struct Call {
        OrderHistoryQuery query;
        bool released = false;
        bool fail = false;
        std::int64_t firstId = 0;
    };
    std::vector<std::shared_ptr<Call>> calls;
    bool held = false;
    std::int64_t count = 5;
    DateTime created = DateTime::now();
    // The creation time of the n-th entry of the whole list; `created` when unset.
    std::function<DateTime(std::int64_t)> createdAt;
    std::vector<std::int64_t> entryRequests;
    // Entry requests answered or failed so far: the store has taken each by then.
    std::size_t entryAnswers = 0;
    std::map<std::int64_t, OrderHistoryModel> entries; // by id
    bool failEntry = false;
    bool failOrder = false;
    std::vector<std::int64_t> orderRequests;

    QCoro::Task<ListResponse<OrderHistoryModel>> getOrdersHistory(OrderHistoryQuery query) override {
        auto call = std::make_shared<Call>(Call{query});
        // Read before the call is stored, so the first request starts at 1 and the second at 101.
        // Ids thus tell which request an entry came from: the second one at offset 20 begins with
        // 121.
        call->firstId = static_cast<std::int64_t>(calls.size()) * 100 + 1;
        calls.push_back(call);
        // Polls every millisecond; clearing held lets all waiting calls go at once. When held is
        // false the request never suspends, so fail can only affect a held call.
        while (held && !call->released)
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        if (call->fail)
            throw refused();
        std::vector<OrderHistoryModel> page;
        // A page has at most 20 entries, and i is the position in the whole list: with count 45,
        // offset 40 yields the last 5. The full count goes back with each page.
        for (std::int64_t i = query.meta.offset; i < count && page.size() < 20; ++i)
            page.push_back(entry(call->firstId + i, createdAt ? createdAt(i) : created));
        co_return ListResponse<OrderHistoryModel>{ImmList<OrderHistoryModel>(page), count};
    }
    QCoro::Task<OrderHistoryModel> getOrderHystoryById(std::int64_t id) override {
        entryRequests.push_back(id);
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        // Counted before the outcome is decided, so failures count too. An id absent from entries
        // is refused just as if failEntry were set.
        ++entryAnswers;
        if (failEntry || !entries.count(id))
            throw refused();
        // A copy: co_return of a non-const lvalue moves from it.
        co_return OrderHistoryModel(entries.at(id));
    }
    QCoro::Task<OrderPostDto> getOrderById(std::int64_t id) override {
        orderRequests.push_back(id);
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        if (failOrder)
            throw refused();
        OrderPostDto order;
        order.id = id;
        co_return order;
    }

    void release(std::size_t i, bool fail = false) {
        // The outcome is set before the call is let go. The answer itself comes at the next poll,
        // not inside this function; an index without a call throws.
        calls.at(i)->fail = fail;
        calls.at(i)->released = true;
    }
};

// The subscriptions made, each ended by its handle.
struct FakeHistoryHub {
    std::map<int, std::pair<QString, HubHandler>> handlers;
    int lastId = 0;
    std::function<HubSubscription(QString, HubHandler)> subscriber() {
        return [this](QString method, HubHandler handler) {
            const int id = ++lastId;
            handlers[id] = {method, std::move(handler)};
            // The handle removes exactly its own handler by id, so other subscriptions to the same
            // method stay.
            return HubSubscription([this, id] { handlers.erase(id); });
        };
    }
    void send(const Json& arguments) {
        // Iterates over a copy because a handler may subscribe or unsubscribe while it runs, and
        // erasing the current element would invalidate the loop. A handler removed during the send
        // is still called this once.
        auto snapshot = handlers;
        for (const auto& [id, subscription] : snapshot)
            if (subscription.first == QStringLiteral("order_history_updated"))
                subscription.second(arguments);
    }
};

inline OrderHistoryServices services(std::shared_ptr<FakeHistoryBackend> backend, FakeHistoryHub& hub,
                                     std::vector<OrderPostDto>* printed = nullptr) {
    OrderHistoryServices s;
    s.backend = backend;
    s.currentBranch = [] {
        BranchModel branch;
        branch.id = 1;
        return std::optional(branch);
    };
    s.subscribe = hub.subscriber();
    s.couriers = [] {
        EmployeeModel kalle;
        kalle.id = 4;
        kalle.firstName = "Kalle";
        kalle.lastName = "Kuller";
        return std::vector<EmployeeModel>{kalle};
    };
    // The receipt is recorded instead of printed; with no vector given the order is dropped. The
    // vector must outlive the services, since only its pointer is kept.
    s.printCustomerReceipt = [printed](const OrderPostDto& order) {
        if (printed)
            printed->push_back(order);
    };
    return s;
}

} // namespace historytest
