/*
 * Drives a MenuState against an in-memory backend and a fake hub, mostly by loading a small menu,
 * applying one event and comparing the whole category list as text. A product or category event
 * carries just a type and an id, so a test first puts the record to be fetched into the backend's
 * maps. Requests are coroutines, normally run to their end by waitForTask, which also passes their
 * exceptions on to the test. The base fixture owns backend, hub and branch and hands them to the
 * store through its services. Derived fixtures add a table of product events and a list of
 * customers to page through.
 */
#include "store/menu/menu_tree.h"
#include "support/coro_wait.h"
#include "support/preferences_fixture.h"
#include "unit/store/menu/menu_fakes.h"

#include <QSignalSpy>

using namespace menu_json;

namespace {

class MenuStateTest : public PreferencesFixture {
protected:
    void SetUp() override {
        PreferencesFixture::SetUp();
        makeStore();
    }
    // Kept apart from SetUp so that a test can swap in a store that has not been initialised yet.
    // Backend and hub survive the swap, so a test that counts calls or subscriptions has to clear
    // their records itself.
    void makeStore() {
        MenuServices services;
        services.backend = backend;
        // The branch is read at each call, not copied into the services, so branch.reset() in a
        // test takes effect on a store that already exists.
        services.currentBranch = [this]() -> std::optional<BranchModel> { return branch; };
        services.subscribe = hub.subscriber();
        services.ingredientStatusChanged = [this](std::int64_t id, OptionStatusEnum status) {
            ingredientEvents.push_back({id, status});
        };
        // The short limit lets the busy-mark test see a mark run out in real time instead of
        // mocking a clock.
        services.busyMarkLimit = std::chrono::milliseconds(30);
        store = std::make_unique<MenuState>(services);
    }

    // Ids of the categories in list order, each followed by its product ids.
    std::string shape() const {
        std::string out;
        // A missing id prints as 0, while the "All" entry shows up as -1. Category 2 with products
        // 1 and 3 becomes "2:1,3", and one without products would be "2:". The separating blank is
        // added only when something has been written before.
        for (const auto& c : store->categories()) {
            out += (out.empty() ? "" : " ") + std::to_string(c.id.value_or(0)) + ":";
            for (std::size_t i = 0; i < c.products.size(); ++i)
                out += (i ? "," : "") + std::to_string(c.products[i].id.value_or(0));
        }
        return out;
    }
    // Replaces the backend's whole reply and waits until the store has taken it in, so a second
    // call acts as a reload. An empty category array still sends one menu and therefore empties
    // the store's list. That differs from setting backend->menus to an empty array, which means no
    // menu at all and leaves the old list standing.
    void load(Json categories, Json groups = Json::array()) {
        backend->menus = menu(std::move(categories), std::move(groups));
        waitForTask(store->getMenuRequest());
    }

    // Shared with the store, so records and failure switches set in the middle of a test apply to
    // the store's next request.
    std::shared_ptr<FakeMenuBackend> backend = std::make_shared<FakeMenuBackend>();
    std::optional<BranchModel> branch = demoBranch();
    FakeHub hub;
    std::vector<std::pair<std::int64_t, OptionStatusEnum>> ingredientEvents;
    // Declared last and so destroyed first: the callbacks given to it capture this fixture and use
    // the members above, which must outlive it.
    std::unique_ptr<MenuState> store;
};

TEST_F(MenuStateTest, MenuLoadBuildsAllSortedAndDeduplicated) {
    // One record is placed in two categories to show that "All" lists it once while both
    // categories keep it.
    const Json shared = product(1, {2, 3});
    backend->menus =
        menu(Json::array({category(3, {shared, product(4, {3})}, 5), category(9, Json::array(), 0),
                          category(2, {shared, product(5, {2}, "Inactive")}, 1)}));
    // The helper returns an array of menus, so its first element is taken out to put a second menu
    // beside the first one.
    backend->menus.push_back(menu(Json::array({category(50, {product(50)}, 0)}))[0]);
    waitForTask(store->getMenuRequest());

    // The empty category is dropped, the second menu ignored, equal records listed once in "All".
    EXPECT_EQ(shape(), "-1:1,4,5 2:1,5 3:1,4");
    // Refers into the store's own list, so it is read only until the load further down replaces
    // that list.
    const auto& all = store->categories().front();
    // Named in each interface language.
    for (const auto& [language, name] : std::vector<std::pair<std::string, std::string>>{
             {"en", "All"}, {"et", "Kõik"}, {"ru", "Все"}, {"uk", "Усі"}})
        EXPECT_EQ(all.name(language), name) << language;
    // The "All" entry is no part of the reply, so the store has to fill in its menu and branch ids
    // itself.
    EXPECT_EQ(all.menuId, 7);
    EXPECT_EQ(all.branchId, 1);

    // Records that differ in any field are two entries.
    load(Json::array({category(2, {product(1, {2})}, 1), category(3, {product(1, {3})}, 2)}));
    // Both records have id 1 and differ in their category ids. Comparing by id alone would give
    // "-1:1" here.
    EXPECT_EQ(shape(), "-1:1,1 2:1 3:1");
}

TEST_F(MenuStateTest, MenuWithoutProductsHasNoAllAndEmptyOrFailedReplyKeepsCatalogue) {
    // A category without products is dropped, and with nothing left no "All" entry is made either,
    // so the list is empty rather than holding a lone "-1:".
    load(Json::array({category(2, Json::array(), 1)}));
    EXPECT_TRUE(store->categories().empty());
    EXPECT_FALSE(store->hasCategories());

    load(Json::array({category(2, {product(1, {2})}, 1)}));
    backend->menus = Json::array();
    waitForTask(store->getMenuRequest());
    // An object stands where an array of menus is expected. The request has to swallow this,
    // because an exception would come out of waitForTask and fail the test.
    backend->menus = Json::object({{"not", "a menu"}});
    waitForTask(store->getMenuRequest());
    EXPECT_EQ(shape(), "-1:1 2:1");

    branch.reset();
    // Forgets the calls of the loads above, so that the check shows that a store without a branch
    // sends no request.
    backend->calls.clear();
    waitForTask(store->getMenuRequest());
    EXPECT_TRUE(backend->calls.empty());
}

TEST_F(MenuStateTest, CategoriesWithoutPositionSortAsZeroAndEqualPositionsKeepMenuOrder) {
    load(Json::array({category(4, {product(4)}, 2), category(5, {product(5)}), category(6, {product(6)}, 0),
                      category(7, {product(7)}, -3)}));
    // "All" has position -1, so it is not necessarily the first entry: category 7 at -3 comes
    // before it. Category 5 has no position and counts as 0, level with 6, and the two stay in the
    // order of the reply. Category 4 at position 2 ends the list.
    EXPECT_EQ(shape(), "7:7 -1:4,5,6,7 5:5 6:6 4:4");
}

TEST_F(MenuStateTest, TreeHoldsGroupsByLastChildAndLeavesOrphansOut) {
    // The last two arguments are position and group id. Categories 10 and 11 belong to group 1, 12
    // stands alone, and 13 names group 99, which the reply does not contain.
    load(Json::array({category(10, {product(1)}, 4, 1), category(11, {product(2)}, 2, 1),
                      category(12, {product(3)}, 3), category(13, {product(4)}, 1, 99)}),
         Json::array({group(1), group(2)}));
    const auto& tree = store->parsedCategories();
    std::string text;
    // A node holds either a group or a single category. The category pointer is followed only when
    // no group is set.
    for (const auto& node : tree) {
        text += node.parrentGroupModel ? "G" + std::to_string(node.parrentGroupModel->id) + "("
                                       : "C" + std::to_string(*node.productCategoryDto->id);
        for (const auto& child : node.children)
            text += std::to_string(*child.id) + ";";
        text += (node.parrentGroupModel ? ")" : "") + std::string("@") + std::to_string(node.position) + " ";
    }
    // The empty group 2 stays at 0, group 1 sorts by its last child (position 4), 13 has no group.
    EXPECT_EQ(text, "C-1@-1 G2()@0 C12@3 G1(11;10;)@4 ");
    // The flat list still has the orphan: "All" and four categories make 5, while the tree shows
    // four nodes without 13.
    EXPECT_EQ(store->categories().size(), 5u);

    // The tree follows a change of the categories.
    store->removeCategory(12);
    // Without category 12 the nodes left are "All", group 2 and group 1.
    EXPECT_EQ(store->parsedCategories().size(), 3u);
}

// One row of the table: the event type as sent, the record the backend has for it, and the whole
// list expected afterwards. A null record also switches the test to its delete branch.
struct ProductCase {
    const char* name;
    std::string type;
    Json fetched; // what GET /products/{id} answers; null for a delete
    std::string expected;
};

// The fixture's SetUp runs for each row, so no row sees the changes of another.
class ProductEventTest : public MenuStateTest, public ::testing::WithParamInterface<ProductCase> {};

TEST_P(ProductEventTest, AppliesTheEvent) {
    const auto& c = GetParam();
    // Before the event the shape is "-1:1,3,4 2:1,3 3:4", and each expected text in the table is
    // to be read against it.
    load(
        Json::array({category(2, {product(1, {2}), product(3, {2})}, 1), category(3, {product(4, {3})}, 2)}));
    backend->categories[8] = category(8, {product(20, {8})}, 2);
    // Created empty, or its dishes are off the web shop: the server lists none of them.
    backend->categories[9] = category(9, Json::array(), 3);
    Json otherMenu = category(10, Json::array(), 4);
    // The id differs from that of the loaded menu, so category 10 can be fetched but must not be
    // listed. Category 11, named in the same row, is given to the backend nowhere and stands for a
    // failing fetch.
    otherMenu["menuId"] = 99;
    backend->categories[10] = otherMenu;
    std::int64_t id = 1;
    // For a delete the id stays 1 and no product is put into the backend, so handling the event
    // cannot depend on fetching the record.
    if (!c.fetched.is_null()) {
        id = c.fetched["id"].get<std::int64_t>();
        backend->products[id] = c.fetched;
    }
    // Takes the property's value at each signal, since looking at it after the event would show
    // only the final, cleared value.
    std::vector<std::optional<std::int64_t>> published;
    QObject::connect(store.get(), &MenuState::deletedProductsIdChanged,
                     [&] { published.push_back(store->deletedProductsId()); });

    waitForTask(store->onProductEvent(event(c.type, id)));
    EXPECT_EQ(shape(), c.expected) << c.name;
    if (c.fetched.is_null()) {
        // The deleted id is set and then cleared again, which gives two signals: first 1, then no
        // value.
        ASSERT_EQ(published.size(), 2u);
        EXPECT_EQ(published[0], 1);
        EXPECT_EQ(published[1], std::nullopt);
    } else {
        EXPECT_TRUE(published.empty());
    }
}

// In the rows, an updated product that is already in "All" keeps its place there, an unknown one
// goes to the front, and a created one goes to the end. The same difference shows in a category:
// moving 1 into category 3 gives "3:1,4", creating 9 there gives "3:4,9". A category that is not
// listed yet is fetched and added, as "8:20" or "9:21". Tests are named by index because
// GoogleTest accepts only letters, digits and underscores in such names; the readable text appears
// in the failure message instead.
INSTANTIATE_TEST_SUITE_P(
    Table, ProductEventTest,
    ::testing::Values(ProductCase{"lower-case type is read in upper case", "product_updated",
                                  product(1, {2}, "SoldOut"), "-1:1,3,4 2:1,3 3:4"},
                      ProductCase{"moved product leaves A, goes to the front of B, stays in All",
                                  "PRODUCT_UPDATED", product(1, {3}), "-1:1,3,4 2:3 3:1,4"},
                      ProductCase{"status change of an unknown product goes to the front of All",
                                  "PRODUCT_STATUS_CHANGED", product(9, {3}), "-1:9,1,3,4 2:1,3 3:9,4"},
                      ProductCase{"created product is appended to All and its categories", "Product_Created",
                                  product(9, {3, 2}), "-1:1,3,4,9 2:1,3,9 3:4,9"},
                      ProductCase{"created product in a category not listed lists both, in All too",
                                  "PRODUCT_CREATED", product(20, {8}), "-1:1,3,4,20 2:1,3 3:4 8:20"},
                      ProductCase{"created product off the web shop still lists its new category",
                                  "PRODUCT_CREATED", product(21, {9}, "Active", {{"status", "Inactive"}}),
                                  "-1:1,3,4,21 2:1,3 3:4 9:21"},
                      ProductCase{"every category a created product names is listed, not only the first",
                                  "PRODUCT_CREATED", product(22, {2, 9}), "-1:1,3,4,22 2:1,3,22 3:4 9:22"},
                      ProductCase{"an updated product that joins an empty category lists it",
                                  "PRODUCT_UPDATED", product(1, {2, 9}), "-1:1,3,4 2:1,3 3:4 9:1"},
                      ProductCase{"a category of another menu or one that fails to load stays out",
                                  "PRODUCT_CREATED", product(23, {3, 10, 11}), "-1:1,3,4,23 2:1,3 3:4,23"},
                      ProductCase{"deleted product leaves every category and is published once",
                                  "PRODUCT_DELETED", nullptr, "-1:3,4 2:3 3:4"},
                      ProductCase{"a type of no product event changes nothing", "PRODUCT_CATEGORY_UPDATED",
                                  product(1), "-1:1,3,4 2:1,3 3:4"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(MenuStateTest, ProductEventFailuresChangeNothing) {
    load(Json::array({category(2, {product(1, {2})}, 1)}));
    const std::string before = shape();
    // A notification without content, be it an array holding null or a null value, is ignored
    // without an exception.
    EXPECT_NO_THROW(waitForTask(store->onProductEvent(Json::array({nullptr}))));
    EXPECT_NO_THROW(waitForTask(store->onProductEvent(Json())));
    // An unknown type throws, whereas a known type that is not about products is ignored, as the
    // last row of the table above shows.
    EXPECT_ANY_THROW(waitForTask(store->onProductEvent(event("NO_SUCH_EVENT", 1))));
    // The payload is valid JSON text but holds an array where an object with type and id is
    // expected.
    EXPECT_ANY_THROW(waitForTask(store->onProductEvent(Json::array({"[1]"}))));
    EXPECT_ANY_THROW(waitForTask(store->onProductEvent(event("PRODUCT_UPDATED", 77)))); // fetch fails
    EXPECT_EQ(shape(), before);

    // A created product with nothing listed has nowhere to go.
    load(Json::array());
    // The product can be fetched, unlike 77 above, so the throw comes from placing it. The test
    // gives the backend no category to fetch either; with one, the same event builds the list, as
    // FirstCategoryIntoEmptyListBuildsAll shows.
    backend->products[5] = product(5);
    EXPECT_ANY_THROW(waitForTask(store->onProductEvent(event("PRODUCT_CREATED", 5))));
}

TEST_F(MenuStateTest, CategoryEventsMatchTypeExactlyAndInsertByPosition) {
    load(Json::array({category(2, {product(1, {2})}, 0), category(3, {product(4, {3})}, 1)}));
    backend->categories[8] = category(8, {product(20, {8})}, 1);
    backend->categories[9] = category(9, {product(21, {9})}, 7);
    backend->categories[10] = category(10, Json::array(), 0);

    // Category events are compared as they are written, so lower case throws here, while product
    // events accept it.
    EXPECT_ANY_THROW(waitForTask(store->onCategoryEvent(event("product_category_created", 8))));
    EXPECT_EQ(shape(), "-1:1,4 2:1 3:4");

    // By position, after the categories of the same position; "All" receives its products.
    waitForTask(store->onCategoryEvent(event("PRODUCT_CATEGORY_CREATED", 8)));
    // Category 8 has position 1 like category 3 and is placed behind it. Its product 20 is added
    // at the end of "All".
    EXPECT_EQ(shape(), "-1:1,4,20 2:1 3:4 8:20");
    // A second creation replaces the listed one instead of listing it twice.
    backend->categories[8] = category(8, {product(22, {8})}, 1);
    waitForTask(store->onCategoryEvent(event("PRODUCT_CATEGORY_CREATED", 8)));
    // The replaced category shows only product 22, but "All" keeps 20 from the first creation and
    // adds 22 after it.
    EXPECT_EQ(shape(), "-1:1,4,20,22 2:1 3:4 8:22");
    // Past the last position it closes the list; without products nothing changes.
    waitForTask(store->onCategoryEvent(event("PRODUCT_CATEGORY_CREATED", 9)));
    waitForTask(store->onCategoryEvent(event("PRODUCT_CATEGORY_CREATED", 10)));
    EXPECT_EQ(shape(), "-1:1,4,20,22,21 2:1 3:4 8:22 9:21");

    // An update takes the category's own fields and keeps its listed products.
    backend->categories[3] = category(3, {product(5, {3})}, 9);
    waitForTask(store->onCategoryEvent(event("PRODUCT_CATEGORY_UPDATED", 3)));
    EXPECT_EQ(shape(), "-1:1,4,20,22,21 2:1 3:4 8:22 9:21");
    EXPECT_EQ(store->categories()[2].position, 9);
    waitForTask(store->onCategoryEvent(event("PRODUCT_CATEGORY_DELETED", 2)));
    // Deleting a category leaves "All" alone: product 1 was listed in category 2 only and still
    // stands there.
    EXPECT_EQ(shape(), "-1:1,4,20,22,21 3:4 8:22 9:21");
}

TEST_F(MenuStateTest, FirstCategoryIntoEmptyListBuildsAll) {
    load(Json::array());
    backend->categories[8] = category(8, {product(20, {8})}, 4);
    waitForTask(store->onCategoryEvent(event("PRODUCT_CATEGORY_CREATED", 8)));
    EXPECT_EQ(shape(), "-1:20 8:20");

    // So does a product created in a category that the server lists without it.
    load(Json::array());
    // The fetched category comes back empty, so the product has to be put into it from its own
    // record; otherwise the category would have nothing to show.
    backend->categories[9] = category(9, Json::array(), 3);
    backend->products[21] = product(21, {9}, "Active", {{"status", "Inactive"}});
    waitForTask(store->onProductEvent(event("PRODUCT_CREATED", 21)));
    EXPECT_EQ(shape(), "-1:21 9:21");
}

TEST_F(MenuStateTest, OptionEventUpdatesProductOptionOrHandsIngredientOnAndClearsBusyMark) {
    const Json option = {{"id", 30},         {"status", "Active"}, {"name", names("Dip")}, {"price", 1.0},
                         {"costPrice", 0.0}, {"incomePrice", 0.0}, {"units", "pcs"}};
    // Product 1 carries the option and is listed in "All" and in category 2, so there are two
    // copies to update.
    load(Json::array(
        {category(2, {product(1, {2}, "Active", {{"productOption", option}}), product(3, {2})}, 1)}));
    store->updatingOptions().add(30);
    store->updatingOptions().add(31);
    // The hub sends the record as JSON text inside an array, with capitalised keys. Id is the
    // option's own id, and TypeId that of the product or ingredient it belongs to.
    const auto optionEvent = [](std::int64_t id, std::int64_t typeId, const char* type, const char* status) {
        return Json::array(
            {Json{{"Id", id}, {"TypeId", typeId}, {"OptionType", type}, {"Status", status}}.dump()});
    };

    store->onOptionEvent(optionEvent(30, 1, "Product", "Inactive"));
    for (const auto& c : store->categories())
        EXPECT_EQ(c.products[0].productOption->status, OptionStatusEnum::Inactive);
    // The event ends the mark of its own option and leaves the one of 31 in place.
    EXPECT_EQ(store->updatingOptionsIds(), std::vector<std::int64_t>{31});

    // A copy, so that the comparison below is against the list as it was and not against itself.
    const auto before = store->categories();
    store->onOptionEvent(optionEvent(31, 6, "Ingredient", "Active"));
    EXPECT_EQ(store->categories(), before);
    ASSERT_EQ(ingredientEvents.size(), 1u);
    // The TypeId 6 is handed on, not the option id 31, whereas the busy mark is cleared by the
    // option id.
    EXPECT_EQ(ingredientEvents[0].first, 6);
    EXPECT_TRUE(store->updatingOptionsIds().empty());

    EXPECT_ANY_THROW(store->onOptionEvent(optionEvent(31, 6, "Dish", "Active")));
}

TEST_F(MenuStateTest, BusyMarksEndOnEventFailureOrLimit) {
    load(Json::array({category(2, {product(5, {2})}, 1)}));
    auto& marks = store->updatingProducts();
    // Each add returns its own handle, so two requests for the same product can end separately.
    const auto failed = marks.add(5);
    const auto confirmed = marks.add(5);
    const auto silent = marks.add(6);
    marks.requestFailed(failed);
    // Success of the request does not end a mark. After the first request for 5 failed and the
    // second succeeded, 5 is still busy, waiting for its event.
    marks.requestSucceeded(confirmed);
    marks.requestSucceeded(silent);
    EXPECT_EQ(store->updatingProductsIds(), (std::vector<std::int64_t>{5, 6}));

    // The product's update confirms its mark.
    store->updateProduct(recordFromJson<ProductDto>(product(5, {2}, "SoldOut")));
    EXPECT_EQ(store->updatingProductsIds(), std::vector<std::int64_t>{6});

    // No event came for 6: the limit ends its mark; the old timer of 5 leaves a newer mark of 5 alone.
    const auto fresh = marks.add(5);
    // Created after the last add, so the signal waited for can only come from a mark that ends.
    // The 500 ms leave ample room above the 30 ms limit.
    QSignalSpy changed(&marks, &BusyMarks::changed);
    ASSERT_TRUE(changed.wait(500));
    EXPECT_EQ(store->updatingProductsIds(), std::vector<std::int64_t>{5});
    marks.requestFailed(fresh);
    EXPECT_TRUE(store->updatingProductsIds().empty());
}

TEST_F(MenuStateTest, LayoutToggleStoresEachValue) {
    QSignalSpy changed(store.get(), &MenuState::isMenuAsListChanged);
    store->getIsMenuAsList();
    EXPECT_TRUE(store->isMenuAsList());
    // Takes no value but flips the current one: true becomes false here and true again further
    // down, and each result is written to the preferences.
    store->setIsMenuAsList();
    EXPECT_FALSE(StorageUtils::getIsMenuList());
    // A second store shows that the value comes from the preferences and not from the first
    // store's memory. Empty services are enough, as neither backend nor hub is needed for it.
    MenuState other(MenuServices{});
    other.getIsMenuAsList();
    EXPECT_FALSE(other.isMenuAsList());
    store->setIsMenuAsList();
    EXPECT_TRUE(store->isMenuAsList());
    EXPECT_TRUE(StorageUtils::getIsMenuList());
    // The total covers the first read as well as the two toggles.
    EXPECT_EQ(changed.count(), 2);
}

// Adds 21 customers, one more than a page of 20. Ids run from 1 to 21; the first 20 are called
// "Anna" plus a number and the last one is "Mart20", so a search for "Anna" fills exactly one
// page.
class CustomersTest : public MenuStateTest {
protected:
    void SetUp() override {
        MenuStateTest::SetUp();
        for (int i = 0; i < 21; ++i)
            backend->customers.push_back(recordFromJson<CustomerUserModel>(
                {{"id", i + 1}, {"firstName", (i < 20 ? "Anna" : "Mart") + std::to_string(i)}}));
    }
    std::vector<std::int64_t> ids() const {
        std::vector<std::int64_t> out;
        for (const auto& c : store->customersList())
            out.push_back(*c.id);
        return out;
    }
};

TEST_F(CustomersTest, PagesAppendUntilTheTotalAndAFreshMetaStartsOver) {
    waitForTask(store->getCustomersRequest(""));
    EXPECT_EQ(ids().size(), 20u);
    EXPECT_EQ(store->customersMeta().page, 1);
    EXPECT_EQ(store->customersMeta().itemsCount, 21);
    EXPECT_TRUE(store->customersMeta().hasNextPage());

    waitForTask(store->getCustomersRequest(""));
    // The second page is requested from offset 20, although the offset in the store's own meta
    // stays 0.
    EXPECT_EQ(backend->customerRequests.back().offset, 20);
    EXPECT_EQ(ids().size(), 21u);
    EXPECT_EQ(ids().back(), 21);
    EXPECT_FALSE(store->customersMeta().hasNextPage());
    EXPECT_EQ(store->customersMeta().offset, 0); // the stored offset never advances

    // Exactly 20 matching: no next page after the first.
    store->setCustomersMeta(Meta{});
    waitForTask(store->getCustomersRequest("Anna"));
    EXPECT_EQ(ids().size(), 20u);
    EXPECT_EQ(store->customersMeta().q, "Anna");
    EXPECT_FALSE(store->customersMeta().hasNextPage());
}

TEST_F(CustomersTest, FailureChangesNothingAndAStaleSearchIsDropped) {
    waitForTask(store->getCustomersRequest(""));
    const auto listed = ids();
    backend->failCustomers = true;
    EXPECT_NO_THROW(waitForTask(store->getCustomersRequest("")));
    EXPECT_EQ(ids(), listed);
    // The page is still 1 after the failure, so it stays in step with the 20 customers listed.
    EXPECT_EQ(store->customersMeta().page, 1);
    backend->failCustomers = false;

    // A scroll of the old list is still under way when a new search starts; its reply comes last.
    backend->customerDelays[""] = std::chrono::milliseconds(60);
    auto scroll = store->getCustomersRequest("");
    store->setCustomersMeta(Meta{});
    waitForTask(store->getCustomersRequest("Mart"));
    // The old request has to finish before the checks. Otherwise they could pass simply because
    // its reply had not arrived yet.
    waitForTask(std::move(scroll));
    EXPECT_EQ(ids(), std::vector<std::int64_t>{21});
    EXPECT_EQ(store->customersMeta().q, "Mart");
    EXPECT_EQ(store->customersMeta().page, 1);
}

TEST_F(MenuStateTest, InitStateLoadsInOrderAndSubscribesLast) {
    backend->menus = menu(Json::array({category(2, {product(1, {2})}, 1)}));
    FiscalizationModel entity;
    entity.id = 1;
    entity.name = "Kitchen";
    entity.licenseKey = "SECRET-KEY";
    backend->fiscalization = {entity};
    waitForTask(store->initState());
    EXPECT_EQ(backend->calls,
              (std::vector<std::string>{"getFiscalization", "getMenu", "getCustomers", "getCouriers"}));
    ASSERT_TRUE(store->fiscalizationModels());
    EXPECT_EQ(store->fiscalizationModels()->size(), 1u);
    // The model carries the licence key, but its text form must leave it out.
    EXPECT_EQ(toText(store->fiscalizationModels()->front()).find("SECRET-KEY"), std::string::npos);
    EXPECT_EQ(hub.methods,
              (std::vector<QString>{"product_status_changed", "product_created", "product_deleted",
                                    "product_updated", "product_category_created", "product_category_updated",
                                    "product_category_deleted", "option_status_changed"}));

    // The subscribed handlers reach the store.
    backend->products[1] = product(1, {2}, "SoldOut");
    // Nothing is awaited here, so the check on the next line relies on the fake backend answering
    // without a delay.
    hub.handlers["product_updated"](event("PRODUCT_UPDATED", 1));
    EXPECT_EQ(store->categories()[1].products[0].posStatus, ProductStatus::SoldOut);

    // Runs once per store.
    waitForTask(store->initState());
    // Four calls of the start-up and one product fetch by the handler make 5; the second initState
    // adds none.
    EXPECT_EQ(backend->calls.size(), 5u);
}

TEST_F(MenuStateTest, InitStateStopsAtFiscalizationOrCourierFailure) {
    // Says which request fails and which calls are made up to that point. A fiscalization failure
    // stops after the first call. A courier failure comes after all four, yet still before the
    // subscriptions.
    struct Case {
        bool fiscalization;
        bool couriers;
        std::vector<std::string> calls;
    };
    for (const auto& c :
         {Case{true, false, {"getFiscalization"}},
          Case{false, true, {"getFiscalization", "getMenu", "getCustomers", "getCouriers"}}}) {
        // A store that has started successfully does not start again, so each case needs a new
        // one.
        makeStore();
        hub.methods.clear();
        backend->calls.clear();
        backend->failFiscalization = c.fiscalization;
        backend->failCouriers = c.couriers;
        EXPECT_THROW(waitForTask(store->initState()), ApiException);
        EXPECT_EQ(backend->calls, c.calls);
        EXPECT_TRUE(hub.methods.empty());

        // A retry after the failure starts over and ends subscribed.
        backend->calls.clear();
        // The retry uses the same store, which shows that a failed start does not count as the one
        // run allowed.
        backend->failFiscalization = backend->failCouriers = false;
        waitForTask(store->initState());
        EXPECT_EQ(backend->calls,
                  (std::vector<std::string>{"getFiscalization", "getMenu", "getCustomers", "getCouriers"}));
        EXPECT_FALSE(hub.methods.empty());
    }
}

} // namespace
