/*
 * Checks how one payment block splits its amount due over the payment method fields, and what that
 * means for the shown texts, the change and whether the block can be paid. The fixture puts a
 * branch with four payment methods in the service locator first; a block is then built from an
 * order and an amount due and is ready once initState() has run. Tests act on it as the page
 * would, by text and focus changes, or set the entries directly. Two helpers turn the block into
 * one line each, the exact amounts and the texts, so that both can be compared after every
 * scenario.
 */
#include "store/auth/auth_state.h"
#include "store/pay_state/pay_state.h"
#include "store/payment_validation_state/payment_validation_state.h"

#include "support/empty_locator_fixture.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>

namespace {

PaymentMethodsModel method(std::int64_t id, const std::string& name, bool offline, bool online) {
    return PaymentMethodsModel{.id = id, .name = name, .isOfflineActive = offline, .isOnlineActive = online};
}

const PaymentMethodsModel card = method(1, "Card", true, true);
const PaymentMethodsModel cash = method(2, "Cash", true, false);
const PaymentMethodsModel bonus = method(3, "Bonus", true, true);
const PaymentMethodsModel online = method(4, "Online", true, true);

OrderPaymentModel paid(const PaymentMethodsModel& m, double amount, std::optional<std::int64_t> entity) {
    return OrderPaymentModel{
        .paymentMethodId = m.id, .amount = amount, .paymentMethod = m, .fiscalizationEntityId = entity};
}

// "25.5* 0": each field's exact amount, "*" once typed into.
std::string amounts(const PaymentValidationState& b) {
    // Amounts are printed unrounded here, so 25.495 stays visible although its field shows 25.50.
    std::string out;
    for (const auto& [key, amount] : b.enteredAmount())
        out += (out.empty() ? "" : " ") + amount.toString() + (key.isEdited ? "*" : "");
    return out;
}

std::string texts(const PaymentValidationState& b) {
    return b.controllers().join('|').toStdString();
}

class PaymentValidationStateTest : public EmptyLocatorFixture {
protected:
    // Online stands second in the branch's list, yet the in-house blocks below are expected to
    // have just Card, Cash and Bonus, in that order. The list therefore also checks that a method
    // can be left out without shifting the others.
    void SetUp() override {
        EmptyLocatorFixture::SetUp();
        auto* auth = new AuthState;
        BranchModel branch;
        branch.paymentMethods = ImmList<PaymentMethodsModel>({card, online, cash, bonus});
        auth->setCurrentBranch(branch);
        ServiceLocator::instance().registerSingleton<AuthState>(auth);
    }

    // Payments stored without an entity and those stored with -1 both belong to the default block
    // -1, while one stored for entity 9 does not. The block is returned after initState(), so its
    // fields are already filled.
    static std::unique_ptr<PaymentValidationState> block(const OrderPostDto& order, const char* toPay,
                                                         std::int64_t fiscalizationId = -1) {
        auto b = std::make_unique<PaymentValidationState>(fiscalizationId, order, Decimal::parse(toPay));
        b->initState();
        return b;
    }
};

// Earlier payments decide the starting amounts: 20 paid in Cash with 20 due starts as 0, 20, 0
// instead of putting everything in the first field.
OrderPostDto saved(std::vector<OrderPaymentModel> payments) {
    OrderPostDto o;
    o.id = 12;
    o.orderStatus = OrderStatus::InPreparation;
    o.orderPaymentMethods = ImmList<OrderPaymentModel>(std::move(payments));
    return o;
}

// A customer is set either way, so std::nullopt means a customer with no known balance. That has
// to behave like an order without a customer, while a balance of 0 keeps the Bonus field at 0.
OrderPostDto withBonusBalance(std::optional<double> balance) {
    OrderPostDto o;
    CustomerUserModel c;
    c.bonusAmount = balance;
    o.customer = c;
    return o;
}

using Act = std::function<void(PaymentValidationState&)>;

} // namespace

TEST_F(PaymentValidationStateTest, FieldsFillChangeAndCoverage) {
    struct Case {
        const char* name;
        OrderPostDto order;
        const char* toPay;
        Act act;
        const char* amounts;
        const char* texts;
        const char* charge;
        bool canPays;
    };
    const OrderPostDto fresh;
    // The closure copies the pointer and not the characters, so the text has to outlive it. String
    // literals do.
    const auto type = [](int field, const char* text) {
        return [=](PaymentValidationState& b) { b.onFieldTextChanged(field, text); };
    };
    // Order matters: 10 in Card and then 5 in Cash passes the last 10.50 on to Bonus, while 5 in
    // Cash and then 10 in Card leaves Bonus at 0.
    const auto steps = [](std::vector<Act> acts) {
        return [=](PaymentValidationState& b) {
            for (const auto& a : acts)
                a(b);
        };
    };
    const Act nothing = [](auto&) {};
    // Goes past the text field, so the first entry changes without being marked as edited. The
    // missing 0.005 disappears when the sum is rounded to cents, and the block still counts as
    // covered.
    const Act halfCentShort = [](PaymentValidationState& b) {
        auto entries = b.enteredAmount();
        entries[0].second = Decimal::parse("25.495");
        b.setEnteredAmount(entries);
    };
    // The rest goes to the field right after the one typed into, and only while that one is
    // unedited. If Cash already holds a typed 5, typing 10 in Card leaves 10.50 open and does not
    // move it on to Bonus.
    const std::vector<Case> cases = {
        {"a new order starts with everything in the first field", fresh, "25.50", nothing, "25.5 0 0",
         "25.50||", "0.00", true},
        {"typing fills the next field", fresh, "25.50", type(0, "10"), "10* 15.5 0", "10.00|15.50|", "0.00",
         true},
        {"an overpayment in Card leaves Cash short of the change", fresh, "25.50", type(0, "30"), "30* 0 0",
         "30.00||", "4.50", false},
        {"an overpayment in Cash covers its change", fresh, "25.50", steps({type(0, "0"), type(1, "30")}),
         "0* 30* 0", "|30.00|", "4.50", true},
        {"an edited next field is never refilled", fresh, "25.50", steps({type(1, "5"), type(0, "10")}),
         "10* 5* 0", "10.00|5.00|", "0.00", false},
        {"the last field changes no other", fresh, "25.50", type(2, "3"), "25.5 0 3*", "25.50||3.00", "3.00",
         false},
        {"unparsable and empty texts count as 0", fresh, "25.50", steps({type(0, "abc"), type(1, "")}),
         "0* 0* 25.5", "||25.50", "0.00", true},
        {"a Bonus field takes the rest without a customer", fresh, "25.50",
         steps({type(0, "10"), type(1, "5")}), "10* 5* 10.5", "10.00|5.00|10.50", "0.00", true},
        {"a Bonus field takes the rest for an absent balance", withBonusBalance(std::nullopt), "25.50",
         steps({type(0, "10"), type(1, "5")}), "10* 5* 10.5", "10.00|5.00|10.50", "0.00", true},
        {"a Bonus field stays 0 for a balance of 0", withBonusBalance(0), "25.50",
         steps({type(0, "10"), type(1, "5")}), "10* 5* 0", "10.00|5.00|", "0.00", false},
        {"nothing to pay clears every field", fresh, "0", type(0, "7"), "0* 0 0", "||", "0.00", true},
        {"a sum a half cent short rounds to cover", fresh, "25.50", halfCentShort, "25.495 0 0", "25.50||",
         "0.00", true},
        {"the change rounds halves away from zero", fresh, "25.50", steps({type(0, "0"), type(1, "30.005")}),
         "0* 30.005* 0", "|30.01|", "4.51", true},
        {"a saved order starts with what this block was paid", saved({paid(cash, 20, std::nullopt)}), "20",
         nothing, "0 20 0", "|20.00|", "0.00", true},
        {"a saved first field grows with the amount due", saved({paid(card, 20, std::nullopt)}), "25",
         nothing, "25 0 0", "25.00||", "0.00", true},
        {"a saved later field takes what is still missing", saved({paid(cash, 20, -1)}), "25", nothing,
         "0 25 0", "|25.00|", "0.00", true},
        {"the last payment of one method wins",
         saved({paid(cash, 5, std::nullopt), paid(cash, 20, std::nullopt)}), "20", nothing, "0 20 0",
         "|20.00|", "0.00", true},
        {"payments of another block are not this block's",
         saved({paid(card, 7, 9), paid(cash, 20, std::nullopt)}), "20", nothing, "0 20 0", "|20.00|", "0.00",
         true},
    };
    // A new block for each row keeps amounts and edited marks from leaking into the next one.
    for (const auto& c : cases) {
        auto b = block(c.order, c.toPay);
        c.act(*b);
        EXPECT_EQ(amounts(*b), c.amounts) << c.name;
        EXPECT_EQ(texts(*b), c.texts) << c.name;
        EXPECT_EQ(b->chargeAmount().toStringAsFixed(2), c.charge) << c.name;
        EXPECT_EQ(b->canPays(), c.canPays) << c.name;
    }
}

// An online order drops Cash, which is not active online, so Bonus becomes the field right after
// Card.
TEST_F(PaymentValidationStateTest, OnlineOrdersLeaveBonusAloneAndHaveNoOnlineField) {
    OrderPostDto order;
    order.mode = OrderMode::Online;
    auto b = block(order, "25.50");
    ASSERT_EQ(b->enteredAmount().size(), 2u);
    EXPECT_EQ(b->enteredAmount()[0].first.model, card);
    EXPECT_EQ(b->enteredAmount()[1].first.model, bonus);
    // Bonus gets 2 without being marked as edited. Typing 10 in Card leaves 15.50 open, and an
    // in-house order would put that in the next field, but here the 2 has to stay.
    auto entries = b->enteredAmount();
    entries[1].second = Decimal(2);
    b->setEnteredAmount(entries);
    b->onFieldTextChanged(0, "10");
    EXPECT_EQ(amounts(*b), "10* 2");
    // Input for a method that has no field in this block is a caller's error and throws.
    EXPECT_THROW(b->onPaymentInput(Decimal(1), online), std::logic_error);
}

// The text being typed must not be reformatted under the cursor: "10." and "0" stay as typed while
// focused, and turn into the formatted amount or an empty text once focus leaves.
TEST_F(PaymentValidationStateTest, TheFocusedFieldKeepsItsTextAndAnEditedZeroTakesTheRest) {
    auto b = block(OrderPostDto{}, "25.50");
    // Focus is reported for all three fields before the text, so the field left behind is
    // formatted again first.
    const auto typeInto = [&](int field, const char* text) {
        for (int i = 0; i < 3; ++i)
            b->onFieldFocusChanged(i, i == field);
        b->onFieldTextChanged(field, text);
    };
    typeInto(2, "0");
    EXPECT_EQ(texts(*b), "25.50||0");
    typeInto(0, "10.");
    EXPECT_EQ(texts(*b), "10.|15.50|");
    typeInto(0, "0");
    typeInto(1, "5");
    EXPECT_EQ(texts(*b), "|5|");

    // Back into the edited Card field at 0: it takes the 20.50 still missing.
    b->onFieldFocusChanged(1, false);
    b->onFieldFocusChanged(0, true);
    EXPECT_EQ(amounts(*b), "20.5* 5* 0*");
    EXPECT_EQ(texts(*b), "20.50|5|");
    EXPECT_TRUE(b->focusNodes()[0]->isFocused());
    EXPECT_FALSE(b->focusNodes()[1]->isFocused());

    // Once the block is covered an edited zero takes nothing.
    b->onFieldFocusChanged(0, false);
    b->onFieldFocusChanged(2, true);
    EXPECT_EQ(amounts(*b), "20.5* 5* 0*");
}

// The fiscalization id is part of a field's key, so the same method in two blocks gives two
// different keys.
TEST_F(PaymentValidationStateTest, BlocksAreIndependentAndDisposeEmptiesOne) {
    auto first = block(OrderPostDto{}, "10", 1);
    auto second = block(OrderPostDto{}, "4", 2);
    first->onFieldTextChanged(0, "3");
    EXPECT_EQ(amounts(*first), "3* 7 0");
    EXPECT_EQ(amounts(*second), "4 0 0");
    EXPECT_NE(first->enteredAmount()[1].first, second->enteredAmount()[1].first);
    EXPECT_EQ(second->enteredAmount()[1].first.fiscalizationId, 2);

    QSignalSpy spy(second.get(), &PaymentValidationState::changed);
    // The node is watched through a QPointer because dispose() deletes it later. No event loop
    // runs here, so the pending deletes have to be sent by hand before the pointer can turn null.
    QPointer<TextFieldState> node = second->focusNodes()[0];
    second->dispose();
    EXPECT_EQ(spy.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(node.isNull());
    EXPECT_TRUE(second->enteredAmount().empty());
    EXPECT_TRUE(second->controllers().isEmpty());
    EXPECT_TRUE(second->focusNodes().empty());
    EXPECT_TRUE(second->chargeAmount().isZero());
    EXPECT_FALSE(second->canPays());
    // The amount due outlives dispose(): 4 is still open with no field to cover it, until it is
    // set to 0.
    second->setToPay(Decimal(0));
    EXPECT_TRUE(second->canPays());
}

TEST_F(PaymentValidationStateTest, ABranchWithoutFieldsIsCoveredOnlyByNothingToPay) {
    // The branch is replaced before the block is built, so the block starts without fields.
    ServiceLocator::instance().get<AuthState>().setCurrentBranch(BranchModel{});
    auto b = block(OrderPostDto{}, "5");
    EXPECT_TRUE(b->enteredAmount().empty());
    b->updateTextField();
    EXPECT_TRUE(b->chargeAmount().isZero());
    EXPECT_FALSE(b->canPays());
}

// Setting the same reason again emits nothing, hence one signal for two calls.
TEST(PayState, KeepsTheLastReason) {
    PayState s;
    QSignalSpy spy(&s, &PayState::reasonChanged);
    EXPECT_EQ(s.reason(), "");
    s.setReason("Staff meal");
    s.setReason("Staff meal");
    EXPECT_EQ(s.reason(), "Staff meal");
    EXPECT_EQ(spy.count(), 1);
}
