/*
 * Turns an order into the flat history record that the history routes answer. recordOrderStatus
 * collects an order's steps in s.orderSteps under its id as text and, at a final status, hands
 * over to writeEntry, which picks the history id, has historyEntryOf build the whole record and
 * stores it in s.orderHistory. refreshHistoryEntry takes the same path for an entry that is
 * already there, without adding a step. The record is derived from the order as passed and is not
 * patched, so callers must finish changing the order before they call either function.
 */
#include "rest/order_history_sim.h"

#include "rest/sim_state.h"

#include <QDateTime>

namespace {

// UTC with milliseconds, so the text ends in "Z" and the history list can parse it back to the
// same instant whatever the machine's time zone.
std::string nowText() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
}

// Reads a member of something that may itself be null: value() throws on JSON that is not an
// object, so the check comes first. The member comes back with whatever type it has; ids pass
// through here as well as texts.
Json text(const Json& object, const char* member) {
    return object.is_object() ? object.value(member, Json(nullptr)) : Json(nullptr);
}

// Null unless there is a first name in text form. A missing last name adds nothing, not even the
// space: "Mari" and "Tamm" give "Mari Tamm", "Mari" alone gives "Mari".
Json fullName(const Json& person) {
    if (!person.is_object() || !person.value("firstName", Json(nullptr)).is_string())
        return nullptr;
    const std::string last = person.value("lastName", Json(nullptr)).is_string()
                                 ? " " + person["lastName"].get<std::string>()
                                 : std::string();
    return person["firstName"].get<std::string>() + last;
}

// The method record embedded in the payment wins; a payment that carries just an id is looked up
// in s.paymentMethods, and an id that is not found gives an empty name.
std::string paymentName(const SimState& s, const Json& payment) {
    if (payment.contains("paymentMethod") && payment["paymentMethod"].is_object())
        return payment["paymentMethod"].value("name", "");
    const Json* method = findById(s.paymentMethods, payment.value("paymentMethodId", std::int64_t{0}));
    return method ? method->value("name", "") : "";
}

Json products(const Json& order, std::int64_t historyId, std::int64_t& partId) {
    Json out = Json::array();
    for (const auto& line : order.value("orderProducts", Json::array())) {
        const Json product = line.value("product", Json::object());
        Json options = Json::array();
        for (const auto& option : line.value("options", Json::array())) {
            const Json detail = option.value("option", Json::object());
            // The price stored on the order's option goes before the one in the embedded option
            // record, so the entry shows what this order was charged. A missing name becomes the
            // text "{}", an empty localised name.
            options.push_back({{"id", ++partId},
                               {"quantity", option.value("quantity", std::int64_t{1})},
                               {"unit", detail.value("units", "")},
                               {"optionGroupQuantity", option.value("optionGroupQuantity", Json(1))},
                               {"price", option.value("price", detail.value("price", Json(0.0)))},
                               {"name", detail.value("name", Json("{}"))}});
        }
        // totalPrice is the product's price for one piece; it is not multiplied by the quantity
        // beside it.
        Json entry = {{"id", ++partId},
                      {"orderHistoryId", historyId},
                      {"totalPrice", product.value("totalPrice", Json(0.0))},
                      {"isDeleted", line.value("isDeleted", false)},
                      {"quantity", line.value("quantity", std::int64_t{1})},
                      {"name", product.value("name", Json("{}"))},
                      {"options", options}};
        // Left out altogether, not set to null, when the line has no price given by hand.
        if (line.contains("manualPrice") && line["manualPrice"].is_number())
            entry["totalDiscountedPrice"] = line["manualPrice"];
        out.push_back(entry);
    }
    return out;
}

// Who the order was for: its customer record, else the client it names (a platform's client or a
// name typed at the counter); null when neither.
Json customerDetails(const Json& order) {
    const Json customer = order.value("customer", Json(nullptr));
    if (customer.is_object())
        return {{"firstName", text(customer, "firstName")},
                {"lastName", text(customer, "lastName")},
                {"phone", text(customer, "phoneNumber")}};
    const Json bolt = order.value("boltOrderDetails", Json(nullptr));
    if (text(bolt, "clientName").is_string())
        return {
            {"firstName", bolt["clientName"]}, {"lastName", nullptr}, {"phone", text(bolt, "clientPhone")}};
    // An empty typed name counts as no client, so such an order gets no customer part.
    const Json client = text(order, "clientName");
    if (client.is_string() && !client.get<std::string>().empty())
        return {{"firstName", client}, {"lastName", nullptr}, {"phone", nullptr}};
    return nullptr;
}

// The employee the entry names: the one who created the order, else, for an order a platform
// created, the one who last handled it (accepted, rejected or finished it).
Json employeeOf(const Json& order) {
    // An explicit null counts as missing here, which is why the type is tested and not the mere
    // presence of the member.
    const Json created = order.value("createdUser", Json(nullptr));
    return created.is_object() ? created : order.value("updatedUser", Json(nullptr));
}

// Returns a pointer into s.orderHistory, so it must not be kept across a push_back, which may move
// the entries. Null means that the order has no entry yet.
Json* entryOfOrder(SimState& s, std::int64_t orderId) {
    for (auto& entry : s.orderHistory)
        if (entry.value("orderId", std::int64_t{0}) == orderId)
            return &entry;
    return nullptr;
}

// An order keeps one entry: the id of an existing one is used again and a new id is drawn just for
// the first write. The steps are read back from s.orderSteps, so the newest step has to be stored
// there before this runs.
void writeEntry(SimState& s, const Json& order) {
    const auto orderId = order["id"].get<std::int64_t>();
    const Json steps = s.orderSteps.value(std::to_string(orderId), Json::array());
    Json* existing = entryOfOrder(s, orderId);
    const std::int64_t historyId = existing ? (*existing)["id"].get<std::int64_t>() : s.nextId();
    Json entry = historyEntryOf(s, order, historyId, steps);
    if (existing)
        *existing = entry;
    else
        s.orderHistory.push_back(entry);
    s.announcePayload(SocketEvents::ORDER_HISTORY_UPDATED, Json{{"historyId", historyId}});
}

} // namespace

// The match is exact, including case; an empty or unknown status is not final.
bool isFinalStatus(const std::string& status) {
    return status == "Completed" || status == "CompletedUnpaid" || status == "Rejected" ||
           status == "Canceled";
}

Json historyEntryOf(const SimState& s, const Json& order, std::int64_t historyId, const Json& steps) {
    // Parts get ids from the entry's own thousand, so they come out the same on a rewrite as long
    // as the order has the same parts. Entry 7 with one payment numbers it 7001 and the details
    // 7002, and the products go on from 7003. More than 999 parts would run into the range of
    // entry 8.
    std::int64_t partId = historyId * 1000;
    Json payments = Json::array();
    for (const auto& payment : order.value("orderPaymentMethods", Json::array()))
        payments.push_back({{"id", ++partId},
                            {"orderHistoryId", historyId},
                            {"name", paymentName(s, payment)},
                            {"amount", payment.value("amount", Json(0.0))}});
    // The order's "table" is the seating, with the guest count; the table record that has the name
    // is nested in it under the same key.
    const Json table = order.value("table", Json(nullptr));
    const Json details = {
        {"id", ++partId},
        {"orderHistoryId", historyId},
        {"paymentStatus", order.value("paymentStatus", Json("UnPaid"))},
        {"dailyNumber", order.value("dailyNumber", std::int64_t{0})},
        {"note", text(order, "note")},
        {"reason", text(order, "reason")},
        {"tableName", table.is_object() ? text(table.value("table", Json(nullptr)), "name") : Json(nullptr)}};
    // Members of a braced list are evaluated from left to right, so products() advances partId
    // here, before the delivery and customer parts below take their ids.
    Json entry = {{"id", historyId},
                  {"orderId", order["id"]},
                  {"created", order.value("created", Json(nowText()))},
                  {"branchId", order.value("branchId", std::int64_t{1})},
                  {"type", order.value("type", Json("DineIn"))},
                  {"createdUserId", text(employeeOf(order), "id")},
                  {"businessEntityId", text(order, "businessEntityId")},
                  {"orderStatus", order.value("orderStatus", Json("Completed"))},
                  {"mode", order.value("mode", Json("Offline"))},
                  {"createdUserName", fullName(employeeOf(order))},
                  {"platformType", order.value("platformType", Json("Pos"))},
                  {"totalPrice", order.value("totalPrice", Json(0.0))},
                  {"discount", order.value("discount", Json(0.0))},
                  {"orderHistoryActions", steps},
                  {"orderHistoryProducts", products(order, historyId, partId)},
                  {"orderHistoryPaymentMethods", payments},
                  {"orderHistoryDetails", details}};
    // Without an embedded user there may still be a bare createdUserId on the order.
    if (entry["createdUserId"].is_null())
        entry["createdUserId"] = order.value("createdUserId", Json(nullptr));
    const Json delivery = order.value("deliveryDetails", Json(nullptr));
    if (delivery.is_object()) {
        // The courier may be null while none is chosen, so the id is checked to be an integer
        // before it is used for the lookup. The name and phone then stay null.
        const Json courierId = delivery.value("courierId", Json(nullptr));
        const Json* courier =
            courierId.is_number_integer() ? s.findUser(courierId.get<std::int64_t>()) : nullptr;
        const Json* zone = findById(s.deliveryZones, delivery.value("deliveryZoneId", std::int64_t{0}));
        entry["deliveryFee"] = delivery.value("deliveryFee", Json(nullptr));
        entry["orderHistoryDeliveryDetails"] = {
            {"id", ++partId},
            {"orderHistoryId", historyId},
            {"courierName", courier ? (*courier)["firstName"] : Json(nullptr)},
            {"courierPhone", courier ? courier->value("phoneNumber", Json(nullptr)) : Json(nullptr)},
            {"deliveryZoneName", zone ? (*zone)["name"] : Json(nullptr)},
            {"deliveryAddress", text(delivery, "deliveryAddress")}};
    }
    // Comes after the own delivery on purpose: a Wolt Drive price replaces the fee set above,
    // while delivery details that are already there are kept.
    const Json drive = order.value("woltDriveDetails", Json(nullptr));
    if (drive.is_object()) {
        entry["deliveryFee"] = drive.value("price", Json(nullptr));
        entry["woltDriveDeliveryWithoutDiscount"] = drive.value("priceWithoutDiscount", Json(nullptr));
        entry["woltDriveDeliveryDiscountPercent"] = drive.value("discountPercent", Json(nullptr));
        if (!entry.contains("orderHistoryDeliveryDetails"))
            entry["orderHistoryDeliveryDetails"] = {{"id", ++partId},
                                                    {"orderHistoryId", historyId},
                                                    {"deliveryAddress", text(order, "woltDriveAddress")}};
    }
    // With no customer known the member is missing from the entry, not null.
    Json customer = customerDetails(order);
    if (customer.is_object()) {
        customer["id"] = ++partId;
        customer["orderHistoryId"] = historyId;
        entry["orderHistoryCustomerDetails"] = customer;
    }
    return entry;
}

// Works on its own copy, so the stored entry keeps its parts. The test is a plain substring
// search: "orderHistoryProducts.Options" keeps the products, and an empty text drops all three
// parts.
Json listedHistoryEntry(Json entry, const QString& fields) {
    for (const char* part : {"orderHistoryActions", "orderHistoryProducts", "orderHistoryPaymentMethods"})
        if (!fields.contains(QLatin1String(part), Qt::CaseInsensitive))
            entry.erase(part);
    return entry;
}

void recordOrderStatus(SimState& s, const Json& order) {
    const std::string key = std::to_string(order["id"].get<std::int64_t>());
    // Operator [] creates a null member for an order seen for the first time, which is then made
    // into an array. New, Accepted, Completed leave three steps, and the entry is written at the
    // third.
    Json& steps = s.orderSteps[key];
    if (!steps.is_array())
        steps = Json::array();
    const std::string status = order.value("orderStatus", "New");
    // A save that repeats the status the order already has is no step of its own.
    if (!steps.empty() && steps.back().value("status", "") == status) {
        // No new step, but the rest of the order may have changed in the same save, so a finished
        // order's entry is still rebuilt.
        refreshHistoryEntry(s, order);
        return;
    }
    steps.push_back(
        {{"status", status}, {"created", nowText()}, {"branchId", order.value("branchId", Json(1))}});
    // After the push, so that the entry's actions include the final status itself. A later status
    // that is not final adds a step and leaves the entry as it stands.
    if (isFinalStatus(status))
        writeEntry(s, order);
}

// Needs both a final status and an existing entry; it does not create one.
void refreshHistoryEntry(SimState& s, const Json& order) {
    if (isFinalStatus(order.value("orderStatus", "")) && entryOfOrder(s, order["id"].get<std::int64_t>()))
        writeEntry(s, order);
}
