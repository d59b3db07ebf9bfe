/*
 * Fills the state with a fixed set of demo orders and creates single online orders while the sim
 * runs. Small builders copy products, options, payment methods and employees out of the state into
 * order JSON; Seed adds up the total, gives the daily number and stores the result. The catalogue,
 * customers, tables, users and payment methods must be in the state first, since they are fetched
 * by fixed ids and used without a check. Lines, options and fees must be on an order before paid()
 * works out its amount. Orders go straight into s.orders, without a step in the order history.
 */
#include "rest/order_seed.h"

#include "rest/sim_state.h"

#include <QDateTime>

#include <cmath>

// The demo board: open orders of every kind in the five sections, their times
// counted from the sim's start.
namespace {

// A negative count lies in the past: at(-30) is half an hour ago, at(120) two hours ahead. The
// clock is read on each call.
std::string at(std::int64_t minutesFromNow) {
    return QDateTime::currentDateTimeUtc()
        .addSecs(minutesFromNow * 60)
        .toString(Qt::ISODateWithMs)
        .toStdString();
}

// The same three members an updated order carries for its user. Null for an unknown id.
Json employee(const SimState& s, std::int64_t id) {
    const Json* user = s.findUser(id);
    return user ? Json{{"id", id}, {"firstName", (*user)["firstName"]}, {"lastName", (*user)["lastName"]}}
                : Json(nullptr);
}

// A line option of the ingredient sold as an option (ingredient 1: extra cheese, 2: bacon).
Json optionLine(const SimState& s, std::int64_t ingredientId, std::int64_t quantity) {
    // The ingredient must exist and have an ingredientOption, as both are read without a check.
    const Json* ingredient = findById(s.ingredients, ingredientId);
    const Json& option = (*ingredient)["ingredientOption"];
    // The price is copied next to the option record, because paid() reads it from the line option
    // and not from the record.
    return {{"optionId", option["id"]},
            {"quantity", quantity},
            {"optionGroupQuantity", 1},
            {"price", option["price"]},
            {"option", option}};
}

// Holds a copy of the product, so the order does not follow later catalogue changes. The course
// goes into groupIndex, counted from 0. The marks start out false; a caller that wants a changed
// line sets them afterwards.
Json line(const SimState& s, std::int64_t productId, std::int64_t quantity, std::int64_t course = 0,
          Json options = Json::array()) {
    const Json* product = findById(s.products, productId);
    return {{"productId", productId}, {"quantity", quantity}, {"groupIndex", course},
            {"productIndex", 0},      {"product", *product},  {"options", std::move(options)},
            {"isNew", false},         {"isEdited", false},    {"isDeleted", false}};
}

// The method must exist in s.paymentMethods. Its record is embedded, so the history finds the name
// without a lookup.
Json payment(const SimState& s, std::int64_t methodId, double amount) {
    return {{"paymentMethodId", methodId},
            {"amount", amount},
            {"paymentMethod", *findById(s.paymentMethods, methodId)},
            {"fiscalizationEntityId", 1}};
}

// Zone 1 costs 2.5 and any other zone 4.0. Without a courier the member is present but null, which
// readers take as not chosen yet.
Json delivery(std::int64_t zoneId, const char* address, std::optional<std::int64_t> courierId) {
    return {{"courierId", courierId ? Json(*courierId) : Json(nullptr)},
            {"deliveryZoneId", zoneId},
            {"deliveryAddress", address},
            {"deliveryFee", zoneId == 1 ? 2.5 : 4.0},
            {"addressDetails", "korter 4"},
            {"note", "Helista uksekella"}};
}

// Keeps a reference to the state, so it must not outlive it.
struct Seed {
    SimState& s;
    // Used up by order(), not by add(), so numbers follow the sequence in which orders are built
    // and not their ids: the demo order 122 is built after 125 and gets 25, while 125 has 24.
    std::int64_t nextDaily = 1;

    // Gives an order its common defaults, with employee 1 as both creator and last updater;
    // callers overwrite what differs on the result. createdMinutesAgo is a positive count and is
    // negated for at().
    Json order(std::int64_t id, const char* type, const char* status, const char* mode, const char* platform,
               std::int64_t createdMinutesAgo, Json lines) {
        // Unit price times quantity, with lines marked deleted left out and options not counted.
        // An order without lines totals 0.
        double total = 0;
        for (const auto& l : lines)
            if (!l.value("isDeleted", false))
                total += l["product"]["totalPrice"].get<double>() * l["quantity"].get<double>();
        return {{"id", id},
                {"type", type},
                {"branchId", 1},
                {"businessEntityId", 1},
                {"cookingTime", 15},
                {"totalPrice", total},
                {"discount", 0.0},
                {"change", 0.0},
                {"orderStatus", status},
                {"mode", mode},
                {"paymentStatus", "UnPaid"},
                {"orderProducts", std::move(lines)},
                {"orderPaymentMethods", Json::array()},
                {"updatedUser", employee(s, 1)},
                {"createdUser", employee(s, 1)},
                {"created", at(-createdMinutesAgo)},
                {"updated", at(-createdMinutesAgo)},
                {"dailyNumber", nextDaily++},
                {"shouldPrintKitchenReceipt", true},
                {"shouldPrintCustomerReceipt", true},
                {"finalized", true},
                {"platformType", platform}};
    }
    // Stores the order without announcing it. Anything set on the caller's copy after this call no
    // longer reaches the state.
    void add(Json order) { s.orders.push_back(std::move(order)); }
    // Paid in full as charged: a Wolt or Bolt order its stored total, any other its lines with each
    // line's options once and its fee (a courier's or Wolt Drive's).
    void paid(Json& order, std::int64_t methodId) {
        double amount = order["totalPrice"].get<double>();
        const std::string platform = order.value("platformType", "");
        // Platform orders skip the additions, so the bacon on Bolt order 102 does not raise its
        // payment above the stored total.
        if (platform != "Wolt" && platform != "Bolt") {
            for (const auto& l : order["orderProducts"])
                if (!l.value("isDeleted", false))
                    for (const auto& o : l["options"])
                        amount += o["price"].get<double>() * o["quantity"].get<double>();
            // One fee at most: the courier's if there are delivery details, otherwise the Wolt
            // Drive price.
            if (order.contains("deliveryDetails") && order["deliveryDetails"].is_object())
                amount += order["deliveryDetails"].value("deliveryFee", 0.0);
            else if (order.contains("woltDriveDetails") && order["woltDriveDetails"].is_object())
                amount += order["woltDriveDetails"].value("price", 0.0);
        }
        // Sums of decimal prices in binary drift by tiny fractions; rounding brings the amount
        // back to whole cents.
        amount = std::round(amount * 100) / 100;
        order["paymentStatus"] = "Paid";
        // Replaces the list, so an order paid in several parts has to set its payments itself.
        order["orderPaymentMethods"] = Json::array({payment(s, methodId, amount)});
    }
    // Sets the id and the embedded record together, as the order routes do. The customer must
    // exist.
    void customer(Json& order, std::int64_t customerId) {
        order["customerId"] = customerId;
        order["customer"] = *findById(s.customers, customerId);
    }
};

} // namespace

// Expects to run on a state without orders: the daily numbers start at 1 and the ids 101 to 127
// are fixed.
void seedDemoOrders(SimState& s) {
    Seed seed{s};

    // New: a web-shop pickup paid online, a Bolt delivery and a Wolt pre-order
    // (both auto-update orders: a cooking time and a deadline).
    Json shop = seed.order(101, "PickUp", "New", "Online", "Shop", 2, {line(s, 1, 2), line(s, 3, 2)});
    seed.paid(shop, 3);
    seed.customer(shop, 1);
    // Replaces the default of 15 minutes from order(): no cooking time has been chosen yet.
    shop["cookingTime"] = 0;
    shop["note"] = "Palun ilma sibulata";
    seed.add(shop);

    Json bolt = seed.order(102, "Delivery", "New", "Online", "Bolt", 1,
                           {line(s, 2, 1, 0, Json::array({optionLine(s, 2, 1)})), line(s, 4, 1)});
    // Deadlines are relative to the start, so the board looks alike whenever the sim is run.
    bolt["deadline"] = at(25);
    bolt["platformId"] = "BOLT-48213";
    bolt["boltOrderDetails"] = {{"clientName", "Kadri T."},
                                {"courierName", "Rasmus"},
                                {"clientPhone", "+37255533333"},
                                {"orderReferenceId", "B-7731"},
                                {"deliveryAddress", "Tartu mnt 12, Tallinn"},
                                {"courierPhone", "+37255544444"}};
    seed.paid(bolt, 3);
    seed.add(bolt);

    Json wolt = seed.order(103, "Delivery", "New", "Online", "Wolt", 4, {line(s, 1, 3), line(s, 3, 3)});
    wolt["cookingTime"] = 20;
    wolt["deadline"] = at(120);
    // Half an hour before the deadline set above.
    wolt["woltPreorderTime"] = at(90);
    wolt["clientName"] = "Marten";
    wolt["platformId"] = "WOLT-5520";
    seed.paid(wolt, 3);
    seed.add(wolt);

    // Scheduled: a delivery for later today, a web-shop pickup for tomorrow
    // accepted by another employee.
    Json later =
        seed.order(104, "Delivery", "Accepted", "Offline", "Pos", 30, {line(s, 1, 1), line(s, 2, 1)});
    later["deadline"] = at(120);
    // Zone 1, so the fee is 2.5. The order stays unpaid, and its total does not include the fee.
    later["deliveryDetails"] = delivery(1, "Narva mnt 5, Tallinn", 4);
    seed.customer(later, 1);
    seed.add(later);

    Json tomorrow = seed.order(105, "PickUp", "Accepted", "Online", "Shop", 45, {line(s, 2, 4)});
    // 26 hours ahead, which is past the end of today at whatever hour the sim starts.
    tomorrow["deadline"] = at(26 * 60);
    // The "my orders" filter goes by this user, so the order leaves employee 1's own board.
    tomorrow["updatedUser"] = employee(s, 2);
    seed.paid(tomorrow, 3);
    seed.customer(tomorrow, 2);
    seed.add(tomorrow);

    // In preparation: a table in two courses on both stations with changed
    // lines, a quick order paid partly with bonus, a Wolt Drive web-shop
    // delivery and a table of another employee.
    Json edited = line(s, 2, 1, 1);
    // The marks must be set before the lines go into seed.order below, which copies them and reads
    // isDeleted for the total. These three lines are in the second course, index 1.
    edited["isEdited"] = true;
    Json added = line(s, 4, 2, 1);
    added["isNew"] = true;
    Json removed = line(s, 3, 1, 1);
    removed["isDeleted"] = true;
    // The total counts two of product 1, two of product 3, the edited line and the two added ones;
    // the removed line stays in the order but adds nothing.
    Json table = seed.order(106, "DineIn", "InPreparation", "Offline", "Pos", 8,
                            {line(s, 1, 2, 0, Json::array({optionLine(s, 1, 2), optionLine(s, 2, 1)})),
                             line(s, 3, 2, 0), edited, added, removed});
    table["cookingTime"] = 20;
    table["note"] = "Üks burger ilma kastmeta";
    // The seating holds the guest count and, nested under "table", a copy of the table record,
    // from which the history takes the name.
    table["table"] = {{"tableId", 3}, {"busyGuestNumber", 3}, {"table", *findById(s.tables, 3)}};
    seed.add(table);

    Json quick =
        seed.order(107, "Quick", "InPreparation", "Offline", "Pos", 12, {line(s, 4, 2), line(s, 2, 1)});
    quick["cookingTime"] = 10;
    quick["paymentStatus"] = "Paid";
    quick["useBonuses"] = true;
    // Written by hand because paid() would leave a single payment: 2.0 with method 4 and 12.5 with
    // method 1, 14.5 in all.
    quick["orderPaymentMethods"] = Json::array({payment(s, 4, 2.0), payment(s, 1, 12.5)});
    seed.customer(quick, 1);
    seed.add(quick);

    Json drive =
        seed.order(108, "Delivery", "InPreparation", "Online", "Shop", 6, {line(s, 1, 1), line(s, 3, 1)});
    // Set before paid() below, so that the 3.9 is part of the amount paid.
    drive["woltDriveDetails"] = {{"price", 3.9}, {"discountPercent", 0}, {"priceWithoutDiscount", 3.9}};
    drive["woltDriveAddress"] = "Pärnu mnt 22, Tallinn";
    drive["deadline"] = at(30);
    seed.paid(drive, 3);
    seed.add(drive);

    Json otherTable = seed.order(109, "DineIn", "InPreparation", "Offline", "Pos", 5,
                                 {line(s, 2, 2, 0, Json::array({optionLine(s, 1, 1)}))});
    otherTable["table"] = {{"tableId", 5}, {"busyGuestNumber", 2}, {"table", *findById(s.tables, 5)}};
    // Handled last by employee 3, so it shows when all orders are asked for but not among employee
    // 1's own.
    otherTable["updatedUser"] = employee(s, 3);
    seed.add(otherTable);

    // Ready: a web-shop pickup paid online, an unpaid delivery, a Bolt pickup.
    Json readyShop = seed.order(110, "PickUp", "Ready", "Online", "Shop", 20, {line(s, 1, 1)});
    seed.paid(readyShop, 3);
    seed.customer(readyShop, 2);
    seed.add(readyShop);

    Json readyDelivery =
        seed.order(111, "Delivery", "Ready", "Offline", "Pos", 25, {line(s, 2, 2), line(s, 4, 1)});
    readyDelivery["deliveryDetails"] = delivery(2, "Sõpruse pst 200, Tallinn", 4);
    seed.customer(readyDelivery, 1);
    seed.add(readyDelivery);

    Json readyBolt = seed.order(112, "PickUp", "Ready", "Online", "Bolt", 18, {line(s, 3, 2)});
    // A pickup has no courier and no delivery address, so those members are left out, not set to
    // null.
    readyBolt["boltOrderDetails"] = {{"clientName", "Toomas"}, {"orderReferenceId", "B-7702"}};
    seed.paid(readyBolt, 3);
    seed.add(readyBolt);

    // In delivery: one paid by card, one of another employee.
    Json onTheWay = seed.order(113, "Delivery", "InDelivery", "Offline", "Pos", 40, {line(s, 1, 2)});
    // Has to come before paid(): the payment is then the two products plus the 2.5 fee of zone 1.
    onTheWay["deliveryDetails"] = delivery(1, "Pikk 1, Tallinn", 4);
    seed.paid(onTheWay, 2);
    seed.customer(onTheWay, 1);
    seed.add(onTheWay);

    Json otherCourier = seed.order(114, "Delivery", "InDelivery", "Offline", "Pos", 35, {line(s, 2, 1)});
    otherCourier["deliveryDetails"] = delivery(2, "Mustamäe tee 50, Tallinn", 4);
    // Only the last updater changes; the creator is still employee 1.
    otherCourier["updatedUser"] = employee(s, 2);
    seed.add(otherCourier);

    // The rest of the card kinds. Scheduled: a web-shop pickup due tomorrow morning (cooking it
    // today is refused). Ready: a Wolt Drive delivery, a Bolt delivery, an own delivery without
    // courier, an unpaid table and a refunded pickup. In delivery: a Wolt delivery. The ones in
    // the scheduled and delivery sections belong to another employee, so the manager's own
    // board keeps its counts.
    Json morning = seed.order(115, "PickUp", "Accepted", "Online", "Shop", 50, {line(s, 1, 2)});
    // Ten o'clock local time on the next calendar day, then turned into UTC like the other times.
    // at() would not do here, as it counts from the start and would give a different hour on each
    // run.
    morning["deadline"] = QDateTime(QDate::currentDate().addDays(1), QTime(10, 0))
                              .toUTC()
                              .toString(Qt::ISODateWithMs)
                              .toStdString();
    morning["updatedUser"] = employee(s, 2);
    seed.paid(morning, 3);
    seed.customer(morning, 2);
    seed.add(morning);

    Json readyDrive =
        seed.order(116, "Delivery", "Ready", "Online", "Shop", 22, {line(s, 3, 1), line(s, 4, 1)});
    // 4.0 less 20 percent is 3.2; paid() adds this discounted price to the lines.
    readyDrive["woltDriveDetails"] = {{"price", 3.2}, {"discountPercent", 20}, {"priceWithoutDiscount", 4.0}};
    readyDrive["woltDriveAddress"] = "Lai 3, Tallinn";
    seed.paid(readyDrive, 3);
    seed.add(readyDrive);

    Json readyBoltDelivery = seed.order(117, "Delivery", "Ready", "Online", "Bolt", 16, {line(s, 2, 2)});
    readyBoltDelivery["platformId"] = "BOLT-48190";
    readyBoltDelivery["boltOrderDetails"] = {{"clientName", "Liis"},
                                             {"courierName", "Andres"},
                                             {"clientPhone", "+37255511111"},
                                             {"orderReferenceId", "B-7705"},
                                             {"deliveryAddress", "Kadaka tee 4, Tallinn"},
                                             {"courierPhone", "+37255522222"}};
    seed.paid(readyBoltDelivery, 3);
    seed.add(readyBoltDelivery);

    Json noCourier = seed.order(118, "Delivery", "Ready", "Offline", "Pos", 14, {line(s, 1, 1)});
    // std::nullopt gives a null courierId: the delivery is ready but nobody has been chosen to
    // take it.
    noCourier["deliveryDetails"] = delivery(1, "Vana-Viru 7, Tallinn", std::nullopt);
    seed.customer(noCourier, 2);
    seed.add(noCourier);

    Json unpaidTable =
        seed.order(119, "DineIn", "Ready", "Offline", "Pos", 28, {line(s, 3, 2), line(s, 4, 2)});
    // Table 1 with four guests. No payment is added, so the status stays "UnPaid" from order().
    unpaidTable["table"] = {{"tableId", 1}, {"busyGuestNumber", 4}, {"table", *findById(s.tables, 1)}};
    seed.add(unpaidTable);

    Json refunded = seed.order(120, "PickUp", "Ready", "Offline", "Pos", 33, {line(s, 2, 1)});
    seed.paid(refunded, 2);
    // After paid(), which sets the status to "Paid"; the other way round the refund would be
    // overwritten. The payment itself stays on the order.
    refunded["paymentStatus"] = "Refunded";
    refunded["clientName"] = "Piret";
    seed.add(refunded);

    Json woltOnTheWay = seed.order(121, "Delivery", "InDelivery", "Online", "Wolt", 38, {line(s, 1, 2)});
    woltOnTheWay["platformId"] = "WOLT-5498";
    woltOnTheWay["clientName"] = "Jaan";
    // The payment below is the stored total, since this is a Wolt order.
    woltOnTheWay["updatedUser"] = employee(s, 2);
    seed.paid(woltOnTheWay, 3);
    seed.add(woltOnTheWay);

    // The counter's own quick orders, waiting at Ready: one to be paid, one paid and to be handed
    // out; and an own delivery in the kitchen with its courier chosen.
    Json counter = seed.order(123, "PickUp", "Ready", "Offline", "Pos", 3, {line(s, 3, 1), line(s, 4, 1)});
    // Tells these counter orders from the other pickups that are at Ready; order() does not set
    // it, so elsewhere the member is missing.
    counter["isReadyMode"] = true;
    counter["cookingTime"] = 0;
    counter["clientName"] = "Anu";
    seed.add(counter);

    Json counterPaid = seed.order(124, "PickUp", "Ready", "Offline", "Pos", 2, {line(s, 2, 1)});
    counterPaid["isReadyMode"] = true;
    counterPaid["cookingTime"] = 0;
    seed.paid(counterPaid, 1);
    seed.add(counterPaid);

    Json cookingDelivery =
        seed.order(125, "Delivery", "InPreparation", "Offline", "Pos", 7, {line(s, 1, 2), line(s, 3, 1)});
    cookingDelivery["cookingTime"] = 25;
    // Zone 2, so a fee of 4.0, with user 5 as courier. The status is still InPreparation: choosing
    // a courier does not move the order on.
    cookingDelivery["deliveryDetails"] = delivery(2, "Endla 15, Tallinn", 5);
    seed.customer(cookingDelivery, 3);
    seed.add(cookingDelivery);

    // A table booked ahead whose lines are not taken yet: the board shows its card, the list
    // layout (which lists only orders with lines) does not.
    Json booked = seed.order(122, "DineIn", "Accepted", "Offline", "Pos", 51, Json::array());
    // Three hours ahead. With an empty line list the total is 0.
    booked["deadline"] = at(180);
    booked["clientName"] = "Helen";
    booked["updatedUser"] = employee(s, 2);
    seed.add(booked);

    // A table of two that paid in cash while its food is still cooking: its screen is locked.
    Json paidTable = seed.order(126, "DineIn", "InPreparation", "Offline", "Pos", 9,
                                {line(s, 1, 2), line(s, 15, 2), line(s, 11, 1, 1)});
    paidTable["cookingTime"] = 25;
    paidTable["table"] = {{"tableId", 2}, {"busyGuestNumber", 2}, {"table", *findById(s.tables, 2)}};
    // The lines have no options and there is no fee, so the amount equals the stored total.
    seed.paid(paidTable, 1);
    seed.customer(paidTable, 2);
    // Stands beside the customer record set above. The history prefers the record, so this name
    // would not appear in the entry.
    paidTable["clientName"] = "Peeter Puu";
    seed.add(paidTable);

    // New: a web-shop pickup with priced options, paid online as the shop charged it: two
    // cheeseburgers and a lemonade (22.50) with 2 × extra cheese and a bacon (3.50), 26.00.
    Json shopOptions = seed.order(
        127, "PickUp", "New", "Online", "Shop", 1,
        {line(s, 1, 2, 0, Json::array({optionLine(s, 1, 2), optionLine(s, 2, 1)})), line(s, 3, 1)});
    shopOptions["cookingTime"] = 0;
    seed.paid(shopOptions, 3);
    seed.customer(shopOptions, 2);
    seed.add(shopOptions);
}

// Marks the order as finalized and leaves its payment status and payments alone. False, with
// nothing announced, when the order is unknown; a second call for the same order announces it
// again.
bool confirmOnlinePayment(SimState& s, std::int64_t orderId) {
    Json* order = findById(s.orders, orderId);
    if (!order)
        return false;
    (*order)["finalized"] = true;
    (*order)["updated"] = at(0);
    s.announce(SocketEvents::ORDER_UPDATED, orderId);
    return true;
}

// The result is used without a check, which holds as long as announceOnlineOrder keeps a branch
// for "Shop" with "pickup".
std::int64_t announceWebShopOrder(SimState& s) {
    return *announceOnlineOrder(s, "Shop", "pickup");
}

// Builds one new order by platform and kind, stores it, announces it and returns its id. An empty
// kind picks the platform's usual one: pickup for Shop, as soon as possible for Wolt, delivery for
// Bolt. A pair without a branch returns nullopt, with nothing stored or announced.
std::optional<std::int64_t> announceOnlineOrder(SimState& s, const std::string& platform,
                                                const std::string& kind) {
    Seed seed{s};
    // Goes on from the orders already held, by the same rule as orders created through the routes;
    // the default of 1 would repeat a number.
    seed.nextDaily = static_cast<std::int64_t>(s.orders.size()) + 1;
    // Drawn before the platform and kind are checked, so a refused pair uses up an id as well.
    const std::int64_t id = s.nextId();
    // Both users are null because no employee has touched the order yet, so it is in nobody's "my
    // orders" until someone changes it.
    const auto make = [&](const char* type, Json lines) {
        Json order = seed.order(id, type, "New", "Online", platform.c_str(), 0, std::move(lines));
        order["updatedUser"] = nullptr;
        order["createdUser"] = nullptr;
        return order;
    };
    Json order;
    if (platform == "Shop" && (kind.empty() || kind == "pickup")) {
        order = make("PickUp", {line(s, 1, 1), line(s, 4, 1)});
        order["cookingTime"] = 0;
        seed.customer(order, 2);
    } else if (platform == "Shop" && kind == "delivery") {
        // The one kind stored with finalized set to false; confirmOnlinePayment turns it to true
        // later. Its zone 2 fee of 4.0 is added to the payment below.
        order = make("Delivery", {line(s, 2, 2), line(s, 3, 1)});
        order["cookingTime"] = 0;
        order["deadline"] = at(150);
        order["deliveryDetails"] = delivery(2, "Tammsaare tee 104, Tallinn", std::nullopt);
        // The card payment is still being confirmed by the payment provider.
        order["finalized"] = false;
        seed.customer(order, 1);
    } else if (platform == "Shop" && kind == "woltDrive") {
        order = make("Delivery", {line(s, 1, 2)});
        order["cookingTime"] = 0;
        order["woltDriveAddress"] = "Kalamaja 9, Tallinn";
        // 5.0 less 10 percent is 4.5, the price that paid() adds to the lines.
        order["woltDriveDetails"] = {{"price", 4.5}, {"discountPercent", 10}, {"priceWithoutDiscount", 5.0}};
        seed.customer(order, 2);
    } else if (platform == "Wolt" && (kind.empty() || kind == "asap" || kind == "preorder")) {
        order = make("Delivery", {line(s, 3, 2), line(s, 4, 2)});
        // Derived from the order's id so that repeated orders differ: id 130 gives "WOLT-5730".
        order["platformId"] = "WOLT-" + std::to_string(5600 + id);
        order["clientName"] = "Kristjan";
        // A pre-order is due in 150 minutes with its pre-order time at 120; any other Wolt order
        // is due in 30 and has no pre-order time.
        if (kind == "preorder") {
            order["woltPreorderTime"] = at(120);
            order["deadline"] = at(150);
        } else {
            order["deadline"] = at(30);
        }
    } else if (platform == "Bolt" && (kind.empty() || kind == "delivery")) {
        order = make("Delivery", {line(s, 1, 1), line(s, 2, 1)});
        // Id 130 gives "BOLT-48430", and the reference below becomes "B-7930".
        order["platformId"] = "BOLT-" + std::to_string(48300 + id);
        order["deadline"] = at(35);
        order["boltOrderDetails"] = {{"clientName", "Maarja K."},
                                     {"courierName", "Priit"},
                                     {"clientPhone", "+37255566666"},
                                     {"orderReferenceId", "B-" + std::to_string(7800 + id)},
                                     {"deliveryAddress", "Endla 45, Tallinn"},
                                     {"courierPhone", "+37255577777"}};
    } else if (platform == "Bolt" && kind == "pickup") {
        // No deadline is set for a pickup, and the details have no courier or address.
        order = make("PickUp", {line(s, 3, 1)});
        order["platformId"] = "BOLT-" + std::to_string(48300 + id);
        order["boltOrderDetails"] = {{"clientName", "Oskar"},
                                     {"clientPhone", "+37255588888"},
                                     {"orderReferenceId", "B-" + std::to_string(7800 + id)}};
    } else {
        return std::nullopt;
    }
    // Paid once the order is whole: a delivery's fee is part of what the customer paid online.
    seed.paid(order, 3);
    // The order is moved away here, so the announcement and the result use the id kept from
    // before. It is stored first, so that a client asking for the order on the announcement finds
    // it.
    seed.add(std::move(order));
    s.announce(SocketEvents::ORDER_CREATED, id);
    return id;
}
