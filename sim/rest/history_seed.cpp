/*
 * Fills the state with finished orders dated back from the current clock. seedDemoHistory chooses
 * a row of the kinds table, a running variant number and a time; addPast then has pastOrder build
 * the record and steps derive its status timeline, and stores the steps, the history entry and the
 * order. Products, ingredients, users, customers, tables and payment methods must be in the state
 * beforehand, because records are copied out of them by fixed ids.
 */
#include "rest/history_seed.h"

#include "rest/order_history_sim.h"
#include "rest/sim_state.h"

#include <QDateTime>

namespace {

// Converting to UTC first makes the text end in Z, whatever the machine's zone: 10:00 at UTC+2
// becomes 08:00:00.000Z.
std::string iso(const QDateTime& time) {
    return time.toUTC().toString(Qt::ISODateWithMs).toStdString();
}

Json person(const SimState& s, std::int64_t id) {
    const Json* user = s.findUser(id);
    return {{"id", id}, {"firstName", (*user)["firstName"]}, {"lastName", (*user)["lastName"]}};
}

// The product is copied whole into the line, so later menu edits leave past orders as they were.
// With withOption the line also takes the option of ingredient 1, which must therefore keep its
// ingredientOption.
Json line(const SimState& s, std::int64_t productId, std::int64_t quantity, bool withOption = false) {
    Json options = Json::array();
    if (withOption) {
        const Json& option = (*findById(s.ingredients, 1))["ingredientOption"];
        options.push_back({{"optionId", option["id"]},
                           {"quantity", 2},
                           {"optionGroupQuantity", 1},
                           {"price", option["price"]},
                           {"option", option}});
    }
    return {{"productId", productId},
            {"quantity", quantity},
            {"product", *findById(s.products, productId)},
            {"options", options},
            {"isDeleted", false}};
}

Json payment(const SimState& s, std::int64_t methodId, double amount) {
    return {{"paymentMethodId", methodId},
            {"amount", amount},
            {"paymentMethod", *findById(s.paymentMethods, methodId)}};
}

// One past order of a kind; each kind shows one road an order can end on.
struct Kind {
    const char* type;
    // Also becomes the last step of the order's timeline.
    const char* status;
    const char* mode;
    const char* platform;
    const char* paymentStatus;
    // User id, written as both the creator and the last editor.
    std::int64_t creator;
};

// The row used is variant % 12. As 12 is a multiple of 2, 3, 4 and 6, whatever pastOrder takes
// from those remainders is fixed per row: rows 0, 4 and 8 carry the note in every round. Moving or
// adding rows changes which orders get options, notes and tables.
const Kind kinds[] = {
    {"DineIn", "Completed", "Offline", "Pos", "Paid", 1},
    {"PickUp", "Completed", "Offline", "Pos", "Paid", 2},
    {"Delivery", "Completed", "Offline", "Pos", "Paid", 4},
    {"Quick", "Completed", "Offline", "Pos", "Paid", 1},
    {"Delivery", "Completed", "Online", "Wolt", "Paid", 1},
    {"Delivery", "Completed", "Online", "Bolt", "Paid", 2},
    {"Delivery", "CompletedUnpaid", "Offline", "Pos", "Paid", 4},
    {"PickUp", "Rejected", "Online", "Shop", "UnPaid", 1},
    {"DineIn", "Canceled", "Offline", "Pos", "UnPaid", 2},
    {"Delivery", "Completed", "Online", "Shop", "Paid", 1},
    {"Online", "Completed", "Online", "Shop", "Paid", 2},
    {"Quick", "CompletedUnpaid", "Offline", "Pos", "UnPaid", 1},
};

// The variant stands in for randomness, so the same number gives the same contents. Variant 1, a
// PickUp, has product 2 twice and product 4 once: at seedMenu's prices 2 * 8.9 + 2.8 = 20.6, less
// a discount of 2, so 18.6 is paid by method 2.
Json pastOrder(SimState& s, const Kind& kind, int variant, const QDateTime& created, std::int64_t daily) {
    const std::string type = kind.type;
    Json lines = Json::array(
        {line(s, 1 + variant % 4, 1 + variant % 3, variant % 2 == 0), line(s, 1 + (variant + 2) % 4, 1)});
    double total = 0;
    for (const auto& l : lines)
        total += l["product"]["totalPrice"].get<double>() * l["quantity"].get<double>();
    Json order = {{"id", s.nextId()},
                  {"type", type},
                  {"branchId", 1},
                  {"businessEntityId", 1},
                  {"totalPrice", total},
                  {"discount", 0.0},
                  {"orderStatus", kind.status},
                  {"mode", kind.mode},
                  {"paymentStatus", kind.paymentStatus},
                  {"orderProducts", lines},
                  {"orderPaymentMethods", Json::array()},
                  {"createdUser", person(s, kind.creator)},
                  {"updatedUser", person(s, kind.creator)},
                  {"created", iso(created)},
                  {"updated", iso(created.addSecs(40 * 60))},
                  {"dailyNumber", daily},
                  {"cookingTime", 15},
                  {"platformType", kind.platform}};
    // Cycles through customers 1 to 40; seedPeople creates 45, so the id is found.
    const std::int64_t customerId = 1 + variant % 40;
    if (type != "DineIn" && std::string(kind.platform) != "Wolt" && std::string(kind.platform) != "Bolt") {
        order["customer"] = *findById(s.customers, customerId);
        order["customerId"] = customerId;
    }
    if (type == "DineIn")
        order["table"] = {{"tableId", 1 + variant % 6}, {"table", *findById(s.tables, 1 + variant % 6)}};
    if (type == "Delivery" && std::string(kind.platform) == "Pos")
        order["deliveryDetails"] = {
            {"courierId", 4},
            {"deliveryZoneId", 1 + variant % 2},
            {"deliveryAddress", variant % 2 ? "Sõpruse pst 200, Tallinn" : "Narva mnt 5, Tallinn"},
            {"deliveryFee", variant % 2 ? 4.0 : 2.5}};
    if (type == "Delivery" && std::string(kind.platform) == "Shop") {
        order["woltDriveDetails"] = {{"price", 3.12}, {"discountPercent", 20}, {"priceWithoutDiscount", 3.9}};
        order["woltDriveAddress"] = "Pärnu mnt 22, Tallinn";
    }
    if (variant % 5 == 1 && std::string(kind.status) == "Completed")
        order["discount"] = 2.0;
    if (variant % 4 == 0)
        order["note"] = "Ilma sibulata, palun";
    const std::string status = kind.status;
    if (status == "CompletedUnpaid")
        order["reason"] = type == "Delivery" ? "Klient ei vastanud uksel" : "Kliendil polnud raha kaasas";
    if (status == "Canceled")
        order["reason"] = "Klient lahkus enne tellimuse valmimist";
    if (std::string(kind.paymentStatus) == "Paid") {
        // The discount and delivery details must be set by now, as the amount due is worked out
        // from them; totalPrice stays the plain sum of the lines.
        double due = total - order["discount"].get<double>();
        if (order.contains("deliveryDetails"))
            due += order["deliveryDetails"]["deliveryFee"].get<double>();
        // Split in two payments: a quick order of 11.7 becomes 1.5 by method 4 and 10.2 by method
        // 1.
        if (type == "Quick" && order.contains("customer"))
            order["orderPaymentMethods"] = Json::array({payment(s, 4, 1.5), payment(s, 1, due - 1.5)});
        else
            order["orderPaymentMethods"] =
                Json::array({payment(s, std::string(kind.mode) == "Online" ? 3 : 1 + variant % 2, due)});
    }
    return order;
}

Json steps(const Json& order, const QDateTime& created) {
    const std::string status = order["orderStatus"];
    Json out = Json::array({{{"status", "New"}, {"created", iso(created)}, {"branchId", 1}}});
    // Minutes count from the order's creation, not from the previous step, and entries keep call
    // order, so calls must come with rising minutes.
    const auto step = [&](const char* name, int minutes) {
        out.push_back({{"status", name}, {"created", iso(created.addSecs(minutes * 60))}, {"branchId", 1}});
    };
    if (status == "Rejected" || status == "Canceled") {
        step(status.c_str(), 4);
        return out;
    }
    if (order["mode"] == "Online")
        step("Accepted", 1);
    step("InPreparation", 2);
    step("Ready", 16);
    if (order["type"] == "Delivery")
        step("InDelivery", 20);
    // An online delivery thus has steps at 0, 1, 2, 16, 20 and 35 minutes, the last one before the
    // order's updated time at 40.
    step(status.c_str(), 35);
    return out;
}

void addPast(SimState& s, const Kind& kind, int variant, const QDateTime& created, std::int64_t daily) {
    Json order = pastOrder(s, kind, variant, created, daily);
    const Json orderSteps = steps(order, created);
    // The id is read and the history entry built while the order is still whole; the last line
    // moves it away.
    s.orderSteps[std::to_string(order["id"].get<std::int64_t>())] = orderSteps;
    s.orderHistory.push_back(historyEntryOf(s, order, s.nextId(), orderSteps));
    s.orders.push_back(std::move(order));
}

} // namespace

void seedDemoHistory(SimState& s) {
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime midnight(now.date(), QTime(0, 0));
    const int kindCount = static_cast<int>(std::size(kinds));
    // Today: 24 orders spread between midnight and now, two pages of the list.
    const int today = 24;
    // Cut into 25 parts, so that no order falls on either end: at 12:30 a part is 1800 s and the
    // orders run from 00:30 to 12:00.
    const qint64 span = midnight.secsTo(now);
    for (int i = 0; i < today; ++i)
        addPast(s, kinds[i % kindCount], i, midnight.addSecs(span * (i + 1) / (today + 1)), i + 1);
    // The last 14 days: one to three orders a day from 10:00 on.
    int variant = today;
    // The variant runs on from 24, which keeps the cycle of kinds unbroken. Days 1, 2 and 3 get
    // two, three and one orders, and so on, 29 in all.
    for (int day = 1; day <= 14; ++day) {
        // Orders are three hours apart, shifted by five minutes per day back: day 2 has 10:10,
        // 13:10 and 16:10.
        const QDateTime dayStart(now.date().addDays(-day), QTime(10, 0));
        for (int j = 0; j <= day % 3; ++j, ++variant)
            addPast(s, kinds[variant % kindCount], variant, dayStart.addSecs(j * 3 * 3600 + day * 300),
                    j + 1);
    }
}
