/*
 * Checks the product picker that sits on top of a loaded MenuState: which products it shows, how
 * its list model reports changes, which groups are expanded and what tree it offers. The fixture
 * loads the menu first and then attaches the picker. Later changes are made on the menu alone, and
 * the picker has to follow them without being called. Expanded groups pass through the stored
 * preferences, so the order of writes within that test matters.
 */
#include "store/menu_widget/menu_widget_state.h"
#include "support/coro_wait.h"
#include "support/preferences_fixture.h"
#include "unit/store/menu/menu_fakes.h"

#include <QSignalSpy>

using namespace menu_json;

namespace {

class MenuWidgetStateTest : public PreferencesFixture {
protected:
    void SetUp() override {
        PreferencesFixture::SetUp();
        MenuServices services;
        services.backend = backend;
        services.currentBranch = [] { return std::optional<BranchModel>(demoBranch()); };
        menu = std::make_unique<MenuState>(services);
        // The namespace is spelled out because the member called menu hides the helper function of
        // that name. Category 2 belongs to group 12 and has an active, a sold-out and an inactive
        // product; category 4 belongs to no group, and group 13 stays empty.
        backend->menus = menu_json::menu(
            Json::array(
                {category(2,
                          {product(1, {2}, "Active",
                                   {{"name", Json{{"en", "Double Burger"}, {"et", "Topeltburger"}}.dump()}}),
                           product(2, {2}, "SoldOut"), product(3, {2}, "Inactive")},
                          1, 12),
                 category(4, {product(5, {4}, "Active", {{"name", Json{{"en", "Tea"}}.dump()}})}, 2)}),
            Json::array({group(12), group(13)}));
        waitForTask(menu->getMenuRequest());
        picker.setMenu(menu.get());
    }
    std::vector<std::int64_t> shown() const {
        std::vector<std::int64_t> ids;
        for (const auto& p : picker.products())
            ids.push_back(*p.id);
        return ids;
    }

    std::shared_ptr<FakeMenuBackend> backend = std::make_shared<FakeMenuBackend>();
    std::unique_ptr<MenuState> menu;
    // Declared after the menu, so it is destroyed first and does not outlive the object it points
    // to.
    MenuWidgetState picker;
};

TEST_F(MenuWidgetStateTest, ProductsFollowCategoryAndNormalisedSearch) {
    // "All" first, without the POS-inactive product.
    EXPECT_EQ(shown(), (std::vector<std::int64_t>{1, 2, 5}));
    EXPECT_EQ(picker.productsModel()->count(), 3);

    // Case, outer blanks and repeated blanks do not count, so this finds "Double Burger". The next
    // search shows that part of a name is enough and that other languages are searched too.
    picker.setSearchText(QStringLiteral("  DOUBLE   burger "));
    EXPECT_EQ(shown(), std::vector<std::int64_t>{1});
    picker.setSearchText(QStringLiteral("topelt"));
    EXPECT_EQ(shown(), std::vector<std::int64_t>{1});
    // Only inside the selected category.
    picker.setCategoryIndex(4);
    EXPECT_TRUE(shown().empty());
    picker.setCategoryIndex(2);
    EXPECT_EQ(shown(), std::vector<std::int64_t>{1});

    // The selected category goes: "All", without the search.
    menu->removeCategory(2);
    // Product 2 is back although it does not match "topelt", which shows that the search was
    // cleared. Both products of the removed category are still listed in "All".
    EXPECT_EQ(shown(), (std::vector<std::int64_t>{1, 2, 5}));
}

TEST_F(MenuWidgetStateTest, TilesAreKeyedByProductAndOnlyActiveIsTappable) {
    auto* model = picker.productsModel();
    // The spies are created after the first fill, so they count only what the updates below cause.
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    // Row 1 is the sold-out product 2: it is shown but cannot be tapped.
    EXPECT_FALSE(model->data(model->index(1), ProductListModel::TappableRole).toBool());
    EXPECT_TRUE(model->data(model->index(0), ProductListModel::TappableRole).toBool());

    // A hub update of one product changes that one tile.
    menu->updateProduct(recordFromJson<ProductDto>(product(2, {2}, "Active")));
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(inserted.count(), 0);
    // Product 2 is stored in "All" and in category 2, yet the model reports one change, for the
    // row that is on display.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 1);
    EXPECT_TRUE(model->data(model->index(1), ProductListModel::TappableRole).toBool());
    EXPECT_EQ(picker.productAt(1).value<ProductDto>().id, 2);

    // A product that turns inactive leaves; one that turns active again comes back in place.
    menu->updateProduct(recordFromJson<ProductDto>(product(2, {2}, "Inactive")));
    EXPECT_EQ(model->count(), 2);
    menu->updateProduct(recordFromJson<ProductDto>(product(3, {2}, "Active")));
    // Product 3 appears between 1 and 5, at its place in the category and not at the end. The
    // model gets there by changing rows, without a reset that would rebuild all tiles.
    EXPECT_EQ(shown(), (std::vector<std::int64_t>{1, 3, 5}));
    EXPECT_EQ(model->data(model->index(1), ProductListModel::ProductIdRole).toLongLong(), 3);
    EXPECT_EQ(reset.count(), 0);
}

TEST_F(MenuWidgetStateTest, ExpandedGroupsComeFromThePreference) {
    struct Case {
        std::optional<QStringList> stored;
        std::vector<std::int64_t> expanded;
    };
    // The case with nothing stored has to come first, because the later ones write the preference.
    // No stored value expands all groups, while a stored empty list expands none. Of "12", "x" and
    // "99" only 12 remains: "x" is no number and 99 no group of this menu.
    for (const auto& c :
         {Case{std::nullopt, {12, 13}}, Case{QStringList{"12", "x", "99"}, {12}}, Case{QStringList{}, {}}}) {
        if (c.stored)
            StorageUtils::setMenuExpandedCategories(*c.stored);
        MenuWidgetState fresh;
        fresh.setMenu(menu.get());
        fresh.init();
        EXPECT_EQ(fresh.expandParrentGroups(), c.expanded);
    }

    // Collapsing the last expanded group stores an empty list.
    StorageUtils::setMenuExpandedCategories({"12"});
    picker.init();
    // Each call flips one group and stores the result: {12} becomes {12, 13}, then {13}, then
    // empty.
    picker.onExpandParentSelect(13);
    EXPECT_EQ(StorageUtils::getMenuExpandedCategories(), (QStringList{"12", "13"}));
    picker.onExpandParentSelect(12);
    picker.onExpandParentSelect(13);
    EXPECT_EQ(StorageUtils::getMenuExpandedCategories(), QStringList{});

    // A picker opened before the menu loaded expands nothing.
    MenuState unloaded{MenuServices{}};
    MenuWidgetState early;
    early.setMenu(&unloaded);
    StorageUtils::setMenuExpandedCategories({"12"});
    early.init();
    EXPECT_TRUE(early.expandParrentGroups().empty());
}

TEST_F(MenuWidgetStateTest, TreeNodesLeaveOutEmptyGroups) {
    const auto nodes = picker.nodes();
    // "All", group 12 with category 2, category 4; group 13 holds nothing.
    ASSERT_EQ(nodes.size(), 3);
    EXPECT_EQ(nodes[0].toMap()["id"].toLongLong(), -1);
    EXPECT_TRUE(nodes[1].toMap()["isGroup"].toBool());
    EXPECT_EQ(nodes[1].toMap()["children"].toList().size(), 1);
    EXPECT_EQ(nodes[2].toMap()["id"].toLongLong(), 4);
}

} // namespace
