/*
 * Answers the sign-in, user and branch-data requests of the simulated REST API. addAuthRoutes ties
 * each method and path to a handler, which reads the request, looks up records in the shared
 * SimState and returns a SimReply. signIn and switchUser have the state issue new tokens, while
 * the other handlers here only look data up. Users are found by e-mail, by refresh token, by an id
 * in the body or by the id that the request already carries.
 */
#include "rest/sim_http.h"
#include "rest/sim_state.h"

#include <algorithm>

namespace {

SimReply tokensFor(SimState& s, std::int64_t userId) {
    const auto tokens = s.issueTokens(userId);
    return SimReply::json({{"accessToken", tokens.accessToken}, {"refreshToken", tokens.refreshToken}});
}

SimReply signIn(SimState& s, const SimRequest& r) {
    // value() throws on JSON that is not an object, so this test has to come before the body is
    // read.
    if (!r.body.is_object())
        return SimReply::message(400, "body_required");
    // The key alone selects renewal: a body that also holds a username and password is judged by
    // its refresh token, with no fallback to the password.
    if (r.body.contains("refreshToken")) {
        const auto userId = s.userForRefreshToken(r.body.value("refreshToken", ""));
        // User id 0 means that the token belongs to nobody. Renewals refused here are not counted.
        if (!userId)
            return SimReply::message(401, "invalid_refresh_token");
        s.countRenewal();
        return tokensFor(s, userId);
    }
    const Json* user = s.findUserByEmail(r.body.value("username", ""));
    // An unknown name and a wrong password get the same 403 answer, so the reply does not tell
    // which one failed.
    if (!user || user->value("password", "") != r.body.value("password", ""))
        return SimReply::message(403, "wrong_credentials");
    return tokensFor(s, (*user)["id"].get<std::int64_t>());
}

SimReply switchUser(SimState& s, const SimRequest& r) {
    const Json* user = s.findUser(r.body.value("UserId", std::int64_t{0}));
    if (!user || user->value("pin", "") != r.body.value("Pin", ""))
        return SimReply::message(403, "wrong_credentials");
    // Checked after the PIN, so no_permission is told only to someone who entered the right one.
    if (!SimState::hasPermission(*user, "v.possessions"))
        return SimReply::text("no_permission", 403);
    const auto id = (*user)["id"].get<std::int64_t>();
    const auto tokens = s.issueTokens(id);
    return SimReply::json({{"accessToken", tokens.accessToken},
                           {"refreshToken", tokens.refreshToken},
                           {"user", s.publicUser(id)}});
}

SimReply validatePin(SimState& s, const SimRequest& r) {
    // The PIN is compared with that of the request's own user, not of a user named in the body. On
    // success the reply is that user's id as a bare number.
    const Json* user = s.findUser(r.userId);
    if (!user || user->value("pin", "") != r.body.value("pin", ""))
        return SimReply::message(403, "wrong_credentials");
    return SimReply::json(r.userId);
}

// The staff list of the PIN screen, the couriers and the reassign dialog. A
// user belongs to a branch directly ("branchId") or through a business
// entity of the branch; the latter only count with "getSameBranchWithBEUsers".
SimReply employees(SimState& s, const SimRequest& r) {
    const std::string code = r.queryValue("filter.permissionName").value_or(QString()).toStdString();
    const auto branchId = r.queryInt("filter.branchId", 0);
    const bool withEntityUsers = r.queryFlag("filter.getSameBranchWithBEUsers");
    const bool withCashbox = r.queryFlag("filter.hasCashbox");
    const bool activeOnly = r.queryFlag("filter.isActive");
    Json list = Json::array();
    for (const auto& user : s.users) {
        if (!SimState::hasPermission(user, code))
            continue;
        // A user without the "isActive" member counts as active.
        if (activeOnly && !user.value("isActive", true))
            continue;
        const Json* entity = findById(s.businessEntities, user.value("businessEntityId", std::int64_t{0}));
        const bool inBranch = user.value("branchId", std::int64_t{0}) == branchId ||
                              (withEntityUsers && entity && (*entity)["branchId"] == branchId);
        // A missing branch filter reads as 0, which turns the branch test off and lists users of
        // all branches.
        if (branchId && !inBranch)
            continue;
        if (withCashbox && !entity)
            continue;
        // The members read with [] must exist in each user, since [] on a const Json does not
        // handle a missing key; those read with value() above may be absent.
        list.push_back({{"id", user["id"]},
                        {"firstName", user["firstName"]},
                        {"lastName", user["lastName"]},
                        {"phoneNumber", user["phoneNumber"]},
                        {"emailAddress", user["emailAddress"]},
                        {"businessEntityId", user["businessEntityId"]}});
    }
    return SimReply::json({{"item1", list}, {"item2", list.size()}});
}

SimReply branchList(const Json& list, const SimRequest& r, const char* key) {
    // Only branch 1 has data. Another branch, or a missing parameter, gets an empty list and not
    // an error.
    if (r.queryInt(key, 0) != 1)
        return SimReply::json(Json::array());
    return SimReply::json(list);
}

// The branch's methods, with the account's defaults ("isDefault") on
// "GetDefaults"; "sorting" is "+member" or "-member".
SimReply paymentMethods(SimState& s, const SimRequest& r) {
    const auto branchId = r.queryInt("BranchId", 0);
    const bool withDefaults = r.queryFlag("GetDefaults");
    Json methods = Json::array();
    // One pass with an "or" lists a method once even when it is both the branch's own and a
    // default.
    for (const auto& method : s.paymentMethods)
        if (method.value("branchId", std::int64_t{0}) == branchId ||
            (withDefaults && method.value("isDefault", false)))
            methods.push_back(method);
    if (const auto sorting = r.queryValue("sorting")) {
        // A sign and at least one more character are needed: "+name" passes, while "name" and a
        // lone "+" are answered with 400.
        if (sorting->size() < 2 || !(sorting->startsWith(u'+') || sorting->startsWith(u'-')))
            return SimReply::message(400, "bad sorting: " + sorting->toStdString());
        const std::string member = sorting->mid(1).toStdString();
        const bool ascending = sorting->startsWith(u'+');
        // A method without the member compares as null, which JSON ordering puts before other
        // values: first when ascending, last when descending. Descending swaps the operands
        // instead of negating the result, so the comparison stays strict and equal methods keep
        // their order.
        std::stable_sort(methods.begin(), methods.end(), [&](const Json& a, const Json& b) {
            return ascending ? a.value(member, Json()) < b.value(member, Json())
                             : b.value(member, Json()) < a.value(member, Json());
        });
    }
    return SimReply::json(methods);
}

} // namespace

void addAuthRoutes(SimRouter& router) {
    router.add("POST", "/access-tokens", signIn, SimBase::Api, false);
    router.add("POST", "/access-tokens/SwitchUser", switchUser);
    router.add("POST", "/access-tokens/ValidateUserPin", validatePin);
    router.add("GET", "/users/me",
               [](SimState& s, const SimRequest& r) { return SimReply::json(s.publicUser(r.userId)); });
    router.add("GET", "/users",
               {"filter.branchId", "filter.permissionName", "filter.getSameBranchWithBEUsers",
                "filter.hasCashbox", "filter.isActive", "fields"},
               employees);
    router.add(
        "GET", "/configurations/GetForPrinter/(\\d+)",
        [](SimState& s, const SimRequest& r) {
            // The first 1 is the number of the group in the path pattern, the second the one id
            // that has a configuration.
            return r.captureInt(1) == 1 ? SimReply::json(s.printerConfiguration)
                                        : SimReply::message(404, "not_found");
        },
        SimBase::Alt);
    router.add(
        "GET", "/loyalty-program/GetForPrinter", {"accountId"},
        [](SimState& s, const SimRequest& r) {
            return r.queryInt("accountId", 0) == 1 ? SimReply::json(s.loyaltyProgram)
                                                   : SimReply::message(404, "not_found");
        },
        SimBase::Alt);
    router.add("GET", "/tables", {"branchId"},
               [](SimState& s, const SimRequest& r) { return branchList(s.tables, r, "branchId"); });
    router.add("GET", "/delivery-zones", {"branchId", "fields"},
               [](SimState& s, const SimRequest& r) { return branchList(s.deliveryZones, r, "branchId"); });
    router.add("GET", "/payment-methods", {"BranchId", "GetDefaults", "sorting"}, paymentMethods);
}
