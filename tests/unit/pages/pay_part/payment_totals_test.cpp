/*
 * Turns the rows that PaymentTotals and PaymentWoltDeliveryDiscount return into one string and
 * compares it with the expected text, so a wrong label, order, sign or amount shows up in the same
 * check. Small builders make a branch, an order with one line and its bonus payments. One table
 * sends each order through both paymentDetails and paymentLeftTab, as the two give different rows
 * for the same input. The later tests cover the optional paid flag and the delivery discount rows.
 */
#include "pages/dine_in_page/pay_part/payment_totals.h"
#include "widget/payment_wolt_delivery_discount.h"

#include <gtest/gtest.h>

namespace {

// "label=value" per line, "-" for a divider; amounts exact.
std::string render(const std::vector<TotalsLine>& lines) {
    std::string out;
    for (const auto& line : lines) {
        if (!out.empty())
            out += " | ";
        // A divider is written as a bare dash; the jump to the next line keeps its other fields
        // out of the text.
        if (line.kind == TotalsLine::Kind::Divider) {
            out += "-";
            continue;
        }
        out += line.label.toStdString();
        // The detail follows the label directly, so a row with an empty label and the detail "No
        // onions" reads "(No onions)".
        if (!line.detail.isEmpty())
            out += "(" + line.detail.toStdString() + ")";
        // An amount takes precedence over the value text. The sign comes from the row's flag:
        // amount 4 with negative set reads "=-4".
        if (line.amount)
            out += "=" + std::string(line.negative ? "-" : "") + line.amount->toString();
        else if (!line.value.isEmpty())
            out += "=" + line.value.toStdString();
    }
    return out;
}

BranchModel branch(bool withBonus = true) {
    BranchModel b;
    // Id 3 is the id withBonusPayments() pays with. With withBonus false the method stays in the
    // list and just loses its online flag.
    b.paymentMethods = {PaymentMethodsModel{.id = 1, .name = "Cash", .isOfflineActive = true},
                        PaymentMethodsModel{.id = 3, .name = "Bonus", .isOnlineActive = withBonus}};
    DeliveryZoneModel zone;
    // The delivery details in the tests refer to this id, which is how "(Centre)" gets into the
    // expected rows.
    zone.id = 7;
    zone.name = "Centre";
    b.deliveryZones = {zone};
    return b;
}

// One line worth `total`, as the stored total counts it.
OrderPostDto order(double total, double discount = 0, OrderMode mode = OrderMode::Offline) {
    OrderPostDto o;
    ProductDto soup;
    soup.id = 1;
    // Price equals total at quantity 1, so the line and the stored totalPrice agree, as 40 x 1 =
    // 40.
    soup.price = total;
    OrderProductModel line;
    line.productId = 1;
    line.product = soup;
    line.quantity = 1;
    o.orderProducts = ImmList<OrderProductModel>{line};
    o.totalPrice = total;
    o.discount = discount;
    o.mode = mode;
    return o;
}

// Takes the order by value, so the caller's order keeps its own payments.
OrderPostDto withBonusPayments(OrderPostDto o, std::vector<double> amounts) {
    std::vector<OrderPaymentModel> payments;
    for (double a : amounts)
        payments.push_back({.paymentMethodId = 3, .amount = a});
    o.orderPaymentMethods = ImmList<OrderPaymentModel>(std::move(payments));
    return o;
}

} // namespace

TEST(PaymentTotals, DetailsAndLeftTabLines) {
    auto delivered = order(30, 0, OrderMode::Online);
    DeliveryDetails details;
    details.deliveryZoneId = 7;
    details.deliveryFee = 3;
    delivered.deliveryDetails = details;
    // The Wolt Drive price comes on top of the lines.
    auto wolt = order(30, 0, OrderMode::Online);
    // The details show 6 as the fee and 5 as the discounted fee, and add the 5: 30 + 5 = 35.
    wolt.woltDriveDetails = WoltDriveDetails{.price = 5, .discountPercent = 20, .priceWithoutDiscount = 6};
    auto feeless = delivered;
    // The zone stays while the fee goes, so the fee row is still expected, with 0 as its amount.
    feeless.deliveryDetails->deliveryFee.reset();
    // The details add up both payments, 40 - 5 = 35, while the left tab counts just the 2 and asks
    // for 38.
    const auto twoBonuses = withBonusPayments(order(40, 0, OrderMode::Online), {2, 3});
    auto noted = order(40);
    noted.note = "No onions";

    struct Case {
        const char* name;
        OrderPostDto order;
        BranchModel branch;
        std::string details;
        std::string leftTab;
    };
    // With no discount, fee or bonus, an offline order ends in a "dataTable.total" row and an
    // online one in "orderCustomFilter.toPay". A bonus payment of 0 gives no bonus row in the
    // details but does give one in the left tab.
    const std::vector<Case> cases = {
        {"plain offline", order(40), branch(), "dataTable.total=40", "dataTable.total=40"},
        {"offline discount", order(40, 4), branch(),
         "orderInfo.subtotal=40 | orderInfo.discount=-4 | orderCustomFilter.toPay=36",
         "orderInfo.subtotal=40 | orderInfo.discount=-4 | orderCustomFilter.toPay=36"},
        {"own delivery", delivered, branch(),
         "orderInfo.subtotal=30 | deliveryTab.deliveryFee(Centre)=3 | - | orderCustomFilter.toPay=33",
         "orderInfo.subtotal=30 | - | orderCustomFilter.toPay=30"},
        {"delivery without a fee", feeless, branch(),
         "orderInfo.subtotal=30 | deliveryTab.deliveryFee(Centre)=0 | - | orderCustomFilter.toPay=30",
         "orderInfo.subtotal=30 | - | orderCustomFilter.toPay=30"},
        {"wolt drive", wolt, branch(),
         "orderInfo.subtotal=30 | deliveryTab.deliveryFee=6 | deliveryTab.deliveryDiscountPercent=20.0% | "
         "deliveryTab.deliveryDiscountedFee=5 | - | orderCustomFilter.toPay=35",
         // The left tab adds no fee.
         "orderCustomFilter.toPay=30"},
        {"two bonus payments", twoBonuses, branch(),
         "orderInfo.subtotal=40 | orderInfo.bonus=5 | - | orderCustomFilter.toPay=35",
         "orderInfo.subtotal=40 | orderInfo.bonus=2 | - | orderCustomFilter.toPay=38"},
        {"a zero bonus payment", withBonusPayments(order(40, 0, OrderMode::Online), {0}), branch(),
         "orderCustomFilter.toPay=40",
         "orderInfo.subtotal=40 | orderInfo.bonus=0 | - | orderCustomFilter.toPay=40"},
        {"no online bonus method", twoBonuses, branch(false), "orderCustomFilter.toPay=40",
         "orderCustomFilter.toPay=40"},
        {"note", noted, branch(), "dataTable.total=40 | - | keywords.noteWithPoints | (No onions)",
         "dataTable.total=40 | keywords.noteWithPoints | (No onions)"},
    };
    for (const auto& c : cases) {
        // No paid flag is given here, so the rows for payments, reason and badge stay out; the
        // next test turns them on.
        EXPECT_EQ(render(PaymentTotals::paymentDetails(c.order, c.branch, std::nullopt)), c.details)
            << c.name;
        EXPECT_EQ(render(PaymentTotals::paymentLeftTab(c.order, c.branch)), c.leftTab) << c.name;
    }

    // An online delivery's discount shows beside its fee, so the rows make the amount to pay.
    auto discounted = delivered;
    // The rows have to add up to the last one: 30 + 3 - 2 = 31.
    discounted.discount = 2;
    EXPECT_EQ(render(PaymentTotals::paymentDetails(discounted, branch(), std::nullopt)),
              "orderInfo.subtotal=30 | deliveryTab.deliveryFee(Centre)=3 | orderInfo.discount=-2 | - | "
              "orderCustomFilter.toPay=31");
}

// Both flag values list the payments. With false the reason and the unpaid badge follow; with true
// the reason is left out although the order still has one.
TEST(PaymentTotals, PaidFlagAddsPaymentsReasonAndBadge) {
    auto o = order(20, 0, OrderMode::Online);
    o.reason = "Courier never came";
    // Method 9 is not among the methods of branch(), so the "Online" label has to come from the
    // method stored in the payment itself.
    o.orderPaymentMethods = ImmList<OrderPaymentModel>(
        {OrderPaymentModel{.paymentMethodId = 9,
                           .amount = 20,
                           .paymentMethod = PaymentMethodsModel{.id = 9, .name = "Online"}}});
    EXPECT_EQ(render(PaymentTotals::paymentDetails(o, branch(), false)),
              "orderCustomFilter.toPay=20 | - | orderInfo.paid | Online=20 | orderInfo.reason | "
              "(Courier never came) | orderInfo.unpaidOrder");
    EXPECT_EQ(render(PaymentTotals::paymentDetails(o, branch(), true)),
              "orderCustomFilter.toPay=20 | - | orderInfo.paid | Online=20 | orderInfo.paidOrder");
}

// No details, or a price alone, give no rows. A percent gives the first row, and the fee row also
// needs the undiscounted price.
TEST(PaymentWoltDeliveryDiscount, PercentInPlainFormAndFeeOnlyWithUndiscountedPrice) {
    EXPECT_EQ(render(PaymentWoltDeliveryDiscount::lines(std::nullopt)), "");
    EXPECT_EQ(render(PaymentWoltDeliveryDiscount::lines(WoltDriveDetails{.price = 4})), "");
    EXPECT_EQ(render(PaymentWoltDeliveryDiscount::lines(WoltDriveDetails{.price = 4, .discountPercent = 15})),
              "deliveryTab.deliveryDiscountPercent=15.0%");
    // The percent keeps one decimal, so 15 reads "15.0%" and 12.5 reads "12.5%". The fee row shows
    // the price of 4, not the 5 before the discount.
    EXPECT_EQ(render(PaymentWoltDeliveryDiscount::lines(
                  WoltDriveDetails{.price = 4, .discountPercent = 12.5, .priceWithoutDiscount = 5})),
              "deliveryTab.deliveryDiscountPercent=12.5% | deliveryTab.deliveryDiscountedFee=4");
}
