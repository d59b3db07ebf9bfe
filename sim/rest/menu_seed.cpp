/*
 * Writes the demo catalogue and people into the state as JSON records. seedMenu runs the three
 * seed steps and then rebuildMenu, which derives the nested menu from the flat lists filled here.
 * The small builders above the seed steps each give one record, and seedProducts patches some
 * products afterwards with channel prices and recipes. The state must already hold two taxes,
 * which are copied into the products and options. Most lists are replaced, but the users are
 * appended to, so a second run would add the courier again.
 */
#include "rest/menu_sim.h"
#include "rest/sim_state.h"

#include <cctype>
#include <cstdio>
#include <vector>

// The demo catalogue: two parent groups (the campaigns still empty), six
// categories (the seasonal one names a group that no longer exists), 25
// products with their recipes and per-channel statuses, ingredient options,
// 45 customers, two couriers and the fiscalization entity.
namespace {

// Gives one string that holds JSON text, not a nested object, so readers of a name must parse it
// again. dump keeps the letters as UTF-8 and throws on bytes that are not valid UTF-8, so this
// source has to be stored in that encoding.
std::string names(const char* et, const char* en, const char* ru) {
    return Json{{"et", et}, {"en", en}, {"ru", ru}}.dump();
}

// A table row that product() expands into a full record. It is filled by position, so a later
// status can be given only together with those before it: the quinoa salad writes "Active",
// "SoldOut" to reach web, and bolt keeps its default.
struct Dish {
    std::int64_t id;
    const char* et;
    const char* en;
    const char* ru;
    // Price with tax; product() works out the one without.
    double total;
    // Also decides the fiscalization entity: station 2 gives entity 2, any other gives entity 1.
    std::int64_t stationId;
    // A dish may be in several categories, and the menu then lists it in each.
    std::vector<std::int64_t> categoryIds;
    // Becomes posStatus.
    const char* pos = "Active";
    // Becomes the product's plain status field.
    const char* web = "Active";
    // Becomes boltStatus; Wolt has no field here, as its status is kept inside woltDetails.
    const char* bolt = "Active";
};

// Takes the tax out of a gross price and rounds to cents. Adding 0.5 before the cut to a whole
// number rounds halves up, which holds for prices from zero upwards. At 22 percent, 9.5 / 1.22 *
// 100 is about 778.69, plus 0.5 is 779.19, cut to 779, so 7.79.
double net(double total, double rate) {
    return static_cast<double>(static_cast<long long>(total / (1 + rate / 100) * 100 + 0.5)) / 100;
}

// The whole tax record is copied in, so a later change to the state's taxes does not reach
// products already built. The price without tax is computed from that same record, which keeps the
// two in agreement.
Json product(const Dish& d, const Json& tax) {
    const double rate = tax["percentage"].get<double>();
    Json links = Json::array();
    // The link id joins both ids: product 10 in categories 3 and 6 gets 103 and 106. This stays
    // unique only while category ids are below 10; category 11 of product 1 would give 21, the
    // same as category 1 of product 2.
    for (const auto categoryId : d.categoryIds)
        links.push_back(
            {{"id", d.id * 10 + categoryId}, {"productId", d.id}, {"productCategoryId", categoryId}});
    return {{"id", d.id},
            {"name", names(d.et, d.en, d.ru)},
            {"description", names("", "", "")},
            {"totalPrice", d.total},
            {"price", net(d.total, rate)},
            {"branchId", 1},
            {"willUseAsOption", false},
            {"stationId", d.stationId},
            {"fiscalizationEntityId", d.stationId == 2 ? 2 : 1},
            {"taxes", tax},
            {"productCategoriesLink", links},
            {"posStatus", d.pos},
            {"status", d.web},
            {"boltStatus", d.bolt}};
}

// Without flowchartUnits the key is left out rather than set to null. The recipes below give
// amounts in that unit where there is one: 150 for beef, in g, but 0.03 for cheddar, in kg.
Json ingredient(std::int64_t id, const char* name, const char* unit, const char* flowchartUnits = nullptr) {
    Json out = {{"id", id}, {"name", name}, {"unit", unit}};
    if (flowchartUnits)
        out["flowchartUnits"] = flowchartUnits;
    return out;
}

Json uses(double quantity, const Json& what) {
    return {{"quantity", quantity}, {"ingredient", what}};
}

// Same shape as uses(), but under another key, which is how a reader tells the two sorts of
// component apart.
Json usesSemi(double quantity, const Json& what) {
    return {{"quantity", quantity}, {"semiFinishedProduct", what}};
}

// The option's tax is a copy, as in product(), and its price is taken as given, with no net price
// beside it.
Json option(std::int64_t id, const char* et, const char* en, const char* ru, double price, const Json& tax,
            const char* status = "Active") {
    return {{"id", id},       {"status", status}, {"name", names(et, en, ru)},
            {"price", price}, {"costPrice", 0},   {"incomePrice", 0},
            {"units", "pcs"}, {"stationId", 1},   {"taxes", tax}};
}

// The ingredient and its option have separate ids: ingredient 1 carries option 11. Order lines
// refer to the option's id, while lookups in the ingredient list go by the ingredient's.
Json optionIngredient(std::int64_t id, const char* name, std::int64_t categoryId, double cost, Json option) {
    return {{"id", id},
            {"name", name},
            {"branchId", 1},
            {"ingredientCategoryId", categoryId},
            {"willUseAsOption", true},
            {"totalCostPrice", cost},
            {"ingredientOption", std::move(option)}};
}

// Works in a fixed order: groups and categories, then all products, then the edits, which look
// products up by id and so need them in the list. Products 1 to 4 must stay, because the past
// orders are made from them.
void seedProducts(SimState& s) {
    // References into the state's taxes, valid as long as nothing here adds to or replaces that
    // array.
    const Json& vat = s.taxes[0];
    const Json& reduced = s.taxes[1];
    s.parentGroups = Json::array({
        {{"id", 1}, {"fakePosition", 1}, {"name", names("Toidud", "Food", "Блюда")}},
        {{"id", 2}, {"fakePosition", 2}, {"name", names("Kampaaniad", "Campaigns", "Акции")}},
    });
    // A category without a parent gets no parentId key at all. The position is separate from the
    // id: Drinks has id 2 but position 5.
    const auto category = [](std::int64_t id, const char* et, const char* en, const char* ru,
                             std::int64_t position, std::optional<std::int64_t> parentId) {
        Json c = {
            {"id", id}, {"name", names(et, en, ru)}, {"branchId", 1}, {"menuId", 1}, {"position", position}};
        if (parentId)
            c["parentId"] = *parentId;
        return c;
    };
    s.productCategories = Json::array({
        category(1, "Burgerid", "Burgers", "Бургеры", 1, 1),
        category(2, "Joogid", "Drinks", "Напитки", 5, std::nullopt),
        category(3, "Salatid", "Salads", "Салаты", 2, 1),
        category(4, "Magustoidud", "Desserts", "Десерты", 3, 1),
        category(5, "Lisandid", "Sides", "Гарниры", 4, std::nullopt),
        // Its group was removed in the back office: the menu tree leaves it out.
        category(6, "Hooajapakkumised", "Seasonal", "Сезонное", 6, 9),
    });
    // Food is made at station 1 and takes the first tax. Ids need not be consecutive, but they
    // must not repeat between this table, the drinks and the dip trio, since edits and orders find
    // products by id.
    const std::vector<Dish> food = {
        {1, "Juustuburger", "Cheeseburger", "Чизбургер", 9.5, 1, {1}},
        {2, "Kanaburger", "Chicken burger", "Бургер с курицей", 8.9, 1, {1}},
        {5, "Topeltburger", "Double burger", "Двойной бургер", 12.9, 1, {1}},
        {6, "Veganburger", "Vegan burger", "Веганский бургер", 10.5, 1, {1}, "SoldOut"},
        {7,
         "Trühvliburger",
         "Truffle burger",
         "Бургер с трюфелем",
         14.9,
         1,
         {1},
         "Inactive",
         "Inactive",
         "Inactive"},
        {8, "Caesari salat", "Caesar salad", "Салат Цезарь", 8.5, 1, {3}},
        {9, "Kreeka salat", "Greek salad", "Греческий салат", 7.9, 1, {3}},
        {10, "Kinoasalat", "Quinoa salad", "Салат с киноа", 9.2, 1, {3, 6}, "Active", "SoldOut"},
        {11, "Šokolaadikook", "Chocolate cake", "Шоколадный торт", 5.5, 1, {4}},
        {12, "Juustukook", "Cheesecake", "Чизкейк", 5.9, 1, {4}, "SoldOut"},
        {13, "Jäätis", "Ice cream", "Мороженое", 3.9, 1, {4}},
        {14, "Kõrvitsasupp", "Pumpkin soup", "Тыквенный суп", 6.5, 1, {6}},
        {15, "Friikartulid", "French fries", "Картофель фри", 3.5, 1, {5}},
        {16, "Bataadifriikad", "Sweet potato fries", "Батат фри", 4.2, 1, {5}},
        {17, "Sibularõngad", "Onion rings", "Луковые кольца", 3.9, 1, {5}, "Active", "Active", "Inactive"},
    };
    // Station 2 puts these under the second fiscalization entity, and they take the second tax.
    const std::vector<Dish> drinks = {
        {3, "Limonaad", "Lemonade", "Лимонад", 3.5, 2, {2}},
        {4, "Kohv", "Coffee", "Кофе", 2.8, 2, {2}},
        {18, "Cappuccino", "Cappuccino", "Капучино", 3.6, 2, {2}},
        {19, "Tee", "Tea", "Чай", 2.5, 2, {2}},
        {21,
         "Värske apelsinimahl",
         "Fresh orange juice",
         "Свежевыжатый апельсиновый сок",
         4.5,
         2,
         {2},
         "SoldOut"},
        {22, "Mineraalvesi", "Mineral water", "Минеральная вода", 2.2, 2, {2}},
        {23, "Glögi", "Mulled wine", "Глинтвейн", 4.9, 2, {2, 6}},
        {24, "Kakao", "Hot chocolate", "Какао", 3.4, 2, {2}, "Inactive"},
        {25, "Smuuti", "Smoothie", "Смузи", 5.2, 2, {2}},
    };
    // The order of insertion is food, drinks, then the dip trio. rebuildMenu walks this list, so
    // it is also the order of products within a menu category, whatever their ids.
    s.products = Json::array();
    for (const auto& d : food)
        s.products.push_back(product(d, vat));
    for (const auto& d : drinks)
        s.products.push_back(product(d, reduced));

    // Sold on its own and as an addition to other dishes.
    Json sideOption = product({20, "Kastmekomplekt", "Dip trio", "Три соуса", 1.9, 1, {5}}, vat);
    // product() writes false here, so the flag has to be set afterwards.
    sideOption["willUseAsOption"] = true;
    // The option has an id of its own, 26, beside the product's 20.
    sideOption["productOption"] = option(26, "Kastmekomplekt", "Dip trio", "Три соуса", 1.9, vat);
    s.products.push_back(sideOption);

    // Overwrites or adds top-level keys and leaves the others alone. A nested value such as
    // woltDetails is replaced whole, not merged, so it must be given complete. The id has to be in
    // the list already.
    const auto edit = [&s](std::int64_t id, const Json& changes) {
        Json* p = findById(s.products, id);
        for (const auto& [key, value] : changes.items())
            (*p)[key] = value;
    };
    // Channel prices are written by hand in pairs, with and without tax, and do not pass through
    // net(). For this product 10.5 / 1.22 gives 8.61 and 10.9 / 1.22 gives 8.93, so a change to
    // one of a pair needs the other worked out again.
    edit(1, {{"description", names("Veiseliha, cheddar, marineeritud kurk", "Beef, cheddar, pickles",
                                   "Говядина, чеддер, огурцы")},
             {"totalBoltPrice", 10.5},
             {"boltPrice", 8.61},
             {"woltDetails",
              {{"id", 1},
               {"productId", 1},
               {"incomePrice", 8.0},
               {"totalPrice", 10.9},
               {"price", 8.93},
               {"status", "Active"}}}});
    // Coffee is sold outside both fiscalization entities: its payments form a block of their own.
    findById(s.products, 4)->erase("fiscalizationEntityId");
    // The discounted pair stands beside the regular price and does not replace it: 7.5 with tax,
    // and 7.5 / 1.22 = 6.15 without.
    edit(8, {{"totalDiscountedPrice", 7.5}, {"discountedPrice", 6.15}});
    // Sold out on Wolt only; the other three statuses stay Active, which shows that the channels
    // are independent.
    edit(5, {{"description", names("Kaks kotletti, peekon, BBQ-kaste", "Two patties, bacon, BBQ sauce",
                                   "Две котлеты, бекон, соус BBQ")},
             {"woltDetails",
              {{"id", 5},
               {"productId", 5},
               {"incomePrice", 10.0},
               {"totalPrice", 13.9},
               {"price", 11.39},
               {"status", "SoldOut"}}}});
    edit(9, {{"totalDiscountedPrice", 6.9}, {"discountedPrice", 5.66}});
    edit(13, {{"allowManualPrice", true}});
    edit(18, {{"totalBoltPrice", 3.9}, {"boltPrice", 3.58}});
    // The products of the demo's Bolt orders have their Bolt prices, which those orders' lines cost.
    edit(2, {{"totalBoltPrice", 9.9}, {"boltPrice", 8.11}});
    edit(3, {{"totalBoltPrice", 4.5}, {"boltPrice", 3.69}});
    edit(4, {{"totalBoltPrice", 3.2}, {"boltPrice", 2.62}});
    edit(25, {{"woltDetails",
               {{"id", 25},
                {"productId", 25},
                {"incomePrice", 4.0},
                {"totalPrice", 5.5},
                {"price", 5.05},
                {"status", "Inactive"}}}});

    // Recipes: ingredients and semi-finished products with fractional amounts.
    const Json beef = ingredient(101, "Veisehakkliha", "kg", "g");
    const Json bun = ingredient(102, "Burgerisai", "pcs");
    const Json cheddar = ingredient(103, "Cheddar", "kg");
    const Json lettuce = ingredient(104, "Salat", "kg", "g");
    const Json chicken = ingredient(105, "Kanafilee", "kg");
    const Json potato = ingredient(106, "Kartul", "kg");
    const Json oil = ingredient(107, "Fritüüriõli", "l", "ml");
    const Json lemon = ingredient(108, "Sidrun", "pcs");
    const Json sugarSyrup = {{"id", 201}, {"name", "Suhkrusiirup"}, {"unit", "l"}};
    const Json burgerSauce = {{"id", 202}, {"name", "Burgerikaste"}, {"unit", "kg"}, {"flowchartUnits", "g"}};
    const Json croutons = {{"id", 203}, {"name", "Krutoonid"}, {"unit", "kg"}};
    // Mixes units on purpose of the data: 150 and 20 are in g, 1 is a piece and 0.03 is in kg.
    // Recipes stay on the products in the flat list, while rebuildMenu leaves them out of the
    // menu.
    edit(1, {{"productIngredients", {uses(150, beef), uses(1, bun), uses(0.03, cheddar), uses(20, lettuce)}},
             {"productSemiProducts", {usesSemi(25, burgerSauce)}}});
    edit(2, {{"productIngredients", {uses(0.14, chicken), uses(1, bun), uses(15, lettuce)}},
             {"productSemiProducts", {usesSemi(20.5, burgerSauce)}}});
    edit(8, {{"productIngredients", {uses(80, lettuce), uses(0.1, chicken)}},
             {"productSemiProducts", {usesSemi(0.025, croutons)}}});
    edit(15, {{"productIngredients", {uses(0.2, potato), uses(15, oil)}}});
    // Half a lemon: amounts counted in pieces may be fractions too.
    edit(3,
         {{"productSemiProducts", {usesSemi(0.04, sugarSyrup)}}, {"productIngredients", {uses(0.5, lemon)}}});
}

// Needs only the taxes, so it does not depend on the products. Ingredient 1 has to keep its
// option, as past orders put it on their lines.
void seedIngredients(SimState& s) {
    const Json& vat = s.taxes[0];
    // The counts are written by hand and must follow the list below. Category 1 has three options,
    // with the inactive jalapeño counted; category 3 has none, because its tomato is not an
    // option.
    s.ingredientCategories = Json::array({
        {{"id", 1}, {"name", "Lisandid"}, {"branchId", 1}, {"connectedOptionsCount", 3}},
        {{"id", 2}, {"name", "Kastmed"}, {"branchId", 1}, {"connectedOptionsCount", 2}},
        {{"id", 3}, {"name", "Köögiviljad"}, {"branchId", 1}, {"connectedOptionsCount", 0}},
    });
    s.ingredients = Json::array({
        optionIngredient(1, "Lisajuust", 1, 0.4,
                         option(11, "Lisajuust", "Extra cheese", "Доп. сыр", 1.0, vat)),
        optionIngredient(2, "Peekon", 1, 0.6, option(12, "Peekon", "Bacon", "Бекон", 1.5, vat)),
        optionIngredient(3, "Jalapeño", 1, 0.2,
                         option(13, "Jalapeño", "Jalapeño", "Халапеньо", 0.8, vat, "Inactive")),
        optionIngredient(4, "Küüslaugukaste", 2, 0.15,
                         option(14, "Küüslaugukaste", "Garlic sauce", "Чесночный соус", 0.7, vat)),
        optionIngredient(5, "BBQ-kaste", 2, 0.15, option(15, "BBQ-kaste", "BBQ sauce", "Соус BBQ", 0.7, vat)),
        // Kept in stock only, never offered as an option.
        {{"id", 6},
         {"name", "Tomat"},
         {"branchId", 1},
         {"ingredientCategoryId", 3},
         {"willUseAsOption", false},
         {"totalCostPrice", 0.1}},
    });
}

// Everything about a customer follows from the loop index, so each run gives the same people and a
// test can rely on, say, which ids have an address. The last part appends a courier to the users
// and sets the two fiscalization entities that products refer to by id.
void seedPeople(SimState& s) {
    static const char* firstNames[] = {"Liis", "Peeter", "Kati", "Mart",  "Kadri",  "Toomas", "Anu",  "Rein",
                                       "Mari", "Jaan",   "Eva",  "Priit", "Maarja", "Andres", "Triin"};
    static const char* lastNames[] = {"Lepp", "Puu", "Tamm", "Saar", "Kask"};
    s.customers = Json::array();
    // First names repeat every 15 customers. As 15 is a multiple of 5, i % 5 alone would pair them
    // with the same last names again; adding i / 15 shifts the choice by one per round. Indexes 0,
    // 15 and 30 share a first name but take last names 0, 1 and 2, so all 45 full names differ.
    for (int i = 0; i < 45; ++i) {
        const int id = i + 1;
        Json customer = {{"id", id},
                         {"firstName", firstNames[i % 15]},
                         {"lastName", lastNames[(i / 15 + i) % 5]},
                         {"phoneNumber", "+372555" + std::to_string(10000 + id * 111)},
                         {"bonusAmount", (id % 4) * 1.5},
                         {"customerAddresses", Json::array()}};
        // The three address conditions nest, as a remainder of 1 by 12 implies it by 6 and by 3.
        // Customer 4 has one address, 7 has two, and 1, 13, 25 and 37 have three. The others keep
        // the empty array, so the key is present for everyone.
        if (id % 3 == 1)
            customer["customerAddresses"] =
                Json::array({{{"id", id},
                              {"customerId", id},
                              {"address", "Narva mnt " + std::to_string(id) + ", Tallinn"}}});
        // What the customer forms show: more addresses, e-mail, birthday and a comment for some.
        if (id % 6 == 1)
            customer["customerAddresses"].push_back(
                {{"id", 1000 + id},
                 {"customerId", id},
                 {"address", "Tartu mnt " + std::to_string(id * 2) + ", Tallinn"},
                 {"details", "Entrance " + std::to_string(id % 4 + 1) + ", apt " + std::to_string(id + 10)}});
        // Offsets of 1000 and 2000 keep address ids apart, since customer ids end at 45.
        if (id % 12 == 1)
            customer["customerAddresses"].push_back(
                {{"id", 2000 + id},
                 {"customerId", id},
                 {"address", "Pärnu mnt " + std::to_string(id + 3) + ", Tallinn"}});
        if (id % 2 == 0) {
            std::string mail =
                std::string(firstNames[i % 15]) + "." + lastNames[(i / 15 + i) % 5] + "@example.ee";
            // The cast to unsigned char is needed because tolower is undefined for negative
            // values, which a plain char may hold.
            for (auto& ch : mail)
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            customer["emailAddress"] = mail;
        }
        if (id % 4 != 3) {
            // Room for the 19 characters written below and the closing zero.
            char birthday[32];
            // The day runs from 1 to 27, so it exists in every month, February included. Customer
            // 1 gets 1961-02-02.
            std::snprintf(birthday, sizeof birthday, "%04d-%02d-%02dT00:00:00", 1960 + id % 40, id % 12 + 1,
                          id % 27 + 1);
            customer["birthday"] = birthday;
        }
        // Multiples of 10 get the allergy, the other multiples of 5 the door code.
        if (id % 5 == 0)
            customer["comment"] =
                id % 10 == 0 ? "Allergic to peanuts" : "Door code 4" + std::to_string(100 + id);
        s.customers.push_back(customer);
    }
    // A second courier beside the one among the staff.
    s.users.push_back({{"id", 5},
                       {"email", "kristjan@quorvel.test"},
                       {"created", "2024-02-01T09:00:00.000Z"},
                       {"firstName", "Kristjan"},
                       {"lastName", "Rattur"},
                       {"phoneNumber", "+37255500055"},
                       {"emailAddress", "kristjan@quorvel.test"},
                       {"accountId", 1},
                       {"businessEntityId", 1},
                       {"permissions", Json::array({{{"id", 7}, {"code", "m.courier"}, {"type", "Pos"}}})},
                       {"password", "demo"},
                       {"pin", "5555"}});
    // The licence key is a fake: the terminal must carry it without showing or logging it.
    s.fiscalization = Json::array({
        {{"id", 1},
         {"name", "Quorvel Kitchen OÜ"},
         {"branchId", 1},
         {"licenseKey", "SIM-LICENCE-7F3A-91C2-FAKE"}},
        {{"id", 2}, {"name", "Quorvel Bar OÜ"}, {"branchId", 1}},
    });
}

} // namespace

// rebuildMenu has to come after seedProducts, because it copies the groups, categories and
// products as they are at that moment. seedDemoHistory needs the products, ingredients and
// customers set here, so it belongs after this call.
void seedMenu(SimState& s) {
    seedProducts(s);
    seedIngredients(s);
    seedPeople(s);
    rebuildMenu(s);
}
