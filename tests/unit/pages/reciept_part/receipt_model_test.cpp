/*
 * Checks how the receipt tab changes an order held by NewOrderState and what it tells the user.
 * ResetWarning gives the text for what a change will clear, and ReceiptModel returns that text
 * from changeQuantity and changePrice while the change itself lands in the store. The model works
 * on a store passed to setStore, so each test builds the store first. The last test covers the
 * total text and its discount.
 */
#include "pages/dine_in_page/reciept_part/receipt_model.h"

#include "extensions/num_extension.h"
#include "providers/translation/translate_key.h"
#include "store/new_order_state/new_order_state.h"
#include "store/order_store/reset_warning.h"
#include "unit/store/order_store/order_store_builders.h"

#include <gtest/gtest.h>

using namespace order_builders;

namespace {

// Fixed answers for the store: a branch with one cash method, a session entity and an existing
// menu.
OrderStoreServices services() {
    OrderStoreServices s;
    s.currentBranch = [] {
        BranchModel b;
        b.id = 1;
        b.paymentMethods = {method(1, "Cash")};
        return std::optional(b);
    };
    s.sessionBusinessEntityId = [] { return std::optional<std::int64_t>(8); };
    s.hasMenuCategories = [] { return true; };
    return s;
}

// A payment entry is added on request; a discount of 0 stands for no discount.
OrderPostDto withEntries(bool payments, double discount) {
    OrderPostDto o = orderOf({line(1, 2, 5)}, 10, discount);
    if (payments)
        o.orderPaymentMethods = ImmList<OrderPaymentModel>(std::vector<OrderPaymentModel>{
            {.paymentMethodId = 1, .amount = 10, .paymentMethod = method(1, "Cash")}});
    return o;
}

} // namespace

TEST(ResetWarning, TellsWhatTheChangeClears) {
    // The expected texts go through translateKey too, so the test holds in whatever language is
    // loaded.
    const QString payment = translateKey("errors.paymentWasCanceled");
    const QString discount = translateKey("errors.discountWasReset");
    struct Case {
        bool payments;
        double discount;
        std::optional<QString> warning;
    } cases[] = {
        {true, 2.5, payment + "\n" + discount},
        {true, 0, payment},
        {false, 2.5, discount},
        {false, 0, std::nullopt},
    };
    // With both to clear, the payment text comes first and a line break joins the two. With
    // nothing to clear the result is nullopt, not an empty text.
    for (const auto& k : cases)
        EXPECT_EQ(ResetWarning::text(withEntries(k.payments, k.discount)), k.warning)
            << k.payments << " " << k.discount;
}

// The receipt tab hosts the order lines: a quantity is sent as the difference
// to the line's quantity, a price as it is, each after the warning.
TEST(ReceiptModel, LineActionsChangeTheStoreAfterTheWarning) {
    struct Case {
        const char* name;
        // Chooses the call: true sends value to changeQuantity as an int, false sends it to
        // changePrice.
        bool quantity;
        double value;
        std::int64_t expectedQuantity;
        std::optional<double> expectedPrice;
        std::size_t linesLeft;
    } cases[] = {
        {"quantity up", true, 5, 5, std::nullopt, 2},
        {"quantity down", true, 1, 1, std::nullopt, 2},
        {"quantity 0 removes the line", true, 0, 0, std::nullopt, 1},
        {"manual price", false, 7.25, 2, 7.25, 2},
    };
    for (const auto& k : cases) {
        // A new store for each case keeps one change from leaking into the next.
        NewOrderState store(std::nullopt, OrderType::Online, false, services());
        // Picking product 1 twice gives one line with quantity 2, and product 2 adds a second
        // line. Asking for 5 is therefore a difference of +3, and asking for 0 is -2.
        store.onMenuDishSelect(product(1, 4));
        store.onMenuDishSelect(product(1, 4));
        store.onMenuDishSelect(product(2, 3));
        ReceiptModel receipt;
        receipt.setStore(&store);
        ASSERT_EQ(store.order().orderProducts[0].quantity, 2) << k.name;
        const QString warning = k.quantity ? receipt.changeQuantity(0, static_cast<int>(k.value))
                                           : receipt.changePrice(0, k.value);
        // The order has neither payments nor a discount, so there is nothing to warn about.
        EXPECT_TRUE(warning.isEmpty()) << k.name;
        const auto& lines = store.order().orderProducts;
        ASSERT_EQ(lines.size(), k.linesLeft) << k.name;
        // Once the first line is removed, index 0 holds the other product, so its values say
        // nothing about the case.
        if (k.linesLeft == 2) {
            EXPECT_EQ(lines[0].quantity, k.expectedQuantity) << k.name;
            EXPECT_EQ(lines[0].manualPrice, k.expectedPrice) << k.name;
        }
    }

    // With a discount the change first says it is reset, and then resets it.
    NewOrderState store(std::nullopt, OrderType::Online, false, services());
    store.onMenuDishSelect(product(1, 4));
    // A copy is changed and handed back through setOrder.
    auto discounted = store.order();
    discounted.discount = 1;
    store.setOrder(discounted);
    ReceiptModel receipt;
    receipt.setStore(&store);
    EXPECT_EQ(receipt.changeQuantity(0, 3), translateKey("errors.discountWasReset"));
    EXPECT_EQ(store.order().discount, 0);
}

TEST(ReceiptModel, TotalWithTheDiscountAfterIt) {
    // A fixed locale keeps the currency text independent of the machine.
    MoneyLocale::set(QLocale(QLocale::English, QLocale::Ireland));
    NewOrderState store(std::nullopt, OrderType::Online, false, services());
    ReceiptModel receipt;
    receipt.setStore(&store);
    EXPECT_FALSE(receipt.hasLines());
    EXPECT_TRUE(receipt.showsKitchenSwitch());
    auto o = store.order();
    // The order has no lines, so 17.50 can come just from the stored total.
    o.totalPrice = 17.5;
    store.setOrder(o);
    const QString total = DecimalHelper::toCurrency(Decimal::parse("17.50"));
    EXPECT_EQ(receipt.totalText(), total);
    o.discount = 2.5;
    store.setOrder(o);
    // The discount is shown beside the total and not taken off it: 17.50 with (-2.50), not 15.00.
    EXPECT_EQ(receipt.totalText(), total + " (-" + DecimalHelper::toCurrency(Decimal::parse("2.50")) + ")");
    // The locale is set globally, so it is cleared again for the tests that follow.
    MoneyLocale::set(std::nullopt);
}
