/*
 * Drives the dine-in page against a simulated backend and reads back what it offers or signals. An
 * order is written to the sim as JSON and parsed into the record the page opens with, so both
 * sides start equal; a page without a record starts a new order. Tests then act through the page
 * or its store, and QSignalSpy counts show whether it asked, left, warned or went on to a split.
 * The orders made here share id 950, which is why tests that need a fresh one empty the sim's list
 * first.
 */
#include "order_store_fixture.h"

#include "pages/single_offline_order_page/dinein/dinein_page_state.h"
#include "providers/translation/translate_key.h"
#include "store/dinein_order_state/dinein_order_state.h"
#include "store/split_order_state/split_order_state.h"

#include <QSignalSpy>

// The dine-in page's own rules over its stores: the actions menu, leaving,
// split and the tab it opens on.
class DineinPage : public OrderStoreFixture {
protected:
    // The sim gets the order and the caller gets the same JSON as a record. A test that edits the
    // returned record changes the page's side alone; the sim keeps what was pushed here.
    OrderPostDto order(OrderStatus status, bool withLines = true, const char* platform = "Pos") {
        Json lines = Json::array();
        // Without lines the total is 0 as well, so an empty order never carries a price. With
        // lines it is one piece of product 1, which has to exist in the sim because the lookup is
        // dereferenced.
        if (withLines)
            lines.push_back({{"productId", 1},
                             {"quantity", 1},
                             {"groupIndex", 0},
                             {"productIndex", 0},
                             {"product", *findById(sim.state().products, 1)}});
        Json o = {{"id", 950},
                  {"type", "DineIn"},
                  {"mode", "Offline"},
                  {"platformType", platform},
                  {"orderStatus", enumName(status)},
                  {"paymentStatus", "UnPaid"},
                  {"totalPrice", withLines ? 9.5 : 0.0},
                  {"table", {{"tableId", 1}, {"busyGuestNumber", 2}}},
                  {"orderProducts", lines},
                  {"orderPaymentMethods", Json::array()}};
        sim.state().orders.push_back(o);
        return recordFromJson<OrderPostDto>(o);
    }
    // Order is kept, so comparing the result checks the sequence of the menu as well as its
    // content. An entry lacking "value" would read as 0 and look like entry 0.
    static std::vector<int> values(const QVariantList& entries) {
        std::vector<int> out;
        for (const auto& e : entries)
            out.push_back(e.toMap().value("value").toInt());
        return out;
    }
};

// Status, lines and platform each change the menu: entry 1, the split, appears for the ready
// order, entry 3 is gone for Bolt, and an order opened empty keeps just entry 2.
TEST_F(DineinPage, ActionsMenuByOrder) {
    struct Case {
        const char* name;
        // No status means that no order is built and the page opens on a new one.
        std::optional<OrderStatus> status;
        bool withLines;
        const char* platform;
        std::vector<int> entries;
    };
    const Case cases[] = {
        {"new order", std::nullopt, true, "Pos", {}},
        {"in preparation", OrderStatus::InPreparation, true, "Pos", {0, 2, 3}},
        {"ready and unpaid", OrderStatus::Ready, true, "Pos", {0, 1, 2, 3}},
        {"opened without lines", OrderStatus::InPreparation, false, "Pos", {2}},
        {"bolt", OrderStatus::InPreparation, true, "Bolt", {0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case pushes id 950 again; without this the sim would hold several orders under one
        // id.
        sim.state().orders.clear();
        DineinPageState page(c.status ? std::optional(order(*c.status, c.withLines, c.platform))
                                      : std::nullopt,
                             false, services());
        EXPECT_EQ(values(page.menuEntries()), c.entries);
    }
    // Lines added after opening give no print or cancel entry.
    DineinPageState page(order(OrderStatus::InPreparation, false), false, services());
    // The store now has a line, yet the menu must stay as it was for the empty order.
    page.store()->onMenuDishSelect(recordFromJson<ProductDto>(*findById(sim.state().products, 2)));
    EXPECT_EQ(values(page.menuEntries()), std::vector<int>{2});
}

// The second constructor argument decides the opening tab for the same kind of order: true gives
// PAY, false gives RECEIPT.
TEST_F(DineinPage, OpensOnThePayTabWhenAskedTo) {
    DineinPageState paying(order(OrderStatus::Ready), true, services());
    EXPECT_EQ(paying.store()->selectedTab(), OrderTabBarType::PAY);
    DineinPageState plain(order(OrderStatus::Ready), false, services());
    EXPECT_EQ(plain.store()->selectedTab(), OrderTabBarType::RECEIPT);

    // A new order without an open cash desk does not open.
    auto noDesk = services();
    // Replacing the callback on a local copy makes this one page see no session.
    noDesk.sessionBusinessEntityId = [] { return std::optional<std::int64_t>(); };
    DineinPageState refused(std::nullopt, false, noDesk);
    // A refused page has no store, so code using store() must check it first; the reason is found
    // in refusal().
    EXPECT_FALSE(refused.store());
    EXPECT_FALSE(refused.refusal().isEmpty());
}

TEST_F(DineinPage, LeavingAsksOnlyForAnUnsentOrderWithLines) {
    DineinPageState page(std::nullopt, false, services());
    QSignalSpy asks(&page, &DineinPageState::closeConfirmRequested);
    QSignalSpy leaves(&page, &DineinPageState::leaveRequested);
    // Nothing has been added yet, so there is nothing to lose and the page leaves without asking.
    page.closeRequested();
    EXPECT_EQ(leaves.size(), 1);

    page.store()->onMenuDishSelect(recordFromJson<ProductDto>(*findById(sim.state().products, 1)));
    // With one line in the unsent order the same request now ends in a question. The leave count
    // stays at 1 from the first request, which is checked further down.
    page.closeRequested();
    EXPECT_EQ(asks.size(), 1);

    // Busy: nothing at all.
    page.store()->loadingState()->startLoading();
    page.closeRequested();
    EXPECT_EQ(asks.size(), 1);
    EXPECT_EQ(leaves.size(), 1);
    page.store()->loadingState()->stopLoading();

    // This order has a line too, but it is already on the server, so closing it loses nothing and
    // needs no question.
    DineinPageState sent(order(OrderStatus::InPreparation), false, services());
    QSignalSpy sentLeaves(&sent, &DineinPageState::leaveRequested);
    sent.closeRequested();
    EXPECT_EQ(sentLeaves.size(), 1);
}

TEST_F(DineinPage, SplitWarnsFirst) {
    // Ready status puts the split on the menu for orders with lines; here the lines are missing,
    // and choosing it must end in a toast.
    DineinPageState empty(order(OrderStatus::Ready, false), false, services());
    QSignalSpy emptyToasts(&empty, &DineinPageState::toastRequested);
    QSignalSpy emptySplits(&empty, &DineinPageState::splitRequested);
    empty.chooseMenuEntry(1);
    // A fatal check, because the next line reads the first recorded signal and would index an
    // empty list.
    ASSERT_EQ(emptyToasts.size(), 1);
    EXPECT_EQ(emptyToasts[0][0].toString(), translateKey("errors.pleaseAddProducts"));
    EXPECT_EQ(emptySplits.size(), 0);

    sim.state().orders.clear();
    auto paid = order(OrderStatus::Ready);
    // The payment is set on the record alone, and the sim's order still has none, so the refusal
    // must come from the order the page holds.
    paid.orderPaymentMethods =
        ImmList<OrderPaymentModel>(std::vector{OrderPaymentModel{.paymentMethodId = 2, .amount = 9.5}});
    DineinPageState page(paid, false, services());
    QSignalSpy toasts(&page, &DineinPageState::toastRequested);
    QSignalSpy splits(&page, &DineinPageState::splitRequested);
    page.chooseMenuEntry(1);
    // A card line taken stays on the order, and the split comes before payment: refused, saying why.
    ASSERT_EQ(toasts.size(), 1);
    // The expected text comes from the split's own rule, so the test follows its wording.
    // Dereferencing it requires that the rule does refuse this order.
    EXPECT_EQ(toasts[0][0].toString(), *SplitOrderState::refusalOverMoneyTaken(paid));
    EXPECT_EQ(page.store()->order().orderPaymentMethods.size(), 1u);
    EXPECT_EQ(splits.size(), 0);
}

TEST_F(DineinPage, AttachWarnsOnlyOfAPaymentItDrops) {
    struct Case {
        const char* name;
        bool withPayment;
        OrderMode mode;
        QString warning;
    };
    // A customer change keeps money taken: only a payment not taken yet is said to be reset.
    const Case cases[] = {
        {"nothing paid", false, OrderMode::Offline, QString()},
        {"card taken", true, OrderMode::Offline, QString()},
        {"online payment not taken yet", true, OrderMode::Online, QStringLiteral("errors.paymentWasReset")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim.state().orders.clear();
        auto opened = order(OrderStatus::InPreparation);
        // Mode and payment are changed after order() has filled the sim, so the warning is judged
        // from the opened record. The two paid cases carry the same 9.50 and differ in mode alone.
        opened.mode = c.mode;
        if (c.withPayment)
            opened.orderPaymentMethods = ImmList<OrderPaymentModel>(
                std::vector{OrderPaymentModel{.paymentMethodId = 2, .amount = 9.5}});
        DineinPageState page(opened, false, services());
        EXPECT_EQ(page.attachWarning(), c.warning);
    }
}
