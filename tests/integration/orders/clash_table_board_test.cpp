// The board's writes of a saved order against a second device's change of it, at each moment of
// the press: what the sim holds after, what was printed and what staff were told.
#include "integration/orders/orders_board_fixture.h"
#include "integration/orders/second_device.h"
#include "store/order_store/order_money.h"

#include "store/order_store/order_edit.h"

#include <QTest>

using B = ButtonStatus;
using namespace seconddevice;

namespace {

class ClashTableBoard : public OrdersBoardFixture {
protected:
    void SetUp() override {
        OrdersBoardFixture::SetUp();
        OrderEdit::forgetUnanswered();
        OrderWriteGate::forgetOwnSteps();
        start();
    }
    void TearDown() override {
        disarm(sim);
        OrdersBoardFixture::TearDown();
    }

    struct Write {
        const char* name;
        B action;
        const char* type;
        const char* from;
        // One step on from `from`, as another device takes it.
        const char* forward;
        const char* target;
        // A press that books or ends money: what the order costs or was paid refuses it too.
        bool money;
        Json extra = Json::object();
    };

    // A fresh order of two dishes on the sim and on the board.
    std::int64_t seed(const Write& write) {
        const std::int64_t id = ++m_nextId;
        Json extra = write.extra;
        extra["orderStatus"] = write.from;
        extra["orderProducts"] =
            Json::array({simjson::line(sim.state(), 1, 1, 0, 0), simjson::line(sim.state(), 2, 1, 0, 1)});
        Json order = simjson::order(id, write.type, extra);
        total(order);
        // A delivery carries the payment planned when it was taken.
        if (std::string(write.type) == "Delivery")
            order["orderPaymentMethods"] =
                Json::array({{{"paymentMethodId", 1},
                              {"amount", OrderMoney::amountDue(record(order)).toDouble()},
                              {"fiscalizationEntityId", 1}}});
        sim.state().orders.push_back(order);
        store().refetchOrder(id);
        EXPECT_TRUE(waitUntil([&] { return store().findOrder(id).has_value(); })) << id;
        return id;
    }

    Json& simOrder(std::int64_t id) { return *findById(sim.state().orders, id); }

    // Presses `write` on the board's card and waits until the press has ended.
    void press(const Write& write, std::int64_t id) {
        const auto card = *store().findOrder(id);
        if (write.action == B::DELIVERED) {
            store().onOrderDelivered(id);
        } else if (write.action == B::REJECT) {
            OrderPostDto rejected = card;
            rejected.orderStatus = OrderStatus::Rejected;
            // A refusal or a stop is said as the press ends.
            hubtest::failureOf(store().rejectOrder(rejected));
            return;
        } else {
            store().changeOrderStatus(card, write.action);
        }
        EXPECT_TRUE(waitUntil([&] {
            const auto& loading = store().loadingOrderIds();
            return std::find(loading.begin(), loading.end(), id) == loading.end();
        }));
    }

    // Whether the gate, seeing `change` on its read, refuses `write`.
    static bool refusedOnSight(const Write& write, Change change) {
        if (change == Change::None)
            return false;
        if (movesStatus(change))
            return true;
        // A line taken elsewhere short of what the order costs: its rest is taken with Pay before
        // the hand-out.
        if (write.action == ButtonStatus::PICKED_UP && change == Change::PlanChanged)
            return true;
        return write.money;
    }

    std::int64_t m_nextId = 7000;
};

TEST_F(ClashTableBoard, EachWriteAgainstEachChangeAtEachMoment) {
    const Write writes[] = {
        {"accept",
         B::APPROVE,
         "PickUp",
         "New",
         "Accepted",
         "InPreparation",
         false,
         {{"mode", "Online"}, {"platformType", "Shop"}}},
        {"cook", B::COOK, "PickUp", "Accepted", "InPreparation", "InPreparation", false},
        {"ready", B::READY, "PickUp", "InPreparation", "Ready", "Ready", false},
        {"picked up", B::PICKED_UP, "PickUp", "Ready", "Completed", "Completed", false},
        {"cancel", B::CANCEL, "PickUp", "InPreparation", "Ready", "Canceled", true},
        {"reject",
         B::REJECT,
         "PickUp",
         "New",
         "Accepted",
         "Rejected",
         true,
         {{"mode", "Online"}, {"platformType", "Shop"}}},
        // A web-shop order whose online payment is finalized: its Reject sets Paid itself.
        {"reject, paid online",
         B::REJECT,
         "PickUp",
         "New",
         "Accepted",
         "Rejected",
         true,
         {{"mode", "Online"}, {"platformType", "Shop"}, {"finalized", true}}},
        {"delivered", B::DELIVERED, "Delivery", "InDelivery", "Completed", "Completed", true},
        {"not delivered", B::NOT_DELIVERED, "Delivery", "InDelivery", "Completed", "CompletedUnpaid", true},
    };
    for (const auto& write : writes)
        for (const Change change : kChanges)
            for (const Moment moment : kMoments) {
                if (change == Change::None && moment != Moment::BeforeRead)
                    continue;
                SCOPED_TRACE(std::string(write.name) + ", " + name(change) + ", " + name(moment));
                const std::int64_t id = seed(write);
                prints->receipts.clear();
                errors->clear();
                sim.journal().clear();
                arm(sim, id, moment,
                    [&, id] { apply(sim.state(), simOrder(id), change, write.forward, write.target); });
                press(write, id);
                disarm(sim);

                const Json after = simOrder(id);
                const std::string status = after["orderStatus"];
                const int sent = writesSent(sim.journal(), id);
                const bool said = !errors->empty();
                // A press of its own, with nothing done elsewhere, is never told as another device's.
                if (change == Change::None)
                    EXPECT_FALSE(said) << errors->front().toStdString();
                if (moment == Moment::BeforeRead) {
                    if (refusedOnSight(write, change)) {
                        EXPECT_EQ(sent, 0) << "refused before anything is sent";
                        EXPECT_TRUE(said) << "staff are told why";
                    } else {
                        EXPECT_GT(sent, 0);
                        EXPECT_EQ(status, write.target);
                    }
                }
                if (sent == 0 || status != write.target) {
                    EXPECT_TRUE(said) << "a press that did not go through says so";
                    EXPECT_TRUE(prints->receipts.empty()) << "nothing printed for it";
                }
                // Money booked on an order that ended without a sale, or a booking that is not what
                // the order costs, is always said. (A rejected web-shop order is marked paid with no
                // money on it: the shop gives its online payment back.)
                if (moneyOnUnsoldOrder(after) || (paidOtherThanDue(after) && status != "Rejected"))
                    EXPECT_TRUE(said) << after.dump();
                // A cancel or a completion elsewhere stays: no press that books or ends money brings
                // the order back or ends it over them. (A forward step whose write left after the read
                // lands: the backend keeps no versions, and its answer carries no order.)
                if (endsAs(change) && (moment == Moment::BeforeRead || write.action == B::DELIVERED))
                    EXPECT_EQ(status, endsAs(change));
                if (HasFailure())
                    return;
            }
}

} // namespace
