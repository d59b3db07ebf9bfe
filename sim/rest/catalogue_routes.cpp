/*
 * Answers the catalogue's REST calls from the lists in SimState: products, categories,
 * ingredients, options and customers. addCatalogueRoutes binds each path to its handler; simple
 * lookups go straight to byIdReply, while the functions before it filter lists or change records
 * in place. A product's status change, or one to its own option, rebuilds the menu first and
 * announces its hub event after that. A category's products are read from the menu, not from the
 * category list.
 */
#include "rest/list_reply.h"
#include "rest/menu_sim.h"
#include "rest/sim_state.h"

namespace {

// With "getActiveProducts" the category lists only the products on sale.
SimReply categoryWithProducts(SimState& s, const SimRequest& r) {
    const auto id = r.captureInt(1);
    // This list decides whether the id exists, while the products come from the menu. A category
    // that stands on no menu is still answered, with its plain record from here.
    const Json* category = findById(s.productCategories, id);
    if (!category)
        return SimReply::message(404, "not_found");
    for (const auto& entry : s.menu)
        for (const auto& withProducts : entry["productCategories"]) {
            if (withProducts["id"] != id)
                continue;
            // Works on a copy, so leaving products out of the answer does not remove them from the
            // menu. The first menu entry holding the category supplies the answer.
            Json answer = withProducts;
            if (r.queryFlag("getActiveProducts")) {
                // Starting from an empty list gives a category with nothing on sale an empty
                // products array. A product without a status does not count as on sale.
                answer["products"] = Json::array();
                for (const auto& p : withProducts.value("products", Json::array()))
                    if (p.value("status", "") == "Active")
                        answer["products"].push_back(p);
            }
            return SimReply::json(answer);
        }
    return SimReply::json(*category);
}

SimReply ingredients(SimState& s, const SimRequest& r) {
    Json matching = Json::array();
    const bool optionsOnly = r.queryFlag("filter.willUseAsOption");
    // Without the flag the whole branch list passes. With it, an ingredient that lacks
    // willUseAsOption is treated as not usable and left out.
    for (const auto& ingredient : ofBranch(s.ingredients, r.queryValue("filter.branchId")))
        if (!optionsOnly || ingredient.value("willUseAsOption", false))
            matching.push_back(ingredient);
    return SimReply::json(matching);
}

SimReply customers(SimState& s, const SimRequest& r) {
    const QString search = r.queryValue("filter.Search").value_or(QString());
    Json matching = Json::array();
    for (const auto& c : s.customers) {
        // Names and phone number are joined into one text, so a search may span them: for "Ann",
        // "Lee" and "555" the text is "Ann Lee 555", and "lee 5" finds it. Missing members count
        // as empty.
        const QString text = QString::fromStdString(c.value("firstName", "") + " " + c.value("lastName", "") +
                                                    " " + c.value("phoneNumber", ""));
        if (search.isEmpty() || text.contains(search, Qt::CaseInsensitive))
            matching.push_back(c);
    }
    return listReply(matching, r);
}

SimReply saveCustomer(SimState& s, const SimRequest& r, bool create) {
    if (!r.body.is_object())
        return SimReply::message(400, "body_required");
    Json customer = r.body;
    if (create) {
        // The sim hands out the id and overwrites one sent in the body; the full record goes back
        // so that the caller learns it.
        customer["id"] = s.nextId();
        s.customers.push_back(customer);
        return SimReply::json(customer);
    }
    // A body without an id is looked up as 0. The update replaces the whole record, so a member
    // missing from the body, say phoneNumber, is lost and not kept from before.
    Json* existing = findById(s.customers, customer.value("id", std::int64_t{0}));
    if (!existing)
        return SimReply::message(404, "not_found");
    *existing = customer;
    return SimReply::empty();
}

// A product's status on one sales channel, each kept in its own member.
SimReply productStatus(SimState& s, const SimRequest& r) {
    Json* product = findById(s.products, r.queryInt("productId", 0));
    if (!product)
        return SimReply::message(404, "not_found");
    const std::string type = r.queryValue("type").value_or(QString()).toStdString();
    const std::string status = r.queryValue("status").value_or(QString()).toStdString();
    // A missing status parameter arrives here as an empty string and is refused like any unknown
    // one, before a channel's member is written.
    if (status != "Active" && status != "Inactive" && status != "SoldOut")
        return SimReply::message(400, "unknown status: " + status);
    if (type == "Wolt") {
        Json& details = (*product)["woltDetails"];
        if (!details.is_object())
            return SimReply::message(400, "product_not_on_wolt");
        details["status"] = status;
    } else if (type == "Pos" || type == "Shop" || type == "Bolt") {
        // Bolt writes boltStatus and Pos writes posStatus, but Shop writes the plain status, the
        // member name by which categoryWithProducts picks the products on sale.
        const std::string member = type == "Pos" ? "posStatus" : type == "Bolt" ? "boltStatus" : "status";
        (*product)[member] = status;
    } else {
        return SimReply::message(400, "unknown channel: " + type);
    }
    // The rebuild comes before the event, so a terminal that reloads on hearing it does not read
    // the menu as it was before the change.
    rebuildMenu(s);
    s.announce(SocketEvents::PRODUCT_STATUS_CHANGED, product->value("id", std::int64_t{0}));
    return SimReply::empty();
}

// The event takes its status from the option itself, so callers must store the new status first.
// The option needs its id and status present, because indexing a const Json cannot add them.
void announceOption(SimState& s, const Json& option, const Json& ownerId, const char* optionType) {
    s.announcePayload(SocketEvents::OPTION_STATUS_CHANGED, {{"Id", option["id"]},
                                                            {"TypeId", ownerId},
                                                            {"OptionType", optionType},
                                                            {"Status", option["status"]}});
}

// The status of an ingredient's option or of a product's own option.
SimReply optionStatus(SimState& s, const SimRequest& r) {
    const auto optionId = r.queryInt("id", 0);
    const std::string status = r.queryValue("status").value_or(QString()).toStdString();
    if (status != "Active" && status != "Inactive")
        return SimReply::message(400, "unknown status: " + status);
    // An owner without either kind of option yields null, and is_object has to turn that away
    // before the id is read from it.
    const auto isTheOption = [optionId](const Json& owner) {
        const Json option = owner.value("ingredientOption", owner.value("productOption", Json()));
        return option.is_object() && option.value("id", std::int64_t{0}) == optionId;
    };
    // Ingredients are searched first and the first match ends the call, so an id held by both an
    // ingredient's and a product's option changes the ingredient's only.
    for (auto& ingredient : s.ingredients)
        if (isTheOption(ingredient)) {
            ingredient["ingredientOption"]["status"] = status;
            announceOption(s, ingredient["ingredientOption"], ingredient["id"], "Ingredient");
            return SimReply::empty();
        }
    for (auto& product : s.products)
        if (isTheOption(product)) {
            product["productOption"]["status"] = status;
            rebuildMenu(s);
            announceOption(s, product["productOption"], product["id"], "Product");
            return SimReply::empty();
        }
    return SimReply::message(404, "not_found");
}

} // namespace

void addCatalogueRoutes(SimRouter& router) {
    // byIdReply receives just the list and the id, so a "fields" query has no influence on the
    // answer.
    router.add("GET", "/products/(\\d+)", {"fields"},
               [](SimState& s, const SimRequest& r) { return byIdReply(s.products, r.captureInt(1)); });
    router.add("GET", "/product-categories/(\\d+)", {"getActiveProducts", "fields"}, categoryWithProducts);
    router.add("PUT", "/products/UpdateStatus", {"productId", "status", "type"}, productStatus);
    router.add("PUT", "/options/UpdateStatus", {"id", "status"}, optionStatus);
    // Both menu pushes accept the call and answer empty without touching the state; nothing is
    // sent on.
    router.add("POST", "/menu/PushWoltMenu/(\\d+)",
               [](SimState&, const SimRequest&) { return SimReply::empty(); });
    router.add("POST", "/products/PushBoltMenu/(\\d+)",
               [](SimState&, const SimRequest&) { return SimReply::empty(); });
    router.add("GET", "/ingredients", {"filter.branchId", "filter.willUseAsOption", "fields"}, ingredients);
    router.add("GET", "/ingredient-categories", {"filter.branchId"}, [](SimState& s, const SimRequest& r) {
        return SimReply::json(ofBranch(s.ingredientCategories, r.queryValue("filter.branchId")));
    });
    router.add("GET", "/ingredients/(\\d+)", {"fields"},
               [](SimState& s, const SimRequest& r) { return byIdReply(s.ingredients, r.captureInt(1)); });
    router.add("GET", "/ingredient-categories/(\\d+)", [](SimState& s, const SimRequest& r) {
        return byIdReply(s.ingredientCategories, r.captureInt(1));
    });
    router.add("GET", "/customers", {"filter.Search", "offset", "limit"}, customers);
    router.add("GET", "/customers/(\\d+)", {"fields"},
               [](SimState& s, const SimRequest& r) { return byIdReply(s.customers, r.captureInt(1)); });
    // POST and PUT share saveCustomer; the last argument chooses between adding a record and
    // replacing one.
    router.add("POST", "/customers",
               [](SimState& s, const SimRequest& r) { return saveCustomer(s, r, true); });
    router.add("PUT", "/customers",
               [](SimState& s, const SimRequest& r) { return saveCustomer(s, r, false); });
}
