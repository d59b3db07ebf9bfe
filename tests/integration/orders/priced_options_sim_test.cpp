/*
 * Seeds the same ready order into the simulated server once for each of four order types, opens it
 * with the matching store class and compares amounts at each stage. The seeded copy feeds the
 * store, whose order then goes through the payment, card, details and receipt calculations. Cash
 * is entered and paid, and the payment is read back from the sim's own state. Only then is the
 * order completed and looked up through the history repository, so the later checks depend on the
 * earlier steps having succeeded.
 */
#include "order_store_fixture.h"

#include "pages/dine_in_page/pay_part/payment_totals.h"
#include "pages/menu_page/order_card_rules.h"
#include "pages/menu_page/order_details_rules.h"
#include "pages/order_history_page/widgets/components/history_details_rules.h"
#include "store/dinein_order_state/dinein_order_state.h"
#include "store/new_order_state/new_order_state.h"
#include "store/order_history_state/order_history_cells.h"
#include "store/pickup_order_state/pickup_order_state.h"
#include "store/quick_order_state/quick_order_state.h"
#include "support/receipt_rows.h"
#include "widget/printer_check_widget/customer_receipt.h"
#include "widget/printer_check_widget/receipt_format.h"

// One order with priced options, a discount and (delivery) a fee: every figure a screen shows,
// prints or takes for it is the same amount, and the sim is paid that amount.
class PricedOptionsSim : public OrderStoreFixture {
protected:
    Json option(std::int64_t ingredientId, int quantity) {
        return simjson::option(sim.state(), ingredientId, quantity);
    }
    // Three of the stores receive this as a raw pointer, so it has to outlive them; as a fixture
    // member it does, since each store is local to one loop pass.
    std::unique_ptr<CustomerState> customers =
        std::make_unique<CustomerState>(std::nullopt, std::nullopt, nullptr, nullptr);
};

TEST_F(PricedOptionsSim, EveryFigureOfAnOrderWithPricedOptionsIsTheAmountPaid) {
    struct Screen {
        const char* name;
        const char* type;
        // Returns the base type, so one loop body can drive four different store classes.
        std::function<std::unique_ptr<PayableOrderState>(const OrderPostDto&)> open;
        Json extra;
    };
    const Json table = {{"tableId", 3}, {"busyGuestNumber", 2}, {"table", *findById(sim.state().tables, 3)}};
    const Json delivery = {{"id", 31},
                           {"deliveryZoneId", 1},
                           {"courierId", 4},
                           {"deliveryFee", 2.5},
                           {"deliveryAddress", "Pikk 5"}};
    const Screen screens[] = {
        {"pickup", "PickUp",
         [&](const OrderPostDto& o) {
             return std::make_unique<PickupOrderState>(customers.get(), o, services());
         },
         Json::object()},
        {"dine-in",
         "DineIn",
         [&](const OrderPostDto& o) {
             return std::make_unique<DineinOrderState>(customers.get(), o, services());
         },
         {{"table", table}}},
        {"quick", "Quick",
         [&](const OrderPostDto& o) {
             return std::make_unique<QuickOrderState>(customers.get(), o, services());
         },
         Json::object()},
        {"new order, delivery",
         "Delivery",
         [&](const OrderPostDto& o) {
             return std::make_unique<NewOrderState>(o, OrderType::Delivery, false, services());
         },
         {{"deliveryDetails", delivery}}},
    };
    std::int64_t id = 760;
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.name);
        // The orders of all passes stay in the same sim, so each needs its own id (761 to 764) for
        // the lookups below to find the right one.
        ++id;
        const bool withFee = screen.extra.contains("deliveryDetails");
        // Two burgers (9.50, entity 1) with 2 × extra cheese (1.00), a coffee (2.80) with bacon
        // (1.50): lines 21.80, options 3.50 once per line, 2.00 off.
        Json burgers = simLine(1, 2);
        burgers["options"] = Json::array({option(1, 2)});
        Json coffee = simLine(4, 1, 0, 1);
        coffee["options"] = Json::array({option(2, 1)});
        // The total covers the lines alone: 2 × 9.50 + 2.80 = 21.80. Options, discount and fee are
        // left for the code under test to apply.
        Json extra = {{"orderStatus", "Ready"},
                      {"totalPrice", 21.8},
                      {"discount", 2.0},
                      {"orderProducts", Json::array({burgers, coffee})}};
        extra.update(screen.extra);
        const auto saved = seedOrder(id, screen.type, extra);
        // 21.80 + 3.50 - 2.00 = 23.30, and the 2.50 delivery fee makes it 25.80. Charging the
        // cheese per burger would add another 2.00 and fail here.
        const Decimal due = Decimal::parse(withFee ? "25.80" : "23.30");

        auto store = screen.open(saved);
        const auto& order = store->order();
        // The amount is split by fiscal key, so only the sum over all keys can be compared with
        // the whole.
        Decimal blocks;
        for (const auto& [key, amount] : store->priceListByFiscals())
            blocks += store->toPay(key);
        EXPECT_EQ(blocks, due);
        const auto current = branch();
        EXPECT_EQ(withFee ? PaymentTotals::detailsToPay(order, current)
                          : PaymentTotals::leftTabToPay(order, current),
                  due);
        EXPECT_EQ(OrderCardRules::toPay(order, current), due);
        EXPECT_EQ(OrderDetailsRules::toPay(order, current), due);

        // The customer receipt: its rows add up to the subtotal, which less the discount and
        // plus the fee is the amount due it prints.
        const auto receipt = CustomerReceipt::content(order, std::nullopt, ReceiptSession{});
        const Decimal rows = receiptRowsSum(receipt);
        ASSERT_FALSE(receipt.totals.empty());
        EXPECT_EQ(receipt.totals.front().label, QStringLiteral("Vahesumma"));
        EXPECT_EQ(receipt.totals.front().value, receipt_format::money(rows));
        // The rows must come to 25.30, options included, whether or not there is a fee.
        EXPECT_EQ(rows - Decimal(2) + (withFee ? Decimal::parse("2.5") : Decimal(0)), due);
        EXPECT_EQ(receipt.vat.back().value, receipt_format::money(due));

        auto cash = cashBlocks(*store);
        ASSERT_TRUE(store->canPay());
        runTask(store->onPay());
        // The message is evaluated only when the assertion fails, so front() is never called on an
        // empty list.
        ASSERT_TRUE(toasts.empty()) << toasts.front().toStdString();
        Decimal paid;
        // Read from the sim rather than the store, so this proves what was actually sent.
        const Json& held = *findById(sim.state().orders, id);
        for (const auto& payment : held["orderPaymentMethods"])
            paid += Decimal::fromDouble(payment["amount"].get<double>());
        EXPECT_EQ(paid, due);

        // Once it is completed, the history's row and its details show that amount too.
        runTask(OrdersRepository::updateOrderStatus(id, OrderStatus::Completed));
        const auto p = DateTime::now().parts();
        // The range runs from midnight yesterday to midnight two days ahead, leaving a margin of a
        // day around today for the order's timestamp.
        const DateTime today = DateTime::fromParts({p.year, p.month, p.day, 0, 0, 0, 0}, false);
        const auto page = runTask(
            OrdersRepository::getOrdersHistory(1, today.addSeconds(-86400), today.addSeconds(2 * 86400),
                                               std::nullopt, std::nullopt, std::nullopt, Meta{}));
        // Rows are matched by orderId because a history row has an id of its own, which the
        // details request below needs.
        const auto row = std::find_if(page.item1.begin(), page.item1.end(),
                                      [&](const OrderHistoryModel& e) { return e.orderId == id; });
        ASSERT_NE(row, page.item1.end());
        EXPECT_EQ(receipt_format::money(OrderHistoryCells::total(*row)), receipt_format::money(due));
        const auto details = runTask(OrdersRepository::getOrderHystoryById(row->id));
        EXPECT_EQ(HistoryDetailsRules::amountToPay(details), due);
    }
}
