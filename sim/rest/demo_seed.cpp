/*
 * Fills a SimState with a fixed demo branch whose records refer to each other by id and partly
 * carry copies of one another. The order of the steps therefore matters: taxes come before the
 * delivery zones, and payment methods, business entities and users before the shift and its first
 * transaction, which copy from them. Lists are assigned whole, so what they held before is
 * replaced. The small helpers build the repeated record shapes.
 */
#include "rest/menu_sim.h"
#include "rest/sim_state.h"

// The demo branch: two business entities, four staff users, the payment
// methods, tables, zones, stations, the catalogue and one open shift.
namespace {

// An id belongs to one code: "v.possessions" is 1 in each list that grants it. Keep the pairs
// equal when adding a permission to another user.
Json permission(std::int64_t id, const char* code) {
    return {{"id", id}, {"code", code}, {"type", "Pos"}};
}

// The email is stored under two member names, and the phone number is a fixed prefix followed by
// the id, which keeps the users' numbers distinct.
Json user(std::int64_t id, const char* email, const char* first, const char* last, const char* pin,
          std::int64_t businessEntityId, const Json& permissions) {
    return {{"id", id},
            {"email", email},
            {"created", "2024-01-15T09:00:00.000Z"},
            {"firstName", first},
            {"lastName", last},
            {"phoneNumber", "+3725550" + std::to_string(id)},
            {"emailAddress", email},
            {"accountId", 1},
            {"businessEntityId", businessEntityId},
            {"permissions", permissions},
            {"password", "demo"},
            {"pin", pin}};
}

// The percentage is in whole percent, 22 and not 0.22.
Json tax(std::int64_t id, const char* name, double percentage) {
    return {{"id", id}, {"name", name}, {"percentage", percentage}, {"type", "vat"}};
}

} // namespace

void seedDemoBranch(SimState& s) {
    // Kept as locals because the delivery zones embed the whole tax record too. Those are copies:
    // changing s.taxes later leaves the zones' tax as it was.
    const Json vat = tax(1, "VAT 22%", 22);
    const Json reduced = tax(2, "VAT 9%", 9);
    s.taxes = Json::array({vat, reduced});

    // Position matters as well as id: the seeded transaction copies entry 0 and names id 1, so
    // Cash has to stay first.
    s.paymentMethods = Json::array({
        {{"id", 1}, {"name", "Cash"}, {"isOfflineActive", true}, {"isOnlineActive", false}, {"branchId", 1}},
        {{"id", 2}, {"name", "Card"}, {"isOfflineActive", true}, {"isOnlineActive", true}, {"branchId", 1}},
        {{"id", 3},
         {"name", "Online"},
         {"isOfflineActive", false},
         {"isOnlineActive", true},
         {"branchId", 1}},
        {{"id", 4}, {"name", "Bonus"}, {"isOfflineActive", true}, {"isOnlineActive", true}, {"branchId", 1}},
    });
    // Tables of different sizes; the window table is taken.
    s.tables = Json::array();
    // One seat count per table, read at i - 1 because table ids start at 1: table 3 gets seats[2],
    // 6 guests, and is the busy one. Raising the loop's bound without adding a count here would
    // read past the array.
    const int seats[] = {4, 2, 6, 4, 8, 2};
    for (int i = 1; i <= 6; ++i)
        s.tables.push_back({{"id", i},
                            {"branchId", 1},
                            {"name", "T" + std::to_string(i)},
                            {"guestNumber", seats[i - 1]},
                            {"isBusy", i == 3}});
    s.deliveryZones = Json::array({
        {{"id", 1}, {"name", "Kesklinn"}, {"price", 2.5}, {"tax", vat}},
        {{"id", 2}, {"name", "Mustamäe"}, {"price", 4.0}, {"tax", vat}},
    });
    s.stations = Json::array(
        {{{"id", 1}, {"name", "Köök"}, {"branchId", 1}}, {{"id", 2}, {"name", "Baar"}, {"branchId", 1}}});
    s.printerConfiguration = {{"notificationEmail", "kitchen@quorvel.test"},
                              {"customerReceiptUpperText", "Aitäh!"},
                              {"customerReceiptLowerText", "Tule jälle"},
                              {"printCustomerFragment", true},
                              {"printCourierFragment", true},
                              {"printCookFragment", true}};
    s.loyaltyProgram = {{"id", 1},
                        {"type", 1},
                        {"percentage", 5},
                        {"includeDeliveryFee", false},
                        {"includeBonusPayment", false},
                        {"validityPeriodDays", 365}};
    // Both delivery platforms are subscribed, but the order status is on for Bolt and off for
    // Wolt, so the demo holds both states.
    s.branch = {{"id", 1},
                {"name", "Quorvel Demo"},
                {"email", "demo@quorvel.test"},
                {"currency", "€"},
                {"subscribedToBolt", true},
                {"subscribedToWolt", true},
                {"boltOrderStatus", true},
                {"woltOrderStatus", false},
                {"account", {{"showFinanceInfoInPOS", true}}}};
    // The open shift's desk copies entry 0 as its businessEntity while naming id 1, so the first
    // entry must remain the entity with id 1.
    s.businessEntities = Json::array({
        {{"id", 1}, {"name", "Quorvel Kitchen OÜ"}, {"isActive", true}, {"branchId", 1}},
        {{"id", 2}, {"name", "Quorvel Bar OÜ"}, {"isActive", true}, {"branchId", 1}},
    });

    // Only this list grants "m.switchuser" and "m.posmenu". The waiter's list lacks
    // "m.possessions", which the head waiter's has.
    const Json manager = Json::array({permission(1, "v.possessions"), permission(2, "m.possessions"),
                                      permission(3, "m.switchuser"), permission(4, "v.posorders"),
                                      permission(5, "m.posorders"), permission(6, "m.posmenu")});
    const Json waiter = Json::array(
        {permission(1, "v.possessions"), permission(4, "v.posorders"), permission(5, "m.posorders")});
    // The bar's head waiter also runs shifts, so orders can be handed over to him.
    const Json headWaiter = Json::array({permission(1, "v.possessions"), permission(2, "m.possessions"),
                                         permission(4, "v.posorders"), permission(5, "m.posorders")});
    // Shares no permission with the other lists. Json::array keeps it a list although it has a
    // single entry.
    const Json courier = Json::array({permission(7, "m.courier")});
    // Must be filled before the shift is built, since that asks publicUser for user 1. User 3 is
    // the one who belongs to business entity 2.
    s.users = Json::array({
        user(1, "demo@quorvel.test", "Demo", "Manager", "1111", 1, manager),
        user(2, "mari@quorvel.test", "Mari", "Maasikas", "2222", 1, waiter),
        user(3, "juhan@quorvel.test", "Juhan", "Baarmen", "3333", 2, headWaiter),
        user(4, "kalle@quorvel.test", "Kalle", "Kuller", "4444", 1, courier),
    });

    seedMenu(s);
    // A child has the same transactionType as its parent: 3 sits under 1 as PAY_OUT, 4 under 2 as
    // PAY_IN. The seeded transaction is booked on category 4, so that one must stay a PAY_IN.
    s.expenseCategories = Json::array({
        {{"id", 1}, {"name", "Kauba ost"}, {"transactionType", "PAY_OUT"}},
        {{"id", 2}, {"name", "Sissemaksed"}, {"transactionType", "PAY_IN"}},
        {{"id", 3}, {"name", "Piim"}, {"transactionType", "PAY_OUT"}, {"parentId", 1}},
        {{"id", 4}, {"name", "Vahetusraha"}, {"transactionType", "PAY_IN"}, {"parentId", 2}},
        // Booked in the back office only, never offered at the terminal.
        {{"id", 5}, {"name", "Üür"}, {"transactionType", "PAY_OUT"}, {"parentId", 1}, {"isPOSActive", false}},
    });
    // The history entry's own id, 1, is separate from the orderId it reports, 900. No seeded
    // transaction belongs to this order.
    s.orderHistory = Json::array({
        {{"id", 1},
         {"orderId", 900},
         {"created", "2024-03-01T09:15:00.000Z"},
         {"branchId", 1},
         {"type", "DineIn"},
         {"createdUserId", 1},
         {"orderStatus", "Completed"},
         {"mode", "Offline"},
         {"platformType", "Pos"},
         {"totalPrice", 12.4},
         {"discount", 0.0},
         {"orderHistoryProducts", Json::array()}},
    });
    // The shift holds a desk for entity 1 only. Entity 2 has none yet, so it can still open one in
    // this shift without needing a new one.
    s.sessions = Json::array({
        {{"id", 1},
         {"branchId", 1},
         {"opened", "2024-03-01T08:00:00.000Z"},
         {"openingUser", s.publicUser(1)},
         {"sessionBusinessEntities", Json::array({{{"businessEntityId", 1},
                                                   {"balanceAtOpening", 150.0},
                                                   {"opened", "2024-03-01T08:00:00.000Z"},
                                                   {"openingUserId", 1},
                                                   {"businessEntity", s.businessEntities[0]}}})},
         {"transactions", Json::array()}},
    });
    // Tied to the shift and desk above through sessionId 1 and businessEntityId 1, and dated five
    // minutes after they opened. The desk opened with 150, so this cash pay-in of 50 brings it to
    // 200.
    s.transactions = Json::array({
        {{"id", 1},
         {"branchId", 1},
         {"transactionType", "PAY_IN"},
         {"amount", 50.0},
         {"paymentMethodId", 1},
         {"paymentMethod", s.paymentMethods[0]},
         {"description", "Vahetusraha"},
         {"created", "2024-03-01T08:05:00.000Z"},
         {"sessionId", 1},
         {"businessEntityId", 1},
         {"expenseCategoryId", 4},
         {"platformType", "Pos"}},
    });
}
