/*
 * Saves, per order, which status steps this terminal took, whether the kitchen slip was printed
 * and which accept is still open. Reads go through entry and writes through change, each loading
 * the stored JSON anew. The only state in memory is the run number, which is written beside a step
 * noted as unknown. startRun moves that number on, and this is how unknownFromEarlierRun tells
 * older unknown steps from those of the current run.
 */
#include "store/order_store/own_steps.h"

#include "constants/enum_meta.h"
#include "models/core/json_text.h"
#include "utils/storage_utils.h"

#include <QDateTime>
#include <QLoggingCategory>

#include <algorithm>

#include <string>

Q_LOGGING_CATEGORY(lcOwnSteps, "quorvel.ownsteps")

namespace OwnSteps {

namespace {

// Per order id (as text): "steps" (status name → "Unknown" or "Landed"), "slip" (made) and "accept".
Json load() {
    const auto stored = StorageUtils::getOwnSteps();
    if (!stored)
        return Json::object();
    try {
        Json all = json_text::parse(stored->toStdString());
        if (all.is_object())
            return all;
    } catch (const std::exception& e) {
        qCWarning(lcOwnSteps) << "this terminal's own steps could not be read:" << e.what();
    }
    return Json::object();
}

void save(const Json& all) {
    if (all.empty())
        StorageUtils::removeOwnSteps();
    else
        StorageUtils::setOwnSteps(QString::fromStdString(all.dump()));
}

std::string key(std::int64_t orderId) {
    return std::to_string(orderId);
}

// Handed out by reference so that startRun can replace the value; it starts from the clock at
// first use.
std::int64_t& run() {
    static std::int64_t current = QDateTime::currentMSecsSinceEpoch();
    return current;
}

// The order's entry, or none.
std::optional<Json> entry(std::int64_t orderId) {
    const Json all = load();
    const auto found = all.find(key(orderId));
    if (found == all.end() || !found->is_object())
        return std::nullopt;
    return *found;
}

// Loads, edits and saves in one go. An entry that the edit leaves empty is erased, so finishing an
// accept for an order with no entry stores nothing.
template <typename Change> void change(std::int64_t orderId, Change&& apply) {
    Json all = load();
    // Indexing creates a null entry for a new order, which is turned into an object before the
    // edit sees it.
    Json& order = all[key(orderId)];
    if (!order.is_object())
        order = Json::object();
    apply(order);
    if (order.empty())
        all.erase(key(orderId));
    save(all);
}

} // namespace

std::optional<Outcome> outcome(std::int64_t orderId, OrderStatus status) {
    const auto order = entry(orderId);
    if (!order || !order->contains("steps"))
        return std::nullopt;
    const Json& steps = order->at("steps");
    const auto step = steps.find(enumName(status));
    if (step == steps.end() || !step->is_string())
        return std::nullopt;
    // Any text other than "Landed" reads as Unknown.
    return step->get<std::string>() == "Landed" ? Outcome::Landed : Outcome::Unknown;
}

void noteUnknown(std::int64_t orderId, OrderStatus status) {
    change(orderId, [&](Json& order) {
        order["steps"][enumName(status)] = "Unknown";
        // Noting the step again in a later run renews the stamp, so it no longer counts as an
        // earlier run's.
        order["runs"][enumName(status)] = run();
    });
}

void startRun() {
    // Adding one guarantees a new number even if the clock hasn't moved or was set back: 1000 at
    // clock 1000 becomes 1001.
    run() = std::max<std::int64_t>(run() + 1, QDateTime::currentMSecsSinceEpoch());
}

bool unknownFromEarlierRun(std::int64_t orderId, OrderStatus status) {
    // Also false when nothing is recorded for the step. Past this check the entry is known to
    // exist, so it is read below without another test.
    if (outcome(orderId, status) != Outcome::Unknown)
        return false;
    const auto order = entry(orderId);
    const Json runs = order->value("runs", Json::object());
    // A step saved without a run number gets 0, which doesn't match the current run and so counts
    // as earlier.
    return runs.value(enumName(status), std::int64_t(0)) != run();
}

void noteLanded(std::int64_t orderId, OrderStatus status) {
    change(orderId, [&](Json& order) { order["steps"][enumName(status)] = "Landed"; });
}

bool slipPrinted(std::int64_t orderId) {
    const auto order = entry(orderId);
    return order && order->value("slip", false);
}

void noteSlipPrinted(std::int64_t orderId) {
    change(orderId, [](Json& order) { order["slip"] = true; });
}

std::optional<Accept> unfinishedAccept(std::int64_t orderId) {
    const auto order = entry(orderId);
    if (!order || !order->contains("accept"))
        return std::nullopt;
    const Json& accept = order->at("accept");
    // A saved status name that matches no known status is treated as no open accept.
    const auto status = enumFromName<OrderStatus>(accept.value("status", std::string()));
    if (!status)
        return std::nullopt;
    return Accept{*status, accept.value("onlinePayment", false), accept.value("baseCookingTime", 0)};
}

void noteAcceptBegun(std::int64_t orderId, Accept accept) {
    // The first begin wins: a repeated call leaves the stored values alone until
    // noteAcceptFinished clears them.
    change(orderId, [&](Json& order) {
        if (!order.contains("accept"))
            order["accept"] = Json{{"status", enumName(accept.status)},
                                   {"onlinePayment", accept.onlinePayment},
                                   {"baseCookingTime", accept.baseCookingTime}};
    });
}

void noteAcceptFinished(std::int64_t orderId) {
    change(orderId, [](Json& order) { order.erase("accept"); });
}

void orderEnded(std::int64_t orderId) {
    Json all = load();
    // Saves only when an entry was really removed, so ended orders without one cause no write.
    if (all.erase(key(orderId)))
        save(all);
}

void forget() {
    StorageUtils::removeOwnSteps();
}

} // namespace OwnSteps
