#include "rest/list_reply.h"
#include "rest/menu_sim.h"
#include "rest/sim_state.h"

namespace {

// With "getActiveProducts" the category lists only the products on sale.
SimReply categoryWithProducts(SimState& s, const SimRequest& r) {
    const auto id = r.captureInt(1);
    const Json* category = findById(s.productCategories, id);
    if (!category)
        return SimReply::message(404, "not_found");
    for (const auto& entry : s.menu)
        for (const auto& withProducts : entry["productCategories"]) {
            if (withProducts["id"] != id)
                continue;
            Json answer = withProducts;
            if (r.queryFlag("getActiveProducts")) {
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
    for (const auto& ingredient : ofBranch(s.ingredients, r.queryValue("filter.branchId")))
        if (!optionsOnly || ingredient.value("willUseAsOption", false))
            matching.push_back(ingredient);
    return SimReply::json(matching);
}

SimReply customers(SimState& s, const SimRequest& r) {
    const QString search = r.queryValue("filter.Search").value_or(QString());
    Json matching = Json::array();
    for (const auto& c : s.customers) {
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
        customer["id"] = s.nextId();
        s.customers.push_back(customer);
        return SimReply::json(customer);
    }
    Json* existing = findById(s.customers, customer.value("id", std::int64_t{0}));
    if (!existing)
        return SimReply::message(404, "not_found");
    *existing = customer;
    return SimReply::empty();
}

SimReply productStatus(SimState& s, const SimRequest& r) {
    Json* product = findById(s.products, r.queryInt("productId", 0));
    if (!product)
        return SimReply::message(404, "not_found");
    const QString type = r.queryValue("type").value_or(QString());
    const std::string member = type == QLatin1String("Bolt")  ? "boltStatus"
                               : type == QLatin1String("Pos") ? "posStatus"
                                                              : "status";
    (*product)[member] = r.queryValue("status").value_or(QString()).toStdString();
    rebuildMenu(s);
    s.announce(SocketEvents::PRODUCT_STATUS_CHANGED, product->value("id", std::int64_t{0}));
    return SimReply::empty();
}

} // namespace

void addCatalogueRoutes(SimRouter& router) {
    router.add("GET", "/products/(\\d+)", {"fields"},
               [](SimState& s, const SimRequest& r) { return byIdReply(s.products, r.captureInt(1)); });
    router.add("GET", "/product-categories/(\\d+)", {"getActiveProducts", "fields"}, categoryWithProducts);
    router.add("PUT", "/products/UpdateStatus", {"productId", "status", "type"}, productStatus);
    router.add("PUT", "/options/UpdateStatus", {"id", "status"}, [](SimState& s, const SimRequest& r) {
        const auto optionId = r.queryInt("id", 0);
        for (auto& ingredient : s.ingredients) {
            Json& option = ingredient["ingredientOption"];
            if (option.is_object() && option.value("id", std::int64_t{0}) == optionId) {
                option["status"] = r.queryValue("status").value_or(QString()).toStdString();
                s.announcePayload(SocketEvents::OPTION_STATUS_CHANGED, {{"Id", optionId},
                                                                        {"TypeId", ingredient["id"]},
                                                                        {"OptionType", "Ingredient"},
                                                                        {"Status", option["status"]}});
                return SimReply::empty();
            }
        }
        for (auto& product : s.products) {
            if (!product.contains("productOption"))
                continue;
            Json& option = product["productOption"];
            if (option.is_object() && option.value("id", std::int64_t{0}) == optionId) {
                option["status"] = r.queryValue("status").value_or(QString()).toStdString();
                rebuildMenu(s);
                s.announcePayload(SocketEvents::OPTION_STATUS_CHANGED, {{"Id", optionId},
                                                                        {"TypeId", product["id"]},
                                                                        {"OptionType", "Product"},
                                                                        {"Status", option["status"]}});
                return SimReply::empty();
            }
        }
        return SimReply::message(404, "not_found");
    });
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
    router.add("POST", "/customers",
               [](SimState& s, const SimRequest& r) { return saveCustomer(s, r, true); });
    router.add("PUT", "/customers",
               [](SimState& s, const SimRequest& r) { return saveCustomer(s, r, false); });
}
