/*
 * Covers the ingredient rows and the dialog state that fetches them. The row tests turn JSON
 * records into items and compare the quantity text and name. The dialog tests replace the fetcher
 * with coroutines that answer at once, throw or answer late, then set a product id and read back
 * what the dialog shows. The fetcher is shared by all dialogs, so it must be set before a product
 * id and cleared after each test.
 */
#include "http/api_exception.h"
#include "support/coro_wait.h"
#include "widget/ingredients_dialog/ingredient_table_item.h"
#include "widget/ingredients_dialog/ingredients_dialog_state.h"

#include <QCoro/QCoroTimer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(IngredientTableItem, QuantityTexts) {
    struct Case {
        Json entry;
        const char* text;
        const char* name;
    };
    // The text is the quantity, a space and the unit. The flowchart unit wins over the plain one
    // without converting the number, a missing quantity reads 0, and a missing unit leaves the
    // space at the end.
    const Case cases[] = {
        {{{"quantity", 1.0}, {"ingredient", {{"id", 1}, {"name", "Beef"}, {"unit", "kg"}}}}, "1 kg", "Beef"},
        {{{"quantity", 1.5}, {"ingredient", {{"id", 1}, {"name", "Beef"}, {"unit", "kg"}}}},
         "1.5 kg",
         "Beef"},
        {{{"quantity", 0.1},
          {"ingredient", {{"id", 1}, {"name", "Salt"}, {"unit", "kg"}, {"flowchartUnits", "g"}}}},
         "0.1 g",
         "Salt"},
        {{{"quantity", 150}, {"ingredient", {{"id", 1}, {"name", "Bun"}}}}, "150 ", "Bun"},
        {{{"ingredient", {{"id", 1}, {"name", "Water"}, {"unit", "l"}}}}, "0 l", "Water"},
        {{{"quantity", 2.25}}, "2.25 ", ""},
    };
    for (const auto& c : cases) {
        const auto item =
            IngredientTableItem::fromProductIngredient(recordFromJson<ProductIngredientDto>(c.entry));
        EXPECT_EQ(item.quantityText(), QString::fromUtf8(c.text)) << c.entry.dump();
        EXPECT_EQ(item.name, c.name);
    }
    const auto semi = IngredientTableItem::fromProductSemiProduct(recordFromJson<ProductSemiProductDto>(
        {{"quantity", 0.025}, {"semiFinishedProduct", {{"id", 2}, {"name", "Sauce"}, {"unit", "kg"}}}}));
    EXPECT_EQ(semi.quantityText(), QStringLiteral("0.025 kg"));
}

class IngredientsDialogStateTest : public ::testing::Test {
protected:
    // Clears the shared fetcher, since a lambda left behind could still refer to local variables
    // of a finished test.
    void TearDown() override { IngredientsDialogState::setFetcher({}); }
};

TEST_F(IngredientsDialogStateTest, FetchesAtOpeningAndShowsEmptyOnFailure) {
    int fetches = 0;
    IngredientsDialogState::setFetcher([&](std::int64_t id) -> QCoro::Task<DishIngredientsDto> {
        ++fetches;
        // Product 9 stands for a failed request; the error must end inside the dialog as an empty
        // recipe.
        if (id == 9)
            throw ApiException(ApiErrorKind::badResponse, ApiRequest{}, std::nullopt, QStringLiteral("no"),
                               true);
        co_return recordFromJson<DishIngredientsDto>(
            {{"id", id},
             {"photoUrl", "http://127.0.0.1/p.png"},
             {"productSemiProducts",
              {{{"quantity", 2.0}, {"semiFinishedProduct", {{"id", 3}, {"name", "Dough"}}}}}}});
    });
    IngredientsDialogState dialog;
    dialog.setProductId(4);
    // The fetcher never suspends, so the answer is expected to be in place as soon as the id has
    // been set.
    EXPECT_FALSE(dialog.loadingState()->isLoading());
    EXPECT_TRUE(dialog.hasRecipe());
    EXPECT_TRUE(dialog.ingredientItems().isEmpty());
    ASSERT_EQ(dialog.semiProductItems().size(), 1);
    EXPECT_EQ(dialog.semiProductItems()[0].toMap()["quantityText"].toString(), QStringLiteral("2 "));
    EXPECT_EQ(dialog.photoUrl(), QStringLiteral("http://127.0.0.1/p.png"));

    // Same dialog, so this also shows that a failure clears the recipe and photo of the product
    // before it.
    dialog.setProductId(9);
    EXPECT_FALSE(dialog.hasRecipe());
    EXPECT_FALSE(dialog.loadingState()->isLoading());
    EXPECT_TRUE(dialog.photoUrl().isEmpty());
    EXPECT_EQ(fetches, 2);
}

TEST_F(IngredientsDialogStateTest, LateRepliesAreDropped) {
    IngredientsDialogState::setFetcher([](std::int64_t id) -> QCoro::Task<DishIngredientsDto> {
        // Product 1 answers after 80 ms and the others after 10 ms, so the first request finishes
        // last.
        co_await QCoro::sleepFor(std::chrono::milliseconds(id == 1 ? 80 : 10));
        Json entry = {{"quantity", id}, {"ingredient", {{"id", 1}, {"name", "X"}}}};
        Json recipe = {{"id", id}, {"productIngredients", Json::array({entry})}};
        co_return recordFromJson<DishIngredientsDto>(recipe);
    });
    IngredientsDialogState dialog;
    dialog.setProductId(1);
    EXPECT_TRUE(dialog.loadingState()->isLoading());
    dialog.setProductId(2);
    // The spy starts after both ids are set, so it counts just the changes made by answers.
    QSignalSpy changed(&dialog, &IngredientsDialogState::recipeChanged);
    ASSERT_TRUE(changed.wait(500));
    // 150 ms outlasts the 80 ms of the first request, so its late answer has time to arrive and be
    // ignored.
    EXPECT_FALSE(changed.wait(150)); // the first product's answer changes nothing
    EXPECT_EQ(dialog.recipe()->id, 2);

    // Closed while the fetch runs: the answer has nothing to reach.
    auto closed = std::make_unique<IngredientsDialogState>();
    closed->setProductId(1);
    closed.reset();
    // Waits past the 80 ms so the coroutine resumes after its dialog is gone; touching the
    // destroyed state would show up here.
    QTest::qWait(120);
}

} // namespace
