#include "rest/list_reply.h"
#include "rest/sim_state.h"

#include <QDateTime>

namespace {

std::string nowText() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
}

SimReply createOrder(SimState& s, const SimRequest& r, const char* type) {
    if (!r.body.is_object())
        return SimReply::message(400, "body_required");
    Json order = r.body;
    order["id"] = s.nextId();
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
    order["orderProducts"] = order.value("orderProducts", Json::array());
    order["orderPaymentMethods"] = order.value("orderPaymentMethods", Json::array());
    std::optional<std::string> device;
    if (const auto uniqueId = r.queryValue("uniqueId"))
        device = uniqueId->toStdString();
    if (device)
        order["uniqueId"] = *device;
    s.orders.push_back(order);
    s.announce(SocketEvents::ORDER_CREATED, order["id"].get<std::int64_t>(), device);
    return SimReply::json(order);
}

// A step of a save made of several requests asks for no announcement ("sendSocket=false").
void announceChange(SimState& s, const SimRequest& r, SocketEvents event, const Json& order) {
    if (r.queryValue("sendSocket") == QStringLiteral("false"))
        return;
    s.announce(event, order["id"].get<std::int64_t>());
}

// The update body carries each changed field as {"value": …}.
SimReply updateOrder(SimState& s, const SimRequest& r) {
    Json* order = findById(s.orders, r.captureInt(1));
    if (!order)
        return SimReply::message(404, "not_found");
    if (!r.body.is_object())
        return SimReply::message(400, "body_required");
    for (const auto& entry : r.body.items())
        if (entry.value().is_object() && entry.value().contains("value"))
            (*order)[entry.key()] = entry.value()["value"];
    announceChange(s, r, SocketEvents::ORDER_UPDATED, *order);
    return SimReply::json(*order);
}

SimReply setOrderMember(SimState& s, const SimRequest& r, const char* key, const char* member,
                        SocketEvents event) {
    Json* order = findById(s.orders, r.queryInt("orderId", 0));
    if (!order)
        return SimReply::message(404, "not_found");
    (*order)[member] = r.queryValue(key).value_or(QString()).toStdString();
    // A platform order accepted with a cooking time of its own.
    if (const auto cookingTime = r.queryValue("cookingTime"))
        (*order)["cookingTime"] = cookingTime->toLongLong();
    announceChange(s, r, event, *order);
    return SimReply::empty();
}

SimReply reassignOrder(SimState& s, const SimRequest& r) {
    Json* order = findById(s.orders, r.queryInt("orderId", 0));
    if (!order)
        return SimReply::message(404, "not_found");
    const Json* user = s.findUser(r.queryInt("userId", 0));
    if (!user)
        return SimReply::message(404, "user_not_found");
    (*order)["businessEntityId"] = r.queryInt("businessEntityId", 0);
    (*order)["updatedUser"] = {
        {"id", (*user)["id"]}, {"firstName", (*user)["firstName"]}, {"lastName", (*user)["lastName"]}};
    return SimReply::empty();
}

bool sameName(const Json& order, const char* member, const QString& wanted) {
    return QString::fromStdString(order.value(member, "")).compare(wanted, Qt::CaseInsensitive) == 0;
}

// The board's lists: the statuses asked for, narrowed by the filter sheet's
// keys ("MY_ORDERS", "ONLINE", "PAID", "WOLT", ...).
SimReply boardOrders(SimState& s, const SimRequest& r) {
    const QStringList statuses = r.queryValues("OrderStatuses");
    const auto branchId = r.queryValue("branchId");
    const bool mine = r.queryValue("boardOrderType") == QStringLiteral("MY_ORDERS");
    const auto platform = r.queryValue("platformTypes");
    const auto payment = r.queryValue("paymentStatus");
    const auto mode = r.queryValue("mode");
    Json matching = Json::array();
    for (const auto& order : s.orders) {
        if (!statuses.isEmpty() && !statuses.contains(QString::fromStdString(order.value("orderStatus", ""))))
            continue;
        if (branchId && order.contains("branchId") && order["branchId"] != branchId->toLongLong())
            continue;
        if (mine && order.value("createdUserId", std::int64_t{0}) != r.userId)
            continue;
        if ((platform && !sameName(order, "platformType", *platform)) ||
            (payment && !sameName(order, "paymentStatus", *payment)) ||
            (mode && !sameName(order, "mode", *mode)))
            continue;
        matching.push_back(order);
    }
    return listReply(matching, r);
}

// The history's dates travel as local time, "2024-03-01 00:00:00.000".
std::optional<QDateTime> historyDate(const SimRequest& r, const QString& key) {
    const auto text = r.queryValue(key);
    if (!text)
        return std::nullopt;
    return QDateTime::fromString(*text, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

// Entries of the history list, narrowed by the filters sent.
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
        if (branchId && entry.value("branchId", std::int64_t{0}) != branchId->toLongLong())
            continue;
        if (creator && entry.value("createdUserId", std::int64_t{0}) != creator->toLongLong())
            continue;
        const auto created =
            QDateTime::fromString(QString::fromStdString(entry.value("created", "")), Qt::ISODate);
        if ((from && created < *from) || (to && created > *to))
            continue;
        if ((status && !sameName(entry, "orderStatus", *status)) || (mode && !sameName(entry, "mode", *mode)))
            continue;
        matching.push_back(entry);
    }
    return listReply(matching, r);
}

} // namespace

void addOrderRoutes(SimRouter& router) {
    router.add("GET", "/orders/(\\d+)", {"fields"},
               [](SimState& s, const SimRequest& r) { return byIdReply(s.orders, r.captureInt(1)); });
    router.add("GET", "/orders",
               {"branchId", "OrderStatuses", "fields", "boardOrderType", "platformTypes", "paymentStatus",
                "mode", "offset", "limit"},
               boardOrders);
    router.add("POST", "/orders", {"uniqueId"},
               [](SimState& s, const SimRequest& r) { return createOrder(s, r, "DineIn"); });
    router.add("POST", "/orders/QuickOrder", {"uniqueId"},
               [](SimState& s, const SimRequest& r) { return createOrder(s, r, "Quick"); });
    router.add("PATCH", "/orders/(\\d+)", {"sendSocket"}, updateOrder);
    router.add("PUT", "/orders/UpdateOrderStatus", {"orderId", "orderStatus", "cookingTime", "sendSocket"},
               [](SimState& s, const SimRequest& r) {
                   return setOrderMember(s, r, "orderStatus", "orderStatus",
                                         SocketEvents::ORDER_STATUS_CHANGED);
               });
    router.add("PUT", "/orders/UpdatePaymentStatus", {"orderId", "paymentStatus", "sendSocket"},
               [](SimState& s, const SimRequest& r) {
                   return setOrderMember(s, r, "paymentStatus", "paymentStatus",
                                         SocketEvents::ORDER_PAYMENT_STATUS_CHANGED);
               });
    router.add("PUT", "/orders/ReassignOrder", {"orderId", "userId", "businessEntityId"}, reassignOrder);
    router.add("GET", "/order-history",
               {"branchId", "startDate", "endDate", "orderStatus", "createdUserId", "mode", "offset", "limit",
                "fields"},
               historyEntries);
    router.add("GET", "/order-history/(\\d+)", {"fields"},
               [](SimState& s, const SimRequest& r) { return byIdReply(s.orderHistory, r.captureInt(1)); });
    router.add("GET", "/menu", {"filter.BranchId", "fields"}, [](SimState& s, const SimRequest& r) {
        return SimReply::json(ofBranch(s.menu, r.queryValue("filter.BranchId")));
    });
    router.add("GET", "/stations", {"filter.BranchId"}, [](SimState& s, const SimRequest& r) {
        return wholeListReply(ofBranch(s.stations, r.queryValue("filter.BranchId")));
    });
    router.add("GET", "/fiscalizationEntities", {"branchId"}, [](SimState& s, const SimRequest& r) {
        return wholeListReply(ofBranch(s.fiscalization, r.queryValue("branchId")));
    });
}
