/*
 * Checks the menu tree: a menu holds product categories and parent groups, and categories hold
 * products. The tree is read from a reply, compared level by level and written again, and the same
 * fixture supplies the nodes for the category tree and for the copy test. Broken input at
 * different depths must be reported with its full path. The small filter record is checked for its
 * written form, equality and hash.
 */
#include "models/menu/menu_model.h"
#include "models/menu/parse_category_model.h"
#include "models/menu/sub_menu_filter_model.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

TEST(MenuModel, ReadsTheMenuReplyAndWritesItBack) {
    const Json reply = fixture("menu/menu.json");
    // The reply is a list and the menu is its first element; at() throws on an empty list instead
    // of reading past its end.
    const auto menu = recordFromJson<MenuModel>(reply.at(0));

    EXPECT_EQ(menu.name, "Main menu");
    ASSERT_EQ(menu.productCategories.size(), 2u);
    const auto& soups = menu.productCategories[0];
    EXPECT_EQ(soups.name("et"), "Supid");
    EXPECT_EQ(soups.parentId, 2);
    ASSERT_EQ(soups.products.size(), 1u);
    EXPECT_EQ(soups.products[0].name("ru"), "Tomato soup");
    EXPECT_EQ(soups.products[0].taxes->percentage, 22.0);
    const auto& drinks = menu.productCategories[1];
    EXPECT_TRUE(drinks.products.empty());
    EXPECT_FALSE(drinks.parentId.has_value()); // top level
    // This is the text that stands in for a name that cannot be decoded, and it is returned for
    // any language asked for because it is the first entry.
    EXPECT_EQ(drinks.name("et"), "no name error");
    ASSERT_EQ(menu.parentGroups.size(), 2u);
    EXPECT_EQ(menu.parentGroups[0].name("et"), "Köök");
    EXPECT_EQ(menu.parentGroups[1].fakePosition, 0);
    EXPECT_EQ(menu.parentGroups[1].name("en"), "Baar");

    expectSameJson(recordToJson(menu), fixture("menu/menu.written.json"));
}

TEST(MenuModel, ListsDefaultToEmptyAndAreAlwaysWritten) {
    const auto menu = fromJsonText<MenuModel>("{}");
    EXPECT_TRUE(menu.productCategories.empty());
    EXPECT_TRUE(menu.parentGroups.empty());
    // Other absent fields are left out, but both lists appear as [], so a reader of the output
    // need not handle missing lists.
    expectSameJson(recordToJson(menu), Json::parse(R"({"productCategories": [], "parentGroups": []})"));
}

TEST(MenuModel, BadInputNamesTheField) {
    struct Case {
        const char* json;
        const char* path;
    };
    // The name "{}" is valid, as it decodes to no languages, so reading goes on past it and fails
    // at the next required key. That is how the fourth case gets to willUseAsOption of the first
    // product in the first category.
    const Case cases[] = {
        {R"({"parentGroups": [{"name": "{}"}]})", "parentGroups[0].id"},
        {R"({"parentGroups": [{"id": 1}]})", "parentGroups[0].name"},
        {R"({"productCategories": [{"name": 5}]})", "productCategories[0].name"},
        {R"({"productCategories": [{"name": "{}", "products": [{"name": "{}"}]}]})",
         "productCategories[0].products[0].willUseAsOption"},
        {R"({"productCategories": [{"name": "{}", "products": [{"name": "{}", "willUseAsOption": true,
             "posStatus": "Hidden"}]}]})",
         "productCategories[0].products[0].posStatus"},
        {R"({"id": "8"})", "id"},
    };
    for (const auto& c : cases) {
        expectReadFailsAt<MenuModel>(Json::parse(c.json), c.path);
    }
}

TEST(ParseCategoryModel, WritesGroupAndCategoryNodes) {
    const auto menu = recordFromJson<MenuModel>(fixture("menu/menu.json").at(0));
    // A node is given either a parent group or a category. The one that is not set must be missing
    // from the output, not written as null.
    const ParseCategoryModel group{.parrentGroupModel = menu.parentGroups[0],
                                   .children = ImmList<ProductCategoryDto>{menu.productCategories[0]},
                                   .position = 1};
    const Json groupJson = recordToJson(group);
    EXPECT_FALSE(groupJson.contains("productCategoryDto"));
    // The name was read from a text but is written as an object with its languages.
    expectSameJson(groupJson["parrentGroupModel"],
                   Json::parse(R"({"id": 2, "fakePosition": 1, "name": {"en": "Kitchen", "et": "Köök"}})"));
    EXPECT_EQ(groupJson["children"].size(), 1u);
    EXPECT_EQ(groupJson["position"], 1);

    const ParseCategoryModel category{.productCategoryDto = menu.productCategories[1], .position = 2};
    const Json categoryJson = recordToJson(category);
    // Collecting the keys into a vector checks their order as well as their presence, which a
    // lookup by key would not. The JSON is held in a variable because items() refers to it during
    // the loop.
    std::vector<std::string> keys;
    for (const auto& [key, value] : categoryJson.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"productCategoryDto", "children", "position"}));
    // The children were not set on this node, yet they are written as an empty list.
    EXPECT_EQ(categoryJson["children"], Json::array());

    EXPECT_EQ(copyWith(category, set(&ParseCategoryModel::position, std::int64_t{5})).position, 5);
}

TEST(SubMenuFilterModel, WritesTheSearchTextAlone) {
    expectSameJson(recordToJson(SubMenuFilterModel{}), Json::parse(R"({"searchText": ""})"));
    EXPECT_EQ(SubMenuFilterModel{}, SubMenuFilterModel{});
    // Equal values must have equal hashes, or hashed containers would fail to find them.
    EXPECT_EQ(std::hash<SubMenuFilterModel>{}(SubMenuFilterModel{}),
              std::hash<SubMenuFilterModel>{}(SubMenuFilterModel{}));
}

TEST(ProductCategoryDto, CopyWithReplacesProductsAndSharesTheRest) {
    const auto menu = recordFromJson<MenuModel>(fixture("menu/menu.json").at(0));
    const auto& soups = menu.productCategories[0];
    const auto emptied =
        copyWith(soups, set(&ProductCategoryDto::products, ImmList<ProductDto>(std::vector<ProductDto>{})));
    EXPECT_TRUE(emptied.products.empty());
    // This asks for the very same map, not one with equal content: the copy shares the unchanged
    // names, which is sound only while the map is not modified after it is built.
    EXPECT_TRUE(emptied.nameTranslations.isSameMap(soups.nameTranslations));
    EXPECT_NE(emptied, soups);
}
