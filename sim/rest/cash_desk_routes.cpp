#include "rest/list_reply.h"
#include "rest/sim_state.h"

#include <QDateTime>

namespace {

std::string nowText() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
}

SimReply openSessions(SimState& s) {
    Json open = Json::array();
    for (const auto& session : s.sessions)
        if (!session.contains("closed"))
            open.push_back(session);
    return SimReply::json(open);
}

Json finalReport(SimState& s, std::int64_t sessionId, std::int64_t businessEntityId) {
    const Json* entity = findById(s.businessEntities, businessEntityId);
    return {{"currency", "€"},
            {"cashShift", sessionId},
            {"cashier", "Demo Manager"},
            {"cashbox", entity ? (*entity)["name"] : Json("")},
            {"opened", "2024-03-01T08:00:00.000Z"},
            {"closed", nowText()},
            {"completedPaidAmount", 0.0},
            {"completedPaidCount", 0},
            {"opening", 150.0},
            {"expectedClosing", 200.0},
            {"actualClosing", 200.0},
            {"difference", 0.0},
            {"payIn", 50.0},
            {"payOut", 0.0},
            {"safeDrop", 0.0},
            {"orderHistoriesWithDeletedProducts", Json::array()}};
}

SimReply openBusinessEntity(SimState& s, const SimRequest& r) {
    if (!r.body.is_object())
        return SimReply::message(400, "body_required");
    for (auto& session : s.sessions) {
        if (session.contains("closed"))
            continue;
        Json entity = r.body;
        entity["opened"] = nowText();
        entity["openingUserId"] = r.userId;
        session["sessionBusinessEntities"].push_back(entity);
        return SimReply::json(session);
    }
    return SimReply::message(409, "start_new_shift");
}

SimReply startNewShift(SimState& s, const SimRequest& r) {
    if (!r.body.is_object())
        return SimReply::message(400, "body_required");
    Json entity = r.body;
    entity.erase("session");
    entity["opened"] = nowText();
    entity["openingUserId"] = r.userId;
    Json session = {{"id", s.nextId()},
                    {"opened", nowText()},
                    {"openingUser", s.publicUser(r.userId)},
                    {"sessionBusinessEntities", Json::array({entity})},
                    {"transactions", Json::array()}};
    s.sessions.push_back(session);
    return SimReply::json(session);
}

SimReply setPlatformStatus(SimState& s, const SimRequest& r, const char* member) {
    if (r.queryInt("branchId", 0) != s.branch["id"].get<std::int64_t>())
        return SimReply::message(404, "not_found");
    s.branch[member] = r.queryFlag("status");
    return SimReply::empty();
}

SimReply transactionsOf(SimState& s, const SimRequest& r) {
    Json matching = Json::array();
    const auto sessionId = r.queryValue("sessionId");
    const auto entityId = r.queryValue("businessEntityId");
    const auto orderId = r.queryValue("filter.orderId");
    for (const auto& t : s.transactions) {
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

SimReply createTransaction(SimState& s, const SimRequest& r) {
    if (!r.body.is_object())
        return SimReply::message(400, "body_required");
    Json t = r.body;
    t["id"] = s.nextId();
    t["created"] = nowText();
    if (const Json* method = findById(s.paymentMethods, t.value("paymentMethodId", std::int64_t{0})))
        t["paymentMethod"] = *method;
    s.transactions.push_back(t);
    return SimReply::json(t);
}

} // namespace

void addCashDeskRoutes(SimRouter& router) {
    router.add("GET", "/sessions", [](SimState& s, const SimRequest&) { return openSessions(s); });
    router.add("POST", "/sessions/OpenBusinessEntity", openBusinessEntity);
    router.add("POST", "/sessions/StartNewShift", startNewShift);
    router.add("POST", "/sessions/CloseShift",
               [](SimState&, const SimRequest&) { return SimReply::empty(); });
    router.add("PUT", "/sessions", [](SimState&, const SimRequest&) { return SimReply::empty(); });
    router.add("GET", "/sessions/final-report/(\\d+)/(\\d+)", [](SimState& s, const SimRequest& r) {
        return SimReply::json(finalReport(s, r.captureInt(1), r.captureInt(2)));
    });
    router.add("PUT", "/branches/UpdateBoltOrderStatus",
               [](SimState& s, const SimRequest& r) { return setPlatformStatus(s, r, "boltOrderStatus"); });
    router.add("PUT", "/branches/UpdateWoltOrderStatus",
               [](SimState& s, const SimRequest& r) { return setPlatformStatus(s, r, "woltOrderStatus"); });
    router.add("GET", "/transactions", transactionsOf);
    router.add("GET", "/transactions/(\\d+)",
               [](SimState& s, const SimRequest& r) { return byIdReply(s.transactions, r.captureInt(1)); });
    router.add("POST", "/transactions", createTransaction);
    router.add("GET", "/expense-categories",
               [](SimState& s, const SimRequest&) { return wholeListReply(s.expenseCategories); });
}
