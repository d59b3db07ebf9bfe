/*
 * Drives the pay tab's models together over one store, the way a user would: pick amount or
 * percent, type a discount, edit payment fields, leave and come back. The store holds the order
 * and is the only link between the models, so a discount typed in the discount row has to reach
 * the blocks through it. Each fiscal key has its own payment block, and the tests compare its
 * amount due, its field texts and whether paying is allowed. The store must be set on a model
 * before start is called.
 */
#include "extensions/num_extension.h"
#include "pages/dine_in_page/pay_part/discount_model.h"
#include "pages/dine_in_page/pay_part/pay_tab_model.h"
#include "pages/dine_in_page/pay_part/payment_block_model.h"
#include "unit/pages/pay_part/pay_panel_fixture.h"
#include "unit/store/order_store/order_store_builders.h"

#include <QVariantMap>
#include <gtest/gtest.h>

using namespace order_builders;

namespace {

// The line is taken by value, so the one passed in keeps its own price. The dish's price also
// stays in the line, and the hand price wins over it.
OrderProductModel handPriced(OrderProductModel l, double price) {
    l.manualPrice = price;
    return l;
}

QString fieldText(const PaymentBlockModel& block, int i) {
    return block.fields().at(i).toMap()["text"].toString();
}

QString fieldError(const PaymentBlockModel& block, int i) {
    return block.fields().at(i).toMap()["error"].toString();
}

// Goes through focus, edit and leaving the field as a user does. The focus steps matter, because
// an empty field can be filled in when it takes the focus.
void type(PaymentBlockModel& block, int field, const QString& text) {
    block.focusChanged(field, true);
    block.textEdited(field, text);
    block.focusChanged(field, false);
}

} // namespace

// The pay tab of an order over several fiscal blocks, with its discount row, as the screen shows it.
class PayPanelDiscount : public PayPanelFixture {
protected:
    // The models keep plain pointers to the store. It is declared first and so destroyed last, and
    // because it lives on the heap its address stays the same when a Panel is moved out of a
    // function.
    struct Panel {
        std::unique_ptr<FakePayableOrderState> store;
        std::unique_ptr<PayTabModel> tab;
        std::vector<std::unique_ptr<PaymentBlockModel>> blocks;
        std::unique_ptr<DiscountModel> discount;
    };
    // The pay tab shown (again): a fresh block per fiscal key and a fresh discount row.
    static void show(Panel& p) {
        // Blocks and discount row are thrown away while the store and the tab stay. Whatever is
        // still shown afterwards must therefore come from the store.
        p.blocks.clear();
        p.discount.reset();
        p.tab->start();
        for (const auto& [key, price] : p.store->priceListByFiscals()) {
            auto block = std::make_unique<PaymentBlockModel>();
            block->setStore(p.store.get());
            block->setFiscalId(key);
            block->start();
            p.blocks.push_back(std::move(block));
        }
        p.discount = std::make_unique<DiscountModel>();
        p.discount->setStore(p.store.get());
        p.discount->start();
    }
    Panel panel(std::vector<OrderProductModel> lines) {
        auto o = orderOf(std::move(lines));
        o.mode = OrderMode::Offline;
        // The total is worked out from the lines, hand prices included, before the store gets the
        // order, so the cases need not state it.
        o.totalPrice = OrderPricing::linesTotal(o).toDouble();
        Panel p;
        p.store = store(PayPanelKind::Pickup, o);
        p.tab = std::make_unique<PayTabModel>();
        p.tab->setStore(p.store.get());
        show(p);
        return p;
    }
};

// One rounding gives each block's amount due, its pre-fill and what paying checks; the blocks
// add up to the total to pay to the cent, and the discount reaches only lines without a hand price.
TEST_F(PayPanelDiscount, EachBlockIsPreFilledWithItsAmountDueAndTheBlocksAddUp) {
    // In the two-entity case 10 % reaches 9.50 + 3 x 5.50 = 26.00 of the first block and leaves
    // the hand-priced 4.50, so 30.50 - 2.60 = 27.90 is due; the second is 6.10 - 0.61 = 5.49. With
    // three blocks of 1.15 the discount is 0.345, rounded to 0.35, and the 3.10 left splits into
    // 1.04, 1.03 and 1.03. In the case of 15 off, 10 uses up the first block and the other 5 comes
    // off the hand-priced 20.
    const struct {
        const char* name;
        std::vector<OrderProductModel> lines;
        const char* typed;
        bool percent;
        std::vector<const char*> dues; // in the order the keys first occur
        const char* discount;
    } cases[] = {
        {"10 % of 12.35: the half cent goes up", {line(1, 1, 12.35)}, "10", true, {"11.11"}, "1.24"},
        {"10 % over two entities with a hand-priced line",
         {line(1, 1, 9.5, 1), line(11, 3, 5.5, 1), handPriced(line(13, 1, 3.9, 1), 4.5), line(18, 1, 3.6, 2),
          line(19, 1, 2.5, 2)},
         "10",
         true,
         {"27.90", "5.49"},
         "3.21"},
        {"10 % over three blocks: the leftover cent goes to the first",
         {line(1, 1, 1.15, 1), line(2, 1, 1.15, 2), line(3, 1, 1.15)},
         "10",
         true,
         {"1.04", "1.03", "1.03"},
         "0.35"},
        {"100 % leaves the hand price to pay",
         {line(1, 1, 8, 1), handPriced(line(2, 1, 5, 2), 2)},
         "100",
         true,
         {"0.00", "2.00"},
         "8"},
        {"an amount falls on the lines without a hand price",
         {line(1, 1, 20, 1), handPriced(line(2, 1, 5, 2), 4.5)},
         "5",
         false,
         {"15.00", "4.50"},
         "5"},
        {"an amount over three blocks: the two leftover cents go to the first two",
         {line(1, 1, 10, 1), line(2, 1, 10, 2), line(3, 1, 10)},
         "1",
         false,
         {"9.67", "9.67", "9.66"},
         "1"},
        {"an amount above the lines without a hand price: the rest falls on the other block",
         {line(1, 1, 10, 1), handPriced(line(2, 1, 25, 2), 20)},
         "15",
         false,
         {"0.00", "15.00"},
         "15"},
        {"a third off in amount mode is exactly that amount", {line(1, 1, 30)}, "10", false, {"20.00"}, "10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = panel(c.lines);
        // Chosen before typing, so the text is read as a percentage; the other cases stay in
        // amount mode, where the row starts.
        if (c.percent)
            p.discount->selectSegment(1);
        p.discount->textEdited(c.typed);
        const auto& order = p.store->order();
        EXPECT_EQ(NumExtension::d(order.discount), dec(c.discount));
        const auto keys = p.store->priceListByFiscals();
        // The loop uses one index for keys, dues and blocks. The blocks were made by walking this
        // same list, so their order matches.
        ASSERT_EQ(keys.size(), c.dues.size());
        Decimal sum;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const Decimal due = dec(c.dues[i]);
            sum += due;
            EXPECT_EQ(p.store->toPay(keys[i].first), due) << "block " << keys[i].first;
            EXPECT_EQ(p.blocks[i]->block()->toPay(), due) << "block " << keys[i].first;
            // A block with nothing due has an empty first field and not "0.00".
            EXPECT_EQ(fieldText(*p.blocks[i], 0),
                      due.isZero() ? QString() : QString::fromStdString(c.dues[i]))
                << "block " << keys[i].first;
            EXPECT_EQ(p.blocks[i]->changeText(), "") << "block " << keys[i].first;
        }
        EXPECT_EQ(sum, NumExtension::d(order.totalPrice) - NumExtension::d(order.discount))
            << "the blocks add up to the total to pay";
        // This also holds for the cases where one block has nothing left to pay.
        EXPECT_FALSE(p.tab->payDisabled());
    }
}

TEST_F(PayPanelDiscount, TypedAmountsKeepTheirSharesWithinTheirBlock) {
    auto p = panel({line(1, 1, 20, 1), line(2, 1, 10, 2)});
    // Typing 15 of the 20.00 due makes the next field take the remaining 5.00, which sets the
    // shares at three quarters and one quarter. The discount then has to keep them: 18.00 splits
    // into 13.50 and 4.50.
    type(*p.blocks[0], 0, "15");
    ASSERT_EQ(fieldText(*p.blocks[0], 1), "5.00");
    p.discount->selectSegment(1);
    p.discount->textEdited("10");
    // 18.00 due in the first block, 9.00 in the second.
    EXPECT_EQ(fieldText(*p.blocks[0], 0), "13.50");
    EXPECT_EQ(fieldText(*p.blocks[0], 1), "4.50");
    EXPECT_EQ(fieldText(*p.blocks[1], 0), "9.00");
    EXPECT_FALSE(p.tab->payDisabled());
}

TEST_F(PayPanelDiscount, ComingBackShowsThePercentageAsTypedAndRetypingChangesNothing) {
    // 9.00 to discount and a hand-priced 4.50 that no discount reaches.
    auto p = panel({line(1, 1, 9, 1), handPriced(line(13, 1, 3.9, 1), 4.5)});
    p.discount->selectSegment(1);
    p.discount->textEdited("50");
    // Half of the 9.00 it can reach, not of the whole 13.50, which leaves 13.50 - 4.50 = 9.00 to
    // pay.
    ASSERT_EQ(p.store->order().discount, 4.5);
    // A copy, so the order can be compared after the percentage is typed again.
    const auto discounted = p.store->order();
    const auto cash = fieldText(*p.blocks[0], 0);
    EXPECT_EQ(cash, "9.00");

    show(p);
    EXPECT_EQ(p.discount->segment(), 1);
    EXPECT_EQ(p.discount->text(), "50");
    // The order already carries its discount, so this would show a percentage being taken a second
    // time from the reduced amount.
    p.discount->textEdited("50");
    EXPECT_EQ(p.store->order(), discounted);
    EXPECT_EQ(fieldText(*p.blocks[0], 0), cash);

    // A discount that was not typed here shows as a share of the lines it reaches.
    auto fromServer = panel({line(1, 1, 9, 1), handPriced(line(13, 1, 3.9, 1), 4.5)});
    auto o = fromServer.store->order();
    // Put straight into the order with no text typed, so the row must work out the percentage
    // itself: 4.50 of 9.00 is 50, while 4.50 of the whole 13.50 would be about 33.
    o.discount = 4.5;
    fromServer.store->setPercent(true);
    fromServer.store->setOrder(o);
    show(fromServer);
    EXPECT_EQ(fromServer.discount->text(), "50");
}

TEST_F(PayPanelDiscount, ABonusFilledInOverTheBalanceSaysWhyPayingIsHeldBack) {
    auto o = orderOf({line(1, 1, 20)});
    o.totalPrice = 20;
    CustomerUserModel customer;
    // Less than the 20.00 due, so a bonus field filled with the full amount goes over the balance.
    customer.bonusAmount = 15;
    o.customer = customer;
    Panel p;
    p.store = store(PayPanelKind::Pickup, o);
    p.tab = std::make_unique<PayTabModel>();
    p.tab->setStore(p.store.get());
    show(p);
    auto& b = *p.blocks[0];
    // Cash emptied fills Card; Card emptied fills the Bonus field with all 20.00 of it.
    type(b, 0, "");
    type(b, 1, "0");
    ASSERT_EQ(fieldText(b, 2), "20.00");
    EXPECT_TRUE(p.tab->payDisabled());
    EXPECT_EQ(fieldError(b, 2), "Max 15.0");

    // Cleared by hand, then filled in again with what is missing when it takes the focus.
    type(b, 2, "");
    EXPECT_EQ(fieldError(b, 2), "");
    // Only the focus is given and no text is typed, so the 20.00 can come from nothing but the
    // filling in.
    b.focusChanged(2, true);
    ASSERT_EQ(fieldText(b, 2), "20.00");
    EXPECT_TRUE(p.tab->payDisabled());
    EXPECT_EQ(fieldError(b, 2), "Max 15.0");

    // The whole balance may be used: 15 in bonus and 5 in cash cover the 20.00, which clears the
    // error and allows paying again.
    type(b, 2, "15");
    type(b, 0, "5");
    EXPECT_EQ(fieldError(b, 2), "");
    EXPECT_FALSE(p.tab->payDisabled());
}
