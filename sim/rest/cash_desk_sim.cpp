/*
 * Keeps shifts, their desks and their transactions in the shared SimState. A shift holds a list of
 * desks, each for one business entity, and shift or desk counts as open until it has a "closed"
 * time. The functions that can refuse a request check first, then change the state and then
 * announce the event, so a refusal changes nothing. finalReport adds up the transactions booked
 * under the same shift and entity. Pointers to shifts lead into the state's own list, so they must
 * not be used after a shift is added.
 */
#include "rest/cash_desk_sim.h"

#include <QDateTime>

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace cashdesk_sim {
namespace {

std::string nowText() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
}

std::int64_t idOf(const Json& object, const char* key) {
    // A missing, null or non-integer member reads as 0, which callers take as "no id"; value()
    // would throw on a null member.
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

double amountOf(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<double>() : 0.0;
}

bool isClosed(const Json& object) {
    // A missing key and an explicit null both mean open, so seeded records may use either form.
    return object.contains("closed") && !object["closed"].is_null();
}

std::string entityName(const SimState& s, std::int64_t businessEntityId) {
    const Json* entity = findById(s.businessEntities, businessEntityId);
    return entity ? entity->value("name", "") : "";
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    // The separator is added only when text is already there: "Bar" and "Hall" give "Bar, Hall",
    // and an empty list gives an empty string.
    for (const auto& n : names)
        text += (text.empty() ? "" : ", ") + n;
    return text;
}

SimReply refusal(const std::string& message, const std::string& name = {}) {
    Json body{{"message", message}};
    if (!name.empty())
        body["name"] = name;
    return SimReply::json(body, 400);
}

SimReply shiftRefusal(const std::string& code, const std::vector<std::string>& names = {}) {
    return SimReply::json(Json{{"item1", code}, {"item2", names}}, 400);
}

Json newDesk(const SimState& s, std::int64_t userId, std::int64_t businessEntityId, double balance) {
    const Json* entity = findById(s.businessEntities, businessEntityId);
    // The desk holds a copy of the entity as it is now, so later changes to the entity do not show
    // in it.
    return {{"businessEntityId", businessEntityId},
            {"businessEntity", entity ? *entity : Json(nullptr)},
            {"balanceAtOpening", balance},
            {"opened", nowText()},
            {"openingUserId", userId}};
}

Json& addShift(SimState& s, std::int64_t userId, std::int64_t branchId, Json desk) {
    s.sessions.push_back({{"id", s.nextId()},
                          {"branchId", branchId},
                          {"opened", nowText()},
                          {"openingUser", s.publicUser(userId)},
                          {"sessionBusinessEntities", Json::array({std::move(desk)})},
                          {"transactions", Json::array()}});
    // The reference leads into the session list and is good only until another shift is added.
    return s.sessions.back();
}

Json* openShiftById(SimState& s, std::int64_t shiftId) {
    // A closed shift is treated like an unknown one, so callers answer "shift_not_found" for both.
    Json* shift = findById(s.sessions, shiftId);
    return shift && !isClosed(*shift) ? shift : nullptr;
}

void closeDeskRecord(Json& desk, std::int64_t userId, std::optional<double> balance) {
    desk["closed"] = nowText();
    desk["closingUserId"] = userId;
    // Without a balance the member stays absent, and finalReport then reads the counted amount as
    // 0.
    if (balance)
        desk["balanceAtClosing"] = *balance;
}

std::string fullName(const SimState& s, std::int64_t userId) {
    const Json* user = s.findUser(userId);
    return user ? user->value("firstName", "") + " " + user->value("lastName", "") : "";
}

bool isCash(const Json& transaction) {
    // Cash is recognised by the name in the embedded payment method, not by the method's id.
    const auto it = transaction.find("paymentMethod");
    return it != transaction.end() && it->is_object() && it->value("name", "") == "Cash";
}

} // namespace

Json* openShift(SimState& s, std::int64_t branchId) {
    // A shift without a "branchId" matches whichever branch is asked for; the first open match
    // wins.
    for (auto& shift : s.sessions)
        if (!isClosed(shift) && shift.value("branchId", branchId) == branchId)
            return &shift;
    return nullptr;
}

Json* openDesk(Json& shift, std::int64_t businessEntityId) {
    for (auto& desk : shift["sessionBusinessEntities"])
        if (idOf(desk, "businessEntityId") == businessEntityId && !isClosed(desk))
            return &desk;
    return nullptr;
}

namespace {

bool hadDesk(const Json& shift, std::int64_t businessEntityId) {
    // Closed desks count here too, unlike in openDesk.
    for (const auto& desk : shift["sessionBusinessEntities"])
        if (idOf(desk, "businessEntityId") == businessEntityId)
            return true;
    return false;
}

std::vector<std::string> openDeskNames(const SimState& s, const Json& shift) {
    std::vector<std::string> open;
    for (const auto& desk : shift["sessionBusinessEntities"])
        if (!isClosed(desk))
            open.push_back(entityName(s, idOf(desk, "businessEntityId")));
    return open;
}

} // namespace

SimReply openDeskFor(SimState& s, std::int64_t userId, std::int64_t businessEntityId, double balance) {
    const Json* entity = findById(s.businessEntities, businessEntityId);
    if (!entity)
        return refusal("business_entity_not_found");
    if (!entity->value("isActive", false))
        return refusal("cashdeskInactive");
    const auto branchId = idOf(*entity, "branchId");
    Json* shift = openShift(s, branchId);
    // While this flag is set, nobody can join the running shift; startNewShift clears it. Without
    // an open shift the flag has no effect and a first shift starts as usual.
    if (shift && s.askForNewShift)
        return refusal("start_new_shift", joined(openDeskNames(s, *shift)));
    if (shift && openDesk(*shift, businessEntityId))
        return refusal("you_still_have_active_cashboxes", entity->value("name", ""));
    // One desk per entity and shift: its transactions are the shift's for that entity, so a
    // second desk would count the first one's cash. Another desk takes a new shift.
    if (shift && hadDesk(*shift, businessEntityId))
        return refusal("start_new_shift", joined(openDeskNames(s, *shift)));
    Json desk = newDesk(s, userId, businessEntityId, balance);
    // The desk joins the branch's running shift, or becomes the first desk of a new one.
    if (shift)
        (*shift)["sessionBusinessEntities"].push_back(std::move(desk));
    else
        shift = &addShift(s, userId, branchId, std::move(desk));
    // Copied before the announcement, so the reply shows the shift as this request left it,
    // whatever a listener changes.
    const Json answer = *shift;
    s.announce(SocketEvents::SHIFT_OPENED, businessEntityId);
    return SimReply::json(answer);
}

SimReply startNewShift(SimState& s, std::int64_t userId, std::int64_t shiftId, std::int64_t businessEntityId,
                       double balance) {
    Json* old = openShiftById(s, shiftId);
    if (!old)
        return refusal("shift_not_found");
    // Read out now because addShift below can move the list's elements, after which the pointer to
    // the old shift is no longer valid.
    const auto branchId = old->value("branchId", std::int64_t{0});
    (*old)["closed"] = nowText();
    std::set<std::int64_t> closedEntities;
    for (auto& desk : (*old)["sessionBusinessEntities"])
        if (!isClosed(desk)) {
            // Nobody has counted these desks, so they are closed without a closing balance.
            closeDeskRecord(desk, userId, std::nullopt);
            closedEntities.insert(idOf(desk, "businessEntityId"));
        }
    const Json answer = addShift(s, userId, branchId, newDesk(s, userId, businessEntityId, balance));
    // The new shift has begun, so openDeskFor may let other desks join it again.
    s.askForNewShift = false;
    // The opener moves on to the new shift: only the other desks are told theirs ended.
    for (const auto entityId : closedEntities)
        if (entityId != businessEntityId)
            s.announce(SocketEvents::SESSION_CLOSED, entityId);
    s.announce(SocketEvents::SHIFT_OPENED, businessEntityId);
    return SimReply::json(answer);
}

SimReply closeDesk(SimState& s, std::int64_t userId, std::int64_t shiftId, std::int64_t businessEntityId,
                   std::optional<double> balance) {
    Json* shift = openShiftById(s, shiftId);
    if (!shift)
        return SimReply::text("shift_not_found", 400);
    Json* desk = openDesk(*shift, businessEntityId);
    if (!desk)
        return SimReply::text("cashdesk_already_closed", 400);
    // Only the desk ends here: the shift stays open even if this was its last desk. The event
    // carries the entity's id, not the shift's.
    closeDeskRecord(*desk, userId, balance);
    s.announce(SocketEvents::SHIFT_CLOSED, businessEntityId);
    return SimReply::empty();
}

SimReply closeShift(SimState& s, std::int64_t userId, std::int64_t shiftId, std::int64_t businessEntityId,
                    std::optional<double> balance) {
    Json* shift = openShiftById(s, shiftId);
    if (!shift)
        return shiftRefusal("shift_not_found");
    // The other desks must be closed before the shift can be. If entities 3, 4 and 5 have open
    // desks and 3 asks, the refusal names 4 and 5, and desk 3 stays open as well.
    std::vector<std::string> stillOpen;
    for (const auto& desk : (*shift)["sessionBusinessEntities"])
        if (!isClosed(desk) && idOf(desk, "businessEntityId") != businessEntityId)
            stillOpen.push_back(entityName(s, idOf(desk, "businessEntityId")));
    if (!stillOpen.empty())
        return shiftRefusal("you_still_have_active_cashboxes", stillOpen);
    // The caller's desk may already be closed. Then only the shift is closed, and the balance
    // given is not used.
    if (Json* desk = openDesk(*shift, businessEntityId))
        closeDeskRecord(*desk, userId, balance);
    (*shift)["closed"] = nowText();
    // Desks closed earlier are included, so their terminals also learn that the shift is over. The
    // set makes it one event for each entity.
    std::set<std::int64_t> entities;
    for (const auto& desk : (*shift)["sessionBusinessEntities"])
        entities.insert(idOf(desk, "businessEntityId"));
    for (const auto entityId : entities)
        s.announce(SocketEvents::SESSION_CLOSED, entityId);
    return SimReply::empty();
}

SimReply createTransaction(SimState& s, std::int64_t userId, Json t) {
    if (!t.is_object())
        return SimReply::message(400, "body_required");
    Json* shift = openShiftById(s, idOf(t, "sessionId"));
    if (!shift)
        return SimReply::message(400, "shift_not_found");
    // A transaction without an entity is let through, but it belongs to no desk's report; one that
    // names an entity needs that entity's desk to be open in this shift.
    if (t.contains("businessEntityId") && !openDesk(*shift, idOf(t, "businessEntityId")))
        return SimReply::message(400, "cashdesk_closed");
    if (!t.contains("amount") || !t["amount"].is_number())
        return SimReply::message(400, "amount_required");
    // The id and the time are set here and replace whatever the client sent under these names.
    t["id"] = s.nextId();
    t["created"] = nowText();
    // The whole method is copied in because isCash and finalReport read its name from the
    // transaction. With an unknown id the member stays as the client sent it.
    if (const Json* method = findById(s.paymentMethods, idOf(t, "paymentMethodId")))
        t["paymentMethod"] = *method;
    if (const Json* category = findById(s.expenseCategories, idOf(t, "expenseCategoryId")))
        t["expenseCategory"] = *category;
    t["user"] = s.publicUser(userId);
    // Stored before the event goes out, so a listener can look the transaction up by the announced
    // id.
    s.transactions.push_back(t);
    s.announce(SocketEvents::TRANSACTION_CREATED, t["id"].get<std::int64_t>());
    return SimReply::json(t);
}

Json refundOrder(SimState& s, std::int64_t orderId, std::int64_t sessionId, std::int64_t businessEntityId,
                 double amount) {
    // The shift and the desk are not checked here, so the caller must pass ids that fit.
    // finalReport does not sum the type "Refunded", so this entry leaves its totals as they are.
    Json t{{"id", s.nextId()},
           {"branchId", s.branch.value("id", std::int64_t{0})},
           {"transactionType", "Refunded"},
           {"amount", amount},
           {"paymentMethodId", 1},
           {"description", ""},
           {"created", nowText()},
           {"orderId", orderId},
           {"sessionId", sessionId},
           {"businessEntityId", businessEntityId},
           {"platformType", "Pos"}};
    if (const Json* method = findById(s.paymentMethods, 1))
        t["paymentMethod"] = *method;
    s.transactions.push_back(t);
    s.announce(SocketEvents::ORDER_REFUNDED, orderId);
    return t;
}

std::optional<Json> finalReport(SimState& s, std::int64_t shiftId, std::int64_t businessEntityId) {
    // Closed shifts are found as well, so a report can be had both during a shift and after it.
    const Json* shift = findById(s.sessions, shiftId);
    if (!shift)
        return std::nullopt;
    const Json* desk = nullptr;
    for (const auto& d : (*shift)["sessionBusinessEntities"])
        if (idOf(d, "businessEntityId") == businessEntityId)
            desk = &d; // the latest desk of the entity in this shift
    if (!desk)
        return std::nullopt;

    double cashSales = 0, cardSales = 0, onlineSales = 0, payIn = 0, payOut = 0, safeDrop = 0;
    double cashPayIn = 0, cashPayOut = 0;
    int cashCount = 0, cardCount = 0, onlineCount = 0;
    for (const auto& t : s.transactions) {
        if (idOf(t, "sessionId") != shiftId || idOf(t, "businessEntityId") != businessEntityId)
            continue;
        const std::string type = t.value("transactionType", "");
        const double amount = amountOf(t, "amount");
        const std::string method = t.contains("paymentMethod") && t["paymentMethod"].is_object()
                                       ? t["paymentMethod"].value("name", "")
                                       : "";
        if (type == "Sales") {
            // std::tie yields references, so sum and count write straight into the chosen pair of
            // totals. A sale that is neither "Cash" nor "Card", even one without a method, counts
            // as online.
            auto [sum, count] = method == "Cash"   ? std::tie(cashSales, cashCount)
                                : method == "Card" ? std::tie(cardSales, cardCount)
                                                   : std::tie(onlineSales, onlineCount);
            sum += amount;
            ++count;
        } else if (type == "PAY_IN") {
            // The reported total covers all payment methods, while the cash part is kept apart
            // because only cash changes what should be in the drawer.
            payIn += amount;
            cashPayIn += isCash(t) ? amount : 0;
        } else if (type == "PAY_OUT") {
            payOut += amount;
            cashPayOut += isCash(t) ? amount : 0;
        } else if (type == "SafeDrop") {
            safeDrop += amount;
        }
    }
    const double opening = amountOf(*desk, "balanceAtOpening");
    // Opening 100, cash sales 250, cash paid in 20, cash paid out 30 and a safe drop of 200 give
    // 140 expected. If 135 is counted at closing, the difference is -5.
    const double expected = opening + cashSales + cashPayIn - cashPayOut - safeDrop;
    // A desk without a closing balance reads as 0 here, so until one is recorded the difference is
    // the whole expected amount with its sign reversed.
    const double actual = amountOf(*desk, "balanceAtClosing");
    // The cashier is whoever closed the desk, or whoever opened it while no closing user is
    // recorded.
    const auto cashier =
        idOf(*desk, "closingUserId") ? idOf(*desk, "closingUserId") : idOf(*desk, "openingUserId");
    const int paidCount = cashCount + cardCount + onlineCount;
    const double paidAmount = cashSales + cardSales + onlineSales;
    // An open desk gets the current time as "closed". The average is guarded against a report
    // without sales: three sales of 45 in total give 15, none gives 0.
    return Json{{"currency", s.branch.value("currency", "€")},
                {"cashShift", shiftId},
                {"cashier", fullName(s, cashier)},
                {"cashbox", entityName(s, businessEntityId)},
                {"opened", desk->value("opened", Json(nullptr))},
                {"closed", isClosed(*desk) ? (*desk)["closed"] : Json(nowText())},
                {"completedPaidAmount", paidAmount},
                {"completedPaidAverageAmount", paidCount ? paidAmount / paidCount : 0.0},
                {"completedPaidCount", paidCount},
                {"opening", opening},
                {"expectedClosing", expected},
                {"actualClosing", actual},
                {"difference", actual - expected},
                {"paidByCashAmount", cashSales},
                {"paidByCashCount", cashCount},
                {"paidByCardAmount", cardSales},
                {"paidByCardCount", cardCount},
                {"paidByOnlineAmount", onlineSales},
                {"paidByOnlineCount", onlineCount},
                {"payIn", payIn},
                {"payOut", payOut},
                {"safeDrop", safeDrop},
                {"orderHistoriesWithDeletedProducts", Json::array()}};
}

} // namespace cashdesk_sim
