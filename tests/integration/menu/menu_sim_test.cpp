/*
 * Checks the menu and options stores, and the picker built on the menu, first after a plain load
 * and then while the sim's data changes under them. The tests run initState, and those that follow
 * changes wait for the hub handlers, edit the sim through sim_menu and poll the stores until the
 * change shows. Expected counts, ids and positions rest on the sim's seed data, so a change to
 * that data has to be matched here.
 */
#include "integration/menu/menu_sim_fixture.h"
#include "support/log_rules.h"

#include <optional>
#include "rest/menu_sim.h"
#include "store/menu_widget/menu_widget_state.h"

#include <QLoggingCategory>

#include <set>

namespace {

// Qt's message handler is a plain function and cannot capture, so the test's list is reached
// through this pointer; while it is null, messages are dropped.
QStringList* g_captured = nullptr;

void capture(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (g_captured)
        g_captured->append(message);
}

TEST_F(MenuAgainstSim, LoadsTheBranchWithoutLoggingTheLicenceKey) {
    QStringList captured;
    g_captured = &captured;
    // Optional, so that the rules can be ended by hand right after the load instead of at the end
    // of the test.
    std::optional<ScopedLogRules> rules;
    // Debug output is switched on for every category, so the key is looked for in the most
    // talkative logging too.
    rules.emplace(QStringLiteral("*.debug=true"));
    const auto previous = qInstallMessageHandler(capture);
    runTask(menu->initState());
    runTask(options->initState());
    // The previous handler is back before the pointer is cleared and before the checks, so their
    // own output is not captured.
    qInstallMessageHandler(previous);
    rules.reset();
    g_captured = nullptr;

    // Six categories plus "All"; the group whose categories all exist, the empty one and an orphan left out.
    EXPECT_EQ(menu->categories().size(), 7u);
    EXPECT_EQ(menu->categories().front().id, -1);
    EXPECT_EQ(menu->parsedCategories().size(), 5u);
    // One page is loaded: the list holds 20 customers while the meta counts all 45.
    EXPECT_EQ(menu->customersList().size(), 20u);
    EXPECT_EQ(menu->customersMeta().itemsCount, 45);
    EXPECT_EQ(menu->couriers().size(), 2u);
    ASSERT_TRUE(menu->fiscalizationModels());
    // The key must really have been loaded, or its absence from the log would prove nothing.
    EXPECT_EQ(menu->fiscalizationModels()->front().licenseKey, "SIM-LICENCE-7F3A-91C2-FAKE");
    // The ingredient kept in stock only is no option; the category without options is hidden.
    EXPECT_EQ(options->ingredients().size(), 5u);
    EXPECT_EQ(options->categories().size(), 3u);

    // Only the start of the key is searched for, so a key cut short after it is caught as well.
    EXPECT_FALSE(captured.join('\n').contains(QStringLiteral("SIM-LICENCE")));
}

TEST_F(MenuAgainstSim, FollowsChangesMadeElsewhere) {
    runTask(menu->initState());
    runTask(options->initState());
    ASSERT_TRUE(subscribed("product_category_created"));
    ASSERT_TRUE(subscribed("ingredient_deleted"));
    auto& state = sim.state();

    // A category created in the back office with a product in it.
    Json product = *findById(state.products, 3);
    product["id"] = 300;
    product["productCategoriesLink"] =
        Json::array({{{"id", 3000}, {"productId", 300}, {"productCategoryId", 70}}});
    // Put straight into the state ahead of the category, so the product is already there when the
    // category is announced.
    state.products.push_back(product);
    // The name is itself JSON text keyed by language, held in a string, hence the dump().
    sim_menu::createCategory(state, {{"id", 70},
                                     {"name", Json{{"en", "Breakfast"}}.dump()},
                                     {"branchId", 1},
                                     {"menuId", 1},
                                     {"position", 2}});
    ASSERT_TRUE(waitUntil([&] { return listed(70); }));
    // Position 2 is already taken: "All" is at index 0, the categories at positions 1 and 2
    // follow, and the new one comes after its equal, at index 3.
    EXPECT_EQ(menu->categories()[3].id, 70);

    sim_menu::deleteProduct(state, 1);
    // Reads the first product of "All", so the wait rests on product 1 heading that list before
    // the delete.
    ASSERT_TRUE(waitUntil([&] { return menu->categories().front().products.front().id != 1; }));

    // An option's status changed on this terminal comes back as the hub's event and ends the busy mark.
    runTask(options->updateOptionStatus(12, OptionStatusEnum::Inactive));
    // The change is asked of the options store, but the busy mark is read from the menu store.
    ASSERT_TRUE(waitUntil([&] { return menu->updatingOptionsIds().empty(); }));
    EXPECT_EQ(options->ingredients()[1].ingredientOption->status, OptionStatusEnum::Inactive);

    sim_menu::deleteIngredient(state, 1);
    // The same load gives five ingredients in the first test; one deleted leaves four, and the
    // category's count of connected options must follow.
    ASSERT_TRUE(waitUntil([&] { return options->ingredients().size() == 4; }));
    EXPECT_EQ(options->allCategories().front().connectedOptionsCount, 4);
}

TEST_F(MenuAgainstSim, CategoryEventsKeepTheMenuWhole) {
    runTask(menu->initState());
    ASSERT_TRUE(subscribed("product_category_updated"));
    auto& state = sim.state();
    // Gives a set, so the order of products does not matter in comparisons; a category that is not
    // listed gives an empty one.
    const auto productsOf = [&](std::int64_t categoryId) {
        std::set<std::int64_t> ids;
        for (const auto& c : menu->categories())
            if (c.id == categoryId)
                for (const auto& p : c.products)
                    ids.insert(*p.id);
        return ids;
    };

    // Added after the last category (positions run 1 to 6): it closes the list and the picker's tree.
    Json product = *findById(state.products, 3);
    product["id"] = 301;
    product["productCategoriesLink"] =
        Json::array({{{"id", 3001}, {"productId", 301}, {"productCategoryId", 71}}});
    state.products.push_back(product);
    sim_menu::createCategory(state, {{"id", 71},
                                     {"name", Json{{"en", "Late night"}}.dump()},
                                     {"branchId", 1},
                                     {"menuId", 1},
                                     {"position", 7}});
    ASSERT_TRUE(waitUntil([&] { return listed(71); }));
    EXPECT_EQ(menu->categories().back().id, 71);
    // Read without a wait of its own: once the list has the category, the tree must have it too.
    const auto& tree = menu->parsedCategories();
    EXPECT_TRUE(std::any_of(tree.begin(), tree.end(), [](const ParseCategoryModel& node) {
        return node.productCategoryDto && node.productCategoryDto->id == 71;
    }));

    // Renamed in the back office: the shop-SoldOut quinoa salad, on sale at the POS, stays in Salads.
    const auto salads = productsOf(3);
    // Makes sure the salad is there to begin with, so that the comparison after the rename covers
    // it.
    ASSERT_TRUE(salads.count(10));
    // A copy of the stored category, so that everything but the name goes back unchanged.
    Json renamed = *findById(state.productCategories, 3);
    renamed["name"] = Json{{"en", "Bowls"}, {"et", "Kausid"}}.dump();
    sim_menu::updateCategory(state, renamed);
    // The new name shows that the update has arrived; products compared earlier could still be
    // those from before it.
    ASSERT_TRUE(waitUntil([&] {
        for (const auto& c : menu->categories())
            if (c.id == 3)
                return c.name("en") == "Bowls";
        return false;
    }));
    EXPECT_EQ(productsOf(3), salads);
}

TEST_F(MenuAgainstSim, PickerShowsDishesOfCategoriesCreatedDuringService) {
    runTask(menu->initState());
    ASSERT_TRUE(subscribed("product_category_created"));
    ASSERT_TRUE(subscribed("product_updated"));
    auto& state = sim.state();
    MenuWidgetState picker;
    picker.setMenu(menu);
    // Selects the category in the picker and leaves it selected. setCategoryIndex is given the
    // category's id, such as 72, not its place in the list.
    const auto pickerShows = [&](std::int64_t categoryId, std::int64_t productId) {
        picker.setCategoryIndex(static_cast<int>(categoryId));
        const auto shown = picker.products();
        return std::any_of(shown.begin(), shown.end(),
                           [&](const ProductDto& p) { return p.id == productId; });
    };
    const auto pickerLists = [&](std::int64_t categoryId) {
        const auto nodes = picker.nodes();
        return std::any_of(nodes.begin(), nodes.end(), [&](const QVariant& node) {
            // A node without an id reads as 0, which is none of the ids asked for here.
            return node.toMap().value(QStringLiteral("id")).toLongLong() == categoryId;
        });
    };
    const auto createEmptyCategory = [&](std::int64_t id, const char* name) {
        sim_menu::createCategory(state, {{"id", id},
                                         {"name", Json{{"en", name}}.dump()},
                                         {"branchId", 1},
                                         {"menuId", 1},
                                         {"position", 4}});
    };

    // A dish created, off the web shop, in a category that was created empty.
    createEmptyCategory(72, "Breakfast");
    Json dish = *findById(state.products, 3);
    dish["id"] = 302;
    dish["status"] = "Inactive";
    dish["productCategoriesLink"] =
        Json::array({{{"id", 3020}, {"productId", 302}, {"productCategoryId", 72}}});
    sim_menu::createProduct(state, dish);
    ASSERT_TRUE(waitUntil([&] { return listed(72); }));
    EXPECT_TRUE(pickerLists(72));
    EXPECT_TRUE(pickerShows(72, 302));
    // The new dish has to appear under "All" as well as in its own category.
    EXPECT_TRUE(pickerShows(MenuState::allCategoryId, 302));

    // A category created empty and filled afterwards by a dish the menu had already.
    createEmptyCategory(73, "Specials");
    Json lemonade = *findById(state.products, 3);
    // The link is added to those the copy already has, unlike the new dishes above, whose links
    // are replaced; so the lemonade must show in category 73 and still in category 2.
    lemonade["productCategoriesLink"].push_back({{"id", 3073}, {"productId", 3}, {"productCategoryId", 73}});
    sim_menu::updateProduct(state, lemonade);
    ASSERT_TRUE(waitUntil([&] { return listed(73); }));
    EXPECT_TRUE(pickerLists(73));
    EXPECT_TRUE(pickerShows(73, 3));
    EXPECT_TRUE(pickerShows(2, 3));
}

} // namespace
