#include "order_store_fixture.h"

#include "pages/menu_page/expanded_order_details.h"
#include "pages/menu_page/order_row_model.h"
#include "pages/online_order_page/order_id_and_time_texts.h"
#include "providers/translation/translate_key.h"
#include "store/orders/orders_state.h"
#include "store/pickup_order_state/pickup_order_state.h"
#include "unit/store/orders/orders_test_support.h"
#include "widget/printer_check_widget/check_header.h"
#include "widget/printer_check_widget/kitchen_receipt.h"
#include "widget/printer_check_widget/receipt_format.h"

#include <QTest>

// What the kitchen's slips say, decoded from the jobs the stores queue against the sim.
class KitchenSlipSim : public OrderStoreFixture {
protected:
    std::unique_ptr<PickupOrderState> open(std::optional<OrderPostDto> order) {
        return std::make_unique<PickupOrderState>(customers.get(), std::move(order), services());
    }
    std::vector<OrderPostDto> jobs(bool kitchen) {
        std::vector<OrderPostDto> out;
        for (const auto& job : prints)
            if (kitchen ? job.kitchen : job.customer)
                out.push_back(job.order);
        return out;
    }
    // The product ids the kitchen receipt lists, every station.
    static std::vector<std::int64_t> kitchenProducts(const OrderPostDto& order) {
        std::vector<std::int64_t> ids;
        for (const auto& course : KitchenReceipt::content(order, {1, 2, 3}).courses)
            for (const auto& line : course.lines)
                ids.push_back(line.line.productId);
        return ids;
    }
    static QString slipTime(const OrderPostDto& order) {
        return CheckHeader::content(order, CheckForm::Kitchen, ReceiptSession{}).timeValue;
    }
    std::unique_ptr<CustomerState> customers =
        std::make_unique<CustomerState>(std::nullopt, std::nullopt, nullptr, nullptr);
};

// A hand-set price alone is no news to the kitchen; with a quantity changed on another line, only
// that line goes to it. The server has the price, and the customer's receipt when one prints.
TEST_F(KitchenSlipSim, APriceAloneIsLeftOffTheKitchenReceiptOfChanges) {
    for (const bool alsoMore : {false, true}) {
        SCOPED_TRACE(alsoMore ? "with another line changed" : "price alone");
        prints.clear();
        const std::int64_t id = alsoMore ? 792 : 791;
        // An ice cream (3.90) and a burger, cooking, not paid yet (a paid order takes no line change).
        auto store = open(seedOrder(id, "PickUp",
                                    {{"paymentStatus", "UnPaid"},
                                     {"totalPrice", 13.4},
                                     {"orderProducts", Json::array({simLine(13, 1), simLine(1, 1, 0, 1)})}}));
        store->updateProductPrice(0, 0, 4.5);
        if (alsoMore)
            store->onMenuDishSelect(simProduct(1));
        runTask(store->sendOrder({.minutes = 20, .updateStatus = false}));

        const Json& held = *findById(sim.state().orders, id);
        EXPECT_EQ(held["orderProducts"][0].value("manualPrice", Json(nullptr)), Json(4.5));
        const auto kitchen = jobs(true);
        if (alsoMore) {
            ASSERT_EQ(kitchen.size(), 1u);
            EXPECT_EQ(kitchenProducts(kitchen[0]), std::vector<std::int64_t>{1});
        } else {
            EXPECT_TRUE(kitchen.empty());
        }
        // What goes to the customer, when anything does, keeps the price.
        for (const auto& receipt : jobs(false)) {
            bool priced = false;
            for (const auto& line : receipt.orderProducts)
                priced = priced || (line.productId == 13 && line.manualPrice == 4.5);
            EXPECT_TRUE(priced);
        }
    }
}

// The slip says when the order is due: its deadline, else the server's estimate; an order wanted as
// soon as possible says so, with the minutes chosen at Cook counted from the order's creation.
TEST_F(KitchenSlipSim, TheKitchenSlipShowsWhenTheOrderIsDue) {
    const DateTime before = DateTime::now();
    auto store = open(std::nullopt);
    store->onMenuDishSelect(simProduct(1));
    runTask(store->sendOrder({.minutes = 15}));
    const DateTime after = DateTime::now();
    const auto kitchen = jobs(true);
    ASSERT_EQ(kitchen.size(), 1u);
    const QString shown = slipTime(kitchen[0]);
    const QString asap = translateKey(QStringLiteral("orderInfo.asap")) + QLatin1Char(' ');
    EXPECT_TRUE(shown == asap + receipt_format::time(before.addSeconds(15 * 60)) ||
                shown == asap + receipt_format::time(after.addSeconds(15 * 60)))
        << shown.toStdString();

    OrderPostDto order = kitchen[0];
    const DateTime deadline = DateTime::now().addSeconds(3 * 3600);
    const DateTime eta = DateTime::now().addSeconds(2 * 3600);
    order.deadline = deadline;
    order.pickUpEta = eta;
    EXPECT_EQ(slipTime(order), receipt_format::time(deadline));
    order.deadline.reset();
    EXPECT_EQ(slipTime(order), receipt_format::time(eta));
    order.pickUpEta.reset();
    EXPECT_EQ(slipTime(order), shown);
    order.cookingTime = 0;
    EXPECT_EQ(slipTime(order), translateKey(QStringLiteral("orderInfo.asap")));
}

// The board's Cook of an accepted order prints the slip, and the slip, the expanded card, the list row
// and the board's pay dialog say one due time in this terminal's clock, whether the deadline is
// stamped in UTC or without a zone, the backend gives an estimate, or minutes were chosen (counted
// from where the board's timer counts them, the order's creation). A given time reads "For" it; an
// order wanted as soon as possible says so everywhere, with the time its minutes end.
TEST_F(KitchenSlipSim, SlipCardListAndPayDialogShowOneDueTimeInLocalTime) {
    const QDateTime base = QDateTime::currentDateTimeUtc();
    const auto utc = [&](int minutes) {
        return base.addSecs(minutes * 60).toString(Qt::ISODateWithMs).toStdString();
    };
    const auto zoneless = [&](int minutes) {
        return base.toLocalTime()
            .addSecs(minutes * 60)
            .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
            .toStdString();
    };
    const auto clock = [&](int minutes) {
        return base.toLocalTime().addSecs(minutes * 60).toString(QStringLiteral("dd/MM HH:mm"));
    };
    ASSERT_NE(base.toLocalTime().offsetFromUtc(), 0) << "run under a zone other than UTC";
    const QString asap = translateKey(QStringLiteral("orderInfo.asap"));
    const struct {
        const char* why;
        Json extra;
        QString due; // "dd/MM HH:mm" in local time, empty when nothing sets one
        bool given;
    } cases[] = {
        {"deadline stamped in UTC", {{"deadline", utc(90)}, {"pickUpEta", utc(60)}}, clock(90), true},
        {"deadline without a zone", {{"deadline", zoneless(75)}}, clock(75), true},
        {"the backend's estimate", {{"pickUpEta", utc(60)}}, clock(60), true},
        {"as soon as possible, minutes chosen", Json::object(), clock(15), false},
        {"nothing sets a time", {{"cookingTime", 0}}, QString(), false},
    };
    std::int64_t id = 830;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Json extra = {{"orderStatus", "Accepted"},
                      {"cookingTime", 20},
                      {"created", utc(-5)},
                      {"orderProducts", Json::array({simLine(1, 1)})}};
        extra.update(c.extra);
        const auto order = seedOrder(++id, "PickUp", extra);
        std::vector<OrderPostDto> slips;
        auto services = orderstest::fakeServices();
        services.printCheck = [&](const OrderPostDto& o, bool, bool kitchen) {
            if (kitchen)
                slips.push_back(o);
        };
        OrdersState board(services);
        board.addOrReplaceOrder(order);
        board.changeOrderStatus(order, ButtonStatus::COOK);
        // The slip prints once the server took the step.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !slips.empty(); }, 3000));
        ASSERT_EQ(slips.size(), 1u);
        const QString word = c.given ? translateKey(QStringLiteral("orderInfo.for")) : asap;
        const QString slip = c.given ? c.due.right(5) : c.due.isEmpty() ? asap : asap + ' ' + c.due.right(5);
        EXPECT_EQ(slipTime(slips[0]).toStdString(), slip.toStdString());

        const QString card = ExpandedOrderDetailsRules::details(order, OrderCardContext{}, "en").forTimeText;
        EXPECT_EQ(card.toStdString(), (c.due.isEmpty() ? word : word + ' ' + c.due).toStdString());
        OrderRowModel row;
        row.setContext({});
        row.setOrder(order);
        EXPECT_EQ(row.deadlineText().toStdString(), c.due.toStdString());
        EXPECT_EQ(row.dueKey(), c.given ? QStringLiteral("orderInfo.for") : QStringLiteral("orderInfo.asap"));
        OrderIdAndTimeTexts payDialog;
        payDialog.setOrder(QVariant::fromValue(order));
        EXPECT_EQ(payDialog.forTime().toStdString(), c.due.toStdString());
        EXPECT_EQ(payDialog.hasGivenTime(), c.given);
    }
}

// Dishes added to an order cooked long ago are due from now, not at a time already past.
TEST_F(KitchenSlipSim, TheSlipOfChangesSaysWhenTheChangedDishesAreDue) {
    const QDateTime base = QDateTime::currentDateTimeUtc();
    const auto utc = [&](int minutes) {
        return base.addSecs(minutes * 60).toString(Qt::ISODateWithMs).toStdString();
    };
    for (const bool withDeadline : {false, true}) {
        SCOPED_TRACE(withDeadline ? "deadline passed" : "minutes chosen long ago");
        prints.clear();
        Json extra = {{"cookingTime", 20},
                      {"created", utc(-180)},
                      {"updated", utc(-170)},
                      {"orderProducts", Json::array({simLine(1, 1)})}};
        if (withDeadline)
            extra["deadline"] = utc(-120);
        auto store = open(seedOrder(withDeadline ? 841 : 840, "PickUp", extra));
        store->onMenuDishSelect(simProduct(13));
        const DateTime before = DateTime::now();
        runTask(store->sendOrder({.minutes = 20, .updateStatus = false}));
        const DateTime after = DateTime::now();
        const auto kitchen = jobs(true);
        ASSERT_EQ(kitchen.size(), 1u);
        EXPECT_EQ(kitchenProducts(kitchen[0]), std::vector<std::int64_t>{13});
        // An order without a given time still says it is wanted as soon as possible.
        const QString word =
            withDeadline ? QString() : translateKey(QStringLiteral("orderInfo.asap")) + QLatin1Char(' ');
        const QString shown = slipTime(kitchen[0]);
        EXPECT_TRUE(shown == word + receipt_format::time(before.addSeconds(20 * 60)) ||
                    shown == word + receipt_format::time(after.addSeconds(20 * 60)))
            << shown.toStdString();
    }
}
