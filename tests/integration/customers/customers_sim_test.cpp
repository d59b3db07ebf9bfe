/*
 * Runs the customer stores against a simulated REST server, with one MenuState holding the
 * customer list and its paging data for every store in a test. The fixture signs in and loads the
 * first page before a store is built, because a store given no customer picks its first one from
 * that list. Tests then start a selection, save or search and compare three places: the store's
 * own state, the shared list, and the server's records or request journal. Timing tests shorten
 * the search delay and wait past it, so that a request which should not happen has time to show
 * up.
 */
#include "integration/http/http_fixture.h"
#include "providers/service_locator.h"
#include "store/add_customer_state/add_customer_state.h"
#include "store/customer_state/customer_state.h"
#include "store/customer_state/customers_list_state.h"
#include "store/menu/menu_state.h"
#include "support/wait_until.h"

#include <QTest>

namespace {

// Reads the server's record directly, so no request is added to the journal. The id must exist in
// the sim's data, since the lookup result is dereferenced at once.
CustomerUserModel simCustomer(SimState& state, std::int64_t id) {
    return recordFromJson<CustomerUserModel>(*findById(state.customers, id));
}

// The customer stores with the application's repositories against the sim,
// the catalogue's first page of 20 (of 45) loaded.
class CustomersAgainstSim : public HttpFixture {
protected:
    // Signing in comes before the first customer request. The size check stops a test early when
    // the page did not load, as later expectations count from 20.
    void SetUp() override {
        HttpFixture::SetUp();
        signIn();
        menu = new MenuState(MenuServices::fromApplication());
        ServiceLocator::instance().registerSingleton<MenuState>(menu);
        runTask(menu->getCustomersRequest(""));
        ASSERT_EQ(menu->customersList().size(), 20u);
    }
    // Undoes the set-up in reverse: the locator is emptied while the HTTP side still exists.
    // Stores made in a test body are locals and are already gone by now.
    void TearDown() override {
        ServiceLocator::instance().reset();
        HttpFixture::TearDown();
    }
    // Error keys are collected in the fixture's list through a captured this, so a store must not
    // outlive the fixture. Passing no customer leaves the choice to the store.
    std::unique_ptr<CustomerState> makeStore(std::optional<std::string> orderAddress,
                                             std::optional<CustomerUserModel> customer) {
        return std::make_unique<CustomerState>(std::move(orderAddress), std::move(customer), menu,
                                               [this](const QString& key) { errors << key; });
    }
    CustomerAddressModel address(std::int64_t id, const std::string& text) {
        CustomerAddressModel a;
        a.id = id;
        a.address = text;
        return a;
    }

    MenuState* menu = nullptr;
    QStringList errors;
};

// The expected value is the id of the chosen address, not its text, because two addresses may
// share a text. With 1 "A" and 2 "B", the order address "B" gives 2, while "Z" matches nothing and
// falls back to 1.
TEST_F(CustomersAgainstSim, AddressRuleTable) {
    CustomerUserModel base = simCustomer(sim.state(), 2);
    struct Case {
        const char* name;
        std::vector<CustomerAddressModel> addresses;
        std::optional<std::string> orderAddress;
        std::optional<std::int64_t> expected;
    };
    const std::vector<Case> cases = {
        {"matching address", {address(1, "A"), address(2, "B")}, "B", 2},
        {"two matching: first address", {address(1, "B"), address(2, "B"), address(3, "C")}, "B", 1},
        {"none matching: first address", {address(1, "A"), address(2, "B")}, "Z", 1},
        {"no order address", {address(1, "A"), address(2, "B")}, std::nullopt, 1},
        {"no addresses", {}, "A", std::nullopt},
    };
    for (const auto& c : cases) {
        CustomerUserModel customer = base;
        customer.customerAddresses = ImmList<CustomerAddressModel>(c.addresses);
        const auto store = makeStore(c.orderAddress, customer);
        EXPECT_EQ(store->selectedCustomerId(), customer.id) << c.name;
        // The choice is read right after construction, without waiting, so it has to be made in
        // the constructor.
        const auto chosen = store->selectedCustomerAddress();
        EXPECT_EQ(chosen ? chosen->id : std::nullopt, c.expected) << c.name;
    }
    // Without a customer the catalogue's first is chosen; with an empty catalogue nothing.
    const auto first = makeStore(std::nullopt, std::nullopt);
    EXPECT_EQ(first->selectedCustomerId(), menu->customersList().front().id);
    ASSERT_TRUE(first->selectedCustomerAddress());
    menu->setCustomersList({});
    const auto none = makeStore(std::nullopt, std::nullopt);
    EXPECT_FALSE(none->selectedCustomerUserModel());
    EXPECT_FALSE(none->selectedCustomerId());
}

TEST_F(CustomersAgainstSim, ReloadOfACustomerNoLongerChosenIsDropped) {
    const auto store = makeStore(std::nullopt, std::nullopt);
    // The answer for customer 3 is held for 300 ms so that customer 4 is chosen while it is still
    // under way. The later wait of 400 ms outlasts that delay.
    sim.injectFault("GET", "/customers/3", RestServer::Fault::Delay, {}, 300);
    store->setSelectedCustomer(simCustomer(sim.state(), 3));
    store->setSelectedCustomer(simCustomer(sim.state(), 4));
    ASSERT_TRUE(waitUntil([&] { return !store->loadingState()->isLoading(); }));
    EXPECT_EQ(store->selectedCustomerUserModel()->id, 4);
    // The slow answer for customer 3 arrives later and changes nothing.
    QTest::qWait(400);
    EXPECT_EQ(store->selectedCustomerUserModel()->id, 4);
    EXPECT_EQ(store->selectedCustomerId(), 4);
    EXPECT_FALSE(store->loadingState()->isLoading());
}

TEST_F(CustomersAgainstSim, CreateGoesToTheTopAndIsSelected) {
    const auto store = makeStore(std::nullopt, std::nullopt);
    // Opening the form clears the selection, so a customer selected at the end can only come from
    // the save.
    store->showAddForm();
    ASSERT_FALSE(store->selectedCustomerUserModel());
    AddCustomerState form;
    form.setFirstNameText(QStringLiteral("Liis"));
    form.setPhoneNumberText(QStringLiteral("+37255599999"));
    form.setStreetAndNumberText(QStringLiteral("Pikk 9"));
    std::optional<CustomerUserModel> record;
    // The form hands its record to the callback before returning, which is why it can be checked
    // on the next line.
    form.onAddCustommer([&](const CustomerUserModel& c) { record = c; });
    ASSERT_TRUE(record);
    runTask(store->onSaveOrChange(*record));

    const auto& top = menu->customersList().front();
    EXPECT_EQ(top.firstName, "Liis");
    // The test sets no id on the form; the saved customer must have one.
    ASSERT_TRUE(top.id);
    // 20 loaded customers plus the new one give 21 while the page stays 1, so the record is put in
    // front locally rather than by fetching a page of 20 again.
    EXPECT_EQ(menu->customersList().size(), 21u);
    EXPECT_EQ(menu->customersMeta().page, 1);
    EXPECT_EQ(store->selectedCustomerId(), top.id);
    ASSERT_TRUE(store->selectedCustomerAddress());
    EXPECT_EQ(store->selectedCustomerAddress()->address, std::optional<std::string>("Pikk 9"));
    EXPECT_FALSE(store->loadingState()->isLoading());
    EXPECT_EQ(sim.journal().matching("POST", "/v1/mobile/customers").size(), 1);
}

TEST_F(CustomersAgainstSim, UpdateOfACustomerOutsideTheListChangesNeitherListNorSelection) {
    // Customer 30 is on page 2, not in the loaded list.
    const CustomerUserModel outside = simCustomer(sim.state(), 30);
    const auto store = makeStore(std::nullopt, std::nullopt);
    const auto selectedBefore = store->selectedCustomerUserModel();
    const auto listBefore = menu->customersList();
    CustomerUserModel changed = outside;
    changed.comment = "Allergic to nuts";
    runTask(store->onSaveOrChange(changed));
    // The server's own record proves that the update was sent and accepted, even though nothing
    // changes on this side.
    EXPECT_EQ(findById(sim.state().customers, 30)->value("comment", ""), "Allergic to nuts");
    EXPECT_EQ(menu->customersList(), listBefore);
    EXPECT_EQ(store->selectedCustomerUserModel(), selectedBefore);

    // One in the list is replaced there and selected.
    CustomerUserModel listed = menu->customersList()[5];
    listed.lastName = "Uus";
    // Set beforehand so that the successful save can be seen to clear it.
    store->setEditCustomer(true);
    runTask(store->onSaveOrChange(listed));
    EXPECT_EQ(menu->customersList()[5].lastName, std::optional<std::string>("Uus"));
    EXPECT_EQ(store->selectedCustomerId(), listed.id);
    EXPECT_FALSE(store->isEditCustomer());
}

TEST_F(CustomersAgainstSim, RefusedRequestsEndTheBusyFlagAndKeepTheForm) {
    const auto store = makeStore(std::nullopt, std::nullopt);
    store->setEditCustomer(true);
    // The refused update must leave edit mode on, so that the user's input is not lost, and must
    // report exactly one error key.
    sim.injectFault("PUT", "/customers", RestServer::Fault::Reply, SimReply::message(500, "boom"));
    runTask(store->onSaveOrChange(menu->customersList()[1]));
    EXPECT_FALSE(store->loadingState()->isLoading());
    EXPECT_TRUE(store->isEditCustomer());
    EXPECT_EQ(errors, QStringList{QStringLiteral("errors.unexpectedError")});

    sim.injectFault("GET", "/customers/9", RestServer::Fault::Reply, SimReply::message(404, "not_found"));
    // Choosing a customer also fetches its record. When that fetch fails, the customer shown
    // before the choice has to be the one still selected.
    const auto shown = store->selectedCustomerUserModel();
    store->setSelectedCustomer(simCustomer(sim.state(), 9));
    // The first refusal left one key in the list, so the second key marks the end of this request.
    ASSERT_TRUE(waitUntil([&] { return errors.size() == 2; }));
    EXPECT_FALSE(store->loadingState()->isLoading());
    EXPECT_EQ(store->selectedCustomerUserModel(), shown);

    // Closing the add form with an empty catalogue selects none and ends the busy flag.
    store->showAddForm();
    menu->setCustomersList({});
    // No record means the form is closed without saving.
    runTask(store->onSaveOrChange(std::nullopt));
    EXPECT_FALSE(store->selectedCustomerUserModel());
    EXPECT_FALSE(store->loadingState()->isLoading());
}

// Shortens the wait between the last key and the search request, so these tests need not sit
// through the normal 750 ms.
class CustomersListAgainstSim : public CustomersAgainstSim {
protected:
    void SetUp() override {
        CustomersListState::searchDelay = std::chrono::milliseconds(40);
        CustomersAgainstSim::SetUp();
    }
    void TearDown() override {
        // The delay is a static member shared by all lists in the process, so it has to be put
        // back or later tests would run with 40 ms.
        CustomersListState::searchDelay = std::chrono::milliseconds(750);
        CustomersAgainstSim::TearDown();
    }
    // Set-up has already made a customer request, so tests compare this count with one taken
    // before their action instead of with zero.
    qsizetype customerRequests() { return sim.journal().matching("GET", "/v1/mobile/customers").size(); }
    void waitIdle(CustomersListState& list) {
        ASSERT_TRUE(waitUntil([&] { return !list.loadingState()->isLoading(); }));
        QTest::qWait(60);
    }
};

TEST_F(CustomersListAgainstSim, QuickKeysMakeOneTrimmedSearch) {
    CustomersListState list(menu);
    const auto before = customerRequests();
    // The three calls follow each other without returning to the event loop, so no delay can run
    // out between them and only the last text is sent.
    list.search(QStringLiteral(" M"));
    list.search(QStringLiteral(" Ma"));
    list.search(QStringLiteral(" Mar "));
    ASSERT_TRUE(waitUntil([&] { return customerRequests() == before + 1; }));
    // 100 ms is more than twice the search delay, enough for a wrongly kept earlier search to send
    // its request.
    QTest::qWait(100);
    EXPECT_EQ(customerRequests(), before + 1);
    const auto items = sim.journal().matching("GET", "/v1/mobile/customers").last().queryItems();
    EXPECT_TRUE(items.contains({QStringLiteral("filter.Search"), QStringLiteral("Mar")}));
    EXPECT_EQ(menu->customersMeta().q, "Mar");
}

TEST_F(CustomersListAgainstSim, PagesToTheEndWithTheTrimmedQuery) {
    CustomersListState list(menu);
    EXPECT_EQ(list.model()->count(), 20);
    // With 45 customers in pages of 20 the count goes 20, 40, 45. The list is then complete, and a
    // further call must not send a request.
    runTask(list.nextPage());
    EXPECT_EQ(list.model()->count(), 40);
    runTask(list.nextPage());
    EXPECT_EQ(list.model()->count(), 45);
    const auto before = customerRequests();
    runTask(list.nextPage());
    EXPECT_EQ(customerRequests(), before);

    // A search with blanks: its next page continues the trimmed query.
    list.search(QStringLiteral(" +372 "));
    ASSERT_TRUE(waitUntil([&] { return menu->customersMeta().q == "+372"; }));
    // The search result replaces the 45 loaded rows with its own first page instead of adding to
    // them.
    EXPECT_EQ(list.model()->count(), 20);
    // The plus must travel as %2B, because a bare plus in a query is commonly read as a blank and
    // the search would miss.
    EXPECT_TRUE(sim.journal().last().rawQuery().contains("filter.Search=%2B372"));
    runTask(list.nextPage());
    EXPECT_EQ(list.model()->count(), 40);
    EXPECT_TRUE(sim.journal().last().rawQuery().contains("filter.Search=%2B372"));
}

TEST_F(CustomersListAgainstSim, PlusFindsTheCustomerByPhone) {
    CustomersListState list(menu);
    const std::string phone = simCustomer(sim.state(), 12).phoneNumber.value();
    list.search(QString::fromStdString(phone));
    ASSERT_TRUE(waitUntil([&] { return menu->customersMeta().q == phone; }));
    // A full phone number matches one customer. The count is asserted first because the next line
    // reads row 0.
    ASSERT_EQ(list.model()->count(), 1);
    EXPECT_EQ(list.model()->customerAt(0).id, 12);
    EXPECT_TRUE(sim.journal().last().rawQuery().contains("%2B372"));
}

TEST_F(CustomersListAgainstSim, NothingRunsAfterTheListIsGone) {
    const auto before = customerRequests();
    {
        // The inner block destroys the list while its 40 ms delay is still running. The 120 ms
        // wait afterwards is three times that long, so a search that survived its list would be
        // counted.
        CustomersListState list(menu);
        list.search(QStringLiteral("Mari"));
    }
    QTest::qWait(120);
    EXPECT_EQ(customerRequests(), before);
    EXPECT_EQ(menu->customersList().size(), 20u);
}

} // namespace
