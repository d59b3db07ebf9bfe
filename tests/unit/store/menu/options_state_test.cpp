/*
 * Checks OptionsState, which keeps ingredient categories with their option counts, the ingredients
 * that are used as options, and the selected category. Tests fill the fake backend, run initState
 * and then send events or select a category, comparing counts as text such as "1(3)". Single
 * records for events come from separate maps, so a fetched record can differ from the loaded one.
 * The busy marks belong to the fixture and reach the store through a callback.
 */
#include "support/coro_wait.h"
#include "unit/store/menu/menu_fakes.h"

#include <gtest/gtest.h>

using menu_json::event;

namespace {

IngredientCategoryDto ingredientCategory(std::int64_t id, std::int64_t count) {
    return {id, "Category " + std::to_string(id), count};
}

// The option id is ten times the ingredient id, so 30 in an option list means ingredient 3. An
// ingredient not used as an option gets no option record at all. The id is appended to the name,
// giving "I2" or "Renamed2".
IngredientDto ingredient(std::int64_t id, std::int64_t categoryId, bool asOption = true,
                         const char* name = "I") {
    IngredientDto i;
    i.id = id;
    i.name = name + std::to_string(id);
    i.ingredientCategoryId = categoryId;
    i.willUseAsOption = asOption;
    if (asOption) {
        OptionDto option;
        option.id = id * 10;
        i.ingredientOption = option;
    }
    return i;
}

class OptionsStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counts are set independently of the ingredients: category 1 says 3 but has two of
        // them. A count derived from the ingredient list would therefore show up as a wrong number
        // in the tests.
        backend->categories = {ingredientCategory(1, 3), ingredientCategory(2, 0), ingredientCategory(3, 2)};
        backend->ingredients = {ingredient(1, 1), ingredient(2, 1), ingredient(3, 3)};
        OptionsServices services;
        services.backend = backend;
        services.currentBranch = [this]() -> std::optional<BranchModel> { return branch; };
        services.subscribe = hub.subscriber();
        services.optionMarks = [this] { return &marks; };
        store = std::make_unique<OptionsState>(services);
    }

    // "id(count)" of each entry.
    static std::string counts(const std::vector<IngredientCategoryDto>& categories) {
        std::string out;
        for (const auto& c : categories)
            out += (out.empty() ? "" : " ") + std::to_string(c.id) + "(" +
                   std::to_string(c.connectedOptionsCount) + ")";
        return out;
    }
    std::vector<std::int64_t> optionIds() const {
        std::vector<std::int64_t> out;
        for (const auto& o : store->options())
            out.push_back(o.id);
        return out;
    }

    std::shared_ptr<FakeOptionsBackend> backend = std::make_shared<FakeOptionsBackend>();
    std::optional<BranchModel> branch = demoBranch(true, true);
    FakeHub hub;
    BusyMarks marks;
    std::unique_ptr<OptionsState> store;
};

TEST_F(OptionsStateTest, LoadCountsAndSyntheticEntry) {
    // A record with the id of the synthetic entry is discarded. The entry is built anew from the
    // others, 3 + 0 + 2 = 5, without the 99.
    backend->categories.push_back({-1, "stale", 99});
    waitForTask(store->initState());
    EXPECT_EQ(counts(store->allCategories()), "-1(5) 1(3) 2(0) 3(2)");
    EXPECT_EQ(store->allCategories().front().name, "editMenuPage.all");
    // Categories without options are hidden from this list but stay in allCategories().
    EXPECT_EQ(counts(store->categories()), "-1(5) 1(3) 3(2)");
    EXPECT_EQ(optionIds(), (std::vector<std::int64_t>{10, 20, 30}));
    EXPECT_EQ(hub.methods,
              (std::vector<QString>{"ingredient_created", "ingredient_updated", "ingredient_deleted",
                                    "ingredient_category_created", "ingredient_category_updated",
                                    "ingredient_category_deleted"}));

    store->updateCategoriesList({ingredientCategory(1, 0), ingredientCategory(2, 0)});
    EXPECT_EQ(counts(store->allCategories()), "-1(0) 1(0) 2(0)");
    // With a total of 0 even the synthetic entry is hidden.
    EXPECT_TRUE(store->categories().empty());
}

TEST_F(OptionsStateTest, LoadFailures) {
    // Categories: an HTTP failure is only logged; options: it ends the start-up before the subscriptions.
    backend->failCategories = true;
    waitForTask(store->getCategories());
    EXPECT_TRUE(store->allCategories().empty());
    backend->failIngredients = true;
    // The categories still fail here as well, but that failure does not stop the start-up. The
    // exception comes from the ingredients.
    EXPECT_THROW(waitForTask(store->initState()), ApiException);
    EXPECT_TRUE(hub.methods.empty());
}

TEST_F(OptionsStateTest, SelectionFiltersOptionsAndSkipsIngredientsWithoutOption) {
    backend->ingredients.push_back(ingredient(4, 3, false));
    waitForTask(store->initState());
    // The first argument is the row among the shown categories, the second the id. Category 2 has
    // no options and is hidden, so category 3 is in row 2. Its ingredient 4 has no option and adds
    // nothing to the result.
    store->selectCategory(2, 3);
    EXPECT_EQ(optionIds(), std::vector<std::int64_t>{30});
    EXPECT_EQ(store->selectedIndex(), 2);
    store->selectCategory(0, -1);
    EXPECT_EQ(optionIds(), (std::vector<std::int64_t>{10, 20, 30}));
    EXPECT_NE(store->toString().indexOf("selectedIndex: 0"), -1);
}

TEST_F(OptionsStateTest, StatusThenBoltThenWoltStoppingAtAFailure) {
    // The flags say which delivery services the branch has, failing names the step that breaks,
    // and markLeft tells whether option 7 is still marked busy afterwards.
    struct Case {
        bool bolt, wolt;
        std::string failing;
        std::vector<std::string> calls;
        bool markLeft;
    };
    // The calls stop at the failing step. If "status" fails, neither service is called and the
    // mark ends. If "bolt" fails, "wolt" is skipped, but the status has already been changed, so
    // the mark stays.
    const std::vector<Case> cases = {
        {true, true, "", {"status 7 Inactive", "bolt", "wolt"}, true},
        {false, false, "", {"status 7 Inactive"}, true},
        {true, true, "status", {"status 7 Inactive"}, false},
        {true, true, "bolt", {"status 7 Inactive", "bolt"}, true},
    };
    for (const auto& c : cases) {
        backend->calls.clear();
        backend->failing =
            c.failing.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.failing};
        branch = demoBranch(c.bolt, c.wolt);
        // Long enough that no mark runs out between the request and the check.
        marks.setConfirmationLimit(std::chrono::hours(1));
        const bool fails = !c.failing.empty();
        if (fails)
            EXPECT_THROW(waitForTask(store->updateOptionStatus(7, OptionStatusEnum::Inactive)), ApiException);
        else
            waitForTask(store->updateOptionStatus(7, OptionStatusEnum::Inactive));
        EXPECT_EQ(backend->calls, c.calls) << c.failing;
        // A failed status request ends its mark; a failed push leaves it for the event.
        EXPECT_EQ(marks.contains(7), c.markLeft) << c.failing;
        // The marks live as long as the fixture, so the next case would find 7 still marked
        // without this loop.
        while (marks.contains(7))
            marks.confirm(7);
    }
}

TEST_F(OptionsStateTest, IngredientStatusEventReplacesTheOption) {
    waitForTask(store->initState());
    store->onIngredientStatusChangedEvent(2, OptionStatusEnum::Inactive);
    // Ingredient 2 is at index 1. Its option gets the new status while its name and the
    // neighbouring ingredient stay as they were.
    EXPECT_EQ(store->ingredients()[1].ingredientOption->status, OptionStatusEnum::Inactive);
    EXPECT_EQ(store->ingredients()[0].ingredientOption->status, OptionStatusEnum::Active);
    EXPECT_EQ(store->ingredients()[1].name, "I2");
}

TEST_F(OptionsStateTest, IngredientEvents) {
    waitForTask(store->initState());
    const auto ids = [this] {
        std::vector<std::int64_t> out;
        for (const auto& i : store->ingredients())
            out.push_back(i.id);
        return out;
    };
    backend->singleIngredients[2] = ingredient(2, 1, true, "Renamed");
    backend->singleIngredients[5] = ingredient(5, 3);
    backend->singleIngredients[6] = ingredient(6, 3, false);
    // Ingredient 1 was loaded as an option and is fetched here as none, so its update has to work
    // like a removal.
    backend->singleIngredients[1] = ingredient(1, 1, false);

    waitForTask(store->onIngredientEvent(event("ingredient_updated", 2)));
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(store->ingredients()[1].name, "Renamed2");
    // The ingredient was an option before and after the update, so no count changes.
    EXPECT_EQ(counts(store->allCategories()), "-1(5) 1(3) 2(0) 3(2)");

    waitForTask(store->onIngredientEvent(event("INGREDIENT_UPDATED", 5))); // becomes an option
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 2, 3, 5}));
    // Ingredient 5 was not listed before, so its update adds it: category 3 goes from 2 to 3 and
    // the total from 5 to 6.
    EXPECT_EQ(counts(store->allCategories()), "-1(6) 1(3) 2(0) 3(3)");

    waitForTask(store->onIngredientEvent(event("INGREDIENT_CREATED", 6)));  // not an option
    waitForTask(store->onIngredientEvent(event("INGREDIENT_DELETED", 99))); // not listed
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 2, 3, 5}));

    waitForTask(store->onIngredientEvent(event("INGREDIENT_UPDATED", 1))); // no longer an option
    waitForTask(store->onIngredientEvent(event("INGREDIENT_DELETED", 3)));
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{2, 5}));
    // Ingredient 1 leaves category 1, 3 to 2, and ingredient 3 leaves category 3, 3 to 2. The
    // total falls by one each time, from 6 to 4.
    EXPECT_EQ(counts(store->allCategories()), "-1(4) 1(2) 2(0) 3(2)");

    // Ingredient 42 is not in the backend, so the fetch fails. That and an empty payload both
    // throw and leave the list alone.
    EXPECT_ANY_THROW(waitForTask(store->onIngredientEvent(event("INGREDIENT_UPDATED", 42))));
    EXPECT_ANY_THROW(waitForTask(store->onIngredientEvent(Json::array())));
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{2, 5}));
}

TEST_F(OptionsStateTest, CategoryEventsAndSelectionAfterDeletion) {
    waitForTask(store->initState());
    backend->singleCategories[4] = ingredientCategory(4, 1);
    backend->singleCategories[1] = {1, "Renamed", 3};
    waitForTask(store->onIngredientCategoryEvent(event("INGREDIENT_CATEGORY_CREATED", 4)));
    waitForTask(store->onIngredientCategoryEvent(event("INGREDIENT_CATEGORY_UPDATED", 1)));
    // Appended, the synthetic count left as it was.
    EXPECT_EQ(counts(store->allCategories()), "-1(5) 1(3) 2(0) 3(2) 4(1)");
    EXPECT_EQ(store->allCategories()[1].name, "Renamed");

    // Deleting an earlier category keeps the selection on its category.
    store->selectCategory(3, 4);
    waitForTask(store->onIngredientCategoryEvent(event("INGREDIENT_CATEGORY_DELETED", 1)));
    EXPECT_EQ(store->selectedIndex(), 2);
    EXPECT_EQ(store->selectedCategoryId(), 4);
    // Deleting the selected one selects the all-category; its ingredients stay listed.
    store->selectCategory(1, 3);
    waitForTask(store->onIngredientCategoryEvent(event("INGREDIENT_CATEGORY_DELETED", 3)));
    EXPECT_EQ(store->selectedIndex(), 0);
    EXPECT_EQ(store->selectedCategoryId(), -1);
    EXPECT_EQ(store->options().size(), 3u);
}

TEST_F(OptionsStateTest, SelectionStaysOnItsCategoryOrFallsBackToTheAllCategory) {
    // Matches the two ingredients of category 1, so deleting both brings its count to 0 and hides
    // it.
    backend->categories[0] = ingredientCategory(1, 2);
    backend->singleIngredients[4] = ingredient(4, 2);
    backend->singleIngredients[5] = ingredient(5, 3);
    waitForTask(store->initState());
    const auto selection = [this] {
        return std::to_string(store->selectedIndex()) + " " + std::to_string(store->selectedCategoryId());
    };
    // Shown: all, 1 (2), 3 (1); the last one is chosen.
    store->selectCategory(2, 3);
    // Category 1 above it loses its last option: the highlight moves up with category 3.
    for (const auto id : {1, 2})
        waitForTask(store->onIngredientEvent(event("INGREDIENT_DELETED", id)));
    EXPECT_EQ(counts(store->categories()), "-1(2) 3(2)");
    EXPECT_EQ(selection(), "1 3");
    EXPECT_EQ(optionIds(), std::vector<std::int64_t>{30});
    // Category 2 above it gets its first option: the highlight moves down with it.
    waitForTask(store->onIngredientEvent(event("INGREDIENT_CREATED", 4)));
    // Category 2 goes from 0 to 1 and appears before category 3, which moves from row 1 to row 2.
    EXPECT_EQ(selection(), "2 3");
    // A reload that leaves it elsewhere in the list.
    store->updateCategoriesList({ingredientCategory(3, 1), ingredientCategory(2, 1)});
    // The new list puts 3 directly behind the all-category, so its row is 1 again although its id
    // has not changed.
    EXPECT_EQ(selection(), "1 3");
    // Another category losing an option keeps the choice where it is.
    store->selectCategory(2, 2);
    waitForTask(store->onIngredientEvent(event("INGREDIENT_CREATED", 5)));
    EXPECT_EQ(selection(), "2 2");

    // The chosen category losing its last option gives way to the all-category.
    waitForTask(store->onIngredientEvent(event("INGREDIENT_DELETED", 4)));
    EXPECT_EQ(selection(), "0 -1");
    // With category 2 back at 0 the selection falls back, and the options of ingredients 3 and 5
    // are listed without a filter.
    EXPECT_EQ(optionIds(), (std::vector<std::int64_t>{30, 50}));
}

} // namespace
