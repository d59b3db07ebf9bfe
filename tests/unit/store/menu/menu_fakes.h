/*
 * Builds catalogue records as JSON and provides in-memory backends and a hub for the store tests.
 * The JSON helpers nest: products go into a category, and categories and groups into a menu that
 * FakeMenuBackend returns. The backends answer from public fields which a test fills in, and note
 * a call before they fail or answer it, so refused calls are listed too. Failures are raised
 * through httpFailure().
 */
#pragma once

#include "http/api_exception.h"
#include "store/menu/menu_state.h"
#include "store/options/options_state.h"

#include <QCoro/QCoroTimer>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Catalogue records written as the backend sends them.
namespace menu_json {

// The translations are written out as JSON text, so a record's name is a string that itself holds
// an object.
inline Json names(const char* en) {
    return Json{{"en", en}, {"et", std::string(en) + " (et)"}}.dump();
}

// A link's id is built from both ids: product 1 in category 2 gets 102. The price follows the id
// as well, so product 3 costs 4.0.
inline Json product(std::int64_t id, std::vector<std::int64_t> categoryIds = {}, const char* pos = "Active",
                    Json extra = Json::object()) {
    Json links = Json::array();
    for (auto c : categoryIds)
        links.push_back({{"id", id * 100 + c}, {"productId", id}, {"productCategoryId", c}});
    Json p = {{"id", id},
              {"name", names(("P" + std::to_string(id)).c_str())},
              {"totalPrice", 1.0 + static_cast<double>(id)},
              {"willUseAsOption", false},
              {"productCategoriesLink", links},
              {"posStatus", pos},
              {"status", "Active"},
              {"boltStatus", "Active"}};
    // Comes last so that the caller's values win. Whole keys are replaced: an extra "name" takes
    // the place of the default translations.
    p.update(extra);
    return p;
}

inline Json category(std::int64_t id, Json products, Json position = nullptr, Json parentId = nullptr) {
    Json c = {{"id", id},
              {"name", names(("C" + std::to_string(id)).c_str())},
              {"branchId", 1},
              {"menuId", 7},
              {"products", std::move(products)}};
    // A null position or parent is left out of the record instead of being written as null.
    if (!position.is_null())
        c["position"] = position;
    if (!parentId.is_null())
        c["parentId"] = parentId;
    return c;
}

inline Json group(std::int64_t id) {
    return {{"id", id}, {"fakePosition", 0}, {"name", names(("G" + std::to_string(id)).c_str())}};
}

// The answer is a list holding one menu, whose id 7 matches the menuId that category() writes.
inline Json menu(Json categories, Json groups = Json::array()) {
    return Json::array({{{"id", 7},
                         {"name", "Menu"},
                         {"branchId", 1},
                         {"productCategories", std::move(categories)},
                         {"parentGroups", std::move(groups)}}});
}

// One hub call's arguments: the payload as a JSON text.
inline Json event(const std::string& type, std::int64_t id) {
    return Json::array({Json{{"Type", type}, {"Id", id}}.dump()});
}

} // namespace menu_json

inline ApiException httpFailure() {
    return ApiException(ApiErrorKind::badResponse, ApiRequest{}, std::nullopt, QStringLiteral("refused"),
                        true);
}

class FakeMenuBackend : public MenuBackend {
public:
    Json menus = Json::array();
    // Records for single fetches, separate from the menu answer; an id that is not here makes the
    // fetch fail.
    std::map<std::int64_t, Json> products;
    std::map<std::int64_t, Json> categories;
    std::vector<Meta> customerRequests;
    // The customers the backend knows; a search keeps those whose first name holds the text.
    std::vector<CustomerUserModel> customers;
    // Keyed by search text, so an earlier search can be made to answer after a later one.
    std::map<std::string, std::chrono::milliseconds> customerDelays;
    std::vector<EmployeeModel> couriers;
    std::vector<FiscalizationModel> fiscalization;
    bool failCustomers = false;
    bool failCouriers = false;
    bool failFiscalization = false;
    std::vector<std::string> calls;

    QCoro::Task<Json> getMenu(std::int64_t) override {
        calls.push_back("getMenu");
        // The answer is a copy, so the caller cannot change the stored menu through it.
        Json answer = menus;
        co_return answer;
    }
    QCoro::Task<ProductDto> getProduct(std::int64_t id) override {
        calls.push_back("getProduct " + std::to_string(id));
        if (!products.count(id))
            throw httpFailure();
        co_return recordFromJson<ProductDto>(products.at(id));
    }
    QCoro::Task<ProductCategoryDto> getCategory(std::int64_t id) override {
        calls.push_back("getCategory " + std::to_string(id));
        if (!categories.count(id))
            throw httpFailure();
        co_return recordFromJson<ProductCategoryDto>(categories.at(id));
    }
    QCoro::Task<ListResponse<CustomerUserModel>> getCustomers(Meta meta) override {
        calls.push_back("getCustomers");
        // Noted before the delay, so a test can see the request while its answer is still pending.
        customerRequests.push_back(meta);
        if (customerDelays.count(meta.q))
            co_await QCoro::sleepFor(customerDelays.at(meta.q));
        if (failCustomers)
            throw httpFailure();
        std::vector<CustomerUserModel> matching;
        // The match is case-sensitive, and an empty search text matches every customer.
        for (const auto& c : customers)
            if (c.firstName.find(meta.q) != std::string::npos)
                matching.push_back(c);
        std::vector<CustomerUserModel> page;
        // A page starts at the offset and holds at most 20. With 25 matches, offset 20 gives the
        // last 5, and an offset past the end gives an empty page.
        for (auto i = static_cast<std::size_t>(meta.offset); i < matching.size() && page.size() < 20; ++i)
            page.push_back(matching[i]);
        // The total counts all matches, not just this page, so a caller can tell whether more
        // remain.
        co_return ListResponse<CustomerUserModel>{ImmList<CustomerUserModel>(page),
                                                  static_cast<std::int64_t>(matching.size())};
    }
    QCoro::Task<ImmList<EmployeeModel>> getCouriers() override {
        calls.push_back("getCouriers");
        if (failCouriers)
            throw httpFailure();
        co_return ImmList<EmployeeModel>(couriers);
    }
    QCoro::Task<ImmList<FiscalizationModel>> getFiscalization(std::int64_t) override {
        calls.push_back("getFiscalization");
        if (failFiscalization)
            throw httpFailure();
        co_return ImmList<FiscalizationModel>(fiscalization);
    }
};

// The subscriptions a store made, by hub method, in order.
struct FakeHub {
    // A method subscribed twice is listed twice here, while the handler map keeps the later
    // handler.
    std::vector<QString> methods;
    std::map<QString, HubEventHandler> handlers;
    // The returned function points back to this object, so the hub must stay in place for as long
    // as a store may subscribe.
    HubSubscriber subscriber() {
        return [this](QString method, HubEventHandler handler) -> QCoro::Task<> {
            methods.push_back(method);
            handlers[method] = handler;
            co_return;
        };
    }
};

inline BranchModel demoBranch(bool bolt = false, bool wolt = false) {
    BranchModel branch;
    branch.id = 1;
    branch.subscribedToBolt = bolt;
    branch.subscribedToWolt = wolt;
    return branch;
}

class FakeOptionsBackend : public OptionsBackend {
public:
    std::vector<IngredientCategoryDto> categories;
    std::vector<IngredientDto> ingredients;
    std::map<std::int64_t, IngredientDto> singleIngredients;
    std::map<std::int64_t, IngredientCategoryDto> singleCategories;
    bool failCategories = false;
    bool failIngredients = false;
    // Holds the beginnings of call texts and affects only the calls that go through record(); the
    // loads have their own flags, and the single fetches fail on an unknown id.
    std::vector<std::string> failing; // calls that fail
    std::vector<std::string> calls;

    QCoro::Task<ImmList<IngredientCategoryDto>> getCategories(std::int64_t) override {
        calls.push_back("getCategories");
        if (failCategories)
            throw httpFailure();
        co_return ImmList<IngredientCategoryDto>(categories);
    }
    QCoro::Task<ImmList<IngredientDto>> getIngredients(std::int64_t) override {
        calls.push_back("getIngredients");
        if (failIngredients)
            throw httpFailure();
        co_return ImmList<IngredientDto>(ingredients);
    }
    QCoro::Task<IngredientDto> getSingleIngredient(std::int64_t id) override {
        calls.push_back("getSingleIngredient");
        if (!singleIngredients.count(id))
            throw httpFailure();
        co_return singleIngredients.at(id);
    }
    QCoro::Task<IngredientCategoryDto> getSingleCategory(std::int64_t id) override {
        calls.push_back("getSingleCategory");
        if (!singleCategories.count(id))
            throw httpFailure();
        co_return singleCategories.at(id);
    }
    QCoro::Task<> updateOptionStatus(std::int64_t optionId, OptionStatusEnum status) override {
        // The option id and the status become part of the text, so a test can check both in the
        // list of calls.
        co_await record("status " + std::to_string(optionId) + " " + enumName(status));
    }
    QCoro::Task<> pushBoltMenu(std::int64_t) override { co_await record("bolt"); }
    QCoro::Task<> pushWoltMenu(std::int64_t) override { co_await record("wolt"); }

private:
    QCoro::Task<> record(std::string call) {
        calls.push_back(call);
        // Matches from the start of the text: "status 30" refuses any status change of option 30,
        // but that of option 300 as well.
        for (const auto& f : failing)
            if (call.rfind(f, 0) == 0)
                throw httpFailure();
        co_return;
    }
};
