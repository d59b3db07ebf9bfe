/*
 * Checks how the order store starts an order, derives tab states, totals and line marks, and takes
 * in copies published by the board. Each test builds its own Terminal, hands the store the
 * callbacks from services(), drives the store and reads back the order or its tab labels. The
 * callbacks point into that Terminal, so it has to be declared before the stores and outlive them.
 */
#include "store/new_order_state/new_order_state.h"
#include "support/coro_wait.h"
#include "unit/store/order_store/order_store_builders.h"

#include <gtest/gtest.h>

using namespace order_builders;

namespace {

// A signed-in terminal with an open desk, two tables, one zone, a courier and
// a board that publishes on demand.
struct Terminal {
    BranchModel branch;
    std::vector<OrderStoreServices::OrderHandler> boardHandlers;
    std::vector<CustomerUserModel> customers;
    int dashboardPops = 0;

    Terminal() {
        branch.id = 1;
        branch.tables = {TableModel{.branchId = 1, .id = 5, .name = "T5", .guestNumber = 4},
                         TableModel{.branchId = 1, .id = 6, .name = "T6", .guestNumber = 2}};
        DeliveryZoneModel zone;
        zone.id = 3;
        zone.price = 2.5;
        branch.deliveryZones = {zone};
        branch.paymentMethods = {method(1, "Cash"), method(2, "Card", true, true),
                                 method(4, "Bonus", false, true)};
    }

    OrderStoreServices services() {
        OrderStoreServices s;
        // The callbacks capture this and read the members when they are called, so a test can
        // change branch or customers after services() and still have the change seen.
        s.currentBranch = [this] { return std::optional(branch); };
        s.sessionBusinessEntityId = [] { return std::optional<std::int64_t>(8); };
        // Handlers are only added: the returned connection is a default one, so disconnecting it
        // takes nothing out of boardHandlers. Call publish() only while the stores that subscribed
        // are alive.
        s.subscribeOrderUpdates = [this](QObject*, OrderStoreServices::OrderHandler h) {
            boardHandlers.push_back(h);
            return QMetaObject::Connection();
        };
        s.couriers = [] { return std::vector<EmployeeModel>{EmployeeModel{.id = 9}}; };
        s.customersList = [this] { return customers; };
        s.hasMenuCategories = [] { return true; };
        s.popToDashboard = [this] { ++dashboardPops; };
        return s;
    }
    void publish(const OrderPostDto& order) {
        for (const auto& h : boardHandlers)
            h(order);
    }
};

std::string statuses(const NewOrderState& store) {
    std::string out;
    // Each label ends in a space, the last one too, so the expected strings end in one as well.
    for (const auto& label : store.labels())
        out += enumName(label.type) + std::string(":") + enumName(label.status) + " ";
    return out;
}

OrderPostDto savedOrder(OrderStatus status = OrderStatus::InPreparation) {
    // One line of 2 at 4 makes the total of 8. Id 70 is what lets a published copy match the
    // opened order.
    auto o = orderOf({line(1, 2, 4)}, 8);
    o.id = 70;
    o.orderStatus = status;
    o.type = OrderType::PickUp;
    return o;
}

} // namespace

TEST(NewOrderState, NewOrderModelPerType) {
    Terminal t;
    NewOrderState dineIn(std::nullopt, OrderType::DineIn, false, t.services());
    const auto& o = dineIn.order();
    EXPECT_EQ(o.id, -1);
    EXPECT_EQ(o.orderStatus, OrderStatus::None);
    EXPECT_EQ(o.mode, OrderMode::Offline);
    EXPECT_EQ(o.paymentStatus, PaymentStatus::UnPaid);
    EXPECT_EQ(o.platformType, "Pos");
    EXPECT_EQ(o.branchId, 1);
    EXPECT_EQ(o.businessEntityId, 8);
    ASSERT_TRUE(o.table);
    // The first table of the branch is taken, and the guest count starts at 1 rather than at the
    // table's guestNumber of 4.
    EXPECT_EQ(o.table->tableId, 5);
    EXPECT_EQ(o.table->busyGuestNumber, 1);
    EXPECT_TRUE(o.shouldPrintKitchenReceipt && o.shouldPrintCustomerReceipt && o.finalized);

    NewOrderState quick(std::nullopt, OrderType::PickUp, true, t.services());
    EXPECT_TRUE(quick.order().isReadyMode);
    EXPECT_FALSE(quick.order().table);
    EXPECT_EQ(statuses(quick), "RECEIPT:InProgress CUSTOMERS:Pending PAY:Pending ");

    NewOrderState delivery(std::nullopt, OrderType::Delivery, false, t.services());
    // A delivery order begins on the customer tab and has no PAY tab, while a pick-up begins on
    // the receipt.
    EXPECT_EQ(statuses(delivery), "CUSTOMERS:InProgress DELIVERY:Pending RECEIPT:Pending ");

    auto services = t.services();
    EXPECT_FALSE(NewOrderState::refusalToStart(services, OrderType::DineIn));
    t.branch.tables = {};
    EXPECT_EQ(NewOrderState::refusalToStart(t.services(), OrderType::DineIn), "errors.unexpectedError");
    EXPECT_FALSE(NewOrderState::refusalToStart(t.services(), OrderType::PickUp));
    // This copy reads the same emptied branch, so the check uses PickUp: tables play no part
    // there, and the refusal can only come from the absent business entity id.
    services.sessionBusinessEntityId = [] { return std::optional<std::int64_t>(); };
    EXPECT_EQ(NewOrderState::refusalToStart(services, OrderType::PickUp), "errors.unexpectedError");
}

TEST(NewOrderState, TabsFollowTheOrderAndTheActiveTab) {
    Terminal t;
    t.customers = {CustomerUserModel{.id = 4}};
    NewOrderState fresh(std::nullopt, OrderType::PickUp, false, t.services());
    // The first customer is preselected without going on the order.
    EXPECT_EQ(fresh.selectedCustomer()->id, 4);
    EXPECT_FALSE(fresh.order().customerId);
    fresh.setTabActiveIndex(0);
    EXPECT_EQ(statuses(fresh), "RECEIPT:InProgress CUSTOMERS:Pending PAY:Pending ");
    // Tabs count from 0 in label order, so 2 is PAY. InProgress moves with the active tab, and the
    // receipt left behind falls back to Pending because it has no lines yet.
    fresh.setTabActiveIndex(2);
    EXPECT_EQ(statuses(fresh), "RECEIPT:Pending CUSTOMERS:Pending PAY:InProgress ");

    auto paid = savedOrder();
    paid.paymentStatus = PaymentStatus::Paid;
    paid.customerId = 4;
    NewOrderState done(paid, OrderType::PickUp, false, t.services());
    EXPECT_EQ(statuses(done), "RECEIPT:Done CUSTOMERS:Done PAY:Done ");
    // Done outranks the active tab: activating a finished tab must not turn it back to InProgress.
    done.setTabActiveIndex(1);
    EXPECT_EQ(statuses(done), "RECEIPT:Done CUSTOMERS:Done PAY:Done ");

    auto delivery = savedOrder();
    delivery.type = OrderType::Delivery;
    delivery.deliveryDetails =
        DeliveryDetails{.courierId = 9, .deliveryZoneId = 3, .deliveryAddress = "Narva mnt 5"};
    NewOrderState complete(delivery, OrderType::Delivery, false, t.services());
    // The order has no customer, so the first tab is merely active. Courier, zone and address
    // complete DELIVERY, and the saved line completes RECEIPT.
    EXPECT_EQ(statuses(complete), "CUSTOMERS:InProgress DELIVERY:Done RECEIPT:Done ");
    EXPECT_EQ(complete.selectedZone()->id, 3);
    EXPECT_EQ(complete.selectedCourier()->id, 9);
}

TEST(NewOrderState, ChangedCopiesFromTheBoard) {
    Terminal t;
    auto opened = savedOrder();
    opened.shouldPrintKitchenReceipt = false;
    opened.cookingTime = 20;
    NewOrderState store(opened, OrderType::PickUp, false, t.services());

    auto other = savedOrder();
    other.id = 71;
    t.publish(other);
    EXPECT_EQ(store.order(), opened);

    auto changed = savedOrder(OrderStatus::Ready);
    changed.cookingTime = 35;
    changed.note = "no onions";
    t.publish(changed);
    EXPECT_EQ(store.order().orderStatus, OrderStatus::Ready);
    EXPECT_EQ(store.order().note, "no onions");
    EXPECT_EQ(store.order().cookingTime, 35);
    // The published copy brings status, note and cooking time, but the print choice made here
    // survives it. The copy in tmpOrder() also keeps its cooking time of 20, so the edited order
    // and its reference can differ.
    EXPECT_FALSE(store.order().shouldPrintKitchenReceipt);
    EXPECT_EQ(store.tmpOrder()->cookingTime, 20);
    EXPECT_EQ(t.dashboardPops, 0);

    auto cancelled = changed;
    cancelled.orderStatus = OrderStatus::Canceled;
    t.publish(cancelled);
    // The repeated cancellation must not leave the screen a second time, so the count stays at 1.
    t.publish(cancelled);
    EXPECT_EQ(t.dashboardPops, 1);
    EXPECT_EQ(store.order().orderStatus, OrderStatus::Canceled);
}

TEST(NewOrderState, LinesTotalsAndPaymentReset) {
    Terminal t;
    NewOrderState store(std::nullopt, OrderType::PickUp, false, t.services());
    const auto burger = product(1, 9.5);
    store.onMenuDishSelect(burger);
    // Selecting the same dish again raises the quantity of its line instead of adding another: 2 x
    // 9.5 + 3 = 22.
    store.onMenuDishSelect(burger);
    store.onMenuDishSelect(product(2, 3));
    ASSERT_EQ(store.order().orderProducts.size(), 2u);
    EXPECT_EQ(store.order().orderProducts[0].quantity, 2);
    EXPECT_DOUBLE_EQ(store.order().totalPrice, 22);
    EXPECT_TRUE(store.isEditingProducts());

    store.setPercent(true);
    // In percent mode "10" is a share of the total: 10% of 22 is 2.2, which leaves 19.8 to pay.
    store.onChangedDiscount("10");
    EXPECT_DOUBLE_EQ(store.order().discount, 2.2);
    EXPECT_EQ(store.toPay(-1), dec("19.8"));

    // The arguments are the change in quantity and the line's index. 2 - 2 = 0 removes the line
    // from an unsent order, and the changed lines also clear the discount and percent mode.
    store.onDishCountChange(-2, 0);
    ASSERT_EQ(store.order().orderProducts.size(), 1u);
    EXPECT_DOUBLE_EQ(store.order().totalPrice, 3);
    EXPECT_DOUBLE_EQ(store.order().discount, 0);
    EXPECT_FALSE(store.isPercent());

    store.onMenuDishSelect(burger);
    EXPECT_EQ(store.order().orderProducts[1].productId, 1);
    // The burger was added again behind product 2, so it is now the line at index 1, and the total
    // becomes 3 + 7.25 = 10.25.
    store.updateProductPrice(1, 7.25);
    EXPECT_TRUE(store.order().orderProducts[1].isEdited);
    EXPECT_DOUBLE_EQ(store.order().totalPrice, 10.25);
    store.setNote("");
    EXPECT_EQ(store.order().note, "");
}

TEST(NewOrderState, SavedLinesMarkedAgainstTheSavedCopy) {
    Terminal t;
    auto opened = savedOrder();
    opened.orderProducts = {line(1, 2, 4), line(2, 1, 3)};
    NewOrderState store(opened, OrderType::PickUp, false, t.services());
    EXPECT_TRUE(store.showEditButton());
    // A saved line is not dropped at zero: product 2 goes from 1 to 0 and ends up marked deleted,
    // unlike a line of an unsent order. Product 3 is absent from the saved copy, hence new;
    // product 1 has 3 against the saved 2, hence edited.
    store.onDishCountChange(-1, 1);
    store.onMenuDishSelect(product(3, 5));
    store.onDishCountChange(1, 0);
    store.updateOrderProductStatuses();
    std::string marks;
    for (const auto& l : store.order().orderProducts)
        marks += std::to_string(l.productId) + (l.isNew ? "N" : "") + (l.isEdited ? "E" : "") +
                 (l.isDeleted ? "D" : "") + " ";
    EXPECT_EQ(marks, "1E 2D 3N ");

    // Back to the lines it was opened with: edit mode ends by itself.
    NewOrderState back(opened, OrderType::PickUp, false, t.services());
    back.onDishCountChange(1, 0);
    EXPECT_TRUE(back.isEditingProducts());
    back.onDishCountChange(-1, 0);
    EXPECT_FALSE(back.isEditingProducts());
}

TEST(NewOrderState, CustomersDeliveryAndTablesOnAnUnsentOrder) {
    Terminal t;
    NewOrderState store(std::nullopt, OrderType::Delivery, false, t.services());
    CustomerUserModel liis{.id = 1};
    liis.customerAddresses = {CustomerAddressModel{.id = 1, .customerId = 1, .address = "Narva mnt 5"},
                              CustomerAddressModel{.id = 2, .customerId = 1, .address = "Pärnu mnt 1"}};
    // Choosing a customer preselects the first address but leaves the order alone; customerId is
    // written when attachCustomer() runs.
    store.setSelectedCustomer(liis);
    EXPECT_EQ(store.selectedCustomerAddress()->id, 1);
    EXPECT_FALSE(store.order().customerId);

    store.setSelectedZone(store.deliveryZones().front());
    store.setSelectedCourier(EmployeeModel{.id = 9});
    // A chosen zone and courier without an address only start the DELIVERY tab; the call with the
    // address completes it.
    store.onAddDelivery("", "", "");
    EXPECT_EQ(statuses(store), "CUSTOMERS:InProgress DELIVERY:InProgress RECEIPT:Pending ");
    store.onAddDelivery("B", "ring", "Narva mnt 5");
    EXPECT_EQ(statuses(store), "CUSTOMERS:InProgress DELIVERY:Done RECEIPT:Pending ");

    // The task has to finish before the order is read. It moves the selections into the order,
    // with the price of zone 3 as the fee of 2.5, and clears the selected zone, after which
    // DELIVERY is Pending again.
    waitForTask(store.attachCustomer());
    EXPECT_EQ(store.order().customerId, 1);
    EXPECT_EQ(store.order().deliveryDetails->deliveryFee, 2.5);
    EXPECT_EQ(store.order().deliveryDetails->deliveryAddress, "Narva mnt 5");
    EXPECT_FALSE(store.selectedZone());
    EXPECT_EQ(statuses(store), "CUSTOMERS:Done DELIVERY:Pending RECEIPT:Pending ");

    waitForTask(store.detachCustomer());
    // Detaching writes -1 instead of unsetting the id, and leaves default delivery details instead
    // of none.
    EXPECT_EQ(store.order().customerId, -1);
    EXPECT_EQ(store.order().deliveryDetails, DeliveryDetails{});

    NewOrderState dineIn(std::nullopt, OrderType::DineIn, false, t.services());
    // Passing no table keeps the current one and changes just the guest count.
    dineIn.updateTable(std::nullopt, 3);
    EXPECT_EQ(dineIn.order().table->busyGuestNumber, 3);
    dineIn.removeTable();
    EXPECT_EQ(dineIn.order().type, OrderType::PickUp);
    EXPECT_FALSE(dineIn.order().table);
    EXPECT_EQ(dineIn.selectedGuestNumber(), 3);
    // With the table gone there is nothing to keep, so the same call leaves the pick-up without a
    // table and does not count as a table edit.
    dineIn.updateTable(std::nullopt, 2);
    EXPECT_FALSE(dineIn.order().table);
    EXPECT_FALSE(dineIn.isEditedTable());
}
