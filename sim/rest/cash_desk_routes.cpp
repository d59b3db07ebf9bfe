/*
 * Turns HTTP requests about shifts, cash desks and transactions into calls on cashdesk_sim. The
 * opening and closing handlers take the ids and balances from the nested body, refuse a body
 * without the ids, and leave the rules to those functions. Lists and the platform switches are
 * answered here directly from the shared SimState. addCashDeskRoutes ties each method and path to
 * its handler.
 */
#include "rest/cash_desk_sim.h"
#include "rest/list_reply.h"
#include "rest/sim_state.h"

namespace {

std::optional<std::int64_t> intMember(const Json& object, const char* key) {
    // Only a JSON integer counts: 5 is taken, while 5.0, "5" and null are treated like a missing
    // key instead of raising an exception.
    if (!object.is_object() || !object.contains(key) || !object[key].is_number_integer())
        return std::nullopt;
    return object[key].get<std::int64_t>();
}

std::optional<double> numberMember(const Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key) || !object[key].is_number())
        return std::nullopt;
    return object[key].get<double>();
}

// The desk part of an opening or closing body: {"SessionBusinessEntity": {"businessEntity": {"id"}, …}}.
const Json& deskPart(const Json& body) {
    static const Json none = Json::object();
    return body.is_object() && body.contains("SessionBusinessEntity") ? body["SessionBusinessEntity"] : none;
}

std::optional<std::int64_t> entityOf(const Json& body) {
    const Json& desk = deskPart(body);
    // The desk part can be JSON of another type here. contains() is false for a non-object, so
    // such a body ends as "no entity" and the caller answers 400.
    return desk.contains("businessEntity") ? intMember(desk["businessEntity"], "id") : std::nullopt;
}

SimReply openBusinessEntity(SimState& s, const SimRequest& r) {
    const auto entity = entityOf(r.body);
    if (!entity)
        return SimReply::message(400, "body_required");
    // A missing opening balance counts as 0. The closing handlers pass the optional on instead, so
    // that "not given" stays different from a counted 0.
    return cashdesk_sim::openDeskFor(s, r.userId, *entity,
                                     numberMember(deskPart(r.body), "BalanceAtOpening").value_or(0));
}

SimReply startNewShift(SimState& s, const SimRequest& r) {
    const auto entity = entityOf(r.body);
    const auto shift = intMember(r.body, "id");
    // The shift id sits at the top of the body and the entity id inside the desk part; both are
    // needed to tell which desk of which shift is meant.
    if (!entity || !shift)
        return SimReply::message(400, "body_required");
    return cashdesk_sim::startNewShift(s, r.userId, *shift, *entity,
                                       numberMember(deskPart(r.body), "BalanceAtOpening").value_or(0));
}

SimReply closeDesk(SimState& s, const SimRequest& r) {
    const auto entity = entityOf(r.body);
    const auto shift = intMember(r.body, "id");
    if (!entity || !shift)
        return SimReply::text("body_required", 400);
    return cashdesk_sim::closeDesk(s, r.userId, *shift, *entity,
                                   numberMember(deskPart(r.body), "BalanceAtClosing"));
}

SimReply closeShift(SimState& s, const SimRequest& r) {
    const auto entity = entityOf(r.body);
    const auto shift = intMember(r.body, "id");
    // Has the same item1/item2 shape as the refusals of cashdesk_sim::closeShift, so a client
    // reads one format for this route.
    if (!entity || !shift)
        return SimReply::json(Json{{"item1", "body_required"}, {"item2", Json::array()}}, 400);
    return cashdesk_sim::closeShift(s, r.userId, *shift, *entity,
                                    numberMember(deskPart(r.body), "BalanceAtClosing"));
}

SimReply openSessions(SimState& s, const SimRequest& r) {
    // The reply is an array with one shift or none. Closed shifts are left out whatever
    // "filter.Closed.IsNull" says, as the handler does not read it.
    Json open = Json::array();
    if (Json* shift = cashdesk_sim::openShift(s, r.queryInt("filter.branchId", 0)))
        open.push_back(*shift);
    return SimReply::json(open);
}

// The branch's switch, announced to every terminal as the backend does.
SimReply setPlatformStatus(SimState& s, const SimRequest& r, const char* member, SocketEvents event) {
    if (r.queryInt("branchId", 0) != s.branch["id"].get<std::int64_t>())
        return SimReply::message(404, "not_found");
    const bool status = r.queryFlag("status");
    // Stored before the announcement, so a listener that reads the branch finds the new value.
    s.branch[member] = status;
    s.announceStatus(event, status);
    return SimReply::empty();
}

// Newest first, as the operations list shows them; filtered by shift, desk or order.
SimReply transactionsOf(SimState& s, const SimRequest& r) {
    Json matching = Json::array();
    const auto sessionId = r.queryValue("sessionId");
    const auto entityId = r.queryValue("businessEntityId");
    const auto orderId = r.queryValue("filter.orderId");
    // New transactions are appended, so walking backwards gives the newest first. A filter applies
    // only when its parameter is present, and those present must all match. Text that is not a
    // number becomes 0, which matches transactions without that member.
    for (auto it = s.transactions.rbegin(); it != s.transactions.rend(); ++it) {
        const Json& t = *it;
        if (sessionId && t.value("sessionId", std::int64_t{0}) != sessionId->toLongLong())
            continue;
        if (entityId && t.value("businessEntityId", std::int64_t{0}) != entityId->toLongLong())
            continue;
        if (orderId && t.value("orderId", std::int64_t{0}) != orderId->toLongLong())
            continue;
        matching.push_back(t);
    }
    return listReply(matching, r);
}

} // namespace

void addCashDeskRoutes(SimRouter& router) {
    router.add("GET", "/sessions", {"filter.Closed.IsNull", "filter.branchId", "fields"}, openSessions);
    router.add("POST", "/sessions/OpenBusinessEntity", openBusinessEntity);
    router.add("POST", "/sessions/StartNewShift", startNewShift);
    router.add("POST", "/sessions/CloseShift", closeShift);
    router.add("PUT", "/sessions", closeDesk);
    // The shift comes first in the path, then the entity: "/sessions/final-report/12/3" reports on
    // the desk of entity 3 in shift 12.
    router.add("GET", "/sessions/final-report/(\\d+)/(\\d+)", [](SimState& s, const SimRequest& r) {
        const auto report = cashdesk_sim::finalReport(s, r.captureInt(1), r.captureInt(2));
        return report ? SimReply::json(*report) : SimReply::message(404, "not_found");
    });
    router.add("PUT", "/branches/UpdateBoltOrderStatus", {"branchId", "status"},
               [](SimState& s, const SimRequest& r) {
                   return setPlatformStatus(s, r, "boltOrderStatus", SocketEvents::BOLT_STATUS_UPDATED);
               });
    router.add("PUT", "/branches/UpdateWoltOrderStatus", {"branchId", "status"},
               [](SimState& s, const SimRequest& r) {
                   return setPlatformStatus(s, r, "woltOrderStatus", SocketEvents::WOLT_STATUS_UPDATED);
               });
    router.add("GET", "/transactions",
               {"sessionId", "businessEntityId", "filter.orderId", "fields", "offset", "limit"},
               transactionsOf);
    router.add("GET", "/transactions/(\\d+)", {"fields"},
               [](SimState& s, const SimRequest& r) { return byIdReply(s.transactions, r.captureInt(1)); });
    router.add("POST", "/transactions", [](SimState& s, const SimRequest& r) {
        return cashdesk_sim::createTransaction(s, r.userId, r.body);
    });
    router.add("GET", "/expense-categories", {"filter.IsPOSActive"}, [](SimState& s, const SimRequest& r) {
        if (!r.queryFlag("filter.IsPOSActive"))
            return wholeListReply(s.expenseCategories);
        Json onTerminal = Json::array();
        // A category without the flag counts as active; only one that says false is left out.
        for (const auto& category : s.expenseCategories)
            if (category.value("isPOSActive", true))
                onTerminal.push_back(category);
        return wholeListReply(onTerminal);
    });
}
