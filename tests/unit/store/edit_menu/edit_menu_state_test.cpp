/*
 * Tests EditMenuState on top of a real MenuState and OptionsState, which load a small catalogue
 * from fake backends. SetUp loads both stores before handing them to the state under test. The
 * tests then choose categories, filters and search texts, and read the result from products(), the
 * category nodes or the roles of the list models. Status changes go out through a sender that
 * records them, while MenuState's mark lists say which tiles are busy. A mark ends when an updated
 * product arrives or the request fails.
 */
#include "http/api_exception.h"
#include "store/auth/auth_state.h"
#include "store/edit_menu/edit_menu_state.h"
#include "support/coro_wait.h"
#include "unit/store/menu/menu_fakes.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace menu_json;

namespace {

Json wolt(std::int64_t productId, const char* status) {
    return {{"id", productId * 10}, {"productId", productId}, {"incomePrice", 1}, {"totalPrice", 2},
            {"price", 2},           {"status", status}};
}

// A product with its names and the statuses of the four channels; no Wolt
// status means no Wolt details.
Json item(std::int64_t id, std::int64_t categoryId, Json names, const char* pos, const char* shop,
          const char* bolt, const char* woltStatus) {
    // The Shop status is the record's plain "status", while the POS status goes in through
    // product() as "posStatus". These keys replace the defaults that product() fills in.
    Json extra = {{"name", names.dump()}, {"status", shop}, {"boltStatus", bolt}};
    if (woltStatus)
        extra["woltDetails"] = wolt(id, woltStatus);
    return product(id, {categoryId}, pos, extra);
}

// The option's id is ten times the ingredient's, so Olives, ingredient 3, has option 30.
IngredientDto ingredient(std::int64_t id, std::int64_t categoryId, const char* name) {
    IngredientDto i;
    i.id = id;
    i.name = name;
    i.ingredientCategoryId = categoryId;
    i.willUseAsOption = true;
    OptionDto option;
    option.id = id * 10;
    // A full option record is parsed just to get its name translations; the other values, such as
    // id 1, are dropped.
    option.nameTranslations = recordFromJson<OptionDto>(Json{{"id", 1},
                                                             {"status", "Active"},
                                                             {"name", Json{{"en", name}}.dump()},
                                                             {"price", 0},
                                                             {"costPrice", 0},
                                                             {"incomePrice", 0},
                                                             {"units", "g"}})
                                  .nameTranslations;
    i.ingredientOption = option;
    return i;
}

class EditMenuStateTest : public ::testing::Test {
protected:
    // The catalogue has category 2 inside group 12 with products 1, 2 and 3, and category 4
    // outside any group with products 5 and 6. Group 13 is empty, product 2 has no Wolt details
    // and product 6 has no name. The tests rely on these odd ones.
    void SetUp() override {
        backend->menus = menu(
            Json::array({category(2,
                                  {item(1, 2, {{"en", "Pizza"}, {"et", "Pitsa"}}, "Active", "Active",
                                        "SoldOut", "Active"),
                                   item(2, 2, {{"en", "Soup"}}, "Active", "SoldOut", "Active", nullptr),
                                   item(3, 2, {{"en", "Cake"}}, "SoldOut", "Active", "SoldOut", "Inactive")},
                                  1, 12),
                         category(4,
                                  {item(5, 4, {{"en", "Tea"}}, "Active", "Active", "Active", "Active"),
                                   item(6, 4, Json::object(), "Active", "Active", "Active", "Active")},
                                  2)}),
            Json::array({group(12), group(13)}));
        MenuServices services;
        services.backend = backend;
        services.currentBranch = [] { return std::optional<BranchModel>(demoBranch(true, true)); };
        menuStore = std::make_unique<MenuState>(services);
        waitForTask(menuStore->getMenuRequest());

        optionsBackend->categories = {{1, "Sauces", 2}, {2, "Toppings", 1}};
        optionsBackend->ingredients = {ingredient(1, 1, "Garlic sauce"), ingredient(2, 1, "BBQ sauce"),
                                       ingredient(3, 2, "Olives")};
        OptionsServices optionServices;
        optionServices.backend = optionsBackend;
        optionServices.currentBranch = [] { return std::optional<BranchModel>(demoBranch(true, true)); };
        // Options use the mark list owned by the menu store, so one list serves both. The menu
        // store is looked up when the callback runs, so after a repeated SetUp it finds the new
        // one.
        optionServices.optionMarks = [this] { return &menuStore->updatingOptions(); };
        optionsStore = std::make_unique<OptionsState>(optionServices);
        waitForTask(optionsStore->initState());

        store.setMenu(menuStore.get());
        store.setOptionsStore(optionsStore.get());
        // Looks at the mark while the request is under way, which shows that the product was
        // marked before sending. The co_return makes the lambda a coroutine, so a failure reaches
        // whoever awaits the task.
        store.setStatusSender([this](ProductStatusDto change) -> QCoro::Task<> {
            sent.push_back(change);
            markedWhileSending = menuStore->updatingProducts().contains(change.productId);
            if (failSending)
                throw httpFailure();
            co_return;
        });
    }

    // Reads the ids without checking that they are set, which holds for the products built by
    // item().
    std::vector<std::int64_t> shownIds() const {
        std::vector<std::int64_t> ids;
        for (const auto& p : store.products())
            ids.push_back(*p.id);
        return ids;
    }
    QVariant productRole(int row, int role) {
        auto* model = store.productsModel();
        return model->data(model->index(row), role);
    }

    // Shared with the menu store, so a test can change the answers and read the calls after
    // loading.
    std::shared_ptr<FakeMenuBackend> backend = std::make_shared<FakeMenuBackend>();
    std::shared_ptr<FakeOptionsBackend> optionsBackend = std::make_shared<FakeOptionsBackend>();
    std::unique_ptr<MenuState> menuStore;
    std::unique_ptr<OptionsState> optionsStore;
    // Declared after the two stores it points to, so it is destroyed before them. The options
    // store likewise goes before the menu store whose marks it uses.
    EditMenuState store;
    std::vector<ProductStatusDto> sent;
    bool markedWhileSending = false;
    bool failSending = false;
};

TEST_F(EditMenuStateTest, ProductsFollowCategoryFiltersAndSearch) {
    using F = ProductFilter;
    // Category -1 stands for "All", and 99 is an id that the menu does not have.
    struct Case {
        const char* name;
        std::int64_t categoryId;
        std::array<F, 4> filters; // POS, Shop, Bolt, Wolt
        const char* search;
        std::vector<std::int64_t> expected;
        bool onlyAllLeft = false;
    };
    const F all = F::ALL;
    // Two rows traced: POS ACTIVE drops product 3, which is sold out there, and leaves 1, 2 and 5.
    // The search "t" finds product 1 through its Estonian name "Pitsa" and product 5 through
    // "Tea".
    const std::vector<Case> cases = {
        {"All at start, the nameless product never", -1, {all, all, all, all}, "", {1, 2, 3, 5}},
        {"All with a filter", -1, {F::ACTIVE, all, all, all}, "", {1, 2, 5}},
        {"unknown id falls back to the first, filtered", 99, {F::ACTIVE, all, F::SOLD_OUT, all}, "", {1}},
        {"unknown id with search", 99, {all, all, all, all}, "t", {1, 5}},
        {"POS ACTIVE with Bolt SOLD_OUT", 2, {F::ACTIVE, all, F::SOLD_OUT, all}, "", {1}},
        {"Shop SOLD_OUT", 2, {all, F::SOLD_OUT, all, all}, "", {2}},
        {"Wolt INACTIVE counts a product without Wolt details", 2, {all, all, all, F::INACTIVE}, "", {2, 3}},
        {"Wolt ACTIVE", -1, {all, all, all, F::ACTIVE}, "", {1, 5}},
        {"search in capitals, any language", -1, {all, all, all, all}, "PITS", {1}},
        {"search inside the category only", 4, {all, all, all, all}, "PIZ", {}},
        {"All left last: filters not applied", -1, {F::ACTIVE, all, all, all}, "", {1, 2, 3, 5}, true},
        {"All left last, unknown id: filtered", 99, {F::ACTIVE, all, all, all}, "", {1, 2, 5}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives the case a fresh menu, since an earlier one may have removed categories. The state
        // under test stays the same object, so the filters, the category and the search are set
        // again for each case.
        SetUp();
        if (c.onlyAllLeft) {
            // Leaves "All" as the last entry. The rows for this case still expect products 1, 2, 3
            // and 5, so products stay listed when their categories go.
            menuStore->removeCategory(2);
            menuStore->removeCategory(4);
        }
        auto& filters = *store.filterState();
        filters.setPosStatusFilter(c.filters[0]);
        filters.setShopStatusFilter(c.filters[1]);
        filters.setBoltStatusFilter(c.filters[2]);
        filters.setWoltStatusFilter(c.filters[3]);
        // Until this call the four choices are only edited and would not narrow the list.
        filters.applyEditedFilters();
        store.onCategoryTap(static_cast<int>(c.categoryId));
        store.onSearch(QString::fromLatin1(c.search));
        EXPECT_EQ(shownIds(), c.expected);
        EXPECT_EQ(store.productsModel()->count(), static_cast<int>(c.expected.size()));
    }
}

TEST_F(EditMenuStateTest, CategoryCountsIgnoreSearchAndFilters) {
    // Together with the search below this would leave product 3 alone, so any effect on the counts
    // would show.
    store.filterState()->setPosStatusFilter(ProductFilter::SOLD_OUT);
    store.filterState()->applyEditedFilters();
    store.onSearch(QStringLiteral("cake"));
    // "All" first, then the group holding category 2, then category 4.
    const auto nodes = store.categoryNodes();
    ASSERT_EQ(nodes.size(), 3);
    // Three products in category 2 and two in category 4. The nameless product 6 is counted
    // although the list does not show it.
    EXPECT_EQ(nodes[0].toMap()[QStringLiteral("count")].toInt(), 5);
    EXPECT_EQ(
        nodes[1].toMap()[QStringLiteral("children")].toList()[0].toMap()[QStringLiteral("count")].toInt(), 3);
    EXPECT_EQ(nodes[2].toMap()[QStringLiteral("count")].toInt(), 2);
}

TEST_F(EditMenuStateTest, GroupsStartExpandedAndToggle) {
    store.init();
    EXPECT_EQ(store.expandedGroupIds(), (QVariantList{12, 13}));
    store.onExpandParentSelect(12);
    EXPECT_EQ(store.expandedGroupIds(), QVariantList{13});
    store.onExpandParentSelect(12);
    // A group opened again goes to the end, so the order changes from 12, 13 to 13, 12.
    EXPECT_EQ(store.expandedGroupIds(), (QVariantList{13, 12}));
    // Only groups the menu knows.
    store.onExpandParentSelect(99);
    EXPECT_EQ(store.expandedGroupIds(), (QVariantList{13, 12}));
}

TEST_F(EditMenuStateTest, StatusChangeMarksSendsAndWaitsForTheHub) {
    // The wait ends once the request is sent, not when the change is confirmed.
    waitForTask(store.onChangeStatus(1, ProductPlatform::Wolt, ProductStatus::Inactive));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].productId, 1);
    EXPECT_EQ(sent[0].type, ProductPlatform::Wolt);
    EXPECT_EQ(sent[0].status, ProductStatus::Inactive);
    EXPECT_TRUE(markedWhileSending);
    // The tile stays busy with its old status until the hub's event.
    EXPECT_TRUE(productRole(0, EditMenuProductModel::BusyRole).toBool());
    EXPECT_EQ(productRole(0, EditMenuProductModel::WoltStatusRole).toString(), QStringLiteral("Active"));
    // The last backend call is still the load from SetUp: sending a status does not fetch the menu
    // again.
    EXPECT_EQ(backend->calls.back(), "getMenu");

    // Created after the product was marked, so it sees only the signals caused by the
    // confirmation.
    QSignalSpy changed(store.productsModel(), &QAbstractItemModel::dataChanged);
    Json confirmed = item(1, 2, {{"en", "Pizza"}}, "Active", "Active", "SoldOut", "Inactive");
    // Stands for the hub's event: the new record brings the new status and ends the mark.
    menuStore->updateProduct(recordFromJson<ProductDto>(confirmed));
    EXPECT_FALSE(productRole(0, EditMenuProductModel::BusyRole).toBool());
    EXPECT_EQ(productRole(0, EditMenuProductModel::WoltStatusRole).toString(), QStringLiteral("Inactive"));
    // That tile alone changed.
    ASSERT_GE(changed.count(), 1);
    for (const auto& signal : changed)
        EXPECT_EQ(signal[0].value<QModelIndex>().row(), 0);
}

TEST_F(EditMenuStateTest, FailedStatusChangeEndsTheMark) {
    failSending = true;
    waitForTask(store.onChangeStatus(2, ProductPlatform::Bolt, ProductStatus::SoldOut));
    EXPECT_TRUE(markedWhileSending);
    // No hub event will follow a refused request, so the failure itself has to end the mark;
    // otherwise the tile would stay busy.
    EXPECT_TRUE(menuStore->updatingProductsIds().empty());
    EXPECT_FALSE(productRole(1, EditMenuProductModel::BusyRole).toBool());
    EXPECT_EQ(productRole(1, EditMenuProductModel::BoltStatusRole).toString(), QStringLiteral("Active"));
}

TEST_F(EditMenuStateTest, BusyFromEitherMarkList) {
    Json asOption = item(7, 2, {{"en", "Dip"}}, "Active", "Active", "Active", "Active");
    asOption["willUseAsOption"] = true;
    asOption["productOption"] = {{"id", 70},     {"status", "Active"}, {"name", Json{{"en", "Dip"}}.dump()},
                                 {"price", 1},   {"costPrice", 0},     {"incomePrice", 1},
                                 {"units", "pc"}};
    // Product 7 is new to the menu, and the update adds it at the front, so it is row 0 and
    // product 1 moves to row 1.
    menuStore->updateProduct(recordFromJson<ProductDto>(asOption));
    ASSERT_EQ(shownIds().front(), 7);
    EXPECT_TRUE(productRole(0, EditMenuProductModel::HasOptionRole).toBool());
    EXPECT_FALSE(productRole(1, EditMenuProductModel::HasOptionRole).toBool());

    // Marks option 70, not product 7, and the tile must still turn busy because that option
    // belongs to the product.
    const auto ticket = menuStore->updatingOptions().add(70);
    EXPECT_TRUE(productRole(0, EditMenuProductModel::BusyRole).toBool());
    EXPECT_FALSE(productRole(1, EditMenuProductModel::BusyRole).toBool());
    // The ticket from add() says which request failed, and so which mark to take away.
    menuStore->updatingOptions().requestFailed(ticket);
    EXPECT_FALSE(productRole(0, EditMenuProductModel::BusyRole).toBool());
}

TEST_F(EditMenuStateTest, OptionsFollowIngredientCategoryAndSearch) {
    auto* model = store.optionsModel();
    EXPECT_EQ(model->count(), 3);
    store.onSearch(QStringLiteral("SAUCE"));
    EXPECT_EQ(model->count(), 2);
    store.selectIngredientCategory(2, 2);
    // The search for "SAUCE" stays in force when the category changes, and the one ingredient of
    // category 2, Olives, does not match it.
    EXPECT_EQ(model->count(), 0);
    EXPECT_EQ(store.ingredientSelectedIndex(), 2);
    store.onSearch(QString());
    ASSERT_EQ(model->count(), 1);
    EXPECT_EQ(model->data(model->index(0), EditMenuOptionModel::NameRole).toString(),
              QStringLiteral("Olives"));

    // Option 30 belongs to ingredient 3, the one row left.
    menuStore->updatingOptions().add(30);
    EXPECT_TRUE(model->data(model->index(0), EditMenuOptionModel::BusyRole).toBool());
}

TEST_F(EditMenuStateTest, RefreshesEndWhetherOrNotTheLoadsSucceed) {
    QSignalSpy products(&store, &EditMenuState::productsRefreshed);
    QSignalSpy options(&store, &EditMenuState::optionsRefreshed);
    // Drops the calls made by SetUp, so the lists below hold only what the refreshes ask for.
    backend->calls.clear();
    optionsBackend->calls.clear();

    waitForTask(store.refreshProducts());
    EXPECT_EQ(backend->calls, std::vector<std::string>{"getMenu"});
    EXPECT_EQ(products.count(), 1);

    waitForTask(store.refreshOptions());
    // Ingredients are asked for first, so a failure there is what keeps the categories from being
    // fetched.
    EXPECT_EQ(optionsBackend->calls, (std::vector<std::string>{"getIngredients", "getCategories"}));
    optionsBackend->calls.clear();
    optionsBackend->failIngredients = true;
    waitForTask(store.refreshOptions());
    // A failed ingredients load stops there, and the indicator still ends.
    EXPECT_EQ(optionsBackend->calls, std::vector<std::string>{"getIngredients"});
    // One signal from the refresh that succeeded and one from the refresh that failed.
    EXPECT_EQ(options.count(), 2);
}

} // namespace
