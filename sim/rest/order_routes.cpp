/*
 * Answers the requests for orders, order history, menu, stations and fiscalization entities out of
 * SimState. Changes to a stored order find it by id, alter it in place, record who changed it and
 * announce it; the status, payment and field updates then pass it to the order history, which
 * copies what it finds, so the order must be complete by then. Reads gather the matching records
 * into an array and hand it with the request to the shared reply helpers. Lines, products and
 * customers are embedded in the order as copies, in the form the backend would answer.
 */
#include "constants/order_enums.h"
#include "rest/list_reply.h"
#include "rest/order_history_sim.h"
#include "rest/sim_state.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace {

// Used for the creation time; later changes take changeTime(), which does not repeat a value.
std::string nowText() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
}

// A change's time, later than every change before it: two changes within one
// millisecond still read in the order they were made, as the backend's finer
// clock keeps them.
std::string changeTime() {
    // Static, so the sequence runs on across requests. If the clock reads 1000 twice, the first
    // call gives 1000 and the second max(1001, 1000) = 1001; a clock that is set back goes on
    // counting up by one.
    static qint64 last = 0;
    last = std::max(last + 1, QDateTime::currentMSecsSinceEpoch());
    return QDateTime::fromMSecsSinceEpoch(last, Qt::UTC).toString(Qt::ISODateWithMs).toStdString();
}

// A localised name sent as the object is kept as the text holding it, as the
// backend answers names.
void nameAsText(const SimState& s, Json& record, const char* key) {
    // A name that is already text is left alone, so passing a record through twice does no harm.
    // With s.namesAsSent on, names stay as the client sent them.
    if (!s.namesAsSent && record.is_object() && record.contains(key) && record[key].is_object())
        record[key] = record[key].dump();
}

// Takes a copy and returns it with names as text. Both answeredLine and savedLineOf use it, so
// stored and sent options are compared in one form.
Json storedOptions(const SimState& s, Json options) {
    for (auto& option : options)
        if (option.is_object() && option.contains("option"))
            nameAsText(s, option["option"], "name");
    return options;
}

// An order line as the backend answers it: without marks, with its product.
Json answeredLine(const SimState& s, Json line) {
    // The marks tell an update what to do with a line; once it is applied they must be cleared, or
    // a client would take the saved line for a pending change.
    line["isNew"] = false;
    line["isEdited"] = false;
    line["isDeleted"] = false;
    line["groupIndex"] = line.value("groupIndex", Json(0));
    if (line.contains("options"))
        line["options"] = storedOptions(s, line["options"]);
    // The catalogue's product replaces whatever the client sent. It is copied, so a later change
    // to the catalogue leaves this line as it was ordered.
    if (const Json* product = findById(s.products, line.value("productId", std::int64_t{0}))) {
        line["product"] = *product;
    } else if (line.contains("product")) {
        // A product that the catalogue does not hold stays as sent, with its names turned into
        // text.
        nameAsText(s, line["product"], "name");
        nameAsText(s, line["product"], "description");
    }
    return line;
}

// The customer record of the order's customerId; a cleared id drops it.
void embedCustomer(const SimState& s, Json& order) {
    // Must run after customerId has been set on the order. An id that matches no customer drops
    // the embedded record just like a null one, so an old customer cannot linger beside a new id.
    const Json id = order.value("customerId", Json(nullptr));
    const Json* customer = id.is_number_integer() ? findById(s.customers, id.get<std::int64_t>()) : nullptr;
    if (customer)
        order["customer"] = *customer;
    else
        order.erase("customer");
}

// Index of the saved line that a sent line stands for: same product and
// course, equal options first.
std::optional<std::size_t> savedLineOf(const SimState& s, const Json& lines, const Json& sent) {
    // Brought into the stored form first; otherwise a name sent as an object would not equal the
    // same name kept as text.
    const Json sentOptions = storedOptions(s, sent.value("options", Json::array()));
    // The fallback when no options are equal, as when the edit changed the options themselves.
    // With saved lines of product 1, first with cheese and then plain, a plain sent line finds
    // index 1 and one with bacon falls back to index 0.
    std::optional<std::size_t> first;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Json& l = lines[i];
        if (l.value("productId", std::int64_t{0}) != sent.value("productId", std::int64_t{0}) ||
            l.value("groupIndex", std::int64_t{0}) != sent.value("groupIndex", std::int64_t{0}))
            continue;
        // Compares the whole option records, so a different quantity or price inside an option
        // also makes them unequal.
        if (l.value("options", Json::array()) == sentOptions)
            return i;
        if (!first)
            first = i;
    }
    return first;
}

// The update's lines carry marks: new lines are added, edited ones replace
// their saved line, deleted ones leave; unmarked lines change nothing.
void applyLineMarks(const SimState& s, Json& order, const Json& sent) {
    // Changes are made on a copy and written back once at the end.
    Json lines = order.value("orderProducts", Json::array());
    for (const auto& line : sent) {
        // Searched anew for each sent line, against the list as the earlier marks left it: an
        // index found before an erase would point at the wrong line after it.
        const auto saved = savedLineOf(s, lines, line);
        // Deletion is tested first and so wins over the other marks. A deleted line with no saved
        // counterpart is ignored.
        if (line.value("isDeleted", false)) {
            if (saved)
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*saved));
        } else if (line.value("isNew", false)) {
            lines.push_back(answeredLine(s, line));
        } else if (line.value("isEdited", false) && saved) {
            // The whole line is replaced in its place, so the order of lines is kept.
            lines[*saved] = answeredLine(s, line);
        }
    }
    order["orderProducts"] = lines;
}

// The type passed in is just the default for a body that names none.
SimReply createOrder(SimState& s, const SimRequest& r, const char* type) {
    if (!r.body.is_object())
        return SimReply::message(400, "body_required");
    // Starts from the body, so members not treated below are stored as sent. The id, daily number,
    // creation time, platform and creator are set whatever the body says.
    Json order = r.body;
    order["id"] = s.nextId();
    // Follows from the number of orders held: with 27 in the state the new one gets 28. It is read
    // before the push below, which would otherwise make it one too high.
    order["dailyNumber"] = s.orders.size() + 1;
    order["created"] = nowText();
    order["orderStatus"] = order.value("orderStatus", Json("New"));
    order["paymentStatus"] = order.value("paymentStatus", Json("UnPaid"));
    order["type"] = order.value("type", Json(type));
    order["platformType"] = "Pos";
    order["createdUserId"] = r.userId;
    order["totalPrice"] = order.value("totalPrice", Json(0.0));
    order["discount"] = order.value("discount", Json(0.0));
    order["cookingTime"] = order.value("cookingTime", Json(15));
    Json lines = Json::array();
    for (const auto& line : order.value("orderProducts", Json::array()))
        lines.push_back(answeredLine(s, line));
    order["orderProducts"] = lines;
    order["orderPaymentMethods"] = order.value("orderPaymentMethods", Json::array());
    order["createdUser"] = s.publicUser(r.userId);
    // customerId came in with the body, so the record can be looked up now.
    embedCustomer(s, order);
    // The query's uniqueId is kept on the order and passed on with the announcement.
    std::optional<std::string> device;
    if (const auto uniqueId = r.queryValue("uniqueId"))
        device = uniqueId->toStdString();
    if (device)
        order["uniqueId"] = *device;
    s.orders.push_back(order);
    // The first step of the order's history. An order posted with a final status, such as a sale
    // completed at once, gets its history entry here.
    recordOrderStatus(s, order);
    s.announce(SocketEvents::ORDER_CREATED, order["id"].get<std::int64_t>(), device);
    return SimReply::json(order);
}

// Who changed the order last and when, as the backend records every change.
void stamp(const SimState& s, const SimRequest& r, Json& order) {
    order["updated"] = changeTime();
    // Three members of the user are enough: the "my orders" filter reads the id and the history
    // the name. For an unknown user updatedUser becomes null.
    const Json user = s.publicUser(r.userId);
    order["updatedUser"] = user.is_null() ? Json(nullptr)
                                          : Json{{"id", user["id"]},
                                                 {"firstName", user.value("firstName", Json(nullptr))},
                                                 {"lastName", user.value("lastName", Json(nullptr))}};
}

// Ignores case, so a filter "paid" finds "Paid".
bool sameName(const std::string& value, const QString& filter) {
    return QString::fromStdString(value).compare(filter, Qt::CaseInsensitive) == 0;
}

// The board filter's parameters: whose orders, from which platform, paid or
// not, online or offline; a parameter that is left out lets every order pass.
bool passesBoardFilter(const Json& order, const SimRequest& r) {
    // An order without a branch passes every branch filter.
    if (const auto branchId = r.queryValue("branchId"))
        if (order.contains("branchId") && order["branchId"] != branchId->toLongLong())
            return false;
    // A missing parameter is an empty optional and equals no text, so the filter is then off. An
    // order whose updatedUser is null, as a fresh online order has, belongs to nobody and is left
    // out of "my orders".
    if (r.queryValue("boardOrderType") == QStringLiteral("MY_ORDERS")) {
        const Json updatedUser = order.value("updatedUser", Json(nullptr));
        if (!updatedUser.is_object() || updatedUser.value("id", std::int64_t{0}) != r.userId)
            return false;
    }
    // The parameter is compared as one single name, not as a list; an order without the member
    // reads as empty text.
    if (const auto platform = r.queryValue("platformTypes"))
        if (!sameName(order.value("platformType", ""), *platform))
            return false;
    if (const auto payment = r.queryValue("paymentStatus"))
        if (!sameName(order.value("paymentStatus", ""), *payment))
            return false;
    if (const auto mode = r.queryValue("mode"))
        if (!sameName(order.value("mode", ""), *mode))
            return false;
    return true;
}

// A step of a save made of several requests asks for no announcement ("sendSocket=false").
void announceChange(SimState& s, const SimRequest& r, SocketEvents event, const Json& order) {
    // Just the exact text "false" silences the announcement; without the parameter it is sent.
    if (r.queryValue("sendSocket") == QStringLiteral("false"))
        return;
    s.announce(event, order["id"].get<std::int64_t>());
}

// The update body carries each changed field as {"value": …}.
SimReply updateOrder(SimState& s, const SimRequest& r) {
    // Points into s.orders and is used to the end of the function, so nothing in between may add
    // or remove orders.
    Json* order = findById(s.orders, r.captureInt(1));
    if (!order)
        return SimReply::message(404, "not_found");
    if (!r.body.is_object())
        return SimReply::message(400, "body_required");
    for (const auto& entry : r.body.items()) {
        // A member without "value" is skipped, while {"value": null} does set the field to null;
        // that is how a customer is cleared.
        if (!entry.value().is_object() || !entry.value().contains("value"))
            continue;
        // Lines are merged by their marks; the other fields, payments included, are replaced as a
        // whole.
        if (entry.key() == "orderProducts")
            applyLineMarks(s, *order, entry.value()["value"]);
        else
            (*order)[entry.key()] = entry.value()["value"];
    }
    // Amounts are judged in whole cents: 0.004 rounds to 0 and is dropped, 0.01 stays. This covers
    // the payments the order holds now, whether or not this request sent them.
    if (s.dropsZeroPayments && order->contains("orderPaymentMethods") &&
        (*order)["orderPaymentMethods"].is_array()) {
        Json kept = Json::array();
        for (const auto& payment : (*order)["orderPaymentMethods"])
            if (std::lround(payment.value("amount", 0.0) * 100) != 0)
                kept.push_back(payment);
        (*order)["orderPaymentMethods"] = std::move(kept);
    }
    // After the fields are merged, since customerId may be one of them; stamp follows so that its
    // time and user win over ones in the body.
    embedCustomer(s, *order);
    stamp(s, r, *order);
    announceChange(s, r, SocketEvents::ORDER_UPDATED, *order);
    // A body that names the status may add a step; if the status is the one the order already has,
    // recordOrderStatus just refreshes the entry.
    if (r.body.contains("orderStatus"))
        recordOrderStatus(s, *order);
    else
        refreshHistoryEntry(s, *order);
    if (!s.updateAnswersBareLines)
        return SimReply::json(*order);
    // The products are stripped from a copy for the answer; the stored order keeps them.
    Json bare = *order;
    for (auto& line : bare["orderProducts"])
        line.erase("product");
    return SimReply::json(bare);
}

// Shared by the status and payment routes. Enum serves to check the name sent, and the order
// stores the text itself; member is both the query parameter and the order's field.
template <class Enum>
SimReply setOrderMember(SimState& s, const SimRequest& r, const char* member, SocketEvents event) {
    // A missing orderId reads as 0 and is looked up like any other id.
    Json* order = findById(s.orders, r.queryInt("orderId", 0));
    if (!order)
        return SimReply::message(404, "not_found");
    const std::string value = r.queryValue(QString::fromLatin1(member)).value_or(QString()).toStdString();
    if (!enumFromName<Enum>(value))
        return SimReply::message(400, "unknown_" + std::string(member));
    (*order)[member] = value;
    // A platform order accepted with a cooking time of its own.
    if (const auto cookingTime = r.queryValue("cookingTime"))
        (*order)["cookingTime"] = cookingTime->toLongLong();
    stamp(s, r, *order);
    announceChange(s, r, event, *order);
    // Made a std::string because == between two char pointers compares addresses, not texts. A
    // status adds a step, a payment status just refreshes an existing entry.
    if (std::string(member) == "orderStatus")
        recordOrderStatus(s, *order);
    else
        refreshHistoryEntry(s, *order);
    return SimReply::empty();
}

SimReply reassignOrder(SimState& s, const SimRequest& r) {
    Json* order = findById(s.orders, r.queryInt("orderId", 0));
    if (!order)
        return SimReply::message(404, "not_found");
    // Looked up before the order is touched, so an unknown user leaves the order unchanged.
    const Json* user = s.findUser(r.queryInt("userId", 0));
    if (!user)
        return SimReply::message(404, "user_not_found");
    // The order becomes the new employee's: "my orders" follow its last updater.
    (*order)["businessEntityId"] = r.queryInt("businessEntityId", 0);
    (*order)["updated"] = changeTime();
    (*order)["updatedUser"] = {
        {"id", (*user)["id"]}, {"firstName", (*user)["firstName"]}, {"lastName", (*user)["lastName"]}};
    announceChange(s, r, SocketEvents::ORDER_UPDATED, *order);
    return SimReply::empty();
}

bool sameName(const Json& order, const char* member, const QString& wanted) {
    return QString::fromStdString(order.value(member, "")).compare(wanted, Qt::CaseInsensitive) == 0;
}

// The history's dates travel as local time, "2024-03-01 00:00:00.000".
std::optional<QDateTime> historyDate(const SimRequest& r, const QString& key) {
    const auto text = r.queryValue(key);
    // No parameter means no bound, which differs from a text that cannot be parsed: that gives an
    // invalid date, and the caller answers 400.
    if (!text)
        return std::nullopt;
    // Read as local time while entries are stored in UTC; QDateTime compares instants, so the two
    // can be compared directly.
    return QDateTime::fromString(*text, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

// Entries of the history list, narrowed by the filters sent (start <= created < end), newest
// first, with only the one-to-many parts the request names.
SimReply historyEntries(SimState& s, const SimRequest& r) {
    const auto from = historyDate(r, "startDate");
    const auto to = historyDate(r, "endDate");
    if ((from && !from->isValid()) || (to && !to->isValid()))
        return SimReply::message(400, "bad date");
    const auto branchId = r.queryValue("branchId");
    const auto status = r.queryValue("orderStatus");
    const auto creator = r.queryValue("createdUserId");
    const auto mode = r.queryValue("mode");
    Json matching = Json::array();
    for (const auto& entry : s.orderHistory) {
        // Unlike on the board, an entry without a branch reads as 0 here and does not match a real
        // branch.
        if (branchId && entry.value("branchId", std::int64_t{0}) != branchId->toLongLong())
            continue;
        if (creator && entry.value("createdUserId", std::int64_t{0}) != creator->toLongLong())
            continue;
        const auto created =
            QDateTime::fromString(QString::fromStdString(entry.value("created", "")), Qt::ISODate);
        // The end is exclusive, so two ranges that meet at midnight do not both list an order
        // created at that moment.
        if ((from && created < *from) || (to && created >= *to))
            continue;
        if ((status && !sameName(entry, "orderStatus", *status)) || (mode && !sameName(entry, "mode", *mode)))
            continue;
        // Without "fields" an empty text is passed, which leaves out the three one-to-many parts.
        matching.push_back(listedHistoryEntry(entry, r.queryValue("fields").value_or(QString())));
    }
    const auto createdOf = [](const Json& entry) {
        return QDateTime::fromString(QString::fromStdString(entry.value("created", "")), Qt::ISODate);
    };
    // Stable, so entries created at the same instant stay in the order they are stored and a paged
    // list does not shuffle between requests.
    std::stable_sort(matching.begin(), matching.end(),
                     [&](const Json& a, const Json& b) { return createdOf(a) > createdOf(b); });
    return listReply(matching, r);
}

} // namespace

// The digits captured by a path pattern are read with captureInt(1). Since (\d+) takes digits
// alone, "/orders/QuickOrder" and the other named paths cannot be mistaken for an order id.
void addOrderRoutes(SimRouter& router) {
    router.add("GET", "/orders/(\\d+)", {"fields"},
               [](SimState& s, const SimRequest& r) { return byIdReply(s.orders, r.captureInt(1)); });
    router.add("GET", "/orders",
               {"branchId", "OrderStatuses", "fields", "boardOrderType", "platformTypes", "paymentStatus",
                "mode", "offset", "limit"},
               [](SimState& s, const SimRequest& r) {
                   // The statuses may be given several times and must match with exact case,
                   // unlike the board filter's names; none given means all statuses.
                   const QStringList statuses = r.queryValues("OrderStatuses");
                   Json matching = Json::array();
                   for (const auto& order : s.orders)
                       if ((statuses.isEmpty() ||
                            statuses.contains(QString::fromStdString(order.value("orderStatus", "")))) &&
                           passesBoardFilter(order, r))
                           matching.push_back(order);
                   return listReply(matching, r);
               });
    router.add("POST", "/orders", {"uniqueId"},
               [](SimState& s, const SimRequest& r) { return createOrder(s, r, "DineIn"); });
    router.add("POST", "/orders/QuickOrder", {"uniqueId"},
               [](SimState& s, const SimRequest& r) { return createOrder(s, r, "Quick"); });
    router.add("PATCH", "/orders/(\\d+)", {"sendSocket"}, updateOrder);
    // These three take the order's id from the query, not from the path.
    router.add("PUT", "/orders/UpdateOrderStatus", {"orderId", "orderStatus", "cookingTime", "sendSocket"},
               [](SimState& s, const SimRequest& r) {
                   return setOrderMember<OrderStatus>(s, r, "orderStatus",
                                                      SocketEvents::ORDER_STATUS_CHANGED);
               });
    router.add("PUT", "/orders/UpdatePaymentStatus", {"orderId", "paymentStatus", "sendSocket"},
               [](SimState& s, const SimRequest& r) {
                   return setOrderMember<PaymentStatus>(s, r, "paymentStatus",
                                                        SocketEvents::ORDER_PAYMENT_STATUS_CHANGED);
               });
    router.add("PUT", "/orders/ReassignOrder", {"orderId", "userId", "businessEntityId"}, reassignOrder);
    router.add("GET", "/order-history",
               {"branchId", "startDate", "endDate", "orderStatus", "createdUserId", "mode", "offset", "limit",
                "fields"},
               historyEntries);
    // Draws on the stored entries, which hold all their parts; the trimming by listedHistoryEntry
    // applies to the list route.
    router.add("GET", "/order-history/(\\d+)", {"fields"},
               [](SimState& s, const SimRequest& r) { return byIdReply(s.orderHistory, r.captureInt(1)); });
    router.add("GET", "/menu", {"filter.BranchId", "fields"}, [](SimState& s, const SimRequest& r) {
        return SimReply::json(ofBranch(s.menu, r.queryValue("filter.BranchId")));
    });
    router.add("GET", "/stations", {"filter.BranchId"}, [](SimState& s, const SimRequest& r) {
        return wholeListReply(ofBranch(s.stations, r.queryValue("filter.BranchId")));
    });
    // The branch parameter is plain "branchId" here, while the menu and stations use
    // "filter.BranchId".
    router.add("GET", "/fiscalizationEntities", {"branchId"}, [](SimState& s, const SimRequest& r) {
        return wholeListReply(ofBranch(s.fiscalization, r.queryValue("branchId")));
    });
}
