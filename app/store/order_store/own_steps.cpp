#include "store/order_store/own_steps.h"

#include <map>
#include <set>

namespace OwnSteps {

namespace {

std::map<std::int64_t, std::map<OrderStatus, Outcome>>& steps() {
    static std::map<std::int64_t, std::map<OrderStatus, Outcome>> known;
    return known;
}

std::set<std::int64_t>& printedSlips() {
    static std::set<std::int64_t> printed;
    return printed;
}

std::map<std::int64_t, Accept>& accepts() {
    static std::map<std::int64_t, Accept> begun;
    return begun;
}

} // namespace

std::optional<Outcome> outcome(std::int64_t orderId, OrderStatus status) {
    const auto order = steps().find(orderId);
    if (order == steps().end())
        return std::nullopt;
    const auto step = order->second.find(status);
    return step == order->second.end() ? std::nullopt : std::optional(step->second);
}

void noteUnknown(std::int64_t orderId, OrderStatus status) {
    steps()[orderId][status] = Outcome::Unknown;
}

void noteLanded(std::int64_t orderId, OrderStatus status) {
    steps()[orderId][status] = Outcome::Landed;
}

bool slipPrinted(std::int64_t orderId) {
    return printedSlips().count(orderId) > 0;
}

void noteSlipPrinted(std::int64_t orderId) {
    printedSlips().insert(orderId);
}

std::optional<Accept> unfinishedAccept(std::int64_t orderId) {
    const auto found = accepts().find(orderId);
    return found == accepts().end() ? std::nullopt : std::optional(found->second);
}

void noteAcceptBegun(std::int64_t orderId, Accept accept) {
    accepts().emplace(orderId, accept);
}

void noteAcceptFinished(std::int64_t orderId) {
    accepts().erase(orderId);
}

void forget() {
    steps().clear();
    printedSlips().clear();
    accepts().clear();
}

} // namespace OwnSteps
