// An order screen's writes of a saved order against a second device's change of it, at each moment
// of the press: what the sim holds after, what was printed, whether the drawer opened, and what
// staff were told.
#include "order_store_fixture.h"

#include "integration/orders/second_device.h"
#include "store/dinein_order_state/dinein_order_state.h"
#include "store/pickup_order_state/pickup_order_state.h"

#include <QTest>

using namespace seconddevice;

namespace {

class ClashTableScreen : public OrderStoreFixture {
protected:
    void SetUp() override {
        OrderStoreFixture::SetUp();
        OrderWriteGate::forgetOwnSteps();
    }
    void TearDown() override {
        disarm(sim);
        OrderStoreFixture::TearDown();
    }

    struct Screen {
        const char* name;
        const char* type;
        Json extra;
        std::function<std::unique_ptr<OrderStoreBase>(ClashTableScreen&, OrderPostDto)> open;
    };
    template <typename Store>
    static std::unique_ptr<OrderStoreBase> make(ClashTableScreen& t, OrderPostDto order) {
        t.customers.push_back(
            std::make_unique<CustomerState>(std::nullopt, order.customer, nullptr, nullptr));
        return std::make_unique<Store>(t.customers.back().get(), std::move(order), t.services());
    }

    enum class Press { Save, Pay, PayAndPickedUp, CompleteUnpaid, Cancel };
    struct Write {
        const char* name;
        Press press;
        // A press that books or ends money: what the order costs or was paid refuses it too.
        bool money;
    };

    // Presses `write` on the screen; what it said when it did not go through.
    QString press(OrderStoreBase& store, Press write) {
        auto& payable = static_cast<PayableOrderState&>(store);
        const auto blocks = cashBlocks(payable);
        try {
            switch (write) {
            case Press::Save:
                store.onDishCountChange(1, 0, 0);
                runTask(store.sendOrder(SendOptions{std::nullopt, true, true, false}));
                break;
            case Press::Pay:
                runTask(payable.onPay(false));
                break;
            case Press::PayAndPickedUp:
                runTask(payable.onPay(true));
                break;
            case Press::CompleteUnpaid:
                runTask(payable.onPay(false, true, QStringLiteral("staff meal")));
                break;
            case Press::Cancel:
                runTask(store.cancelOrder());
                break;
            }
        } catch (const OrderStepRefused& refused) {
            return refused.text();
        } catch (const std::exception& failed) {
            return QString::fromUtf8(failed.what());
        }
        return {};
    }

    Json& held(std::int64_t id) { return *findById(sim.state().orders, id); }
    std::vector<std::unique_ptr<CustomerState>> customers;
};

TEST_F(ClashTableScreen, EachWriteAgainstEachChangeAtEachMoment) {
    const Json table = {{"tableId", 1}, {"busyGuestNumber", 2}, {"table", sim.state().tables[0]}};
    const Screen pickup{"pickup", "PickUp", Json::object(), make<PickupOrderState>};
    const Screen dinein{"dine-in", "DineIn", {{"table", table}}, make<DineinOrderState>};
    const Write writes[] = {
        {"save", Press::Save, false},
        {"pay", Press::Pay, true},
        {"pay and picked up", Press::PayAndPickedUp, true},
        {"complete without payment", Press::CompleteUnpaid, true},
        {"cancel", Press::Cancel, true},
    };
    std::int64_t id = 8000;
    for (const Screen& screen : {pickup, dinein})
        for (const auto& write : writes) {
            // One screen stands for the others on the roads they share; both pay.
            if (std::string(screen.name) == "dine-in" && write.press != Press::Pay)
                continue;
            for (const Change change : kChanges)
                for (const Moment moment : kMoments) {
                    if (change == Change::None && moment != Moment::BeforeRead)
                        continue;
                    SCOPED_TRACE(std::string(screen.name) + ", " + write.name + ", " + name(change) + ", " +
                                 name(moment));
                    Json extra = screen.extra;
                    extra["orderStatus"] = "Ready";
                    extra["orderProducts"] = Json::array({simLine(1, 1, 0, 0), simLine(2, 1, 0, 1)});
                    seedOrder(++id, screen.type, extra);
                    total(held(id));
                    auto store = screen.open(*this, simOrder(id));
                    prints.clear();
                    toasts.clear();
                    drawerKicks = 0;
                    sim.journal().clear();
                    arm(sim, id, moment,
                        [&, id] { apply(sim.state(), held(id), change, "Completed", "Completed"); });
                    const QString refusal = press(*store, write.press);
                    disarm(sim);

                    const Json after = held(id);
                    const std::string status = after["orderStatus"];
                    const int sent = writesSent(sim.journal(), id);
                    const bool said = !refusal.isEmpty() || !toasts.empty();
                    const bool refusedOnSight =
                        change != Change::None && (movesStatus(change) || write.money);
                    if (moment == Moment::BeforeRead) {
                        if (refusedOnSight) {
                            EXPECT_EQ(sent, 0) << "refused before anything is sent";
                            EXPECT_FALSE(refusal.isEmpty()) << "staff are told why";
                        } else {
                            EXPECT_GT(sent, 0);
                            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
                        }
                    }
                    if (!refusal.isEmpty()) {
                        EXPECT_TRUE(prints.empty()) << "nothing printed for a press that stopped";
                        EXPECT_EQ(drawerKicks, 0) << "no drawer for it";
                    }
                    if (moneyOnUnsoldOrder(after) || paidOtherThanDue(after))
                        EXPECT_TRUE(said) << after.dump();
                    // A press of its own, with nothing done elsewhere, is never told as another
                    // device's.
                    if (change == Change::None)
                        EXPECT_FALSE(said)
                            << refusal.toStdString() << (toasts.empty() ? "" : toasts[0].toStdString());
                    // A cancel or completion elsewhere stays: no press brings the order back. (A
                    // Cancel whose write left after the read lands: its answer carries no order.)
                    if (endsAs(change) && (write.press != Press::Cancel || moment == Moment::BeforeRead))
                        EXPECT_EQ(status, endsAs(change));
                    if (HasFailure())
                        return;
                    // Each row's wait for this terminal's own unknown outcome ends with it.
                    OrderEdit::forgetUnanswered();
                }
        }
}

} // namespace
