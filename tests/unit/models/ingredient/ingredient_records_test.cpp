/*
 * Checks the records around ingredients: the ingredient list with its options, categories, dish
 * recipes and counts per product or ingredient. Each record is read from JSON, inspected and in
 * most tests written again, with separate fixtures for the written form where it is large. Changes
 * are made through copies, so a record that was read keeps its values. Failing input must report
 * the path of the field at fault, also through nested lists and records.
 */
#include "models/ingredient/dish_ingredients_dto.h"
#include "models/ingredient/ingredient_dto.h"
#include "models/ingredient/product_ingredient_count.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <functional>

TEST(IngredientDto, ReadsTheIngredientListAndWritesItBack) {
    const auto ingredients =
        ValueTraits<ImmList<IngredientDto>>::read(fixture("ingredient/ingredients.json"));
    // The size is asserted, not just expected, because the indexing below would be out of range on
    // a shorter list.
    ASSERT_EQ(ingredients.size(), 2u);
    const auto& cheddar = ingredients[0];
    EXPECT_EQ(cheddar.name, "Cheddar");
    EXPECT_EQ(cheddar.ingredientCategoryId, 5);
    // The assertion ends the test here if the option is absent, since the lines below dereference
    // it.
    ASSERT_TRUE(cheddar.ingredientOption);
    EXPECT_EQ(cheddar.ingredientOption->status, OptionStatusEnum::Inactive);
    EXPECT_EQ(cheddar.ingredientOption->name("et"), "Tšeddar");
    EXPECT_EQ(cheddar.totalCostPrice, 0.35);
    EXPECT_EQ(ingredients[1].totalCostPrice, 0.0);
    EXPECT_FALSE(ingredients[1].ingredientOption.has_value());

    expectSameJson(ValueTraits<ImmList<IngredientDto>>::write(ingredients),
                   fixture("ingredient/ingredients.written.json"));

    // The options store flips an option's status through copies.
    const auto active = copyWith(
        cheddar, set(&IngredientDto::ingredientOption,
                     copyWith(*cheddar.ingredientOption, set(&OptionDto::status, OptionStatusEnum::Active))));
    EXPECT_EQ(active.ingredientOption->status, OptionStatusEnum::Active);
    // The record that was copied from must still say Inactive: a copy that shared a changeable
    // option with its source would show the new status in both.
    EXPECT_EQ(cheddar.ingredientOption->status, OptionStatusEnum::Inactive);
}

TEST(IngredientCategoryDto, AllKeysRequiredAndWritten) {
    const auto category =
        fromJsonText<IngredientCategoryDto>(R"({"id": 5, "name": "Dairy", "connectedOptionsCount": 4})");
    // The copy takes its count from the original, 4 + 1 = 5, while id and name carry over
    // unchanged.
    const auto raised = copyWith(
        category, set(&IngredientCategoryDto::connectedOptionsCount, category.connectedOptionsCount + 1));
    expectSameJson(recordToJson(raised),
                   Json::parse(R"({"id": 5, "name": "Dairy", "connectedOptionsCount": 5})"));
    EXPECT_THROW(fromJsonText<IngredientCategoryDto>(R"({"id": 5, "name": "Dairy"})"), JsonReadError);
}

TEST(DishIngredientsDto, ReadsTheRecipeAndWritesItBack) {
    const auto recipe = recordFromJson<DishIngredientsDto>(fixture("ingredient/recipe.json"));
    EXPECT_EQ(recipe.name, R"({"en": "Tomato soup"})"); // kept as received
    ASSERT_EQ(recipe.productIngredients.size(), 2u);
    EXPECT_EQ(recipe.productIngredients[0].quantity, 0.25);
    EXPECT_EQ(recipe.productIngredients[0].ingredient->flowchartUnits, "g");
    // An ingredient without a quantity stays without one; reading it as 0 would turn "not given"
    // into an amount.
    EXPECT_FALSE(recipe.productIngredients[1].quantity.has_value());
    EXPECT_FALSE(recipe.productIngredients[1].ingredient->unit.has_value());
    ASSERT_EQ(recipe.productSemiProducts.size(), 1u);
    EXPECT_TRUE(recipe.hasRecipe());
    expectSameJson(recordToJson(recipe), fixture("ingredient/recipe.written.json"));

    // The id alone makes a valid record. Both lists then read as empty, count as no recipe, and
    // are still written as [].
    const auto none = fromJsonText<DishIngredientsDto>(R"({"id": 101})");
    EXPECT_FALSE(none.hasRecipe());
    expectSameJson(recordToJson(none),
                   Json::parse(R"({"id": 101, "productIngredients": [], "productSemiProducts": []})"));
}

TEST(DishIngredientsDto, SemiFinishedProductIsARecordOfItsOwn) {
    // One JSON object feeds both types, so any difference between the results comes from the type
    // and not from the data.
    const Json item = Json::parse(R"({"id": 31, "name": "Tomato", "unit": "kg"})");
    const auto ingredient = recordFromJson<DishIngredientDto>(item);
    const auto semi = recordFromJson<SemiFinishedProductDto>(item);
    EXPECT_EQ(toText(semi), "SemiFinishedProductDto(id: 31, name: Tomato, unit: kg, flowchartUnits: null)");
    EXPECT_EQ(toText(ingredient).rfind("DishIngredientDto(", 0), 0u);
    // Equal input must not make the two types hash alike, so the field values alone are not enough
    // for the hash.
    EXPECT_NE(std::hash<DishIngredientDto>{}(ingredient), std::hash<SemiFinishedProductDto>{}(semi));
}

TEST(IngredientRecords, BadInputNamesTheField) {
    struct Case {
        // The cases read different record types, so each one wraps its own call; the value read is
        // dropped because the error is what counts.
        std::function<void()> read;
        const char* path;
    };
    const Case cases[] = {
        {[] { fromJsonText<IngredientDto>(R"({"id": 1, "name": "x", "ingredientCategoryId": 2})"); },
         "willUseAsOption"},
        {[] { fromJsonText<IngredientDto>(R"({"id": 1, "name": "x", "willUseAsOption": true})"); },
         "ingredientCategoryId"},
        {[] {
             // The option carries a full set of keys so that its status is the one bad value.
             // SoldOut is a product status in other records but is not accepted for an option.
             fromJsonText<IngredientDto>(
                 R"({"id": 1, "name": "x", "ingredientCategoryId": 2, "willUseAsOption": true, "ingredientOption":
                     {"id": 1, "status": "SoldOut", "name": "{}", "price": 1, "costPrice": 1, "incomePrice": 1,
                      "units": "g"}})");
         },
         "ingredientOption.status"},
        {[] {
             // The ingredient has an id but no name, and the path passes through the list position
             // and the inner record to reach it.
             fromJsonText<DishIngredientsDto>(
                 R"({"id": 1, "productIngredients": [{"ingredient": {"id": 3}}]})");
         },
         "productIngredients[0].ingredient.name"},
        {[] { fromJsonText<DishIngredientsDto>(R"({"id": 1, "productSemiProducts": [{"quantity": "1"}]})"); },
         "productSemiProducts[0].quantity"},
        {[] { fromJsonText<ProductIngredientCount>(R"({"name": ["Soup"]})"); }, "name"},
    };
    for (const auto& c : cases) {
        expectReadFailsAt(c.read, c.path);
    }
}

TEST(ProductIngredientCount, NameIsOptionalButDecodedLikeOthers) {
    struct Case {
        const char* json;
        const char* name;
        std::int64_t count;
    };
    // The name is JSON inside JSON. The outer parse turns the escaped quotes and \n into real
    // characters, and the resulting text is decoded a second time into languages. An absent or
    // null name gives an empty map and thus an empty text, while a text that cannot be decoded,
    // such as Cheddar, gives the error name.
    const Case cases[] = {
        {R"({"productId": 101})", "", 0}, // no name: an empty map
        {R"({"productId": 101, "name": null, "count": null})", "", 0},
        {R"({"ingredientId": 56, "name": "{\"en\": \"Cheddar\",\n\"et\": \"Tšeddar\"}", "count": 3})",
         "Tšeddar", 3},
        {R"({"ingredientId": 56, "name": "Cheddar", "count": 1})", "no name error", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto total = fromJsonText<ProductIngredientCount>(c.json);
        EXPECT_EQ(total.name("et"), c.name);
        EXPECT_EQ(total.count, c.count);
    }
    const auto empty = fromJsonText<ProductIngredientCount>(R"({"productId": 101})");
    EXPECT_TRUE(empty.nameTranslations.empty());
    // Name and count are written even though the input had neither, as {} and 0, while the absent
    // ingredient id is left out.
    expectSameJson(recordToJson(empty), Json::parse(R"({"productId": 101, "name": {}, "count": 0})"));
}
