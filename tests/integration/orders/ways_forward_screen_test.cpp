// Where an order screen's press leads after another device's change or its own unknown outcome:
// a press after its own lost answer takes the first press's checks, a completion elsewhere is never
// taken as the screen's own, a save that changes what a paid order costs says the money, and a Pay
// takes only the rest of an order short of its money taken, adding lines and never replacing them.
#include "order_store_fixture.h"
#include "store/order_store/order_money.h"

#include "extensions/num_extension.h"
#include "extensions/order_display_extension.h"
#include "integration/orders/second_device.h"
#include "pages/dine_in_page/pay_part/pay_fields_model.h"
#include "pages/dine_in_page/pay_part/pay_panel_rules.h"
#include "pages/dine_in_page/pay_part/payment_totals.h"
#include "pages/dine_in_page/reciept_part/cook_button_face.h"
#include "pages/menu_page/order_card_rules.h"
#include "pages/single_offline_order_page/pickup/pickup_page_state.h"
#include "providers/translation/json_translator.h"
#include "providers/translation/translate_key.h"
#include "store/delivery_order_state/delivery_order_state.h"
#include "store/dinein_order_state/dinein_order_state.h"
#include "store/pickup_order_state/pickup_order_state.h"
#include "support/cash_blocks.h"
#include "support/wait_until.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>

using namespace seconddevice;

namespace {

class WaysForwardScreen : public OrderStoreFixture {
protected:
    void SetUp() override {
        // Messages are read as staff read them: each names its order and amount.
        ASSERT_TRUE(texts.loadJson(QStringLiteral(QV_FIXTURES_DIR "/../../assets/translations/en-US.json")));
        QCoreApplication::installTranslator(&texts);
        OrderStoreFixture::SetUp();
        OrderWriteGate::forgetOwnSteps();
        OrderEdit::readBackAfter = std::chrono::milliseconds(200);
    }
    void TearDown() override {
        disarm(sim);
        OrderStoreFixture::TearDown();
        QCoreApplication::removeTranslator(&texts);
    }
    // `text` is the message of `key`, whatever filled its places (a name added after it included).
    static bool isMessage(const QString& text, const char* key) {
        QString pattern = QRegularExpression::escape(translateKey(QString::fromLatin1(key)));
        pattern.replace(QStringLiteral("\\{\\}"), QStringLiteral(".*"));
        return QRegularExpression(QStringLiteral("^") + pattern,
                                  QRegularExpression::DotMatchesEverythingOption)
            .match(text)
            .hasMatch();
    }
    // Each payment line the sim holds as its method and its amount in cents.
    std::vector<std::pair<int, long>> linesHeld(std::int64_t id) {
        std::vector<std::pair<int, long>> out;
        for (const auto& line : held(id)["orderPaymentMethods"])
            out.emplace_back(line["paymentMethodId"].get<int>(),
                             std::lround(line["amount"].get<double>() * 100));
        return out;
    }
    static Json line(int method, double amount) {
        return {{"paymentMethodId", method}, {"amount", amount}, {"fiscalizationEntityId", 1}};
    }
    static long cents(const Decimal& amount) { return std::lround(amount.toDouble() * 100); }

    std::unique_ptr<PickupOrderState> open(std::int64_t id, Json extra = Json::object()) {
        extra["orderStatus"] = extra.value("orderStatus", "Ready");
        extra["orderProducts"] = Json::array({simLine(1, 1, 0, 0), simLine(2, 1, 0, 1)});
        seedOrder(id, "PickUp", extra);
        total(held(id));
        customers.push_back(std::make_unique<CustomerState>(std::nullopt, std::nullopt, nullptr, nullptr));
        return std::make_unique<PickupOrderState>(customers.back().get(), simOrder(id), services());
    }
    Json& held(std::int64_t id) { return *findById(sim.state().orders, id); }
    // Runs a press; what it said when it did not go through.
    static QString refusalOf(QCoro::Task<>&& press) {
        try {
            runTask(std::move(press));
        } catch (const OrderStepRefused& refused) {
            return refused.text();
        } catch (const std::exception& failed) {
            return QString::fromUtf8(failed.what());
        }
        return {};
    }
    int statusStepsSent(std::int64_t id) {
        int n = 0;
        for (const auto& entry : sim.journal().matching("PUT", "/v1/mobile/orders/UpdateOrderStatus"))
            for (const auto& [key, value] : entry.queryItems())
                n += key == QStringLiteral("orderId") && value == QString::number(id);
        return n;
    }
    std::vector<std::unique_ptr<CustomerState>> customers;
    JsonTranslator texts;
};

// A Pay whose update landed with its answer lost, while another device cancelled the order: the
// next press reads the cancel with the screen's own payment on it and sends nothing over it; it
// says what was booked on the cancelled order.
TEST_F(WaysForwardScreen, APayAfterItsOwnLostAnswerNeverReopensACancelledOrder) {
    const std::int64_t id = 8301;
    auto store = open(id);
    const auto blocks = cashBlocks(*store);
    sim.injectFault("PATCH", QStringLiteral("/orders/%1").arg(id), RestServer::Fault::HandleThenDrop);
    sim.afterHandling = [&](const SimRequest& r) {
        if (r.method == "PATCH" && r.path == QStringLiteral("/orders/%1").arg(id)) {
            held(id)["orderStatus"] = "Canceled";
            sim.afterHandling = nullptr;
        }
    };
    EXPECT_FALSE(refusalOf(store->onPay(false)).isEmpty());
    ASSERT_EQ(held(id)["orderStatus"], "Canceled");
    // The screen's own wait after its unanswered update is over too, not only the terminal's.
    ASSERT_TRUE(waitUntil([&] { return store->readBackWait().count() == 0; }, 3000));

    prints.clear();
    drawerKicks = 0;
    sim.journal().clear();
    const QString again = refusalOf(store->onPay(false));
    EXPECT_FALSE(again.isEmpty()) << "refused";
    EXPECT_EQ(held(id)["orderStatus"], "Canceled") << "the cancel stays";
    EXPECT_EQ(writesSent(sim.journal(), id), 0) << "nothing sent over the cancel";
    EXPECT_TRUE(prints.empty());
    EXPECT_EQ(drawerKicks, 0);
    if (moneyOnUnsoldOrder(held(id)))
        EXPECT_TRUE(again.startsWith(
            translateKey(QStringLiteral("toastMessage.orderEndedWithMoney"), {QString(), QString()})
                .left(10)))
            << again.toStdString();
}

// A completion without payment stopped because another device completed the order while it was
// on its way: the next press does not take that completion as its own, and prints nothing.
TEST_F(WaysForwardScreen, ACompletionElsewhereIsNeverTakenAsTheScreensOwn) {
    const std::int64_t id = 8302;
    auto store = open(id);
    arm(sim, id, Moment::InWrite, [&] { apply(sim.state(), held(id), Change::CompleteUnpaid, "", ""); });
    const QString first = refusalOf(store->onPay(false, true, QStringLiteral("staff meal")));
    disarm(sim);
    prints.clear();
    const QString second = refusalOf(store->onPay(false, true, QStringLiteral("staff meal")));
    EXPECT_FALSE(first.isEmpty() && second.isEmpty()) << "the completion elsewhere is said";
    EXPECT_TRUE(prints.empty()) << "no receipt for another device's completion";
}

// A completion without payment whose order grew on another device while its step was on its way
// writes off what staff did not see: that is said, and nothing is printed.
TEST_F(WaysForwardScreen, ACompletionThatWritesOffAnotherAmountSaysIt) {
    const std::int64_t id = 8303;
    auto store = open(id);
    sim.beforeHandling = [&](const SimRequest& r) {
        if (r.method == "PUT" && r.queryInt(QStringLiteral("orderId")) == id) {
            apply(sim.state(), held(id), Change::DishAdded, "", "");
            sim.beforeHandling = nullptr;
        }
    };
    prints.clear();
    const QString refusal = refusalOf(store->onPay(false, true, QStringLiteral("staff meal")));
    disarm(sim);
    EXPECT_EQ(held(id)["orderStatus"], "CompletedUnpaid");
    EXPECT_TRUE(refusal.startsWith(translateKey(QStringLiteral("toastMessage.writtenOffOtherThanSeen"),
                                                {QString(), QString(), QString()})
                                       .left(10)))
        << refusal.toStdString();
    EXPECT_TRUE(prints.empty());
}

// A delivery booked paid is read-only: a dish added to it is refused with words, nothing is saved,
// and what it costs and what was paid stay as the server has them.
TEST_F(WaysForwardScreen, APaidDeliveryTakesNoDishAndNothingIsSaved) {
    const std::int64_t id = 8304;
    Json extra = {{"paymentStatus", "Paid"},
                  {"orderStatus", "InPreparation"},
                  {"orderProducts", Json::array({simLine(1, 1, 0, 0)})},
                  {"deliveryDetails",
                   {{"id", 31}, {"deliveryZoneId", 1}, {"deliveryAddress", "Pikk 5"}, {"deliveryFee", 2.5}}}};
    seedOrder(id, "Delivery", extra);
    total(held(id));
    held(id)["orderPaymentMethods"] =
        Json::array({{{"paymentMethodId", 1},
                      {"amount", OrderMoney::amountDue(record(held(id))).toDouble()},
                      {"fiscalizationEntityId", 1}}});
    const Json before = held(id);
    customers.push_back(std::make_unique<CustomerState>(std::nullopt, std::nullopt, nullptr, nullptr));
    DeliveryOrderState store(customers.back().get(), simOrder(id), services());
    store.onDishCountChange(1, 0, 0);
    ASSERT_EQ(toasts.size(), 1u) << "staff are told why";
    EXPECT_TRUE(lastingToasts.empty());
    EXPECT_TRUE(refusalOf(store.sendOrder(SendOptions{std::nullopt, true, true, false})).isEmpty());
    EXPECT_EQ(held(id)["orderProducts"], before["orderProducts"]);
    EXPECT_EQ(held(id)["orderPaymentMethods"], before["orderPaymentMethods"]);
    EXPECT_EQ(held(id)["paymentStatus"], "Paid");
}

// A pickup or table whose money taken falls short of what it costs, whatever its payment status
// says: its pay tab shows the rest beside the lines taken, and a Pay takes only the rest and adds
// its lines after them (never replacing them); the drawer opens for the cash taken now. The
// control, an order with no line taken, pays in full.
TEST_F(WaysForwardScreen, APayOfAnOrderShortTakesOnlyTheRestAndAddsItsLines) {
    struct Case {
        const char* name;
        const char* paymentStatus;
        std::function<Json(double due)> taken;
        const char* method;
        bool drawer;
    };
    const Case cases[] = {
        {"Paid by card, the rest in cash", "Paid", [](double d) { return Json::array({line(2, d - 3.9)}); },
         "Cash", true},
        {"UnPaid over a card line, the rest by card", "UnPaid",
         [](double d) { return Json::array({line(2, d - 3.9)}); }, "Card", false},
        {"Paid 2.50 cash and card, the rest in cash", "Paid",
         [](double d) {
             return Json::array({line(1, 2.5), line(2, d - 6.4)});
         },
         "Cash", true},
        {"control: nothing taken, all in cash", "UnPaid", [](double) { return Json::array(); }, "Cash", true},
    };
    std::int64_t id = 8310;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        auto store = open(id, {{"paymentStatus", c.paymentStatus}});
        const Decimal due = OrderMoney::amountDue(record(held(id)));
        held(id)["orderPaymentMethods"] = c.taken(due.toDouble());
        store = std::make_unique<PickupOrderState>(customers.back().get(), simOrder(id), services());
        auto expected = linesHeld(id);
        const bool short_ = !expected.empty();
        const Decimal rest = short_ ? Decimal::fromDouble(3.9) : due;
        EXPECT_EQ(PayPanelRules::showsPaidView(PayHost::Pickup, store->order()), false);
        Decimal asked(0);
        for (const auto& [key, amount] : store->amountsDue(store->order()))
            asked += amount;
        EXPECT_EQ(asked, rest) << "the panel asks only the rest";

        const auto blocks = typedBlocks(*store, c.method);
        drawerKicks = 0;
        prints.clear();
        EXPECT_TRUE(refusalOf(store->onPay(false)).isEmpty());
        // The lines taken, unchanged, then the rest's lines (one per payment block) in the method chosen.
        const auto now = linesHeld(id);
        ASSERT_GT(now.size(), expected.size());
        EXPECT_EQ(std::vector(now.begin(), now.begin() + static_cast<std::ptrdiff_t>(expected.size())),
                  expected);
        long added = 0;
        for (auto it = now.begin() + static_cast<std::ptrdiff_t>(expected.size()); it != now.end(); ++it) {
            EXPECT_EQ(it->first, std::string(c.method) == "Cash" ? 1 : 2);
            added += it->second;
        }
        EXPECT_EQ(added, cents(rest));
        EXPECT_EQ(held(id)["paymentStatus"], "Paid");
        EXPECT_EQ(drawerKicks, c.drawer ? 1 : 0);
        for (const auto& job : prints)
            EXPECT_EQ(job.drawer, c.drawer) << "the drawer follows the cash taken now";
    }
}

// The step button of a Ready order short of its money taken reads Pay, as its card does, and opens
// the pay tab: nothing is sent and nothing booked. The control, paid in full, is handed out.
TEST_F(WaysForwardScreen, TheStepButtonOfAnOrderShortReadsPayAndOpensThePayTab) {
    struct Case {
        const char* name;
        const char* type;
        double shortBy;
    };
    const Case cases[] = {
        {"pickup paid short", "PickUp", 3.9},
        {"table paid short", "DineIn", 3.9},
        {"control: pickup paid in full", "PickUp", 0},
        {"control: table paid in full", "DineIn", 0},
    };
    std::int64_t id = 8350;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        const bool table = std::string(c.type) == "DineIn";
        Json extra = {{"orderStatus", "Ready"},
                      {"paymentStatus", "Paid"},
                      {"orderProducts", Json::array({simLine(1, 1, 0, 0), simLine(2, 1, 0, 1)})}};
        if (table)
            extra["table"] = {
                {"tableId", 1}, {"busyGuestNumber", 2}, {"table", *findById(sim.state().tables, 1)}};
        seedOrder(id, c.type, extra);
        total(held(id));
        const double due = OrderMoney::amountDue(record(held(id))).toDouble();
        held(id)["orderPaymentMethods"] = Json::array({line(2, due - c.shortBy)});
        const auto before = linesHeld(id);
        customers.push_back(std::make_unique<CustomerState>(std::nullopt, std::nullopt, nullptr, nullptr));
        std::unique_ptr<PickupPageState> pickup;
        std::unique_ptr<DineinOrderState> dinein;
        CourseOrderState* store = nullptr;
        if (table) {
            dinein = std::make_unique<DineinOrderState>(customers.back().get(), simOrder(id), services());
            store = dinein.get();
        } else {
            pickup = std::make_unique<PickupPageState>(simOrder(id), services());
            store = pickup->store();
        }
        const bool payFirst = c.shortBy > 0;
        EXPECT_EQ(CookButtonFace::face(store->order(), false).label,
                  payFirst ? "orderStatus.pay" : "orderStatus.pickedUp");

        statusSteps.clear();
        sim.journal().clear();
        if (table) {
            dinein->readyPressed();
            ASSERT_TRUE(waitUntil(
                [&] {
                    return payFirst ? store->selectedTab() == OrderTabBarType::PAY : !statusSteps.empty();
                },
                3000));
        } else {
            runTask(pickup->cookAction());
        }
        EXPECT_EQ(store->selectedTab() == OrderTabBarType::PAY, payFirst);
        EXPECT_EQ(linesHeld(id), before) << "nothing booked";
        EXPECT_TRUE(
            sim.journal().matching("PATCH", QStringLiteral("/v1/mobile/orders/%1").arg(id)).isEmpty());
        if (payFirst) {
            EXPECT_TRUE(statusSteps.empty());
        } else {
            ASSERT_EQ(statusSteps.size(), 1u);
            EXPECT_EQ(statusSteps[0].step, ButtonStatus::PICKED_UP);
        }
    }
}

// Another device changes the payment list of an order short of its money taken: before the rest's
// write reads it (the Pay is refused, nothing sent), or right after the write (the read after it
// shows another list: refused, no drawer, no receipt). Each refusal names the order.
TEST_F(WaysForwardScreen, APayOfTheRestOverAListChangedElsewhereIsRefusedAndNamed) {
    for (const bool afterTheWrite : {false, true}) {
        SCOPED_TRACE(afterTheWrite ? "right after the write" : "before the read");
        const std::int64_t id = afterTheWrite ? 8321 : 8320;
        auto store = open(id, {{"paymentStatus", "Paid"}});
        const double due = OrderMoney::amountDue(record(held(id))).toDouble();
        held(id)["orderPaymentMethods"] = Json::array({line(2, due - 3.9)});
        store = std::make_unique<PickupOrderState>(customers.back().get(), simOrder(id), services());
        const auto blocks = cashBlocks(*store);
        const Json elsewhere = Json::array({line(2, due - 3.9), line(1, 1.0)});
        if (afterTheWrite)
            sim.afterHandling = [&](const SimRequest& r) {
                if (r.method == "PATCH" && r.path == QStringLiteral("/orders/%1").arg(id)) {
                    held(id)["orderPaymentMethods"] = elsewhere;
                    sim.afterHandling = nullptr;
                }
            };
        else
            held(id)["orderPaymentMethods"] = elsewhere;
        sim.journal().clear();
        drawerKicks = 0;
        prints.clear();
        const QString refusal = refusalOf(store->onPay(false));
        sim.afterHandling = nullptr;
        EXPECT_TRUE(isMessage(refusal, afterTheWrite ? "toastMessage.paymentNotKept"
                                                     : "toastMessage.orderMoneyChangedElsewhere"))
            << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(OrderNumberExtension::text(id, 0))) << refusal.toStdString();
        EXPECT_EQ(held(id)["orderPaymentMethods"], elsewhere) << "the other device's list stays";
        if (!afterTheWrite)
            EXPECT_EQ(writesSent(sim.journal(), id), 0);
        EXPECT_EQ(drawerKicks, 0);
        EXPECT_TRUE(prints.empty());
    }
}

// A pickup paid before it was sent (cash and card), then given another dish: the money taken stays
// on the order, only the rest is asked, the drawer opens once per cash taken, and the order is
// created with every line taken.
TEST_F(WaysForwardScreen, APayFirstPickupKeepsItsMoneyThroughALineChange) {
    customers.push_back(std::make_unique<CustomerState>(std::nullopt, std::nullopt, nullptr, nullptr));
    PickupOrderState store(customers.back().get(), std::nullopt, services());
    store.onMenuDishSelect(simProduct(1));
    const Decimal first = OrderMoney::amountDue(store.order());
    {
        const auto blocks = typedBlocks(store, "Cash");
        runTask(store.onPay());
    }
    ASSERT_EQ(companionDrawers, 1);
    const auto taken = store.order().orderPaymentMethods;
    ASSERT_EQ(taken.size(), 1u);

    store.onMenuDishSelect(simProduct(3));
    EXPECT_EQ(store.order().orderPaymentMethods, taken) << "the money taken stays";
    const Decimal rest = OrderMoney::amountDue(store.order()) - first;
    EXPECT_EQ(OrderMoney::rest(store.order()), rest);
    EXPECT_FALSE(PayPanelRules::showsPaidView(PayHost::Pickup, store.order()));
    {
        const auto blocks = typedBlocks(store, "Cash");
        runTask(store.onPay());
    }
    EXPECT_EQ(companionDrawers, 2) << "one opening per cash taken";
    EXPECT_EQ(store.order().orderPaymentMethods.front(), taken.front()) << "the first payment as taken";
    EXPECT_EQ(OrderMoney::paidFor(store.order()), first + rest);

    runTask(store.sendOrder({.minutes = 5}));
    const std::int64_t id = sim.state().orders.back()["id"].get<std::int64_t>();
    const auto created = linesHeld(id);
    ASSERT_GE(created.size(), 2u);
    EXPECT_EQ(created.front(), std::make_pair(1, cents(first)));
    EXPECT_EQ(OrderMoney::paidFor(record(held(id))), first + rest);
    EXPECT_EQ(held(id)["paymentStatus"], "Paid");
}

// A pickup paid before it was sent, then a dish taken off: the money taken stays on the order as
// taken, and once created the order is named with what to give back.
TEST_F(WaysForwardScreen, APayFirstPickupMadeCheaperSaysWhatToGiveBackOnceCreated) {
    customers.push_back(std::make_unique<CustomerState>(std::nullopt, std::nullopt, nullptr, nullptr));
    PickupOrderState store(customers.back().get(), std::nullopt, services());
    store.onMenuDishSelect(simProduct(1));
    store.onMenuDishSelect(simProduct(3));
    const Decimal paid = OrderMoney::amountDue(store.order());
    {
        const auto blocks = typedBlocks(store, "Card");
        runTask(store.onPay());
    }
    store.onDishCountChange(-1, 1, 0);
    const Decimal due = OrderMoney::amountDue(store.order());
    ASSERT_LT(due, paid);
    EXPECT_TRUE(lastingToasts.empty()) << "nothing to name before the order exists";

    runTask(store.sendOrder({.minutes = 5}));
    const std::int64_t id = sim.state().orders.back()["id"].get<std::int64_t>();
    EXPECT_EQ(OrderMoney::paidFor(record(held(id))), paid) << "the money as taken";
    ASSERT_EQ(lastingToasts.size(), 1u);
    EXPECT_TRUE(isMessage(lastingToasts[0], "toastMessage.takenOverCost")) << lastingToasts[0].toStdString();
    EXPECT_TRUE(lastingToasts[0].contains(OrderNumberExtension::text(id, held(id).value("dailyNumber", 0))));
    EXPECT_TRUE(lastingToasts[0].contains(DecimalHelper::toCurrency(paid - due)));
}

} // namespace

// A web-shop pickup accepted a cent short: its pay tab offers the branch's online methods without
// Online (which has no field), or, where Online is its only one, the counter's methods without
// Bonus; the rest is taken beside the online line and the order handed out, saying nothing more.
// While the rest shows, its details read unpaid, never "Paid order".
TEST_F(WaysForwardScreen, AWebShopPickupShortTakesItsRestInAMethodAPersonCanUse) {
    struct Case {
        const char* name;
        bool onlyOnline;
        QStringList offered;
        const char* method;
        int methodId;
    };
    const Case cases[] = {
        {"the demo's branch: its online methods without Online", false, {"Card", "Bonus"}, "Card", 2},
        {"a branch whose only online method is Online: the counter's", true, {"Card", "Cash"}, "Cash", 1},
    };
    std::int64_t id = 8330;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        if (c.onlyOnline)
            for (auto& method : sim.state().paymentMethods)
                if (method["name"] != "Online")
                    method["isOnlineActive"] = false;
        auto store = open(id, {{"mode", "Online"}, {"platformType", "Shop"}, {"paymentStatus", "Paid"}});
        // Two burgers of the kitchen's entity, 18.40; the shop took 18.39.
        held(id)["orderPaymentMethods"] = Json::array({line(3, 18.39)});
        store = std::make_unique<PickupOrderState>(customers.back().get(), simOrder(id), services());
        QStringList offered;
        for (const auto& method : store->paymentMethods())
            offered << QString::fromStdString(method.name);
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(store->toPay(1), Decimal::parse("0.01"));
        const auto details = PaymentTotals::paymentDetails(store->order(), *services().currentBranch(), true);
        EXPECT_EQ(details.back().label, QStringLiteral("orderInfo.unpaidOrder"));

        const auto blocks = typedBlocks(*store, c.method);
        ASSERT_TRUE(store->canPay());
        lastingToasts.clear();
        EXPECT_TRUE(refusalOf(store->onPay(true)).isEmpty());
        EXPECT_EQ(linesHeld(id), (std::vector<std::pair<int, long>>{{3, 1839}, {c.methodId, 1}}));
        EXPECT_EQ(held(id)["orderStatus"], "Completed");
        EXPECT_EQ(held(id)["paymentStatus"], "Paid");
        EXPECT_TRUE(lastingToasts.empty()) << lastingToasts.front().toStdString();
    }
}

// An order left UnPaid by another device over a card line: a save of a note here sends no payment
// status, says no clash and books nothing. Short, the Pay takes the rest beside the card line;
// covering, nothing is asked and its hand-out books it Paid with Completed.
TEST_F(WaysForwardScreen, AnOrderUnPaidOverItsLinesIsReadByItsLines) {
    std::int64_t id = 8340;
    for (const bool covering : {false, true}) {
        SCOPED_TRACE(covering ? "its card line covers it" : "its card line is 3.90 short");
        ++id;
        auto store = open(id, {{"paymentStatus", "UnPaid"}});
        held(id)["orderPaymentMethods"] = Json::array({line(2, covering ? 18.4 : 14.5)});
        store = std::make_unique<PickupOrderState>(customers.back().get(), simOrder(id), services());
        store->setNote(QStringLiteral("no onions"));
        lastingToasts.clear();
        sim.journal().clear();
        EXPECT_TRUE(refusalOf(store->sendOrder(SendOptions{std::nullopt, false, false, false})).isEmpty());
        const auto patches = sim.journal().matching("PATCH", QStringLiteral("/v1/mobile/orders/%1").arg(id));
        ASSERT_EQ(patches.size(), 1);
        EXPECT_FALSE(patches[0].json().contains("paymentStatus")) << "a save books no payment";
        EXPECT_EQ(held(id)["paymentStatus"], "UnPaid");
        EXPECT_EQ(held(id)["note"], "no onions");
        EXPECT_EQ(linesHeld(id), (std::vector<std::pair<int, long>>{{2, covering ? 1840 : 1450}}));
        EXPECT_TRUE(lastingToasts.empty()) << lastingToasts.front().toStdString();

        if (!covering) {
            EXPECT_EQ(store->toPay(1), Decimal::parse("3.9"));
            const auto blocks = typedBlocks(*store, "Cash");
            EXPECT_TRUE(refusalOf(store->onPay(true)).isEmpty());
            EXPECT_EQ(linesHeld(id), (std::vector<std::pair<int, long>>{{2, 1450}, {1, 390}}));
        } else {
            EXPECT_EQ(OrderCardRules::buttonStatus(store->order()), ButtonStatus::PICKED_UP)
                << "no Pay of 0.00";
            EXPECT_TRUE(PayPanelRules::showsPaidView(PayHost::Pickup, store->order()));
        }
    }
}

// A chicken burger and a Greek salad paid 15.80 by card, then another device added an ice cream (3.90) and
// left the order UnPaid. Without payment would book the card's money as not sold: on a pickup and on a table
// it is refused before anything is sent, naming the order, the money taken and the rest. Both ways
// it names then end the order Paid with the card line as taken: the rest paid in cash, or waived as
// a discount on the pay tab (which stays shown while the discount is typed) and Pay with nothing typed.
TEST_F(WaysForwardScreen, WithoutPaymentOverMoneyTakenIsRefusedAndEndsByPayOrWaiver) {
    struct Case {
        const char* name;
        const char* type;
        bool waive;
    };
    const Case cases[] = {
        {"pickup, the rest paid", "PickUp", false},
        {"pickup, the rest waived", "PickUp", true},
        {"table, the rest paid", "DineIn", false},
        {"table, the rest waived", "DineIn", true},
    };
    std::int64_t id = 8360;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        Json extra = {
            {"orderStatus", "Ready"},
            {"paymentStatus", "UnPaid"},
            {"orderProducts", Json::array({simLine(2, 1, 0, 0), simLine(9, 1, 0, 1), simLine(13, 1, 0, 2)})},
            {"orderPaymentMethods", Json::array({line(2, 15.8)})}};
        if (std::string(c.type) == "DineIn")
            extra["table"] = {
                {"tableId", 2}, {"busyGuestNumber", 2}, {"table", *findById(sim.state().tables, 2)}};
        seedOrder(id, c.type, extra);
        total(held(id));
        ASSERT_EQ(held(id)["totalPrice"].get<double>(), 19.7);
        customers.push_back(std::make_unique<CustomerState>(std::nullopt, std::nullopt, nullptr, nullptr));
        std::unique_ptr<PayableOrderState> store;
        if (std::string(c.type) == "DineIn")
            store = std::make_unique<DineinOrderState>(customers.back().get(), simOrder(id), services());
        else
            store = std::make_unique<PickupOrderState>(customers.back().get(), simOrder(id), services());

        sim.journal().clear();
        prints.clear();
        const QString refusal = refusalOf(store->onPay(false, true, QStringLiteral("staff meal")));
        EXPECT_EQ(refusal, translateKey(QStringLiteral("toastMessage.withoutPaymentOverTaken"),
                                        {OrderNumberExtension::text(id, 0),
                                         DecimalHelper::toCurrency(Decimal::parse("15.8")),
                                         DecimalHelper::toCurrency(Decimal::parse("3.9"))}));
        EXPECT_EQ(sim.journal().entries().size(), 0u) << "nothing sent, not even a read";
        EXPECT_EQ(held(id)["orderStatus"], "Ready");
        EXPECT_EQ(held(id)["paymentStatus"], "UnPaid");
        EXPECT_TRUE(prints.empty());

        std::vector<std::unique_ptr<PaymentValidationState>> blocks;
        if (c.waive) {
            PayFieldsModel panel;
            panel.setHost(std::string(c.type) == "DineIn" ? QStringLiteral("dineIn")
                                                          : QStringLiteral("pickup"));
            panel.setStore(store.get());
            store->onChangedDiscount(QStringLiteral("3.9"));
            EXPECT_EQ(store->toPay(1), Decimal(0));
            EXPECT_FALSE(panel.showsPaidView()) << "the pay tab stays under the discount typed";
            blocks = typedBlocks(*store, "Cash");
            EXPECT_TRUE(store->canPay()) << "Pay books the money taken, nothing typed";
        } else {
            EXPECT_EQ(store->toPay(1), Decimal::parse("3.9"));
            blocks = typedBlocks(*store, "Cash");
        }
        EXPECT_TRUE(refusalOf(store->onPay(true)).isEmpty());
        const std::vector<std::pair<int, long>> expected =
            c.waive ? std::vector<std::pair<int, long>>{{2, 1580}}
                    : std::vector<std::pair<int, long>>{{2, 1580}, {1, 390}};
        EXPECT_EQ(linesHeld(id), expected) << "the card's 15.80 untouched";
        EXPECT_EQ(held(id)["paymentStatus"], "Paid");
        EXPECT_EQ(held(id)["orderStatus"], "Completed");
        EXPECT_EQ(held(id)["totalPrice"].get<double>(), 19.7);
        EXPECT_EQ(held(id)["discount"].get<double>(), c.waive ? 3.9 : 0.0);
        EXPECT_EQ(held(id)["orderProducts"].size(), 3u);
    }
}

// Two Pays at the same moment: this terminal gives 10 % off and pays 16.56 in cash with Pay and
// picked up; another terminal's full 18.40 by card lands right after this write, and the backend
// keeps it. Before any word about what the order costs, this terminal says its payment was not kept,
// naming the order, its payment and what the order holds, and that its discount stayed on the order;
// it hands nothing out and prints nothing.
TEST_F(WaysForwardScreen, APayWrittenOverByAnotherSaysFirstThatItWasNotKept) {
    const std::int64_t id = 8350;
    auto store = open(id);
    store->setPercent(true);
    store->onChangedDiscount(QStringLiteral("10"));
    const auto blocks = cashBlocks(*store);
    ASSERT_EQ(store->toPay(1), Decimal::parse("16.56"));
    const Json elsewhere = Json::array({line(2, 18.4)});
    sim.afterHandling = [&](const SimRequest& r) {
        if (r.method == "PATCH" && r.path == QStringLiteral("/orders/%1").arg(id)) {
            held(id)["orderPaymentMethods"] = elsewhere;
            sim.afterHandling = nullptr;
        }
    };
    prints.clear();
    const QString refusal = refusalOf(store->onPay(true));
    EXPECT_EQ(
        refusal,
        translateKey(QStringLiteral("toastMessage.paymentNotKept"),
                     {OrderNumberExtension::text(id, 0), DecimalHelper::toCurrency(Decimal::parse("16.56")),
                      DecimalHelper::toCurrency(Decimal::parse("18.4")),
                      DecimalHelper::toCurrency(Decimal::parse("16.56"))}) +
            QLatin1Char(' ') + translateKey(QStringLiteral("toastMessage.paymentNotKeptDiscountStayed")))
        << "the discount sent with it stayed on the order";
    EXPECT_EQ(linesHeld(id), (std::vector<std::pair<int, long>>{{2, 1840}}));
    EXPECT_EQ(held(id)["orderStatus"], "Ready") << "not handed out";
    EXPECT_TRUE(prints.empty());
}
