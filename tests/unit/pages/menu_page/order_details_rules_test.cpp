// The money summary under the bill of the list layout's order details.
#include "board_test_support.h"

#include "pages/menu_page/order_details_rules.h"

#include <gtest/gtest.h>

namespace {
namespace D = OrderDetailsRules;

// Flattens a summary into short strings so a test can compare the whole list at once: which rows
// there are, their order, the dividers and the amounts. Label and detail are read from the row's
// own fields, the amount from the map that toVariant gives.
class OrderDetailsRulesTest : public BoardRulesFixture {
protected:
    // "label=value" per row, "--" for a divider, "#label" for a title; zone names in brackets.
    static QStringList shown(const OrderPostDto& o, bool twoOnlineMethods = false) {
        QStringList out;
        for (const auto& line : D::summary(o, branch(twoOnlineMethods))) {
            const auto v = line.toVariant();
            if (line.kind == TotalsLine::Kind::Divider)
                out << "--";
            else if (line.kind == TotalsLine::Kind::Title)
                out << "#" + line.label;
            else
                out << line.label + (line.detail.isEmpty() ? QString() : "[" + line.detail + "]") + "=" +
                           v["value"].toString();
        }
        return out;
    }
    // An order of one dish at `total`, stored at that total.
    static OrderPostDto priced(double total, OrderMode mode = OrderMode::Offline) {
        auto o = order(OrderStatus::Ready, OrderType::PickUp, mode);
        // The stored total and the only dish carry the same amount, so a case that changes neither
        // has one subtotal whichever of the two is read.
        o.totalPrice = total;
        o.orderProducts = ImmList<OrderProductModel>(std::vector{dish(total)});
        return o;
    }
};

TEST_F(OrderDetailsRulesTest, SummaryRowsByTheOrdersMoney) {
    auto withDiscount = priced(12);
    withDiscount.discount = 2;

    auto delivery = priced(20);
    delivery.type = OrderType::Delivery;
    DeliveryDetails details;
    details.deliveryFee = 3;
    details.deliveryZoneId = 5;
    delivery.deliveryDetails = details;
    // Copied once the delivery is filled in, so the two orders differ only in the zone id. The fee
    // row must stay when the zone is not found and lose just its bracketed name.
    auto lostZone = delivery;
    lostZone.deliveryDetails->deliveryZoneId = 99;

    auto bonus = priced(10);
    bonus.paymentStatus = PaymentStatus::Paid;
    auto bonusPayment = payment(3, 2);
    PaymentMethodsModel bonusMethod;
    bonusMethod.id = 3;
    bonusMethod.name = "Bonus";
    bonusPayment.paymentMethod = bonusMethod;
    auto cash = payment(1, 8);
    PaymentMethodsModel card;
    card.id = 1;
    card.name = "Card";
    cash.paymentMethod = card;
    // The last payment gets no method record here, so its row is expected with an empty label,
    // "=€0.50". The bonus of 2 is taken off the 10 above the divider, which leaves 8, and so it
    // must not come back in the paid list.
    bonus.orderPaymentMethods = ImmList<OrderPaymentModel>(std::vector{bonusPayment, cash, payment(1, 0.5)});

    // The payment status is left as it is built; being finalized with one payment of method 2 is
    // what must bring up the paid rows.
    auto onlinePaid = priced(9, OrderMode::Online);
    onlinePaid.finalized = true;
    onlinePaid.orderPaymentMethods = ImmList<OrderPaymentModel>(std::vector{payment(2, 9)});

    // Starts from the delivery with the known zone. The amount is 20 + 3 - 2 - 1 = 20, equal to
    // the subtotal by chance of the numbers, so the rows between them are what shows that each
    // part was counted.
    auto everything = delivery;
    everything.discount = 1;
    everything.orderPaymentMethods = ImmList<OrderPaymentModel>(std::vector{bonusPayment});

    struct Case {
        const char* name;
        OrderPostDto order;
        QStringList rows;
    };
    // An order with no fee, bonus or discount gives one amount row without a subtotal. The amount
    // is labelled as still to pay when the order is online or has a discount, and as the total
    // otherwise.
    const Case cases[] = {
        {"offline, nothing else", priced(12), {"dataTable.total=€12.00"}},
        {"online without discount", priced(12, OrderMode::Online), {"orderCustomFilter.toPay=€12.00"}},
        {"discount 2 on 12",
         withDiscount,
         {"orderInfo.subtotal=€12.00", "orderInfo.discount=-€2.00", "--", "orderCustomFilter.toPay=€10.00"}},
        {"delivery fee with its zone",
         delivery,
         {"orderInfo.subtotal=€20.00", "deliveryTab.deliveryFee[Centre]=€3.00", "--",
          "dataTable.total=€23.00"}},
        {"a zone no longer in the branch",
         lostZone,
         {"orderInfo.subtotal=€20.00", "deliveryTab.deliveryFee=€3.00", "--", "dataTable.total=€23.00"}},
        {"bonus lowers the amount and is not listed as paid",
         bonus,
         {"orderInfo.subtotal=€10.00", "orderInfo.bonus=€2.00", "--", "dataTable.total=€8.00", "--",
          "#orderInfo.paid", "Card=€8.00", "=€0.50"}},
        {"subtotal, fee, bonus, discount, then the amount: \"Total\" once",
         everything,
         {"orderInfo.subtotal=€20.00", "deliveryTab.deliveryFee[Centre]=€3.00", "orderInfo.bonus=€2.00",
          "orderInfo.discount=-€1.00", "--", "orderCustomFilter.toPay=€20.00"}},
        {"unpaid but finalized through the single Online method",
         onlinePaid,
         {"orderCustomFilter.toPay=€9.00", "--", "#orderInfo.paid", "=€9.00"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(c.order), c.rows) << c.name;
    EXPECT_EQ(shown(onlinePaid, true), QStringList{"orderCustomFilter.toPay=€9.00"})
        << "two methods named Online: the order's own status";
}

TEST_F(OrderDetailsRulesTest, BonusIsTheFirstBonusPaymentEvenAtZero) {
    auto o = priced(10);
    // The first amount is zero and the second is not, so adding them up or skipping zeros would
    // both give 4 and fail.
    o.orderPaymentMethods = ImmList<OrderPaymentModel>(std::vector{payment(3, 0), payment(3, 4)});
    // ASSERT stops the test here when there is no value, because the next line dereferences it.
    ASSERT_TRUE(D::bonusAmount(o, branch()));
    EXPECT_EQ(*D::bonusAmount(o, branch()), Decimal());
    // Without a branch the result is empty, which is not the same as the zero bonus above.
    EXPECT_FALSE(D::bonusAmount(o, std::nullopt));
}

} // namespace
