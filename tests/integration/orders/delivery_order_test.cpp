/*
 * Runs delivery orders through DeliveryOrderState and compares three places afterwards: the
 * store's own order and pickers, the requests in the sim's journal, and the order the sim then
 * holds. Most cases seed an order with saved(), which puts it on the sim and returns the same
 * order for open() to build a screen on. Changes from a second terminal are made on the sim's
 * copy, and reach an open screen when a test publishes them or when the screen's next send reads
 * the order. Status steps, prints, toasts and closes are collected by the fixture and add up
 * within a test, so a case that counts them again clears them first.
 */
#include "order_store_fixture.h"

#include "extensions/order_model_extension.h"
#include "pages/menu_page/order_card_rules.h"
#include "store/delivery_order_state/delivery_order_state.h"
#include "store/order_store/order_pricing.h"
#include "store/order_store/order_write_gate.h"

#include <QTest>

// The delivery order store against the sim: the delivery form's rules, the
// checks before a send, and what each road sends, read back from the journal.
class DeliveryOrder : public OrderStoreFixture {
protected:
    // The lookup result is dereferenced unchecked, so the id must be one of the sim's seeded
    // products.
    ProductDto product(std::int64_t id) {
        return recordFromJson<ProductDto>(*findById(sim.state().products, id));
    }
    // Couriers are matched by id; the surname is the same for both, so tests compare ids.
    EmployeeModel courier(std::int64_t id, const char* name) {
        EmployeeModel c;
        c.id = id;
        c.firstName = name;
        c.lastName = "Kuller";
        return c;
    }
    // Takes a position, not an id: the order seeded with zone id 2 is expected to select zone(1).
    DeliveryZoneModel zone(std::size_t index) { return branch().deliveryZones[index]; }
    // The two addresses differ on purpose: the first has address details and the second has none,
    // which lets a test see what happens to the details when the address without them is chosen.
    CustomerUserModel customer(std::int64_t id) {
        CustomerUserModel c;
        c.id = id;
        c.firstName = "Kati";
        c.lastName = "Karu";
        CustomerAddressModel home{std::nullopt, id, std::string("Pikk 5"), std::string("korter 2")};
        CustomerAddressModel work{std::nullopt, id, std::string("Lai 9"), std::nullopt};
        c.customerAddresses = ImmList<CustomerAddressModel>(std::vector<CustomerAddressModel>{home, work});
        return c;
    }
    // An own delivery order as the sim holds it.
    OrderPostDto saved(std::int64_t id, OrderStatus status, Json details,
                       PaymentStatus payment = PaymentStatus::UnPaid) {
        const Json* burger = findById(sim.state().products, 1);
        Json order = {{"id", id},
                      {"type", "Delivery"},
                      {"branchId", 1},
                      {"businessEntityId", 1},
                      {"mode", "Offline"},
                      {"platformType", "Pos"},
                      {"orderStatus", enumName(status)},
                      {"paymentStatus", enumName(payment)},
                      {"cookingTime", 20},
                      {"totalPrice", (*burger)["totalPrice"]},
                      {"discount", 0.0},
                      {"shouldPrintKitchenReceipt", true},
                      {"shouldPrintCustomerReceipt", true},
                      {"created", DateTime::now().addSeconds(-300).toIso8601()},
                      {"customerId", 7},
                      {"customer", {{"id", 7}, {"firstName", "Kati"}, {"lastName", "Karu"}}},
                      {"deliveryDetails", std::move(details)},
                      {"orderProducts", Json::array({{{"productId", 1},
                                                      {"quantity", 1},
                                                      {"groupIndex", 0},
                                                      {"productIndex", 0},
                                                      {"product", *burger}}})},
                      {"orderPaymentMethods", Json::array()}};
        // A paid order carries one payment of 12.0, a fixed sum not worked out from the burger's
        // price or the fee. A test can therefore tell a payment that was kept from one that was
        // computed anew.
        if (payment == PaymentStatus::Paid)
            order["orderPaymentMethods"] = Json::array({{{"paymentMethodId", 2}, {"amount", 12.0}}});
        // The sim's copy and the returned one come from the same JSON, so screen and server start
        // out equal. A test that alters one of them afterwards has to alter the other too, unless
        // the difference is what it tests.
        sim.state().orders.push_back(order);
        return recordFromJson<OrderPostDto>(order);
    }
    // A missing zone or courier is written as an explicit null, so the key is present either way.
    // The id 31, the fee 2.5 and the note are fixed values that later expectations refer to.
    static Json details(std::optional<std::int64_t> zoneId, std::optional<std::int64_t> courierId,
                        Json address = "Pikk 5") {
        return {{"id", 31},
                {"deliveryZoneId", zoneId ? Json(*zoneId) : Json(nullptr)},
                {"courierId", courierId ? Json(*courierId) : Json(nullptr)},
                {"deliveryAddress", std::move(address)},
                {"deliveryFee", 2.5},
                {"note", "uksekell"}};
    }
    std::unique_ptr<DeliveryOrderState> open(std::optional<OrderPostDto> order) {
        // The store gets a raw pointer to this member, and every call to open() replaces the
        // member. A test that goes on using two screens at once must first move the earlier
        // CustomerState out.
        customers = std::make_unique<CustomerState>(std::nullopt, order ? order->customer : std::nullopt,
                                                    nullptr, nullptr);
        auto s = services();
        // The pickers work by position in this list: index 0 is courier 4 and index 1 is courier
        // 5.
        s.couriers = [this] { return std::vector<EmployeeModel>{courier(4, "Mart"), courier(5, "Juhan")}; };
        return std::make_unique<DeliveryOrderState>(customers.get(), std::move(order), s);
    }
    // Falls back to Pending when the strip has no such tab. The tests expect InProgress or Done,
    // so a missing tab fails them instead of passing unnoticed.
    OrderTabStatus tab(const DeliveryOrderState& store, OrderTabBarType type) {
        for (const auto& t : store.tabStrip().tabs())
            if (t.type == type)
                return t.status;
        return OrderTabStatus::Pending;
    }
    // Lists method and path in the order sent. mid(10) cuts the ten characters of "/v1/mobile", so
    // "/v1/mobile/orders/930" reads "/orders/930". The query is not part of path(); tests that
    // need it look at the entry's target.
    std::vector<QByteArray> targets() {
        std::vector<QByteArray> out;
        for (const auto& e : sim.journal().entries())
            out.push_back(e.method + " " + e.path().mid(10).toUtf8());
        return out;
    }

    std::unique_ptr<CustomerState> customers;
};

TEST_F(DeliveryOrder, SetUpTakesTheOneMatchingZoneAndCourier) {
    auto fresh = open(std::nullopt);
    EXPECT_EQ(fresh->order().type, OrderType::Delivery);
    EXPECT_EQ(fresh->selectedZone(), std::nullopt);
    EXPECT_EQ(fresh->selectedCourier(), std::nullopt);
    EXPECT_EQ(fresh->tabStrip().selected(), OrderTabBarType::CUSTOMERS);
    EXPECT_EQ(tab(*fresh, OrderTabBarType::DELIVERY), OrderTabStatus::InProgress);

    // Zone id 2 sits at index 1 of the branch's zones, and courier 5 is second in the list open()
    // supplies. Both are found by id, and with the address present the tab counts as finished.
    auto store = open(saved(901, OrderStatus::InPreparation, details(2, 5)));
    EXPECT_EQ(store->selectedZone(), zone(1));
    EXPECT_EQ(store->selectedCourier()->id, 5);
    EXPECT_EQ(tab(*store, OrderTabBarType::DELIVERY), OrderTabStatus::Done);

    // Ids the branch does not know leave the selections empty; the tab follows the order.
    auto unknown = open(saved(902, OrderStatus::InPreparation, details(99, 98)));
    EXPECT_EQ(unknown->selectedZone(), std::nullopt);
    EXPECT_EQ(unknown->selectedCourier(), std::nullopt);
    EXPECT_EQ(tab(*unknown, OrderTabBarType::DELIVERY), OrderTabStatus::Done);
}

TEST_F(DeliveryOrder, TheFormWritesTheFeeOfTheZoneAndFinishesTheTab) {
    auto store = open(std::nullopt);
    // The arguments are the zone's index, the address details, the note and the street, in that
    // order. The last three are plain strings, so swapping them would compile and put the text in
    // the wrong field.
    store->chooseZone(0, "korter 1", "", "Pikk 5");
    auto d = *store->order().deliveryDetails;
    EXPECT_EQ(d.deliveryZoneId, zone(0).id);
    EXPECT_EQ(d.deliveryFee, zone(0).price);
    EXPECT_EQ(d.courierId, std::nullopt);
    // Zone and street are there but no courier, which is enough to keep the tab open; choosing
    // courier index 1 below, with the same texts, finishes it.
    EXPECT_EQ(tab(*store, OrderTabBarType::DELIVERY), OrderTabStatus::InProgress);
    store->chooseCourier(1, "korter 1", "", "Pikk 5");
    EXPECT_EQ(store->order().deliveryDetails->courierId, 5);
    EXPECT_EQ(tab(*store, OrderTabBarType::DELIVERY), OrderTabStatus::Done);
    // Another zone brings its own fee; without a street the tab is unfinished.
    store->chooseZone(1, "korter 1", "helista", "");
    d = *store->order().deliveryDetails;
    EXPECT_EQ(d.deliveryZoneId, zone(1).id);
    EXPECT_EQ(d.deliveryFee, zone(1).price);
    EXPECT_EQ(d.note, "helista");
    EXPECT_DOUBLE_EQ(store->deliveryFee(), zone(1).price);
    EXPECT_EQ(tab(*store, OrderTabBarType::DELIVERY), OrderTabStatus::InProgress);

    // After a reset the next keystroke clears courier, zone and fee from the order.
    store->resetDeliveryTab();
    // The reset empties the pickers but leaves the order's details alone, so the order still names
    // the second zone here.
    EXPECT_EQ(store->order().deliveryDetails->deliveryZoneId, zone(1).id);
    // Any change in the form writes the pickers' present state into the order. They are empty
    // after the reset, so zone, courier and fee all become absent; the fee does not stay at the
    // old zone's price or turn into zero.
    store->onAddDelivery("korter 1", "helista!", "Pikk 5");
    d = *store->order().deliveryDetails;
    EXPECT_EQ(d.deliveryZoneId, std::nullopt);
    EXPECT_EQ(d.courierId, std::nullopt);
    EXPECT_EQ(d.deliveryFee, std::nullopt);
}

// The second argument of setSelectedCustomerAddress is the customer the address belongs to, and
// the seeded order belongs to customer 7. With 8 the address is only remembered as the selection,
// while with 7 it is also written into the order.
TEST_F(DeliveryOrder, AnAddressChangesTheOrderOnlyForItsOwnCustomer) {
    auto store = open(saved(910, OrderStatus::InPreparation, details(1, 4)));
    const auto kati = customer(7);
    // A copy of the whole order, so that the comparison below catches a change in any field and
    // not just in the address.
    const auto before = store->order();
    store->setSelectedCustomerAddress(kati.customerAddresses[0], 8);
    EXPECT_EQ(customers->selectedCustomerAddress(), kati.customerAddresses[0]);
    EXPECT_EQ(store->order(), before);

    // This address has no details of its own, so the order's details become an empty string. The
    // id 31, note, courier and zone must come through, because only the address was chosen anew.
    store->setSelectedCustomerAddress(kati.customerAddresses[1], 7);
    const auto d = *store->order().deliveryDetails;
    EXPECT_EQ(d.deliveryAddress, "Lai 9");
    EXPECT_EQ(d.addressDetails, "");
    EXPECT_EQ(d.id, 31);
    EXPECT_EQ(d.note, "uksekell");
    EXPECT_EQ(d.courierId, 4);
    EXPECT_EQ(d.deliveryZoneId, zone(0).id);
}

TEST_F(DeliveryOrder, SplitAndSendChecksRefuseBeforeAnyRequest) {
    struct Case {
        const char* name;
        bool zone;
        Json address;
        bool lines;
        std::string refusal;
    };
    // The order of the checks shows in the first row: zone and address are both missing, and the
    // zone is the one named. A null address and an empty one give the same refusal.
    const Case cases[] = {
        {"no zone, no address", false, nullptr, true, "Delivery zone is required"},
        {"no address", true, nullptr, true, "Delivery address is required"},
        {"empty address", true, "", true, "Delivery address is required"},
        {"no lines", true, "Pikk 5", false, "errors.pleaseAddProducts"},
        {"all there", true, "Pikk 5", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = open(std::nullopt);
        if (c.lines)
            store->onMenuDishSelect(product(1));
        if (c.zone)
            store->chooseZone(
                0, "", "", QString::fromStdString(c.address.is_string() ? c.address.get<std::string>() : ""));
        // chooseZone writes a street even when it is given an empty one, so a null address has to
        // be put in by hand. Where no zone was chosen the order may have no delivery details at
        // all, hence the inner check.
        if (c.address.is_null()) {
            OrderPostDto o = store->order();
            if (o.deliveryDetails)
                o.deliveryDetails->deliveryAddress = std::nullopt;
            store->setOrder(o);
        }
        EXPECT_EQ(store->splitRefusal().toStdString(), c.refusal);
        // Only the delivery refusals are pressed through to the toast. The complete order must not
        // be confirmed here, since it would be sent and the journal has to be empty after the
        // loop.
        if (c.refusal.find("Delivery") == 0) {
            runTask(store->confirmCookingTime());
            ASSERT_EQ(toasts.size(), 1u);
            EXPECT_EQ(toasts[0].toStdString(), c.refusal);
            // Clears the toast so that the next row's count of one is its own.
            toasts.clear();
        }
    }
    EXPECT_TRUE(sim.journal().entries().empty());
}

// Follows one new order from the menu to the server. Creating it takes three requests in a fixed
// order: the order itself, then its status, then its payment status.
TEST_F(DeliveryOrder, ANewOrderIsCreatedInPreparationUnpaidWithOnePaymentOfDueAndFee) {
    auto store = open(std::nullopt);
    store->onMenuDishSelect(product(1));
    store->onMenuDishSelect(product(4));
    store->chooseZone(1, "korter 2", "", "Pikk 5");
    store->chooseCourier(0, "korter 2", "", "Pikk 5");
    store->choice()->choosePreset(20);
    runTask(store->confirmCookingTime());

    ASSERT_EQ(targets(), (std::vector<QByteArray>{"POST /orders", "PUT /orders/UpdateOrderStatus",
                                                  "PUT /orders/UpdatePaymentStatus"}));
    const Json body = sim.journal().entries()[0].json();
    EXPECT_EQ(body["orderStatus"], "InPreparation");
    EXPECT_EQ(body["paymentStatus"], "UnPaid");
    EXPECT_EQ(body["cookingTime"], 20);
    ASSERT_EQ(body["orderPaymentMethods"].size(), 1u);
    // No payment method was chosen, so the first one the branch offers for offline orders is
    // expected.
    EXPECT_EQ(body["orderPaymentMethods"][0]["paymentMethodId"],
              OrderPricing::paymentMethods(branch(), OrderMode::Offline).front().id);
    // totalPrice does not include the delivery fee, so the payment is the total plus the price of
    // the second zone, the one chosen above.
    EXPECT_DOUBLE_EQ(body["orderPaymentMethods"][0]["amount"].get<double>(),
                     store->order().totalPrice + zone(1).price);
    EXPECT_EQ(body["deliveryDetails"]["courierId"], 4);
    // Both follow-up requests carry their value in the query and not in a body, so the target is
    // searched.
    EXPECT_TRUE(sim.journal().entries()[1].target.contains("orderStatus=InPreparation"));
    EXPECT_TRUE(sim.journal().entries()[2].target.contains("paymentStatus=UnPaid"));
    // The kitchen receipt only.
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_TRUE(prints[0].kitchen);
    EXPECT_FALSE(prints[0].customer);
    EXPECT_EQ(closes, 1);
}

TEST_F(DeliveryOrder, UpdatesReplacePaymentsOfAnUnpaidOrderOnlyAndSendTheSelectedCourier) {
    auto unpaid = open(saved(920, OrderStatus::InPreparation, details(1, 4)));
    // Sets the courier directly, without going through the form's chooseCourier; the send must
    // still put courier 5 into the delivery details.
    unpaid->setSelectedCourier(unpaid->couriers()[1]);
    runTask(unpaid->sendOrder({}));
    // Entry 0 is the read of the server's order that comes before the write, so the PATCH is entry
    // 1. Each changed field in its body is wrapped in an object with a "value" key.
    Json body = sim.journal().entries()[1].json();
    ASSERT_TRUE(body.contains("orderPaymentMethods"));
    // The fee is the 2.5 stored with the order, so the one payment is the order's total plus 2.5.
    EXPECT_DOUBLE_EQ(body["orderPaymentMethods"]["value"][0]["amount"].get<double>(),
                     unpaid->order().totalPrice + 2.5);
    EXPECT_EQ(body["deliveryDetails"]["value"]["courierId"], 5);
    EXPECT_EQ(body["deliveryDetails"]["value"]["id"], 31);

    sim.journal().clear();
    auto paid = open(saved(921, OrderStatus::InDelivery, details(1, 4), PaymentStatus::Paid));
    paid->setNote(QStringLiteral("tagauks"));
    runTask(paid->sendOrder({.updateStatus = false}));
    body = sim.journal().entries()[0].json();
    EXPECT_FALSE(body.contains("orderPaymentMethods"));
    EXPECT_FALSE(body.contains("paymentStatus"));
    const Json& kept = *findById(sim.state().orders, 921);
    EXPECT_EQ(kept["paymentStatus"], "Paid");
    // Still the 12.0 that saved() put there. Had the payments been replaced, this would be the
    // order's total plus the fee, as in the unpaid half above.
    EXPECT_EQ(kept["orderPaymentMethods"][0]["amount"], 12.0);
    EXPECT_EQ(kept["note"], "tagauks");
}

// Walks the status button through five situations on four screens. The journal is not cleared
// between them, so each list of requests also covers the presses before it.
TEST_F(DeliveryOrder, StatusButtonPathsAndTheOpeningTab) {
    // Unsent: the picker opens, nothing is sent.
    auto fresh = open(std::nullopt);
    fresh->onMenuDishSelect(product(1));
    EXPECT_EQ(fresh->statusLabel(), "orderStatus.cook");
    runTask(fresh->onStatusPressed());
    EXPECT_TRUE(fresh->isCookPressed());
    EXPECT_TRUE(fresh->asksBeforeClose());
    EXPECT_EQ(fresh->openingTab(false), OrderTabBarType::CUSTOMERS);

    // Ready without a courier: the DELIVERY tab, nothing sent; it is where the board's action lands.
    auto ready = open(saved(930, OrderStatus::Ready, details(1, std::nullopt)));
    EXPECT_TRUE(ready->isOrderReadyAndDeliveryNotAttached());
    EXPECT_EQ(ready->openingTab(false), OrderTabBarType::DELIVERY);
    // The same order opens on the customers tab when the flag is true, so a missing courier
    // decides the opening tab only when it is false.
    EXPECT_EQ(ready->openingTab(true), OrderTabBarType::CUSTOMERS);
    EXPECT_EQ(ready->statusLabel(), "orderStatus.attachDelivery");
    runTask(ready->onStatusPressed());
    EXPECT_EQ(ready->tabStrip().selected(), OrderTabBarType::DELIVERY);
    EXPECT_FALSE(ready->asksBeforeClose());

    // With the courier chosen: sent, moved on and the screen left.
    ready->chooseCourier(0, "", "uksekell", "Pikk 5");
    runTask(ready->onStatusPressed());
    // These are the first requests of the whole test, which also proves that the two earlier
    // presses sent nothing. The move to picked up is missing from the list because the step is
    // handed to the fixture's services, which record it in statusSteps.
    EXPECT_EQ(targets(), (std::vector<QByteArray>{"GET /orders/930", "PATCH /orders/930"}));
    ASSERT_EQ(statusSteps.size(), 1u);
    EXPECT_EQ(statusSteps[0].step, ButtonStatus::PICKED_UP);
    EXPECT_EQ(closes, 1);

    // In preparation: sent, moved on, shown as Ready at once; the screen stays.
    statusSteps.clear();
    closes = 0;
    auto cooking = open(saved(931, OrderStatus::InPreparation, details(1, 4)));
    runTask(cooking->onStatusPressed());
    ASSERT_EQ(statusSteps.size(), 1u);
    EXPECT_EQ(statusSteps[0].step, ButtonStatus::READY);
    // The step was only recorded and the sim's status did not move, so Ready can only have been
    // set by the screen itself.
    EXPECT_EQ(cooking->order().orderStatus, OrderStatus::Ready);
    EXPECT_EQ(closes, 0);

    // A refused send shows the error and leaves the order as it was.
    auto refused = open(saved(932, OrderStatus::InPreparation, details(1, 4)));
    // Only the PATCH is answered with 500, so the read before it succeeds and the failure hits the
    // write itself.
    sim.injectFault("PATCH", "/orders/932", RestServer::Fault::Reply, SimReply::message(500, "down"));
    runTask(refused->onStatusPressed());
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0],
              OrderWriteGate::aboutOrder(refused->order(), QStringLiteral("errors.unexpectedError")));
    EXPECT_EQ(refused->order().orderStatus, OrderStatus::InPreparation);
    // A failed send must also end the loading state, or the screen would stay busy after the
    // error.
    EXPECT_FALSE(refused->loadingState()->isLoading());
}

// Another device adds a line while the screen is open: the next send keeps it on the sim,
// whether the screen was editing its own lines (then sent by the picker) or not (status button).
TEST_F(DeliveryOrder, ALineAddedElsewhereStaysAfterTheNextSend) {
    for (const bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "editing" : "not editing");
        const std::int64_t id = editing ? 951 : 950;
        auto store = open(saved(id, OrderStatus::InPreparation, details(1, 4)));
        if (editing)
            store->onMenuDishSelect(product(2));
        // Puts a line of product 3 on the sim's order and delivers the result to the open screen,
        // before this screen has sent anything.
        publish(addedElsewhere(id, 3));
        if (editing)
            runTask(store->confirmCookingTime());
        else
            runTask(store->onStatusPressed());
        EXPECT_TRUE(toasts.empty());
        // When editing, three sources have to add up: the seeded burger (1), this screen's own
        // dish (2) and the other device's line (3), one of each. Without editing there is no own
        // dish, so only 1 and 3 are expected.
        const auto expected = editing ? std::map<std::int64_t, std::int64_t>{{1, 1}, {2, 1}, {3, 1}}
                                      : std::map<std::int64_t, std::int64_t>{{1, 1}, {3, 1}};
        EXPECT_EQ(simQuantities(id), expected);
    }
}

// Only Ready shows at once; any other step leaves the status to the server's copy.
TEST_F(DeliveryOrder, TheStatusButtonShowsTheStatusTheServerSet) {
    auto bolt = saved(960, OrderStatus::InDelivery, details(1, 4), PaymentStatus::Paid);
    // saved() wrote "Pos" into both copies, so the platform is changed here and on the sim alike.
    bolt.platformType = "Bolt";
    (*findById(sim.state().orders, 960))["platformType"] = "Bolt";
    auto store = open(bolt);
    runTask(store->onStatusPressed());
    ASSERT_EQ(statusSteps.size(), 1u);
    EXPECT_EQ(statusSteps[0].step, ButtonStatus::DELIVERED);
    // The delivered step has been passed on, but the order stays InDelivery and the button keeps
    // its label until the server's copy arrives with Completed.
    EXPECT_EQ(store->order().orderStatus, OrderStatus::InDelivery);
    EXPECT_EQ(store->statusLabel(), OrderCardRules::buttonLabelKey(ButtonStatus::DELIVERED));

    (*findById(sim.state().orders, 960))["orderStatus"] = "Completed";
    publish(simOrder(960));
    EXPECT_EQ(store->order().orderStatus, OrderStatus::Completed);
}

// Swaps customer 7 for customer 8 on an open order. The selection is made on the CustomerState
// first, because attachCustomer takes the customer and address from there.
TEST_F(DeliveryOrder, ACustomerChangeResetsTheDeliveryTabAndSavesWithoutPrinting) {
    auto store = open(saved(940, OrderStatus::InPreparation, details(1, 4)));
    customers->setSelectedCustomerUserModel(customer(8));
    customers->setSelectedCustomerAddress(customer(8).customerAddresses[0]);
    runTask(store->attachCustomer());
    EXPECT_EQ(store->selectedZone(), std::nullopt);
    EXPECT_EQ(store->selectedCourier(), std::nullopt);
    EXPECT_EQ(tab(*store, OrderTabBarType::DELIVERY), OrderTabStatus::InProgress);
    ASSERT_EQ(targets(), (std::vector<QByteArray>{"GET /orders/940", "PATCH /orders/940"}));
    const Json body = sim.journal().entries()[1].json();
    EXPECT_EQ(body["customerId"]["value"], 8);
    // The pickers were emptied, but the street is still sent: it is customer 8's first address,
    // which reads the same as the seeded one.
    EXPECT_EQ(body["deliveryDetails"]["value"]["deliveryAddress"], "Pikk 5");
    EXPECT_TRUE(prints.empty());
    EXPECT_TRUE(statusSteps.empty());
}

TEST_F(DeliveryOrder, TheTextFormShowsTheDeliveryValuesAndAZeroEntryPerMethodButOnline) {
    auto store = open(saved(910, OrderStatus::Ready, details(1, std::nullopt)));
    const QString text = store->toString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("selectedTab: CUSTOMERS,\norder: OrderPostDto(")));
    EXPECT_TRUE(text.contains(QStringLiteral(",\nselectedCourier: null,\nselectedZone: DeliveryZoneModel(")));
    // The closing line break and four spaces are part of the expected text, so trimming the output
    // would fail this.
    EXPECT_TRUE(text.endsWith(
        QStringLiteral(",\nisOrderReadyAndDeliveryNotAttached: true,\nisEditedTable: false\n    ")));

    QString entered;
    // Fields are separated by a comma and a line break, so splitting on that pair isolates the
    // entry with the entered amounts.
    for (const auto& line : text.split(QStringLiteral(",\n")))
        if (line.startsWith(QStringLiteral("enteredAmount: ")))
            entered = line;
    ASSERT_FALSE(entered.isEmpty()) << text.toStdString();
    const auto methods = OrderPricing::paymentMethods(branch(), OrderMode::Offline);
    int shown = 0;
    for (const auto& method : methods) {
        const bool listed = entered.contains(QString::fromStdString(toText(method)) + QStringLiteral(": 0"));
        EXPECT_EQ(listed, method.name != "Online") << method.name;
        shown += listed ? 1 : 0;
    }
    // Makes sure that at least one method was really listed; with an empty list of methods the
    // loop above would pass without checking anything.
    EXPECT_GT(shown, 0);
    EXPECT_FALSE(entered.contains(QStringLiteral("name: Online")));
}

// Two terminals on one delivery order: what one chose in the delivery form is not put back by
// the other's next press, and the other's pickers show it; each side keeps what it chose itself.
TEST_F(DeliveryOrder, PickersFollowAnotherTerminalAndKeepWhatThisOneChose) {
    auto here = open(saved(970, OrderStatus::InPreparation, details(1, 4)));
    // Opening the second screen replaces the fixture's customers member. Moving it out first keeps
    // the first screen's CustomerState alive for as long as that screen is used.
    auto hereCustomers = std::move(customers);
    auto there = open(simOrder(970));
    there->chooseCourier(1, "", "uksekell", "Pikk 5");
    runTask(there->sendOrder({.updateStatus = false}));
    // Until this call the first screen still shows courier 4, since the other terminal's save
    // changed only the sim.
    publish(simOrder(970));
    ASSERT_TRUE(here->selectedCourier());
    EXPECT_EQ(here->selectedCourier()->id, 5);
    EXPECT_EQ(here->property("selectedCourierIndex").toInt(), 1);
    runTask(here->onStatusPressed());
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ((*findById(sim.state().orders, 970))["deliveryDetails"]["courierId"], 5);

    // This screen types the entrance and picks the first courier back; the other one changes the
    // zone meanwhile. Both stay, and nothing was chosen on both sides.
    here->chooseCourier(0, "korter 2", "uksekell", "Pikk 5");
    there->chooseZone(1, "", "uksekell", "Pikk 5");
    runTask(there->sendOrder({.updateStatus = false}));
    publish(simOrder(970));
    // The first screen did not touch the zone, so its picker follows the server to the second one.
    // Its own courier 4 is an unsaved choice and must not be replaced by the server's 5.
    EXPECT_EQ(here->selectedZone(), zone(1));
    EXPECT_EQ(here->selectedCourier()->id, 4);
    runTask(here->sendOrder({.updateStatus = false}));
    const Json& sent = (*findById(sim.state().orders, 970))["deliveryDetails"];
    EXPECT_EQ(sent["courierId"], 4);
    EXPECT_EQ(sent["deliveryZoneId"], zone(1).id);
    EXPECT_EQ(sent["addressDetails"], "korter 2");
    // Courier and entrance were changed here and the zone there. No field was changed on both
    // sides, so there is no conflict to warn about.
    EXPECT_TRUE(warnings.empty());
}

// Another terminal picks courier 5 and this screen does not hear of it; this screen saves an added
// dish, plainly or pressed again after a lost answer. The server keeps courier 5 and the picker
// shows it: a picker this screen did not change is never sent back over another device's value.
TEST_F(DeliveryOrder, ARetryOrAPlainSaveKeepsTheCourierAnotherTerminalChose) {
    struct Case {
        const char* name;
        bool answerLost;
    };
    const Case cases[] = {{"a plain save", false}, {"pressed again after a lost answer", true}};
    std::int64_t id = 980;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        auto here = open(saved(id, OrderStatus::InPreparation, details(1, 4)));
        auto hereCustomers = std::move(customers);
        auto there = open(simOrder(id));
        there->chooseCourier(1, "", "uksekell", "Pikk 5");
        runTask(there->sendOrder({.updateStatus = false}));
        // Confirms that the server has courier 5 before the first screen saves. There is no
        // publish here, so that screen still believes in courier 4.
        ASSERT_EQ((*findById(sim.state().orders, id))["deliveryDetails"]["courierId"], 5);

        here->onMenuDishSelect(product(2));
        if (c.answerLost) {
            // HandleThenDrop lets the sim carry out the PATCH and then drops the connection. The
            // send throws although the dish is already saved, which is why the second press must
            // recognise its own write.
            sim.injectFault("PATCH", QStringLiteral("/orders/%1").arg(id), RestServer::Fault::HandleThenDrop);
            EXPECT_ANY_THROW(runTask(here->sendOrder({.updateStatus = false})));
        }
        runTask(here->sendOrder({.updateStatus = false}));
        EXPECT_EQ((*findById(sim.state().orders, id))["deliveryDetails"]["courierId"], 5);
        ASSERT_TRUE(here->selectedCourier());
        EXPECT_EQ(here->selectedCourier()->id, 5);
        EXPECT_EQ(here->property("selectedCourierIndex").toInt(), 1);
        // Product 2 counts once in both rows. After the lost answer, a retry that added the dish
        // again would give 2.
        EXPECT_EQ(simQuantities(id), (std::map<std::int64_t, std::int64_t>{{1, 1}, {2, 1}}));
    }
}

// A web-shop delivery wanted as soon as possible goes to the kitchen at once; once the kitchen has
// it, the step button sends the step its label reads, never Cook back to the kitchen.
TEST_F(DeliveryOrder, TheStepButtonOfAnOrderPastTheKitchenSendsItsNextStep) {
    const OrderStatus statuses[] = {OrderStatus::InPreparation, OrderStatus::Ready, OrderStatus::InDelivery};
    std::int64_t id = 970;
    for (const OrderStatus status : statuses) {
        SCOPED_TRACE(enumName(status));
        auto shop = saved(++id, status, details(1, 4));
        // A reference into the sim's array of orders. The next round's saved() appends to that
        // array and may move its elements, so it is looked up anew each time.
        Json& held = *findById(sim.state().orders, id);
        held["mode"] = "Online";
        held["platformType"] = "Shop";
        shop.mode = OrderMode::Online;
        shop.platformType = "Shop";
        // The case depends on this: an order that is not wanted as soon as possible would not
        // reach the rule under test.
        ASSERT_TRUE(OrderModelExtension::isAsap(shop));
        statusSteps.clear();
        auto store = open(shop);
        // Read before the press, because the press can change the status shown. An order in
        // preparation turns Ready at once, and its label would then be that of the following step.
        const QString label = store->statusLabel();
        runTask(store->onStatusPressed());
        for (const auto& step : statusSteps) {
            EXPECT_NE(step.step, ButtonStatus::COOK) << "no step back to the kitchen";
            EXPECT_EQ(OrderCardRules::buttonLabelKey(step.step), label) << "the step its label reads";
        }
    }
}

// Delivery paid by card on another device, opened with View: no Edit, and no control changes its
// lines (the menu, a line's "+", a swipe, a price); each refusal says why and nothing is sent.
TEST_F(DeliveryOrder, APaidDeliveryTakesNoLineChangeThroughAnyControl) {
    // Line changes address the seeded burger by its group index 0 and product index 0. The menu
    // entry captures the fixture because it needs product().
    const std::vector<LockedControl<DeliveryOrderState>> controls = {
        {"the menu", [this](DeliveryOrderState& s) { s.onMenuDishSelect(product(1)); }},
        {"a line's +", [](DeliveryOrderState& s) { s.onDishCountChange(1, 0, 0); }},
        {"a swipe", [](DeliveryOrderState& s) { s.onDishCountChange(-1, 0, 0); }},
        {"a price", [](DeliveryOrderState& s) { s.updateProductPrice(0, 0, 1.0); }},
    };
    for (const auto status : {OrderStatus::InPreparation, OrderStatus::Ready}) {
        SCOPED_TRACE(enumName(status));
        const auto paid = saved(125, status, details(1, 4), PaymentStatus::Paid);
        auto store = open(paid);
        EXPECT_TRUE(store->isReadOnly());
        EXPECT_FALSE(store->showEditButton());
        expectEveryControlRefused(*store, controls);
        // The refused changes must leave nothing unsaved behind, or closing would ask about edits
        // that were not made.
        EXPECT_FALSE(store->asksBeforeClose());
        EXPECT_TRUE(sim.journal().matching("PATCH", "/v1/mobile/orders/125").isEmpty());
        // Both rounds use id 125, so the first order is removed; otherwise the sim would hold two
        // orders with one id in the second round.
        sim.state().orders.clear();
    }
}
