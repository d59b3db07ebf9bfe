#include "extensions/num_extension.h"
#include "extensions/order_display_extension.h"
#include "order_store_builders.h"
#include "providers/translation/translate_key.h"
#include "store/order_store/money_words.h"

#include <gtest/gtest.h>

using namespace order_builders;

namespace {

// Two Greek salads (15.80) and an ice cream (3.90): 19.70.
OrderPostDto order(OrderType type, PaymentStatus status, std::vector<double> taken) {
    auto o = orderOf({line(9, 2, 7.9), line(13, 1, 3.9)}, 19.7);
    o.id = 4410;
    o.type = type;
    o.mode = OrderMode::Offline;
    o.platformType = "Pos";
    o.paymentStatus = status;
    std::vector<OrderPaymentModel> lines;
    for (const double amount : taken)
        lines.push_back(OrderPaymentModel{.paymentMethodId = 2, .amount = amount});
    o.orderPaymentMethods = ImmList<OrderPaymentModel>(std::move(lines));
    return o;
}

QString money(const char* amount) {
    return DecimalHelper::toCurrency(dec(amount));
}

} // namespace

// Without payment and Not delivered name the money an order holds, and only money taken: a delivery's
// unpaid lines are the courier's plan, not money.
TEST(MoneyWords, WithoutPaymentAndNotDeliveredNameTheMoneyTaken) {
    const QString name = OrderNumberExtension::text(4410, 0);
    struct Case {
        const char* name;
        OrderPostDto order;
        std::optional<QString> withoutPayment;
        std::optional<QString> notDelivered;
    };
    const Case cases[] = {
        {"a pickup left UnPaid over its card line, 3.90 short",
         order(OrderType::PickUp, PaymentStatus::UnPaid, {15.8}),
         translateKey(QStringLiteral("toastMessage.withoutPaymentOverTaken"),
                      {name, money("15.8"), money("3.9")}),
         translateKey(QStringLiteral("orderInfo.areYouSureNotDeliveredWithMoney"), {name, money("15.8")})},
        {"a table paid in full", order(OrderType::DineIn, PaymentStatus::Paid, {10, 9.7}),
         translateKey(QStringLiteral("toastMessage.withoutPaymentOverTakenCovered"), {name, money("19.7")}),
         translateKey(QStringLiteral("orderInfo.areYouSureNotDeliveredWithMoney"), {name, money("19.7")})},
        {"a delivery paid", order(OrderType::Delivery, PaymentStatus::Paid, {19.7}),
         translateKey(QStringLiteral("toastMessage.withoutPaymentOverTakenCovered"), {name, money("19.7")}),
         translateKey(QStringLiteral("orderInfo.areYouSureNotDeliveredWithMoney"), {name, money("19.7")})},
        {"a delivery's courier plan", order(OrderType::Delivery, PaymentStatus::UnPaid, {19.7}), std::nullopt,
         std::nullopt},
        {"nothing taken", order(OrderType::PickUp, PaymentStatus::UnPaid, {}), std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MoneyWords::withoutPaymentOverTaken(c.order), c.withoutPayment);
        EXPECT_EQ(MoneyWords::notDeliveredQuestion(c.order), c.notDelivered);
    }
}
