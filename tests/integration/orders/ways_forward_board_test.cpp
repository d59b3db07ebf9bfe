// Where a board press leads when the order's money does not match, when its step would go back, or
// when it sets the payment status itself: only a Pay books money taken, a hand-out short of it is
// refused and named, Delivered adds the courier's rest as one line, a press of its own is never
// told as another device's, and every money message names the order and the amount.
#include "integration/orders/orders_board_fixture.h"
#include "integration/orders/second_device.h"
#include "store/customer_state/customer_state.h"
#include "store/order_store/money_words.h"
#include "store/order_store/order_money.h"
#include "store/pickup_order_state/pickup_order_state.h"
#include "support/cash_blocks.h"

#include "extensions/num_extension.h"
#include "extensions/order_model_extension.h"
#include "http/repositories/orders_repository.h"
#include "extensions/order_display_extension.h"
#include "pages/menu_page/list_row_rules.h"
#include "pages/menu_page/order_card_rules.h"
#include "providers/translation/json_translator.h"
#include "providers/translation/translate_key.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using B = ButtonStatus;
using namespace seconddevice;

namespace {

class WaysForwardBoard : public OrdersBoardFixture {
protected:
    void SetUp() override {
        // Messages are read as staff read them: each names its order and amount.
        ASSERT_TRUE(texts.loadJson(QStringLiteral(QV_FIXTURES_DIR "/../../assets/translations/en-US.json")));
        QCoreApplication::installTranslator(&texts);
        OrdersBoardFixture::SetUp();
        start();
    }
    void TearDown() override {
        OrdersBoardFixture::TearDown();
        QCoreApplication::removeTranslator(&texts);
    }

    // A fresh order of two dishes (`extra` laid over) on the sim and on the board.
    std::int64_t seed(const char* type, const char* status, Json extra = Json::object()) {
        const std::int64_t id = ++m_nextId;
        extra["orderStatus"] = status;
        extra["orderProducts"] =
            Json::array({simjson::line(sim.state(), 1, 1, 0, 0), simjson::line(sim.state(), 2, 1, 0, 1)});
        Json order = simjson::order(id, type, extra);
        total(order);
        sim.state().orders.push_back(order);
        store().refetchOrder(id);
        EXPECT_TRUE(waitUntil([&] { return store().findOrder(id).has_value(); })) << id;
        return id;
    }
    Json& simOrder(std::int64_t id) { return *findById(sim.state().orders, id); }
    Decimal due(std::int64_t id) { return OrderMoney::amountDue(record(simOrder(id))); }
    Decimal paid(std::int64_t id) { return OrderMoney::paidFor(record(simOrder(id))); }
    // Payment lines of `amounts` in methods 1 (cash) and 2 (card) by turns.
    static Json lines(std::initializer_list<double> amounts) {
        Json out = Json::array();
        int method = 1;
        for (const double amount : amounts) {
            out.push_back({{"paymentMethodId", method}, {"amount", amount}, {"fiscalizationEntityId", 1}});
            method = method == 1 ? 2 : 1;
        }
        return out;
    }
    void waitForPress(std::int64_t id) {
        EXPECT_TRUE(waitUntil([&] {
            const auto& loading = store().loadingOrderIds();
            return std::find(loading.begin(), loading.end(), id) == loading.end();
        }));
        QTest::qWait(30);
    }
    // Staff hand the order out with the card's button (Delivered or the step), and the order ends.
    void handOut(std::int64_t id, ButtonStatus press) {
        errors->clear();
        if (press == ButtonStatus::DELIVERED)
            store().onOrderDelivered(id);
        else
            store().changeOrderStatus(*store().findOrder(id), press);
        waitForPress(id);
        EXPECT_EQ(simOrder(id)["orderStatus"], "Completed");
    }
    // Each payment line the sim holds as its method and its amount in cents.
    std::vector<std::pair<int, long>> linesHeld(std::int64_t id) {
        std::vector<std::pair<int, long>> out;
        for (const auto& line : simOrder(id)["orderPaymentMethods"])
            out.emplace_back(line["paymentMethodId"].get<int>(),
                             std::lround(line["amount"].get<double>() * 100));
        return out;
    }
    // Seeds `lines` on the order and waits for the board to hold them.
    void holdLines(std::int64_t id, Json lines, const char* paymentStatus) {
        simOrder(id)["orderPaymentMethods"] = std::move(lines);
        simOrder(id)["paymentStatus"] = paymentStatus;
        store().refetchOrder(id);
        ASSERT_TRUE(waitUntil([&] {
            const auto listed = store().findOrder(id);
            return listed && !listed->orderPaymentMethods.empty() &&
                   enumName(listed->paymentStatus) == std::string(paymentStatus);
        }));
    }
    static Json line(int method, double amount) {
        return {{"paymentMethodId", method}, {"amount", amount}, {"fiscalizationEntityId", 1}};
    }
    QString name(std::int64_t id) { return OrderNumberExtension::text(id, 0); }
    static QString cash(double amount) { return DecimalHelper::toCurrency(Decimal::fromDouble(amount)); }
    // One message was said, naming the order and every amount given.
    void saidOnce(std::int64_t id, std::initializer_list<QString> amounts) {
        ASSERT_EQ(errors->size(), 1u);
        const QString& said = errors->front();
        EXPECT_TRUE(said.contains(name(id))) << said.toStdString();
        for (const auto& amount : amounts)
            EXPECT_TRUE(said.contains(amount)) << said.toStdString() << " lacks " << amount.toStdString();
    }
    // The first message said is the one of `key`, whatever filled its places.
    bool saidStartingWith(const char* key) {
        QString pattern = QRegularExpression::escape(translateKey(QString::fromLatin1(key)));
        pattern.replace(QStringLiteral("\\{\\}"), QStringLiteral(".*"));
        const QRegularExpression said(QStringLiteral("^") + pattern + QStringLiteral("$"),
                                      QRegularExpression::DotMatchesEverythingOption);
        return !errors->empty() && said.match(errors->front()).hasMatch();
    }

    std::int64_t m_nextId = 8100;
    JsonTranslator texts;
};

// A Reject of a web-shop order sets Paid itself (a finalized online payment): with nothing done
// elsewhere, nothing is said, whether the server held the payment as paid or not.
TEST_F(WaysForwardBoard, ARejectThatSetsPaidItselfSaysNothing) {
    for (const bool onlinePaymentHeld : {false, true}) {
        SCOPED_TRACE(onlinePaymentHeld ? "its online payment on the order" : "no payment on the order");
        Json extra = {{"mode", "Online"}, {"platformType", "Shop"}, {"finalized", true}};
        const std::int64_t id = seed("PickUp", "New", extra);
        if (onlinePaymentHeld) {
            simOrder(id)["orderPaymentMethods"] = lines({due(id).toDouble()});
            store().refetchOrder(id);
            ASSERT_TRUE(waitUntil([&] { return !store().findOrder(id)->orderPaymentMethods.empty(); }));
        }
        errors->clear();
        OrderPostDto rejected = *store().findOrder(id);
        rejected.orderStatus = OrderStatus::Rejected;
        rejected.reason = "out of stock";
        hubtest::failureOf(store().rejectOrder(rejected));
        EXPECT_EQ(simOrder(id)["orderStatus"], "Rejected");
        EXPECT_EQ(simOrder(id)["paymentStatus"], "Paid");
        EXPECT_TRUE(errors->empty()) << errors->front().toStdString();
    }
}

// A step chosen on a card that showed another status than the server holds, and aiming behind it,
// is refused as done already: nothing is sent or printed. Chosen on the server's status, Cook of a
// Ready order sends it back to the kitchen (a guest wants a dish again), printing nothing.
TEST_F(WaysForwardBoard, OnlyAStepChosenOnAStaleCopyIsRefusedGoingBack) {
    struct Case {
        const char* shown;
        const char* held;
        B action;
    };
    const Case stale[] = {{"Accepted", "Ready", B::COOK},
                          {"Accepted", "InDelivery", B::COOK},
                          {"New", "Ready", B::APPROVE},
                          {"InPreparation", "InDelivery", B::READY}};
    for (const auto& c : stale) {
        const std::int64_t id = seed("PickUp", c.shown);
        SCOPED_TRACE(std::string(c.shown) + " on the card, " + c.held + " held, " + enumName(c.action));
        // Another device's step the board has not heard of yet.
        simOrder(id)["orderStatus"] = c.held;
        prints->receipts.clear();
        errors->clear();
        sim.journal().clear();
        store().changeOrderStatus(*store().findOrder(id), c.action);
        waitForPress(id);
        EXPECT_EQ(simOrder(id)["orderStatus"], c.held);
        EXPECT_EQ(statusRequestsFor(id), 0);
        EXPECT_TRUE(prints->receipts.empty());
        ASSERT_EQ(errors->size(), 1u);
        EXPECT_TRUE(saidStartingWith("toastMessage.stepDoneAlready")) << errors->front().toStdString();
        EXPECT_EQ(store().findOrder(id)->orderStatus, *enumFromName<OrderStatus>(c.held));
    }
    const std::int64_t id = seed("DineIn", "Ready");
    prints->receipts.clear();
    errors->clear();
    sim.journal().clear();
    store().changeOrderStatus(*store().findOrder(id), B::COOK);
    waitForPress(id);
    EXPECT_EQ(simOrder(id)["orderStatus"], "InPreparation");
    EXPECT_EQ(statusRequestsFor(id), 1);
    EXPECT_TRUE(prints->receipts.empty());
    EXPECT_TRUE(errors->empty()) << errors->front().toStdString();
}

// A delivery booked paid for more than it now costs is finished by Delivered, and staff are told
// what to give back; an unpaid plan of two lines that no longer makes the amount keeps both
// methods. Every way ends Completed with what was paid equal to what it costs, or the difference
// said.
TEST_F(WaysForwardBoard, DeliveredFinishesEveryPaidDeliveryAndSaysTheDifference) {
    struct Case {
        const char* name;
        bool paid;
        // The plan, against an order that costs `due`.
        std::function<Json(double due)> plan;
        const char* said;
        // The methods left on the order, in order.
        std::vector<int> methods;
        // What was paid at the end: the amount due, or the plan as it was.
        bool paidIsDue;
    };
    const Case cases[] = {
        {"paid, a dish taken off since",
         true,
         [](double d) { return lines({d + 3.5}); },
         "toastMessage.takenOverCost",
         {1},
         false},
        {"unpaid, two lines short",
         false,
         [](double d) {
             return lines({10.0, d - 13.9});
         },
         "toastMessage.deliveredPaymentSetToDue",
         {1, 2},
         true},
        {"unpaid, two lines over, the last taken whole",
         false,
         [](double d) {
             return lines({d + 1.0, 2.0});
         },
         "toastMessage.deliveredPaymentSetToDue",
         {1},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t id = seed("Delivery", "InDelivery");
        const double d = due(id).toDouble();
        simOrder(id)["orderPaymentMethods"] = c.plan(d);
        simOrder(id)["paymentStatus"] = c.paid ? "Paid" : "UnPaid";
        const Decimal planned = paid(id);
        store().refetchOrder(id);
        ASSERT_TRUE(waitUntil([&] { return !store().findOrder(id)->orderPaymentMethods.empty(); }));
        errors->clear();
        store().onOrderDelivered(id);
        waitForPress(id);
        EXPECT_EQ(simOrder(id)["orderStatus"], "Completed");
        EXPECT_EQ(simOrder(id)["paymentStatus"], "Paid");
        EXPECT_EQ(paid(id), c.paidIsDue ? due(id) : planned);
        std::vector<int> methods;
        for (const auto& line : simOrder(id)["orderPaymentMethods"])
            methods.push_back(line["paymentMethodId"].get<int>());
        EXPECT_EQ(methods, c.methods) << "each line keeps its method";
        ASSERT_EQ(errors->size(), 1u);
        EXPECT_TRUE(saidStartingWith(c.said)) << errors->front().toStdString();
    }
}

// Not delivered on a delivery booked paid says what was booked and that it goes back; a hand-out
// of an order booked paid for less than it costs collects the rest, and one paid over says it.
TEST_F(WaysForwardBoard, EndingAnOrderWithMoneyOnItSaysTheMoney) {
    const std::int64_t delivery = seed("Delivery", "InDelivery", {{"paymentStatus", "Paid"}});
    simOrder(delivery)["orderPaymentMethods"] = lines({due(delivery).toDouble()});
    store().refetchOrder(delivery);
    ASSERT_TRUE(waitUntil([&] { return !store().findOrder(delivery)->orderPaymentMethods.empty(); }));
    errors->clear();
    store().changeOrderStatus(*store().findOrder(delivery), B::NOT_DELIVERED);
    waitForPress(delivery);
    EXPECT_EQ(simOrder(delivery)["orderStatus"], "CompletedUnpaid");
    ASSERT_EQ(errors->size(), 1u);
    EXPECT_TRUE(saidStartingWith("toastMessage.moneyBookedGoesBack")) << errors->front().toStdString();

    // A hand-out of a pickup paid over completes it and says what to give back.
    const std::int64_t pickup = seed("PickUp", "Ready");
    holdLines(pickup, lines({due(pickup).toDouble() + 2.0}), "Paid");
    const auto before = linesHeld(pickup);
    errors->clear();
    store().changeOrderStatus(*store().findOrder(pickup), B::PICKED_UP);
    waitForPress(pickup);
    EXPECT_EQ(simOrder(pickup)["orderStatus"], "Completed");
    EXPECT_EQ(linesHeld(pickup), before) << "the payment stays as taken";
    saidOnce(pickup, {cash(2.0)});
    EXPECT_TRUE(saidStartingWith("toastMessage.takenOverCost")) << errors->front().toStdString();
}

// An order whose money taken falls short of what it costs (a dish added after its payment) shows
// the rest and offers Pay, on its card and its list row; its hand-out is refused, naming the order
// and the rest, and nothing is booked or sent: the lines taken stay, line by line. So for a card,
// a cash and a web-shop online payment, booked Paid, and for a table whose status says UnPaid
// over a card line taken.
TEST_F(WaysForwardBoard, AHandOutShortOfTheMoneyTakenIsRefusedAndNamedNothingBooked) {
    struct Case {
        const char* name;
        const char* type;
        Json extra;
        int method;
        const char* paymentStatus;
    };
    const Case cases[] = {
        {"pickup paid by card", "PickUp", Json::object(), 2, "Paid"},
        {"pickup paid in cash", "PickUp", Json::object(), 1, "Paid"},
        {"web-shop pickup paid online", "PickUp", {{"mode", "Online"}, {"platformType", "Shop"}}, 3, "Paid"},
        {"table UnPaid over a card line", "DineIn", Json::object(), 2, "UnPaid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t id = seed(c.type, "Ready", c.extra);
        holdLines(id, Json::array({line(c.method, due(id).toDouble() - 3.9)}), c.paymentStatus);
        const auto before = linesHeld(id);
        const auto card = *store().findOrder(id);
        EXPECT_EQ(OrderMoney::rest(card), Decimal::fromDouble(3.9));
        EXPECT_EQ(OrderCardRules::buttonStatus(card), B::PAY);
        const auto row = ListRowRules::actions(card);
        EXPECT_NE(std::find(row.begin(), row.end(), SliderActionStatus::PAY), row.end());
        EXPECT_EQ(std::find(row.begin(), row.end(), SliderActionStatus::PICKED_UP), row.end());

        errors->clear();
        sim.journal().clear();
        prints->receipts.clear();
        store().changeOrderStatus(card, B::PICKED_UP);
        waitForPress(id);
        EXPECT_EQ(simOrder(id)["orderStatus"], "Ready");
        EXPECT_EQ(simOrder(id)["paymentStatus"], c.paymentStatus);
        EXPECT_EQ(linesHeld(id), before) << "nothing booked";
        EXPECT_EQ(statusRequestsFor(id), 0);
        EXPECT_TRUE(
            sim.journal().matching("PATCH", QStringLiteral("/v1/mobile/orders/%1").arg(id)).isEmpty());
        EXPECT_TRUE(prints->receipts.empty());
        saidOnce(id, {cash(3.9)});
        EXPECT_TRUE(saidStartingWith("toastMessage.handOutUnpaidRest")) << errors->front().toStdString();
    }
}

// Delivered of a delivery booked paid for less than it costs asks how the courier took the rest
// (nothing is sent until staff answer), then adds that one line: the lines taken stay as they were,
// line by line. The message names the order and the rest as soon as the line is booked, also when
// the Completed step after it fails; the next press then completes without a second line and is
// not told the order changed elsewhere.
TEST_F(WaysForwardBoard, DeliveredOfADeliveryPaidShortAddsTheCouriersLine) {
    struct Case {
        const char* name;
        Json extra;
        std::function<Json(double due)> taken;
        int courierMethod;
        // The methods offered, in order: the branch's offline ones a courier can take (never Online,
        // never Bonus), the delivery's last line's method first when it is one of them.
        QStringList offered;
    };
    const Case cases[] = {
        {"paid by card, the rest in cash",
         Json::object(),
         [](double d) { return Json::array({line(2, d - 3.9)}); },
         1,
         {"Card", "Cash"}},
        {"web-shop, paid online, the rest by card",
         {{"mode", "Online"}, {"platformType", "Shop"}},
         [](double d) { return Json::array({line(3, d - 3.9)}); },
         2,
         {"Cash", "Card"}},
        {"paid 10.00 cash and the rest of the old price by card, the rest in cash",
         Json::object(),
         [](double d) {
             return Json::array({line(1, 10.0), line(2, d - 13.9)});
         },
         1,
         {"Card", "Cash"}},
    };
    for (const bool completedFails : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (completedFails ? ", Completed fails once" : ""));
            const std::int64_t id = seed("Delivery", "InDelivery", c.extra);
            holdLines(id, c.taken(due(id).toDouble()), "Paid");
            auto expected = linesHeld(id);
            expected.emplace_back(c.courierMethod, 390);

            QSignalSpy asked(&store(), &OrdersState::deliveredRestAsked);
            errors->clear();
            sim.journal().clear();
            store().onOrderDelivered(id);
            ASSERT_EQ(asked.size(), 1);
            EXPECT_EQ(asked[0][0].toLongLong(), id);
            EXPECT_TRUE(asked[0][1].toString().contains(name(id)));
            EXPECT_TRUE(asked[0][1].toString().contains(cash(3.9)));
            QStringList offered;
            for (const auto& method : asked[0][2].toList())
                offered << method.toMap()["name"].toString();
            EXPECT_EQ(offered, c.offered);
            EXPECT_EQ(sim.journal().entries().size(), 0u) << "nothing sent before staff answer";

            if (completedFails)
                sim.injectFault("PUT", "/orders/UpdateOrderStatus", RestServer::Fault::Reply,
                                SimReply::message(503, "busy"));
            store().deliveredWithRest(id, c.courierMethod);
            waitForPress(id);
            EXPECT_EQ(linesHeld(id), expected) << "the lines taken plus the courier's one";
            ASSERT_FALSE(errors->empty());
            const QString said = errors->front();
            EXPECT_TRUE(said.contains(name(id)) && said.contains(cash(3.9))) << said.toStdString();
            EXPECT_TRUE(saidStartingWith("toastMessage.deliveredRestBooked")) << said.toStdString();
            if (completedFails) {
                EXPECT_EQ(simOrder(id)["orderStatus"], "InDelivery");
                errors->clear();
                store().onOrderDelivered(id);
                EXPECT_EQ(asked.size(), 1) << "the board holds the rest booked: nothing more to ask";
                waitForPress(id);
                EXPECT_TRUE(errors->empty()) << errors->front().toStdString();
            }
            EXPECT_EQ(simOrder(id)["orderStatus"], "Completed");
            EXPECT_EQ(simOrder(id)["paymentStatus"], "Paid");
            EXPECT_EQ(linesHeld(id), expected) << "one line of the rest, once";
        }
}

// The courier's rest belongs to the companies whose lines it pays: a delivery paid by card as the
// pay tab books it (the burger's 9.50 with company 1, the fee's 2.50 with none), then a dish added
// after the payment; Delivered books the rest in cash with the added dish's company, line by line.
TEST_F(WaysForwardBoard, TheCouriersRestIsBookedPerCompany) {
    struct Held {
        int method;
        long cents;
        std::optional<std::int64_t> entity;
        bool operator==(const Held&) const = default;
    };
    const auto held = [&](std::int64_t id) {
        std::vector<Held> out;
        for (const auto& line : simOrder(id)["orderPaymentMethods"]) {
            const auto& entity = line.value("fiscalizationEntityId", Json(nullptr));
            out.push_back({line["paymentMethodId"].get<int>(),
                           std::lround(line["amount"].get<double>() * 100),
                           entity.is_null() ? std::nullopt : std::optional(entity.get<std::int64_t>())});
        }
        return out;
    };
    struct Case {
        const char* name;
        std::int64_t added;
        Held rest;
    };
    const Case cases[] = {
        {"the lemonade added", 3, {1, 350, 2}},
        {"a second burger added", 1, {1, 950, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t id = ++m_nextId;
        Json order = simjson::order(
            id, "Delivery",
            {{"orderStatus", "InDelivery"},
             {"paymentStatus", "Paid"},
             {"deliveryDetails",
              {{"deliveryZoneId", 1}, {"deliveryAddress", "Pikk 1"}, {"deliveryFee", 2.5}}},
             {"orderProducts", Json::array({simjson::line(sim.state(), 1, 1, 0, 0),
                                            simjson::line(sim.state(), c.added, 1, 0, 1)})},
             {"orderPaymentMethods",
              Json::array({{{"paymentMethodId", 2}, {"amount", 9.5}, {"fiscalizationEntityId", 1}},
                           {{"paymentMethodId", 2}, {"amount", 2.5}}})}});
        total(order);
        sim.state().orders.push_back(order);
        store().refetchOrder(id);
        ASSERT_TRUE(waitUntil([&] { return store().findOrder(id).has_value(); }));

        QSignalSpy asked(&store(), &OrdersState::deliveredRestAsked);
        errors->clear();
        store().onOrderDelivered(id);
        ASSERT_EQ(asked.size(), 1);
        store().deliveredWithRest(id, 1);
        waitForPress(id);
        EXPECT_EQ(simOrder(id)["orderStatus"], "Completed");
        const std::vector<Held> expected{{2, 950, 1}, {2, 250, std::nullopt}, c.rest};
        EXPECT_EQ(held(id), expected);
        ASSERT_FALSE(errors->empty());
        EXPECT_TRUE(saidStartingWith("toastMessage.deliveredRestBooked")) << errors->front().toStdString();
    }
}

// A paid order made cheaper twice on another device (the coffee 2.80, then the tea 2.50 off), then
// handed out here: one message says the whole 5.30 the way it was taken (the card terminal, no
// pay-out). When this terminal said the first 2.80 already (its screen's save), the hand-out says
// only the 2.50 more and the 5.30 in all. The lines taken stay as taken, line by line.
TEST_F(WaysForwardBoard, AGiveBackMadeCheaperTwiceIsSaidAsWhatIsNew) {
    struct Case {
        const char* name;
        const char* type;
        const char* status;
        B press;
        double taken;
        bool saidHereFirst;
        // How it was paid: by card, or online through the web shop (after its Accept).
        bool online = false;
    };
    const Case cases[] = {
        {"a delivery paid 17.30 by card, Delivered", "Delivery", "InDelivery", B::DELIVERED, 17.3, false},
        {"a pay-first pickup paid 14.80 by card, handed out", "PickUp", "Ready", B::PICKED_UP, 14.8, false},
        {"the delivery, 2.80 said here first", "Delivery", "InDelivery", B::DELIVERED, 17.3, true},
        {"the pickup, 2.80 said here first", "PickUp", "Ready", B::PICKED_UP, 14.8, true},
        {"a web-shop pickup paid 14.80 online, accepted, handed out", "PickUp", "Ready", B::PICKED_UP, 14.8,
         false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t id = ++m_nextId;
        Json extra = {{"orderStatus", c.status},
                      {"paymentStatus", "Paid"},
                      {"orderProducts", Json::array({simjson::line(sim.state(), 1, 1, 0, 0),
                                                     simjson::line(sim.state(), 4, 1, 0, 1),
                                                     simjson::line(sim.state(), 19, 1, 0, 2)})},
                      {"orderPaymentMethods", Json::array({{{"paymentMethodId", c.online ? 3 : 2},
                                                            {"amount", c.taken},
                                                            {"fiscalizationEntityId", 1}}})}};
        if (c.online) {
            extra["platformType"] = "Shop";
            extra["mode"] = "Online";
        }
        if (std::string(c.type) == "Delivery")
            extra["deliveryDetails"] = {
                {"deliveryZoneId", 1}, {"deliveryAddress", "Pikk 1"}, {"deliveryFee", 2.5}};
        Json order = simjson::order(id, c.type, extra);
        total(order);
        sim.state().orders.push_back(order);
        store().refetchOrder(id);
        ASSERT_TRUE(waitUntil([&] { return store().findOrder(id).has_value(); }));
        const auto before = linesHeld(id);
        // Another device takes a dish off; the board hears of it.
        const auto takeOff = [&](std::int64_t productId) {
            auto& lines = simOrder(id)["orderProducts"];
            lines.erase(std::find_if(lines.begin(), lines.end(),
                                     [&](const Json& l) { return l["productId"] == productId; }));
            total(simOrder(id));
            simOrder(id)["updated"] = DateTime::now().toIso8601();
            store().refetchOrder(id);
            const Decimal cost = due(id);
            ASSERT_TRUE(waitUntil([&] { return OrderMoney::amountDue(*store().findOrder(id)) == cost; }));
        };
        takeOff(4);
        if (c.saidHereFirst) {
            const auto atSave = MoneyWords::giveBack(*store().findOrder(id));
            ASSERT_TRUE(atSave);
            EXPECT_TRUE(atSave->contains(cash(2.8))) << atSave->toStdString();
        }
        takeOff(19);
        handOut(id, c.press);
        EXPECT_EQ(linesHeld(id), before) << "the payment stays as taken";
        ASSERT_EQ(errors->size(), 1u);
        const QString said = errors->front();
        const QString card = c.saidHereFirst ? cash(2.5) : cash(5.3);
        EXPECT_TRUE(said.contains(name(id))) << said.toStdString();
        const auto way = c.online ? QStringLiteral("toastMessage.overBackOnline")
                                  : QStringLiteral("toastMessage.overBackCard");
        EXPECT_TRUE(said.contains(translateKey(way, {card}))) << said.toStdString();
        EXPECT_FALSE(said.contains(translateKey(QStringLiteral("shiftPage.operationManagement"))))
            << said.toStdString();
        if (c.saidHereFirst)
            EXPECT_TRUE(saidStartingWith("toastMessage.giveBackMore") && said.contains(cash(5.3)))
                << said.toStdString();
    }
}

// A delivery paid more than it now costs: Delivered completes it with its payment as taken, and
// the message names the order and what to give back the way it was taken: 10.00 in cash and the
// rest by card, 2.80 over, goes back on the card terminal, with no pay-out from the drawer.
TEST_F(WaysForwardBoard, DeliveredOfADeliveryPaidOverKeepsThePaymentAndNamesHowToGiveItBack) {
    const std::int64_t id = seed("Delivery", "InDelivery");
    holdLines(id, Json::array({line(1, 10.0), line(2, due(id).toDouble() - 7.2)}), "Paid");
    const auto before = linesHeld(id);
    errors->clear();
    store().onOrderDelivered(id);
    waitForPress(id);
    EXPECT_EQ(simOrder(id)["orderStatus"], "Completed");
    EXPECT_EQ(linesHeld(id), before);
    saidOnce(id, {cash(2.8)});
    EXPECT_TRUE(
        errors->front().contains(translateKey(QStringLiteral("toastMessage.overBackCard"), {cash(2.8)})))
        << errors->front().toStdString();
    EXPECT_FALSE(errors->front().contains(translateKey(QStringLiteral("shiftPage.operationManagement"))))
        << errors->front().toStdString();
}

// An unpaid delivery whose answer lacks the product record of one line: its amount due is the
// server's stored total and fee, so Delivered books the courier's plan as it stands, cutting
// nothing from it.
TEST_F(WaysForwardBoard, DeliveredWithALineOfUnknownPriceCutsNothingFromThePlan) {
    const std::int64_t id = seed("Delivery", "InDelivery");
    Json& order = simOrder(id);
    const double stored = order["totalPrice"].get<double>();
    order["orderProducts"][1].erase("product");
    holdLines(id, Json::array({line(1, stored)}), "UnPaid");
    ASSERT_FALSE(OrderPricing::allPriced(*store().findOrder(id)));
    const auto before = linesHeld(id);
    errors->clear();
    store().onOrderDelivered(id);
    waitForPress(id);
    EXPECT_EQ(simOrder(id)["orderStatus"], "Completed");
    EXPECT_EQ(simOrder(id)["paymentStatus"], "Paid");
    EXPECT_EQ(linesHeld(id), before) << "the plan stands";
    EXPECT_TRUE(errors->empty()) << errors->front().toStdString();
}

} // namespace

// Orders paid as they were charged end without a word about money, their lines as stored: the demo's
// Bolt and Wolt deliveries Delivered (the platform charged them, whatever its or the menu's prices
// say now), the demo's web-shop pickup with priced options handed out, and a web-shop delivery with
// priced options, a fee and a discount Delivered.
TEST_F(WaysForwardBoard, OrdersPaidAsChargedEndSilentlyWithTheirLinesAsStored) {
    const auto onBoard = [&](std::int64_t id, const char* status) {
        simOrder(id)["orderStatus"] = status;
        store().refetchOrder(id);
        EXPECT_TRUE(waitUntil([&] {
            const auto listed = store().findOrder(id);
            return listed && enumName(listed->orderStatus) == std::string(status);
        }));
        return id;
    };
    const auto webShopDelivery = [&] {
        const std::int64_t id =
            seed("Delivery", "InDelivery",
                 {{"mode", "Online"},
                  {"platformType", "Shop"},
                  {"discount", 2.25},
                  {"deliveryDetails", {{"id", 31}, {"deliveryZoneId", 1}, {"deliveryFee", 2.5}}}});
        // A cheeseburger and a chicken burger (18.40), 2 × extra cheese and a bacon (3.50), the fee
        // (2.50), 2.25 off: 22.15, as the shop charged it.
        simOrder(id)["orderProducts"][0]["options"] =
            Json::array({simjson::option(sim.state(), 1, 2), simjson::option(sim.state(), 2, 1)});
        holdLines(id, Json::array({line(3, 22.15)}), "Paid");
        return id;
    };
    struct Case {
        const char* name;
        std::function<std::int64_t()> make;
        B press;
        std::vector<std::pair<int, long>> lines;
    };
    const Case cases[] = {
        {"Bolt delivery with a priced option",
         [&] { return onBoard(102, "InDelivery"); },
         B::DELIVERED,
         {{3, 1170}}},
        {"Wolt delivery", [&] { return onBoard(103, "InDelivery"); }, B::DELIVERED, {{3, 3900}}},
        {"web-shop pickup with priced options",
         [&] { return onBoard(127, "Ready"); },
         B::PICKED_UP,
         {{3, 2600}}},
        {"web-shop delivery with priced options, a fee and a discount",
         webShopDelivery,
         B::DELIVERED,
         {{3, 2215}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t id = c.make();
        EXPECT_EQ(linesHeld(id), c.lines) << "as seeded";
        handOut(id, c.press);
        EXPECT_EQ(simOrder(id)["paymentStatus"], "Paid");
        EXPECT_EQ(linesHeld(id), c.lines) << "no press writes them";
        EXPECT_TRUE(errors->empty()) << errors->front().toStdString();
    }
}

// A branch without an offline method a courier can take (only Online and Bonus): Delivered of a
// delivery paid short says so and offers only the way back; nothing is sent or booked.
TEST_F(WaysForwardBoard, ACouriersRestWithoutAMethodACourierCanTakeBooksNothing) {
    for (auto& method : sim.state().paymentMethods)
        if (method["name"] == "Cash" || method["name"] == "Card")
            method["isOfflineActive"] = false;
    waitForTask(auth().getCurrentUserBranch());
    const std::int64_t id = seed("Delivery", "InDelivery");
    holdLines(id, Json::array({line(2, due(id).toDouble() - 3.9)}), "Paid");
    const auto before = linesHeld(id);
    QSignalSpy asked(&store(), &OrdersState::deliveredRestAsked);
    sim.journal().clear();
    store().onOrderDelivered(id);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0][1].toString(),
              translateKey(QStringLiteral("orderInfo.deliveredRestNoMethod"), {name(id), cash(3.9)}));
    EXPECT_TRUE(asked[0][2].toList().isEmpty());
    EXPECT_EQ(sim.journal().entries().size(), 0u);
    EXPECT_EQ(linesHeld(id), before);
}

// A pickup left UnPaid by another device over a card line that covers it: its card offers the
// hand-out, not a Pay of 0.00, and the hand-out books it Paid before Completed, its line kept.
TEST_F(WaysForwardBoard, AHandOutOfAnOrderWhoseLinesCoverItBooksItPaid) {
    const std::int64_t id = seed("PickUp", "Ready");
    holdLines(id, Json::array({line(2, due(id).toDouble())}), "UnPaid");
    const auto before = linesHeld(id);
    EXPECT_EQ(OrderCardRules::buttonStatus(*store().findOrder(id)), B::PICKED_UP);
    const auto row = ListRowRules::actions(*store().findOrder(id));
    EXPECT_NE(std::find(row.begin(), row.end(), SliderActionStatus::PICKED_UP), row.end());
    EXPECT_EQ(std::find(row.begin(), row.end(), SliderActionStatus::PAY), row.end());
    errors->clear();
    sim.journal().clear();
    store().changeOrderStatus(*store().findOrder(id), B::PICKED_UP);
    waitForPress(id);
    QStringList steps;
    for (const auto& entry : sim.journal().entries())
        if (entry.method == "PUT")
            steps << entry.path().section(QLatin1Char('/'), -1) + QLatin1Char('?') +
                         QUrlQuery(QString::fromUtf8(entry.rawQuery()))
                             .queryItemValue(entry.path().endsWith(QStringLiteral("UpdatePaymentStatus"))
                                                 ? QStringLiteral("paymentStatus")
                                                 : QStringLiteral("orderStatus"));
    EXPECT_EQ(steps, QStringList({"UpdatePaymentStatus?Paid", "UpdateOrderStatus?Completed"}));
    EXPECT_EQ(simOrder(id)["orderStatus"], "Completed");
    EXPECT_EQ(simOrder(id)["paymentStatus"], "Paid");
    EXPECT_EQ(linesHeld(id), before);
    EXPECT_TRUE(errors->empty()) << errors->front().toStdString();
}

// Two Pays of one pickup at the same moment: another device gives 10 % off and pays in cash just
// before this screen's card payment lands over it, so the order holds the full card amount and
// costs 10 % less. This screen says to give the difference back; the board's hand-out after it
// says nothing more of it: one give-back in all, and the card line stays as taken.
TEST_F(WaysForwardBoard, TwoPaysAtOnceThenTheHandOutSayOneGiveBackInAll) {
    const std::int64_t id = seed("PickUp", "Ready", {{"cookingTime", 20}});
    // 18.40 by card; the other device's 10 % off is 1.84, its cash 16.56.
    ASSERT_EQ(due(id), Decimal::parse("18.40"));
    CustomerState customers{std::nullopt, std::nullopt, nullptr, nullptr};
    PickupOrderState screen(&customers, *store().findOrder(id), screenServices());
    const auto card = typedBlocks(screen, "Card");
    arm(sim, id, Moment::InWrite, [&] {
        Json& order = simOrder(id);
        order["discount"] = 1.84;
        order["orderPaymentMethods"] = Json::array({line(1, 16.56)});
        order["paymentStatus"] = "Paid";
        order["updated"] = DateTime::now().toIso8601();
    });
    std::string refusal;
    QString words;
    try {
        waitForTask(screen.onPay(false));
    } catch (const OrderStepRefused& refused) {
        refusal = refused.what();
        words = refused.text();
    }
    disarm(sim);
    ASSERT_EQ(paid(id) - due(id), Decimal::parse("1.84"))
        << "the card landed over the other device's 10 % off";
    EXPECT_EQ(refusal, "toastMessage.overpaidAfterPayment");
    EXPECT_TRUE(words.contains(name(id)) && words.contains(cash(18.4)) && words.contains(cash(16.56)))
        << words.toStdString();
    // The words name the way the difference goes back: the card it was taken on.
    EXPECT_TRUE(words.contains(translateKey(QStringLiteral("toastMessage.overBackCard"), {cash(1.84)})))
        << words.toStdString();
    const auto taken = linesHeld(id);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0], std::make_pair(2, 1840L));
    screen.dispose();

    store().refetchOrder(id);
    ASSERT_TRUE(waitUntil([&] { return store().findOrder(id)->paymentStatus == PaymentStatus::Paid; }));
    handOut(id, B::PICKED_UP);
    EXPECT_EQ(linesHeld(id), taken);
    for (const auto& said : *errors)
        EXPECT_FALSE(said.contains(cash(1.84))) << "said again: " << said.toStdString();
    for (const auto& said : *screenSaid)
        EXPECT_FALSE(said.contains(cash(1.84))) << "said again by the screen: " << said.toStdString();
}

// What to give back is said once per order and amount: a paid delivery made cheaper, said by the
// save on its screen, is not said again at Delivered, which completes it with its payment as taken.
TEST_F(WaysForwardBoard, AGiveBackSaidAtTheSaveIsNotSaidAgainAtDelivered) {
    const std::int64_t id = seed("Delivery", "InDelivery");
    holdLines(id, Json::array({line(1, due(id).toDouble() + 2.8)}), "Paid");
    const auto before = linesHeld(id);
    // The words the screen's save said.
    const auto atSave = MoneyWords::giveBack(*store().findOrder(id));
    ASSERT_TRUE(atSave);
    EXPECT_TRUE(atSave->contains(name(id)) && atSave->contains(cash(2.8))) << atSave->toStdString();
    errors->clear();
    store().onOrderDelivered(id);
    waitForPress(id);
    EXPECT_EQ(simOrder(id)["orderStatus"], "Completed");
    EXPECT_EQ(linesHeld(id), before);
    EXPECT_TRUE(errors->empty()) << errors->front().toStdString();
}

// Money given back stays given back: a pickup paid 15.80 in cash, its lemonade (3.50) taken off here
// and 3.50 said to give back, then the lemonade added back on another device. This terminal asks the
// 3.50 again and says why, whether it reads the order afresh (as after a restart: the give-back is
// kept in the preferences) or hands it out; another device's hand-out knows nothing of it.
TEST_F(WaysForwardBoard, MoneyGivenBackIsAskedAgainWhenTheOrderCostsMoreAgain) {
    const auto changeDishes = [&](std::int64_t id, bool withLemonade) {
        // Read and sent through the client, as a device does.
        const OrderPostDto server = waitForTask(OrdersRepository::getOrderById(id));
        OrderPostDto edited = server;
        std::vector<OrderProductModel> dishes;
        for (auto dish : server.orderProducts) {
            dish.isDeleted = dish.productId == 3;
            dishes.push_back(dish);
        }
        Decimal total = Decimal::fromDouble(server.totalPrice) + Decimal::parse(withLemonade ? "3.50" : "-3.50");
        if (withLemonade) {
            auto lemonade = recordFromJson<OrderProductModel>(simjson::line(sim.state(), 3, 1, 0, 1));
            lemonade.isNew = true;
            dishes.push_back(lemonade);
        }
        edited.orderProducts = ImmList<OrderProductModel>(dishes);
        edited.totalPrice = total.toDouble();
        waitForTask(OrdersRepository::updateOrder(id, OrderModelExtension::toUpdateOrderDto(edited, server)));
        store().refetchOrder(id);
        ASSERT_TRUE(waitUntil([&] { return OrderMoney::amountDue(*store().findOrder(id)) == due(id); }));
    };
    for (const bool handedOutHere : {true, false}) {
        SCOPED_TRACE(handedOutHere ? "handed out here" : "handed out on another device");
        const std::int64_t id = ++m_nextId;
        Json order = simjson::order(
            id, "PickUp",
            {{"orderStatus", "Ready"},
             {"paymentStatus", "Paid"},
             {"orderProducts",
              Json::array({simjson::line(sim.state(), 1, 1, 0, 0), simjson::line(sim.state(), 3, 1, 0, 1)})}});
        total(order);
        order["orderPaymentMethods"] = Json::array({line(1, order["totalPrice"].get<double>())});
        sim.state().orders.push_back(order);
        store().refetchOrder(id);
        ASSERT_TRUE(waitUntil([&] { return store().findOrder(id).has_value(); }));
        const Decimal paidInCash = paid(id);
        ASSERT_EQ(paidInCash, due(id));

        changeDishes(id, false);
        const auto giveBack = MoneyWords::giveBack(*store().findOrder(id));
        ASSERT_TRUE(giveBack);
        EXPECT_TRUE(giveBack->contains(cash(3.5))) << giveBack->toStdString();
        changeDishes(id, true);
        ASSERT_EQ(paid(id), due(id)) << "the lines still cover the order as the server counts it";

        const auto listed = *store().findOrder(id);
        ASSERT_EQ(OrderMoney::rest(listed), std::optional(Decimal::parse("3.50")));
        if (!handedOutHere) {
            // The other device's hand-out, as it sends it: the order ends with 15.80 booked.
            waitForTask(OrdersRepository::updateOrderStatus(id, OrderStatus::Completed));
            EXPECT_EQ(simOrder(id)["orderStatus"], "Completed");
            EXPECT_EQ(paid(id), paidInCash);
            continue;
        }
        errors->clear();
        store().changeOrderStatus(listed, B::PICKED_UP);
        waitForPress(id);
        EXPECT_EQ(simOrder(id)["orderStatus"], "Ready") << "nothing is handed out short";
        ASSERT_EQ(errors->size(), 1u);
        EXPECT_TRUE(errors->front().contains(
            translateKey(QStringLiteral("toastMessage.givenBackTakeRest"), {cash(3.5), cash(3.5)})))
            << errors->front().toStdString();

        // The rest taken with Pay on the order, then handed out: nothing more is said of the 3.50.
        CustomerState customers{std::nullopt, std::nullopt, nullptr, nullptr};
        PickupOrderState screen(&customers, *store().findOrder(id), screenServices());
        const auto blocks = cashBlocks(screen);
        Decimal asked;
        for (const auto& [key, cost] : screen.priceListByFiscals())
            asked += screen.toPay(key);
        ASSERT_EQ(asked, Decimal::parse("3.50")) << "the pay tab asks what was given back";
        waitForTask(screen.onPay(false));
        screen.dispose();
        EXPECT_EQ(paid(id), paidInCash + Decimal::parse("3.50"));
        store().refetchOrder(id);
        ASSERT_TRUE(waitUntil([&] { return !OrderMoney::rest(*store().findOrder(id)); }));
        handOut(id, B::PICKED_UP);
        for (const auto& said : *errors)
            EXPECT_FALSE(said.contains(cash(3.5))) << said.toStdString();
    }
}

// Two Pays at the same moment: this terminal's card payment of the whole lands and is read back, then
// the other device's cash payment, held on its way, lands over it. The board's next read tells this
// terminal that its payment is gone, with the way to give it back, once; with no other device, and
// after this terminal's own later write of the lines (its Delivered of a delivery), nothing is said.
TEST_F(WaysForwardBoard, APaymentWrittenOverAfterItsReadBackIsToldWithItsWayBack) {
    for (const bool otherDevice : {true, false}) {
        SCOPED_TRACE(otherDevice ? "the other device's Pay lands after" : "no other device");
        const std::int64_t id = seed("PickUp", "Ready", {{"cookingTime", 20}});
        const Decimal cost = due(id);
        const QString path = QStringLiteral("/v1/mobile/orders/%1").arg(id);
        std::optional<QCoro::Task<std::optional<OrderPostDto>>> otherPay;
        if (otherDevice) {
            // Its client read the order unpaid and sends its cash lines; the write is held on its way.
            sim.injectFault("PATCH", QStringLiteral("/orders/%1").arg(id), RestServer::Fault::HoldThenHandle, {},
                            600);
            const OrderPostDto read = waitForTask(OrdersRepository::getOrderById(id));
            ASSERT_EQ(read.paymentStatus, PaymentStatus::UnPaid);
            UpdateOrderDto paying;
            OrderPaymentModel cashLine;
            cashLine.paymentMethodId = 1;
            cashLine.amount = cost.toDouble();
            cashLine.fiscalizationEntityId = 1;
            paying.orderPaymentMethods = ImmList<OrderPaymentModel>({cashLine});
            paying.paymentStatus = PaymentStatus::Paid;
            paying.change = 0;
            otherPay.emplace(OrdersRepository::updateOrder(id, paying));
            ASSERT_TRUE(waitUntil([&] { return sim.journal().matching("PATCH", path).size() == 1; }));
        }
        CustomerState customers{std::nullopt, std::nullopt, nullptr, nullptr};
        PickupOrderState screen(&customers, *store().findOrder(id), screenServices());
        const auto card = typedBlocks(screen, "Card");
        waitForTask(screen.onPay(false));
        EXPECT_TRUE(screenSaid->empty()) << screenSaid->front().toStdString();
        screen.dispose();
        errors->clear();
        if (otherPay) {
            waitForTask(*otherPay);
            ASSERT_EQ(linesHeld(id), (std::vector<std::pair<int, long>>{{1, std::lround(cost.toDouble() * 100)}}))
                << "the cash lines landed over the card";
        }
        store().refetchOrder(id);
        if (!otherDevice) {
            QTest::qWait(300);
            EXPECT_TRUE(errors->empty()) << errors->front().toStdString();
            continue;
        }
        ASSERT_TRUE(waitUntil([&] { return !errors->empty(); })) << "the lost payment is told";
        saidOnce(id, {cash(cost.toDouble())});
        EXPECT_TRUE(saidStartingWith("toastMessage.ownPaymentNotKept")) << errors->front().toStdString();
        EXPECT_TRUE(errors->front().contains(
            translateKey(QStringLiteral("toastMessage.overBackCard"), {cash(cost.toDouble())})))
            << errors->front().toStdString();
        // Said once: the next read says nothing more.
        errors->clear();
        store().refetchOrder(id);
        QTest::qWait(300);
        EXPECT_TRUE(errors->empty()) << errors->front().toStdString();
    }

    // A delivery paid 10.00 by card elsewhere: this terminal's Delivered books the courier's rest in
    // cash, its own write, and says only that.
    const std::int64_t delivery = seed("Delivery", "InDelivery");
    holdLines(delivery, Json::array({line(2, 10)}), "Paid");
    const Decimal rest = due(delivery) - Decimal(10);
    store().onOrderDelivered(delivery);
    store().deliveredWithRest(delivery, 1);
    waitForPress(delivery);
    EXPECT_EQ(simOrder(delivery)["orderStatus"], "Completed");
    errors->clear();
    store().refetchOrder(delivery);
    QTest::qWait(300);
    EXPECT_TRUE(errors->empty()) << errors->front().toStdString();
    EXPECT_EQ(paid(delivery), Decimal(10) + rest);
}

// A delivery whose courier's plan (by card) falls 2.80 short of what it costs: Delivered writes the
// plan to what it costs. Another device's card payment of 5.00 landing just before that write is
// lost under the plan, which then stands as paid: staff are told the plan in money and way, that the
// courier collects the whole and that what the other device took goes back its way. With nothing
// elsewhere, Delivered books the plan as before.
TEST_F(WaysForwardBoard, APlanWrittenOverAnotherDevicesPaymentIsSaid) {
    for (const bool elsewhere : {false, true}) {
        SCOPED_TRACE(elsewhere ? "5.00 by card taken elsewhere just before the write" : "nothing elsewhere");
        const std::int64_t id = seed("Delivery", "InDelivery");
        const Decimal cost = due(id);
        holdLines(id, Json::array({line(2, cost.toDouble() - 2.8)}), "UnPaid");
        if (elsewhere)
            arm(sim, id, Moment::InWrite, [&] {
                simOrder(id)["orderPaymentMethods"] = Json::array({line(2, 5)});
                simOrder(id)["paymentStatus"] = "Paid";
                simOrder(id)["updated"] = DateTime::now().toIso8601();
            });
        errors->clear();
        store().onOrderDelivered(id);
        waitForPress(id);
        disarm(sim);
        const std::vector<std::pair<int, long>> plan{{2, std::lround(cost.toDouble() * 100)}};
        EXPECT_EQ(linesHeld(id), plan);
        EXPECT_EQ(simOrder(id)["paymentStatus"], "Paid");
        ASSERT_FALSE(errors->empty());
        if (!elsewhere) {
            EXPECT_EQ(simOrder(id)["orderStatus"], "Completed");
            EXPECT_TRUE(saidStartingWith("toastMessage.deliveredPaymentSetToDue")) << errors->front().toStdString();
            continue;
        }
        EXPECT_EQ(simOrder(id)["orderStatus"], "InDelivery") << "nothing more is sent over it";
        const QString said = errors->back();
        EXPECT_TRUE(said.startsWith(translateKey(QStringLiteral("toastMessage.planWrittenOverPayment"),
                                                 {QStringLiteral("%1 (card)").arg(cash(cost.toDouble()))})))
            << said.toStdString();
        EXPECT_TRUE(said.contains(name(id))) << said.toStdString();
    }
}
