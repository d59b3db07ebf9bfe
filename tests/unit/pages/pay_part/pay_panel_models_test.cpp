/*
 * Drives the models of the payment tab, payment block, discount, unpaid completion and paid view
 * over a fake order store, and checks what they show and what they write back. The tests link the
 * models only through that store, which holds the order, the amounts per block and the validity
 * flags, so a bad bonus or discount typed into one model disables the pay button of another. A tab
 * has to start before its blocks, because its start empties the set of block amounts. Payments run
 * as tasks that the store can hold or fail, and the tests wait for them or pump the event loop
 * before checking the outcome.
 */
#include "hooks/toast_view.h"
#include "pages/dine_in_page/pay_part/discount_model.h"
#include "pages/dine_in_page/pay_part/pay_tab_model.h"
#include "pages/dine_in_page/pay_part/payed_model.h"
#include "pages/dine_in_page/pay_part/payment_block_model.h"
#include "pages/dine_in_page/pay_part/without_payment_model.h"
#include "providers/translation/translate_key.h"
#include "store/order_store/order_write_gate.h"
#include "support/coro_wait.h"
#include "unit/pages/pay_part/pay_panel_fixture.h"

#include <QCoreApplication>
#include <QVariantMap>
#include <gtest/gtest.h>

namespace {

// "Cash:25.40|Card:|Bonus:" – every field's name and text.
std::string fieldTexts(const PaymentBlockModel& block) {
    std::string out;
    for (const auto& f : block.fields()) {
        const auto m = f.toMap();
        // The separator goes before each field but the first, so an empty text still shows as
        // "Card:" and a missing field can be told from an empty one.
        out += (out.empty() ? "" : "|") + m["name"].toString().toStdString() + ":" +
               m["text"].toString().toStdString();
    }
    return out;
}

QVariantMap field(const PaymentBlockModel& block, int i) {
    return block.fields().at(i).toMap();
}

// As the field does: focused while typed into, the others rewritten around it.
void type(PaymentBlockModel& block, int field, const QString& text) {
    block.focusChanged(field, true);
    block.textEdited(field, text);
    block.focusChanged(field, false);
}

// A resumed task may queue further events, so one pass could stop halfway; three passes let such
// follow-up work run before the checks.
void settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

class PayPanelModels : public PayPanelFixture {
protected:
    void SetUp() override {
        PayPanelFixture::SetUp();
        // The toast view is one instance shared by the tests. Overwriting its last toast keeps an
        // error left by an earlier test from satisfying a failure check here.
        ToastView::instance().show(QString(), ToastMessageType::WELL_DONE);
    }

    // A started tab and one started block of the order's only key.
    struct Panel {
        // Declared before the two models, which get its raw pointer: members are destroyed in
        // reverse order, so block and tab go while the store still exists.
        std::unique_ptr<FakePayableOrderState> store;
        std::unique_ptr<PayTabModel> tab;
        std::unique_ptr<PaymentBlockModel> block;
        // The close callback holds its own share of the counter, so the count stays valid when the
        // panel is moved out to the test.
        std::shared_ptr<int> closes = std::make_shared<int>(0);
    };
    Panel panel(PayPanelKind kind, OrderPostDto o) {
        Panel p;
        p.store = store(kind, std::move(o));
        p.tab = std::make_unique<PayTabModel>();
        p.tab->setCloseScreen([closes = p.closes] { ++*closes; });
        p.tab->setStore(p.store.get());
        // Has to come before the block starts: starting the tab empties the store's block amounts,
        // and a block started earlier would lose its entry.
        p.tab->start();
        p.block = std::make_unique<PaymentBlockModel>();
        p.block->setStore(p.store.get());
        // -1 is the key of lines without a fiscal entity, which is what the fixture's orders
        // consist of.
        p.block->setFiscalId(-1);
        p.block->start();
        return p;
    }
};

TEST_F(PayPanelModels, TypingFillsTheNextMethodAndCashCoversTheChange) {
    auto p = panel(PayPanelKind::NewOrder, order(25.40));
    auto& b = *p.block;
    EXPECT_EQ(fieldTexts(b), "Cash:25.40|Card:|Bonus:");
    EXPECT_TRUE(p.store->canPay());

    // 25.40 less 10 leaves 15.40, which goes to the next method. The typed text stays "10" and is
    // not reformatted.
    type(b, 0, "10");
    EXPECT_EQ(fieldTexts(b), "Cash:10|Card:15.40|Bonus:");
    EXPECT_EQ(b.changeText(), "");

    // 30 is 4.60 more than the 25.40 due. Card is emptied and the surplus becomes change, which is
    // allowed because it comes from cash.
    type(b, 0, "30");
    EXPECT_EQ(fieldTexts(b), "Cash:30|Card:|Bonus:");
    EXPECT_NE(b.changeText(), "");
    EXPECT_TRUE(p.store->canPay());

    // Card, once typed into, is never refilled by typing into Cash again.
    type(b, 0, "");
    EXPECT_EQ(fieldTexts(b), "Cash:|Card:25.40|Bonus:");
    type(b, 1, "30");
    EXPECT_EQ(fieldTexts(b), "Cash:|Card:30|Bonus:");
    EXPECT_FALSE(p.store->canPay()) << "change is only given out of cash";
    // Card keeps its 30 although 5 and 30 exceed the amount due; only its text is rewritten with
    // two decimals, now that another field is being edited.
    type(b, 0, "5");
    EXPECT_EQ(fieldTexts(b), "Cash:5|Card:30.00|Bonus:");

    // A cleared field takes the missing rest when it gains the focus again.
    type(b, 1, "");
    EXPECT_EQ(fieldTexts(b), "Cash:5.00|Card:|Bonus:20.40");
    // A typed 0 counts as an entry: Bonus stays at 0 and 20.40 is missing again, ready for the
    // empty Card field to pick up on focus.
    type(b, 2, "0");
    b.focusChanged(1, true);
    EXPECT_EQ(fieldTexts(b), "Cash:5.00|Card:20.40|Bonus:0");
    EXPECT_TRUE(p.store->canPay());
}

TEST_F(PayPanelModels, BonusFieldRules) {
    // An absent balance and a balance of zero are different cases below, so the balance is passed
    // as an optional and not as a plain number.
    auto withBalance = [&](std::optional<double> balance, OrderMode mode = OrderMode::Offline) {
        auto o = order(20);
        o.mode = mode;
        CustomerUserModel c;
        c.bonusAmount = balance;
        o.customer = c;
        return o;
    };
    {
        auto p = panel(PayPanelKind::NewOrder, withBalance(10));
        EXPECT_EQ(field(*p.block, 2)["hintValue"].toString(), "10.0");
        EXPECT_FALSE(field(*p.block, 2)["readOnly"].toBool());
        // 12 is over the balance of 10, which sets the field's error and the store's flag, and
        // through that flag disables the tab's pay button. Exactly 10 is still accepted, as the
        // next edit shows.
        p.block->textEdited(2, "12");
        EXPECT_EQ(field(*p.block, 2)["error"].toString(), "Max 10.0");
        EXPECT_FALSE(p.store->isBonusValid());
        EXPECT_TRUE(p.tab->payDisabled());
        p.block->textEdited(2, "10");
        EXPECT_EQ(field(*p.block, 2)["error"].toString(), "");
        EXPECT_TRUE(p.store->isBonusValid());
    }
    {
        // A zero balance: read-only, still hinted "0.0"; the quick panel has no hint.
        auto p = panel(PayPanelKind::NewOrder, withBalance(0));
        EXPECT_TRUE(field(*p.block, 2)["readOnly"].toBool());
        EXPECT_EQ(field(*p.block, 2)["hintValue"].toString(), "0.0");
        // The second panel has a store of its own, so the first one's bonus state does not reach
        // it.
        auto q = panel(PayPanelKind::Quick, withBalance(10));
        EXPECT_EQ(field(*q.block, 2)["hintValue"].toString(), "");
    }
    {
        // No balance at all: editable, and any amount is refused with "Max 0.0".
        auto p = panel(PayPanelKind::NewOrder, withBalance(std::nullopt));
        EXPECT_FALSE(field(*p.block, 2)["readOnly"].toBool());
        EXPECT_EQ(field(*p.block, 2)["hintValue"].toString(), "");
        p.block->textEdited(2, "1");
        EXPECT_EQ(field(*p.block, 2)["error"].toString(), "Max 0.0");
    }
    {
        // Online orders: no Online field, Bonus neither editable nor focusable.
        auto p = panel(PayPanelKind::NewOrder, withBalance(10, OrderMode::Online));
        // Cash is not active online and drops out, so Card comes first with the full 20.00 and
        // Bonus sits at index 1 instead of 2.
        EXPECT_EQ(fieldTexts(*p.block), "Card:20.00|Bonus:");
        EXPECT_TRUE(field(*p.block, 1)["readOnly"].toBool());
        EXPECT_FALSE(field(*p.block, 1)["focusable"].toBool());
    }
    // The temporary panel lives until the end of the whole expression, so its block is still there
    // when the field is read.
    EXPECT_EQ(field(*panel(PayPanelKind::NewOrder, order(5)).block, 0)["icon"].toString(),
              "assets/icons/cash.png");
}

TEST_F(PayPanelModels, AnEmptyOrRenewedBonusFieldHoldsNothingBack) {
    auto o = order(20);
    CustomerUserModel c;
    c.bonusAmount = 10;
    o.customer = c;
    auto p = panel(PayPanelKind::NewOrder, o);
    // Over the balance, then cleared: the error goes and paying is possible again.
    type(*p.block, 2, "12");
    EXPECT_TRUE(p.tab->payDisabled());
    type(*p.block, 2, "");
    EXPECT_EQ(field(*p.block, 2)["error"].toString(), "");
    EXPECT_TRUE(p.store->isBonusValid());
    EXPECT_FALSE(p.tab->payDisabled());

    // A payment reset, and a block made anew, start valid.
    type(*p.block, 2, "12");
    p.store->resetPayment();
    EXPECT_TRUE(p.store->isBonusValid());
    // Leaves the store's bonus flag invalid, so that the new block has a stale state to begin
    // from.
    type(*p.block, 2, "12");
    PaymentBlockModel fresh;
    fresh.setStore(p.store.get());
    fresh.setFiscalId(-1);
    // The old block goes first, then the tab restarts, then the new block starts, as when the
    // panel is shown again. The checks look only at the end state, not at which of these steps
    // cleared the flag.
    p.block.reset();
    p.tab->start();
    fresh.start();
    EXPECT_TRUE(p.store->isBonusValid());
    EXPECT_FALSE(p.tab->payDisabled());
}

TEST_F(PayPanelModels, ABlockFollowsTheAmountDueWhenTheLinesChange) {
    // 10.00, then a second dish of 5.00 of the same entity while the block is shown.
    auto p = panel(PayPanelKind::DineIn, order(10, 5, OrderStatus::Ready));
    // Splits the 10.00 due into 4 in cash and the rest on the next method, a split that no longer
    // fits once 15.00 is due.
    type(*p.block, 0, "4");
    auto more = p.store->order();
    auto lines = more.orderProducts.toVector();
    auto line = lines.front();
    line.productId = 2;
    line.product->id = 2;
    line.product->price = 5;
    lines.push_back(line);
    more.orderProducts = ImmList<OrderProductModel>(lines);
    // The total is raised along with the lines, 10 plus 5, because the order carries it as a
    // separate field.
    more.totalPrice = 15;
    p.store->setOrder(more);
    // An assert, since the texts checked next mean nothing unless the block has already taken over
    // the new amount due.
    ASSERT_EQ(p.block->block()->toPay(), Decimal(15));
    EXPECT_EQ(fieldTexts(*p.block), "Cash:15.00|Card:|Bonus:") << "typed for another amount due";

    // Cash of exactly the amount due: no change, the cash line is the whole amount.
    type(*p.block, 0, "15");
    EXPECT_EQ(p.block->changeText(), "");
    EXPECT_TRUE(p.store->canPay());
    // An exact card payment is accepted.
    type(*p.block, 0, "");
    type(*p.block, 1, "15");
    EXPECT_EQ(p.block->changeText(), "");
    EXPECT_TRUE(p.store->canPay());
}

TEST_F(PayPanelModels, TheDiscountRowFollowsAPaymentReset) {
    auto p = panel(PayPanelKind::DineIn, order(100, 5, OrderStatus::Ready));
    DiscountModel d;
    // The model is declared after the panel and so is destroyed before the store whose pointer it
    // holds.
    d.setStore(p.store.get());
    d.start();
    d.selectSegment(1);
    // In percent mode 10 of a total of 100 gives a discount of 10 in money.
    d.textEdited("10");
    EXPECT_EQ(p.store->order().discount, 10);
    // A line edit resets the payment: amount mode, no discount.
    p.store->resetPayment();
    EXPECT_EQ(d.segment(), 0);
    EXPECT_EQ(d.text(), "");
    EXPECT_EQ(d.errorText(), "");
    // What is typed next is what the switch shows: an amount.
    d.textEdited("15");
    // 15 percent of 100 would also come to 15, so the amount below cannot tell the two modes
    // apart; this flag does.
    EXPECT_FALSE(p.store->isPercent());
    EXPECT_EQ(p.store->order().discount, 15);
}

TEST_F(PayPanelModels, ABlockThatGoesAwayLeavesTheSetAndAFreshShowEmptiesIt) {
    auto p = panel(PayPanelKind::NewOrder, order(10));
    // A block of another key: one of the same key would replace the panel's block.
    auto other = std::make_unique<PaymentBlockModel>();
    other->setStore(p.store.get());
    other->setFiscalId(2);
    other->start();
    // This block asks for 5 but gets 1 + 1 + 0 = 2. All three fields are typed into, so none is
    // left to be filled with the missing 3.
    other->block()->setToPay(Decimal(5));
    other->textEdited(0, "1");
    other->textEdited(1, "1");
    other->textEdited(2, "0");
    EXPECT_FALSE(p.store->canPay()) << "the second block is not covered";
    // Destroying the block removes its entry from the store. The panel's own block still covers
    // its 10.00, so paying is possible again.
    other.reset();
    EXPECT_TRUE(p.store->canPay());
    EXPECT_EQ(p.store->blockAmounts().size(), 1u);
    // The set is emptied even though the panel's block is still alive; that block would have to
    // start again to be counted.
    p.tab->start();
    EXPECT_TRUE(p.store->blockAmounts().empty());
}

TEST_F(PayPanelModels, ButtonsAllowOnePaymentAtATime) {
    // The board's pay dialog of a table completes it; other orders are picked up.
    for (const auto& [type, key] : {std::pair{OrderType::DineIn, "orderStatus.payAndComplete"},
                                    std::pair{OrderType::PickUp, "orderStatus.payAndPickup"}}) {
        auto ready = order(10, 5, OrderStatus::Ready);
        ready.type = type;
        EXPECT_EQ(panel(PayPanelKind::NewOrder, ready).tab->payAndPickupKey(), QString::fromLatin1(key));
    }
    for (const bool pickedUp : {false, true}) {
        auto p = panel(PayPanelKind::NewOrder, order(10, 5, OrderStatus::Ready));
        ASSERT_TRUE(p.tab->isOrderReady());
        // Keeps the payment pending until release() is called, so the loading and disabled states
        // can be checked while it runs.
        p.store->hold = true;
        p.tab->pay(pickedUp);
        EXPECT_EQ(p.tab->payLoading(), !pickedUp);
        EXPECT_EQ(p.tab->payAndPickupLoading(), pickedUp);
        // The button that was pressed shows loading but does not count as disabled; the other one
        // is disabled without loading.
        EXPECT_EQ(p.tab->payDisabled(), pickedUp);
        EXPECT_EQ(p.tab->payAndPickupDisabled(), !pickedUp);
        // Neither the other button nor the same one again may start a second payment while the
        // first is pending, so the store sees a single call.
        p.tab->pay(!pickedUp);
        p.tab->pay(pickedUp);
        EXPECT_EQ(p.store->calls.size(), 1u);
        // Release has to come before the event loop is pumped, otherwise the payment would still
        // be pending and the flags below still set.
        p.store->release();
        settle();
        EXPECT_FALSE(p.tab->payLoading() || p.tab->payAndPickupLoading());
        EXPECT_EQ(*p.closes, 1) << "paying a Ready order leaves the screen";
    }
}

TEST_F(PayPanelModels, CloseRuleAfterPaying) {
    struct Case {
        PayPanelKind kind;
        OrderStatus status;
        OrderMode mode;
        int closes;
    };
    // A preparing offline order stays open after paying, while a Ready one or an online one closes
    // the screen. The quick panel stays open even for a Ready order.
    const std::vector<Case> cases = {
        {PayPanelKind::NewOrder, OrderStatus::InPreparation, OrderMode::Offline, 0},
        {PayPanelKind::DineIn, OrderStatus::Ready, OrderMode::Offline, 1},
        {PayPanelKind::NewOrder, OrderStatus::InPreparation, OrderMode::Online, 1},
        {PayPanelKind::Quick, OrderStatus::Ready, OrderMode::Offline, 0},
    };
    for (const auto& c : cases) {
        auto o = order(10, 5, c.status);
        o.mode = c.mode;
        auto p = panel(c.kind, o);
        waitForTask(p.tab->runPay(false));
        EXPECT_EQ(*p.closes, c.closes) << enumName(c.status) << " " << enumName(c.mode);
        // The payment has to be on the order in each case, so a screen that stays open is not
        // mistaken for a payment that did not happen.
        EXPECT_FALSE(p.store->order().orderPaymentMethods.empty());
    }
}

TEST_F(PayPanelModels, AFailedPaymentKeepsTheOrderAndTheAmountsAndSaysSo) {
    auto p = panel(PayPanelKind::NewOrder, order(25.40, 5, OrderStatus::Ready));
    type(*p.block, 0, "30");
    p.store->markSaved();
    // Taken after the typing and after the order is marked saved, so a difference later can only
    // come from the failed payment.
    const auto before = p.store->order();
    p.store->fail = true;
    waitForTask(p.tab->runPay(true));
    EXPECT_EQ(p.store->order(), before);
    EXPECT_FALSE(p.store->loadingState()->isLoading());
    EXPECT_FALSE(p.tab->payAndPickupLoading());
    // The typed 30 survives as it was, surplus over 25.40 included, so the cashier can try again
    // without typing.
    EXPECT_EQ(fieldTexts(*p.block), "Cash:30|Card:|Bonus:");
    EXPECT_EQ(*p.closes, 0);
    EXPECT_EQ(ToastView::instance().type(), ToastMessageType::ERROR);
    // Pay and picked up says that neither of its two happened.
    EXPECT_EQ(ToastView::instance().message(),
              OrderWriteGate::aboutOrder(before, translateKey("toastMessage.notPaidNotHandedOut")));
}

TEST_F(PayPanelModels, ReceiptSwitchAndKitchenCheckbox) {
    auto p = panel(PayPanelKind::Quick, order(10, 5, OrderStatus::InPreparation));
    EXPECT_TRUE(p.tab->kitchenReceipt());
    p.tab->setCustomerReceipt(false);
    EXPECT_FALSE(p.store->order().shouldPrintCustomerReceipt);
    // The change goes to the board under the order's id 5 as well as into the order itself.
    EXPECT_EQ(boardPrintStatus, (std::vector<std::pair<std::int64_t, bool>>{{5, false}}));
    // The checkbox reads as off here while the order's own kitchen flag is still true, so the
    // shown value and the stored one differ as long as the customer receipt is off.
    EXPECT_FALSE(p.tab->kitchenReceipt());
    EXPECT_FALSE(p.tab->kitchenEnabled());
    p.tab->setKitchenReceipt(false);
    EXPECT_TRUE(p.store->order().shouldPrintKitchenReceipt) << "ignored while the customer receipt is off";
    p.tab->setCustomerReceipt(true);
    p.tab->setKitchenReceipt(false);
    EXPECT_FALSE(p.store->order().shouldPrintKitchenReceipt);
}

TEST_F(PayPanelModels, DiscountInitialTextsAndFlagReset) {
    struct Case {
        double total, discount;
        bool percent;
        const char* text;
    };
    // In percent mode the text is the stored amount as a whole percentage of the total: 5 of 40 is
    // 12.5 and shows as 13, 10 of 30 is 33.3 and shows as 33. A total of 0 gives an empty text, as
    // there is nothing to divide by.
    const std::vector<Case> cases = {
        {40, 0, false, ""},  {40, 5, false, "5.0"}, {40, 12.5, false, "12.5"},
        {40, 5, true, "13"}, {0, 5, true, ""},      {30, 10, true, "33"},
    };
    for (const auto& c : cases) {
        auto s = store(PayPanelKind::NewOrder, order(c.total));
        auto o = s->order();
        o.discount = c.discount;
        s->setOrder(o);
        s->setPercent(c.percent);
        // Set before the model starts, to show what start does with a flag left over from earlier
        // use.
        s->setInvalidDiscount(true);
        DiscountModel d;
        d.setStore(s.get());
        d.start();
        EXPECT_EQ(d.text().toStdString(), c.text) << c.total << " " << c.discount;
        EXPECT_EQ(d.segment(), c.percent ? 1 : 0);
        EXPECT_EQ(s->invalidDiscount(), c.discount != 0) << "a stale flag is cleared only without a discount";
    }
}

TEST_F(PayPanelModels, DiscountTypingAndModeChanges) {
    auto p = panel(PayPanelKind::NewOrder, order(30));
    DiscountModel d;
    d.setStore(p.store.get());
    d.start();
    EXPECT_EQ(d.errorText(), "");
    // 30 less 12.75 leaves 17.25, and the block's Cash field follows without being touched.
    d.textEdited("12.75");
    EXPECT_EQ(p.store->order().discount, 12.75);
    EXPECT_EQ(fieldTexts(*p.block), "Cash:17.25|Card:|Bonus:");
    // The switch to percent cuts the typed 12.75 down to 12 without rounding up. The discount
    // becomes 12 percent of 30, which is 3.6.
    d.selectSegment(1);
    EXPECT_EQ(d.text(), "12");
    EXPECT_TRUE(p.store->isPercent());
    EXPECT_DOUBLE_EQ(p.store->order().discount, 3.6);

    d.textEdited("101");
    EXPECT_EQ(d.errorText(), "Can't be more than 100%");
    EXPECT_TRUE(p.store->invalidDiscount());
    EXPECT_TRUE(p.tab->payDisabled());
    d.textEdited("50");
    EXPECT_FALSE(p.store->invalidDiscount());
    // The text stays "50" but now means money. As 50 is more than the total of 30, the order's
    // discount drops to 0 and the entry is marked invalid.
    d.selectSegment(0);
    EXPECT_EQ(d.text(), "50");
    EXPECT_EQ(p.store->order().discount, 0);
    EXPECT_TRUE(p.store->invalidDiscount());
    EXPECT_EQ(d.errorText(), "Can't be more than total price");

    // Long digit strings neither throw nor overflow.
    d.textEdited("99999999999999999999999999999999999999999");
    d.selectSegment(1);
    EXPECT_EQ(d.text(), "99999999999999999999999999999999999999999");
    EXPECT_TRUE(p.store->invalidDiscount());
    // An empty text means no discount, so the flag and the error go away although the mode is
    // still percent.
    d.textEdited("");
    EXPECT_FALSE(p.store->invalidDiscount());
    EXPECT_EQ(d.errorText(), "");
}

TEST_F(PayPanelModels, DiscountRefillWhenTheOrderChangesPerInstance) {
    for (const auto kind :
         {PayPanelKind::NewOrder, PayPanelKind::DineIn, PayPanelKind::Pickup, PayPanelKind::Quick}) {
        auto s = store(kind, order(40, 5, OrderStatus::InPreparation));
        DiscountModel d;
        d.setStore(s.get());
        d.start();
        d.textEdited("3");
        // Another order, with a new id and a discount of its own, arrives while "3" is still typed
        // in and without the model being started again.
        auto next = order(50, 6, OrderStatus::InPreparation);
        next.discount = 4;
        s->setOrder(next);
        // Dine-in and quick panels take over the new order's 4, shown as "4.0"; new order and
        // pickup panels keep what was typed.
        const bool refills = kind == PayPanelKind::DineIn || kind == PayPanelKind::Quick;
        EXPECT_EQ(d.text(), refills ? "4.0" : "3") << static_cast<int>(kind);
    }
}

TEST_F(PayPanelModels, WithoutPaymentReasonAndCloseRules) {
    struct Case {
        PayPanelKind kind;
        OrderStatus status;
        OrderMode mode;
        bool emptyReasonMeanwhile;
        int closes;
        int orderChanges;
    };
    // The second case differs from the first only in the reason being emptied while the call is
    // pending, and that alone keeps the screen open. The Ready and the online order close
    // regardless, and the quick panel does not close but changes its order once instead.
    const std::vector<Case> cases = {
        {PayPanelKind::NewOrder, OrderStatus::InPreparation, OrderMode::Offline, false, 1, 0},
        {PayPanelKind::NewOrder, OrderStatus::InPreparation, OrderMode::Offline, true, 0, 0},
        {PayPanelKind::DineIn, OrderStatus::Ready, OrderMode::Offline, true, 1, 0},
        {PayPanelKind::Pickup, OrderStatus::InPreparation, OrderMode::Online, true, 1, 0},
        {PayPanelKind::Quick, OrderStatus::InPreparation, OrderMode::Offline, false, 0, 1},
    };
    for (const auto& c : cases) {
        auto o = order(10, 5, c.status);
        o.mode = c.mode;
        auto s = store(c.kind, o);
        WithoutPaymentModel w;
        int closes = 0;
        w.setCloseScreen([&] { ++closes; });
        w.setStore(s.get());
        // Only the new order panel limits the reason's length; -1 stands for no limit.
        EXPECT_EQ(w.reasonLimit(), c.kind == PayPanelKind::NewOrder ? 240 : -1);
        EXPECT_FALSE(w.canComplete());
        w.complete();
        EXPECT_TRUE(s->calls.empty()) << "no completion without a reason";
        w.payState()->setReason("Guest left");
        EXPECT_TRUE(w.canComplete());
        // Holding the call opens a gap between sending and finishing, in which the reason can be
        // emptied.
        s->hold = true;
        w.complete();
        EXPECT_TRUE(w.isLoading());
        if (c.emptyReasonMeanwhile)
            w.payState()->setReason("");
        s->release();
        settle();
        EXPECT_FALSE(w.isLoading());
        ASSERT_EQ(s->calls.size(), 1u);
        EXPECT_TRUE(s->calls[0].isWithoutPayment);
        // The reason is read when the call is made, so emptying it afterwards does not change what
        // was sent.
        EXPECT_EQ(s->calls[0].reason, QString("Guest left"));
        EXPECT_EQ(closes, c.closes) << enumName(c.status);
        EXPECT_EQ(s->orderChanges, c.orderChanges);
    }
}

TEST_F(PayPanelModels, AFailedCompletionStaysAndSaysSo) {
    auto s = store(PayPanelKind::NewOrder, order(10, 5, OrderStatus::Ready));
    WithoutPaymentModel w;
    int closes = 0;
    w.setCloseScreen([&] { ++closes; });
    w.setStore(s.get());
    w.payState()->setReason("Guest left");
    s->markSaved();
    s->fail = true;
    const auto before = s->order();
    waitForTask(w.runComplete());
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(w.isLoading());
    EXPECT_EQ(s->order(), before);
    // The reason is kept, so the completion can be tried again without typing it anew.
    EXPECT_EQ(w.payState()->reason(), "Guest left");
    EXPECT_EQ(ToastView::instance().message(),
              OrderWriteGate::aboutOrder(before, translateKey("errors.unexpectedError")));
}

TEST_F(PayPanelModels, PaidCards) {
    branch.paymentMethods = {method(1, "Cash", true, false), method(2, "Card", true, true),
                             method(5, "cash", true, false), method(6, "Voucher", true, false)};
    // SetUp has already given the auth state the former branch, so the new payment methods have to
    // be set there again.
    ServiceLocator::instance().get<AuthState>().setCurrentBranch(branch);
    auto o = order(40, 5, OrderStatus::Ready);
    o.paymentStatus = PaymentStatus::Paid;
    // Card appears twice and is not merged: there is one card per payment, in the order's own
    // sequence. Id 99 matches no method of the branch and gets an empty name with the custom icon.
    o.orderPaymentMethods =
        ImmList<OrderPaymentModel>({OrderPaymentModel{.paymentMethodId = 2, .amount = 12.5},
                                    OrderPaymentModel{.paymentMethodId = 1, .amount = 10},
                                    OrderPaymentModel{.paymentMethodId = 5, .amount = 1.005},
                                    OrderPaymentModel{.paymentMethodId = 6, .amount = -2},
                                    OrderPaymentModel{.paymentMethodId = 99, .amount = 3},
                                    OrderPaymentModel{.paymentMethodId = 2, .amount = 1}});
    auto s = store(PayPanelKind::NewOrder, o);
    PayedModel m;
    m.setStore(s.get());
    std::string out;
    for (const auto& card : m.cards()) {
        const auto c = card.toMap();
        // Skips the 13 characters of "assets/icons/", leaving the bare file name.
        out += c["icon"].toString().mid(13).toStdString() + ":" + c["name"].toString().toStdString() + ":" +
               c["amountText"].toString().toStdString() + " ";
    }
    // Method 5, "cash" in lower case, gets the custom icon, so the icon lookup is case-sensitive.
    // Its 1.005 shows as 1.01, although the nearest double lies just below 1.005 and printing that
    // to two places would give 1.00. A negative amount keeps its sign.
    EXPECT_EQ(out, "cards.png:Card:12.50 cash.png:Cash:10.00 custom.png:cash:1.01 custom.png:Voucher:-2.00 "
                   "custom.png::3.00 cards.png:Card:1.00 ");
}

// A block whose rest is 0.00 (its lines' money already taken) takes no amount: none of its fields can
// be typed in or focused, the Bonus field included; a block with money due keeps its fields open.
TEST_F(PayPanelModels, ABlockAskingNothingTakesNoAmount) {
    struct Case {
        const char* name;
        double taken;
        bool open;
    };
    const Case cases[] = {{"10.00 of 10.00 taken", 10, false}, {"4.00 of 10.00 taken", 4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = order(10, 5, OrderStatus::Ready);
        o.type = OrderType::DineIn;
        o.mode = OrderMode::Offline;
        OrderPaymentModel taken;
        taken.paymentMethodId = 1;
        taken.amount = c.taken;
        o.orderPaymentMethods = ImmList<OrderPaymentModel>({taken});
        auto p = panel(PayPanelKind::DineIn, o);
        // What is due is the price less the money already taken: 10 - 10 = 0 in the first case, 10
        // - 4 = 6 in the second.
        ASSERT_EQ(p.block->block()->toPay(), Decimal::fromDouble(10 - c.taken));
        // Stops the test if fields are missing, since the loop below would otherwise pass with
        // nothing checked.
        ASSERT_EQ(p.block->fieldCount(), 3);
        for (int i = 0; i < p.block->fieldCount(); ++i) {
            EXPECT_EQ(field(*p.block, i)["readOnly"].toBool(), !c.open) << i;
            EXPECT_EQ(field(*p.block, i)["focusable"].toBool(), c.open) << i;
        }
    }
}
