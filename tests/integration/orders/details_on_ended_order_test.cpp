/*
 * Checks that a money-free change is refused once another device has completed or cancelled the
 * order, and still goes through when nothing happened elsewhere. Four kinds of change are crossed
 * with three server states. For each pair the test seeds an order, changes the sim's copy behind
 * the screen's back, and lets the row's press function open the screen on the old copy and send
 * the change. The outcome is read from the sim's order, its request journal, the toasts and status
 * steps the fixture recorded, and shownStatus, which press fills in because the screen's store is
 * gone when it returns.
 */
#include "order_store_fixture.h"

#include "pages/single_offline_order_page/pickup/pickup_page_state.h"
#include "providers/translation/translate_key.h"
#include "store/delivery_order_state/delivery_order_state.h"
#include "store/dinein_order_state/dinein_order_state.h"
#include "store/order_store/order_money.h"

#include <QTest>

// Changes that move no money (the table, a note or client name typed at hand-out) against the sim
// while another device ends the same order: an order ended elsewhere takes none of them.
class DetailsOnEndedOrder : public OrderStoreFixture {
protected:
    // One row of the table. The press functions capture nothing and get the fixture as an
    // argument, so a row can be built before the order it works on exists.
    struct Write {
        const char* name;
        const char* type;
        Json extra;
        // Opens the order's screen, types the change and presses the step that sends it.
        std::function<void(DetailsOnEndedOrder&, OrderPostDto)> press;
        // Where the change lands on the server and the value it writes.
        const char* field;
        // Compared with what field, a JSON pointer, finds in the server's order: "/table/tableId"
        // reads order["table"]["tableId"], expected to be 2.
        Json value;
    };

    // The id 4 has to match the courierId in the delivery row of writes(), so that the order's
    // courier is among those offered.
    OrderStoreServices withCourier() {
        auto s = services();
        s.couriers = [] {
            EmployeeModel courier;
            courier.id = 4;
            courier.firstName = "Mart";
            return std::vector<EmployeeModel>{courier};
        };
        return s;
    }
    // The page lives only inside this function, so the status it shows is copied to the fixture
    // before returning. The type callback runs before the cook action, which makes the typed value
    // part of what that press sends.
    static void pickupHandOut(DetailsOnEndedOrder& t, OrderPostDto order,
                              const std::function<void(PickupOrderState&)>& type) {
        PickupPageState page(std::move(order), t.services());
        type(*page.store());
        runTask(page.cookAction());
        t.shownStatus = page.store()->order().orderStatus;
    }

    std::vector<Write> writes() {
        // The single payment of 9.5 covers the total of 9.5. When such an order turns up
        // cancelled, money is still booked on it, which leads to the other toast in the test.
        const Json readyPaid = {
            {"orderStatus", "Ready"},
            {"paymentStatus", "Paid"},
            {"totalPrice", 9.5},
            {"orderProducts", Json::array({simLine(1, 1)})},
            {"orderPaymentMethods", Json::array({{{"paymentMethodId", 1}, {"amount", 9.5}}})},
        };
        // A copy, so the delivery details stay out of the two pickup rows.
        Json delivery = readyPaid;
        delivery["deliveryDetails"] = {{"id", 31},
                                       {"deliveryZoneId", 1},
                                       {"courierId", 4},
                                       {"deliveryFee", 2.5},
                                       {"deliveryAddress", "Pikk 5"}};
        return {
            {"table change",
             "DineIn",
             {{"table", {{"tableId", 1}, {"busyGuestNumber", 2}, {"table", sim.state().tables[0]}}}},
             [](DetailsOnEndedOrder& t, OrderPostDto order) {
                 // Declared before the store, which takes its address, so it is also destroyed
                 // after it.
                 CustomerState customers(std::nullopt, std::nullopt, nullptr, nullptr);
                 DineinOrderState store(&customers, std::move(order), t.services());
                 store.chooseTable(2);
                 store.readyPressed();
                 // readyPressed gives nothing to wait on, so the wait is for either outcome: a
                 // status step when the change went through, or a toast when it was refused.
                 EXPECT_TRUE(
                     QTest::qWaitFor([&] { return !t.statusSteps.empty() || !t.toasts.empty(); }, 5000));
                 t.shownStatus = store.order().orderStatus;
             },
             "/table/tableId",
             2},
            {"hand-out note of a pickup", "PickUp", readyPaid,
             [](DetailsOnEndedOrder& t, OrderPostDto order) {
                 pickupHandOut(t, std::move(order),
                               [](PickupOrderState& s) { s.setNote(QStringLiteral("no onions")); });
             },
             "/note", "no onions"},
            {"hand-out client name of a pickup", "PickUp", readyPaid,
             [](DetailsOnEndedOrder& t, OrderPostDto order) {
                 pickupHandOut(t, std::move(order),
                               [](PickupOrderState& s) { s.setClientName(QStringLiteral("Mari")); });
             },
             "/clientName", "Mari"},
            {"hand-out note of a delivery", "Delivery", delivery,
             [](DetailsOnEndedOrder& t, OrderPostDto order) {
                 CustomerState customers(std::nullopt, std::nullopt, nullptr, nullptr);
                 DeliveryOrderState store(&customers, std::move(order), t.withCourier());
                 store.setNote(QStringLiteral("ring twice"));
                 runTask(store.onStatusPressed());
                 t.shownStatus = store.order().orderStatus;
             },
             "/note", "ring twice"},
        };
    }

    // Empty until a press function has read its screen. It is reset for each pair, so a status
    // from the previous pair can't pass for this one's.
    std::optional<OrderStatus> shownStatus;
};

TEST_F(DetailsOnEndedOrder, ATableNoteOrClientNameIsRefusedOnAnOrderEndedElsewhere) {
    struct Elsewhere {
        const char* name;
        const char* status;
    };
    // The row with a null status is the control: the same press must succeed there, which shows
    // that the refusals come from the changed status and not from the way the order was seeded.
    const Elsewhere elsewheres[] = {{"completed elsewhere", "Completed"},
                                    {"cancelled elsewhere", "Canceled"},
                                    {"nothing elsewhere", nullptr}};
    std::int64_t id = 7100;
    for (const auto& write : writes())
        for (const auto& elsewhere : elsewheres) {
            SCOPED_TRACE(std::string(write.name) + ", " + elsewhere.name);
            // Taken before the server's copy changes, so the screen opens with a status that may
            // already be out of date.
            const OrderPostDto seen = seedOrder(++id, write.type, write.extra);
            // Another device ended the order; this screen has not heard of it.
            Json& server = *findById(sim.state().orders, id);
            if (elsewhere.status)
                server["orderStatus"] = elsewhere.status;
            // A copy, because server is a reference into the sim and would follow whatever the
            // press changes there.
            const Json before = server;
            // Everything recorded so far belongs to the seeding or to the pair before; the counts
            // below must cover this press alone.
            sim.journal().clear();
            statusSteps.clear();
            toasts.clear();
            lastingToasts.clear();
            shownStatus.reset();

            write.press(*this, seen);

            const Json& after = *findById(sim.state().orders, id);
            if (!elsewhere.status) {
                EXPECT_EQ(after.at(Json::json_pointer(write.field)), write.value);
                EXPECT_EQ(count("PATCH", QStringLiteral("/orders/%1").arg(id)), 1);
                EXPECT_EQ(statusSteps.size(), 1u);
                EXPECT_TRUE(toasts.empty()) << (toasts.empty() ? "" : toasts[0].toStdString());
                continue;
            }
            EXPECT_EQ(after, before) << "the ended order is as the other device left it";
            EXPECT_EQ(count("PATCH", QStringLiteral("/orders/%1").arg(id)), 0);
            EXPECT_TRUE(statusSteps.empty()) << "no step after the refusal";
            // Money booked on an order cancelled elsewhere is named.
            const OrderPostDto ended = recordFromJson<OrderPostDto>(before);
            // A pickup cancelled with its 9.5 paid gives true; the same pickup completed gives
            // false, because only a cancelled order counts here.
            const bool moneyLeft = ended.orderStatus == OrderStatus::Canceled &&
                                   ended.paymentStatus == PaymentStatus::Paid &&
                                   OrderMoney::paidFor(ended) > Decimal(0);
            // Money left to settle stays until closed; an order that ended with nothing to settle is
            // a routine refusal.
            ASSERT_EQ(toasts.size(), 1u);
            EXPECT_TRUE(toasts[0].startsWith(moneyLeft ? "toastMessage.orderEndedWithMoney"
                                                       : "toastMessage.orderEndedElsewhere"))
                << toasts[0].toStdString();
            EXPECT_EQ(lastingToasts.size(), moneyLeft ? 1u : 0u);
            // If the screen never reported a status, the empty text differs from "Completed" or
            // "Canceled" and the check fails.
            EXPECT_EQ(shownStatus ? enumName(*shownStatus) : "", elsewhere.status)
                << "the screen shows the server's copy";
        }
}
