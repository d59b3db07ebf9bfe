/*
 * Tests the customer area of a new order: saving from the add or edit form, attaching a customer
 * to the order, and reloading customer details. NewOrderCustomersState works between two shared
 * objects, the order state with its selection and form flags, and the MenuState with the loaded
 * customer list. Its calls return before the server has answered, so tests wait for a flag, an
 * error key or an order field to change before they check the rest. Warnings and errors arrive
 * through callbacks that collect their keys in the fixture.
 */
#include "integration/orders/order_store_fixture.h"
#include "pages/dine_in_page/customers_part/new_order_customers_state.h"
#include "providers/service_locator.h"
#include "store/add_customer_state/add_customer_state.h"
#include "store/menu/menu_state.h"
#include "store/new_order_state/new_order_state.h"

#include <QTest>

namespace {

// The new-order screen's customer area over a new order against the sim.
class NewOrderCustomers : public OrderStoreFixture {
protected:
    // The customer list is loaded before any order exists, since tests take customers from it by
    // position.
    void SetUp() override {
        OrderStoreFixture::SetUp();
        menu = new MenuState(MenuServices::fromApplication());
        ServiceLocator::instance().registerSingleton<MenuState>(menu);
        runTask(menu->getCustomersRequest(""));
    }
    void TearDown() override {
        ServiceLocator::instance().reset();
        OrderStoreFixture::TearDown();
    }
    std::unique_ptr<NewOrderState> newOrder(OrderType type) {
        return std::make_unique<NewOrderState>(std::nullopt, type, false, services());
    }
    // The state works on the order through a pointer, so the order must live longer. Tests declare
    // the order first, which makes it the last to be destroyed.
    std::unique_ptr<NewOrderCustomersState> customersOf(NewOrderState& order) {
        auto state = std::make_unique<NewOrderCustomersState>(
            menu, [this](const QString& key) { warnings << key; },
            [this](const QString& key) { errors << key; });
        state->setNewOrderState(&order);
        return state;
    }
    CustomerUserModel simCustomer(std::int64_t id) {
        return recordFromJson<CustomerUserModel>(*findById(sim.state().customers, id));
    }

    MenuState* menu = nullptr;
    QStringList warnings;
    QStringList errors;
};

TEST_F(NewOrderCustomers, AddCreatesAndSelectsWithoutTouchingThePreselectedCustomer) {
    auto order = newOrder(OrderType::PickUp);
    // A customer is already selected while the form is in add mode. If the save took its target
    // from the selection, it would overwrite customer 4 instead of creating one; the request
    // counts and the server's record rule that out.
    const CustomerUserModel preselected = simCustomer(4);
    order->setSelectedCustomer(preselected);
    order->setAddNewCustomer(true);
    auto customers = customersOf(*order);

    AddCustomerState form; // add mode
    form.setFirstNameText(QStringLiteral("Kristel"));
    customers->saveFrom(&form);
    // The add flag drops when the save has succeeded, so it serves as the signal that the answer
    // was handled. The form is a local that stays alive through the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !order->isAddNewCustomer(); }));
    EXPECT_EQ(count("POST", "/customers"), 1);
    EXPECT_EQ(count("PUT", "/customers"), 0);
    EXPECT_EQ(findById(sim.state().customers, 4)->value("firstName", ""), preselected.firstName);
    ASSERT_TRUE(order->selectedCustomer());
    EXPECT_EQ(order->selectedCustomer()->firstName, "Kristel");
    // The new customer is both first in the list and selected, and the matching ids show that the
    // two are the same record.
    EXPECT_EQ(order->selectedCustomer()->id, menu->customersList().front().id);
    EXPECT_FALSE(order->loadingState()->isLoading());
}

TEST_F(NewOrderCustomers, EditUpdatesTheEditedCustomer) {
    auto order = newOrder(OrderType::PickUp);
    order->setSelectedCustomer(menu->customersList()[2]);
    // Editing uses the same form as adding, so both flags are set, and a successful save has to
    // clear both.
    order->setEditCustomer(true);
    order->setAddNewCustomer(true);
    auto customers = customersOf(*order);

    // Built from an existing record, the form leads to an update; built empty, as in the add test,
    // it leads to a create.
    AddCustomerState form(*order->selectedCustomer());
    form.setCommentText(QStringLiteral("Prefers window seats"));
    customers->saveFrom(&form);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !order->isAddNewCustomer(); }));
    EXPECT_EQ(count("PUT", "/customers"), 1);
    EXPECT_EQ(count("POST", "/customers"), 0);
    EXPECT_EQ(order->selectedCustomer()->comment, std::optional<std::string>("Prefers window seats"));
    // The list entry is replaced in place, so the customer is still at index 2.
    EXPECT_EQ(menu->customersList()[2].comment, std::optional<std::string>("Prefers window seats"));
    EXPECT_FALSE(order->isEditCustomer());
}

TEST_F(NewOrderCustomers, RefusedSaveToastsAndKeepsTheForm) {
    auto order = newOrder(OrderType::PickUp);
    order->setAddNewCustomer(true);
    auto customers = customersOf(*order);
    sim.injectFault("POST", "/customers", RestServer::Fault::Reply, SimReply::message(500, "down"));
    AddCustomerState form;
    form.setFirstNameText(QStringLiteral("Kristel"));
    customers->saveFrom(&form);
    // The add flag stays set after a refusal, so the wait has to watch for the error key instead.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !errors.isEmpty(); }));
    EXPECT_TRUE(order->isAddNewCustomer());
    EXPECT_FALSE(order->loadingState()->isLoading());
    // Still 20: a customer the server refused is not added to the list.
    EXPECT_EQ(menu->customersList().size(), 20u);
}

// Each row sets up an order, attaches customer 1 and names the warnings expected. A zone or a
// courier set beforehand gives the delivery warning, and an order with nothing to reset gives
// none.
TEST_F(NewOrderCustomers, AttachWarningsPerOrderType) {
    struct Case {
        const char* name;
        OrderType type;
        bool zone;
        bool courier;
        bool onlinePaymentNotTaken;
        QStringList expected;
    };
    DeliveryZoneModel zone;
    zone.id = 1;
    zone.name = "Kesklinn";
    EmployeeModel courier;
    courier.id = 5;
    // A payment is said to be reset only when one not taken yet is there: money taken stays.
    const std::vector<Case> cases = {
        {"pickup", OrderType::PickUp, false, false, false, {}},
        {"pickup with zone", OrderType::PickUp, true, false, false, {"errors.deliveryWasReset"}},
        {"pickup with an online payment not taken",
         OrderType::PickUp,
         false,
         false,
         true,
         {"errors.paymentWasReset"}},
        {"delivery with courier", OrderType::Delivery, false, true, false, {"errors.deliveryWasReset"}},
        {"delivery without either", OrderType::Delivery, false, false, false, {}},
    };
    for (const auto& c : cases) {
        // The list belongs to the fixture and is shared by all rows, so keys from the previous row
        // must go first.
        warnings.clear();
        auto order = newOrder(c.type);
        if (c.onlinePaymentNotTaken) {
            // The order is changed as a copy and set back whole, giving it online mode and one
            // payment of 9.5.
            auto paid = order->order();
            paid.mode = OrderMode::Online;
            paid.orderPaymentMethods = ImmList<OrderPaymentModel>(
                std::vector{OrderPaymentModel{.paymentMethodId = 2, .amount = 9.5}});
            order->setOrder(paid);
        }
        order->setSelectedCustomer(simCustomer(1));
        if (c.zone)
            order->setSelectedZone(zone);
        if (c.courier)
            order->setSelectedCourier(courier);
        auto customers = customersOf(*order);
        customers->pressAttachButton();
        // Warnings are checked straight after the press, as they are raised before it returns. The
        // customer id reaches the order later and needs the wait below.
        EXPECT_EQ(warnings, c.expected) << c.name;
        ASSERT_TRUE(QTest::qWaitFor([&] { return order->order().customerId == 1; })) << c.name;
        EXPECT_TRUE(customers->isAttached()) << c.name;
    }
}

TEST_F(NewOrderCustomers, DetailsReloadChainAndFailedReload) {
    auto order = newOrder(OrderType::PickUp);
    // The list's record lacks what the server has: the reload brings it and chooses the first address.
    CustomerUserModel listed = simCustomer(13);
    // Emptied on purpose: addresses found after the reload can then only have come from the
    // server.
    listed.customerAddresses = {};
    order->setSelectedCustomer(listed);
    auto customers = customersOf(*order);
    customers->startReloads();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !customers->loadingState()->isLoading(); }));
    EXPECT_EQ(order->selectedCustomer(), simCustomer(13));
    ASSERT_TRUE(order->selectedCustomerAddress());
    EXPECT_EQ(customers->selectedAddressIndex(), 0);
    EXPECT_EQ(customers->addresses().size(), 3);
    EXPECT_EQ(customers->bonusText(), "1.5");
    // The record has been requested twice by the time loading ends, so a change in how the reloads
    // are chained shows up here.
    EXPECT_EQ(count("GET", "/customers/13"), 2);

    // A failed reload ends the spinner with an error and keeps the record.
    sim.injectFault("GET", "/customers/8", RestServer::Fault::Reply, SimReply::message(500, "down"));
    CustomerUserModel other = simCustomer(8);
    // Without an amount the bonus text falls back to "0.0". The missing amount also shows that the
    // failed reload filled nothing in.
    other.bonusAmount.reset();
    // Reloads were started earlier, so choosing another customer is enough to trigger the next
    // one.
    order->setSelectedCustomer(other);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !errors.isEmpty(); }));
    EXPECT_FALSE(customers->loadingState()->isLoading());
    EXPECT_EQ(order->selectedCustomer(), other);
    EXPECT_EQ(customers->bonusText(), "0.0");
}

} // namespace
