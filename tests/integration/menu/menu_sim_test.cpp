#include "integration/menu/menu_sim_fixture.h"
#include "rest/menu_sim.h"

#include <QLoggingCategory>

namespace {

QStringList* g_captured = nullptr;

void capture(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (g_captured)
        g_captured->append(message);
}

TEST_F(MenuAgainstSim, LoadsTheBranchWithoutLoggingTheLicenceKey) {
    QStringList captured;
    g_captured = &captured;
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    const auto previous = qInstallMessageHandler(capture);
    runTask(menu->initState());
    runTask(options->initState());
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    g_captured = nullptr;

    // Six categories plus "All"; the group whose categories all exist, the empty one and an orphan left out.
    EXPECT_EQ(menu->categories().size(), 7u);
    EXPECT_EQ(menu->categories().front().id, -1);
    EXPECT_EQ(menu->parsedCategories().size(), 5u);
    EXPECT_EQ(menu->customersList().size(), 20u);
    EXPECT_EQ(menu->customersMeta().itemsCount, 45);
    EXPECT_EQ(menu->couriers().size(), 2u);
    ASSERT_TRUE(menu->fiscalizationModels());
    EXPECT_EQ(menu->fiscalizationModels()->front().licenseKey, "SIM-LICENCE-7F3A-91C2-FAKE");
    // The ingredient kept in stock only is no option; the category without options is hidden.
    EXPECT_EQ(options->ingredients().size(), 5u);
    EXPECT_EQ(options->categories().size(), 3u);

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
    state.products.push_back(product);
    sim_menu::createCategory(state, {{"id", 70},
                                     {"name", Json{{"en", "Breakfast"}}.dump()},
                                     {"branchId", 1},
                                     {"menuId", 1},
                                     {"position", 2}});
    ASSERT_TRUE(hubtest::waitUntil([&] { return listed(70); }));
    EXPECT_EQ(menu->categories()[3].id, 70);

    sim_menu::deleteProduct(state, 1);
    ASSERT_TRUE(hubtest::waitUntil([&] { return menu->categories().front().products.front().id != 1; }));

    // An option's status changed on this terminal comes back as the hub's event and ends the busy mark.
    runTask(options->updateOptionStatus(12, OptionStatusEnum::Inactive));
    ASSERT_TRUE(hubtest::waitUntil([&] { return menu->updatingOptionsIds().empty(); }));
    EXPECT_EQ(options->ingredients()[1].ingredientOption->status, OptionStatusEnum::Inactive);

    sim_menu::deleteIngredient(state, 1);
    ASSERT_TRUE(hubtest::waitUntil([&] { return options->ingredients().size() == 4; }));
    EXPECT_EQ(options->allCategories().front().connectedOptionsCount, 4);
}

} // namespace
