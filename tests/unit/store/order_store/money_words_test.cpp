#include "order_store_builders.h"
#include "store/order_store/money_words.h"

#include "extensions/num_extension.h"
#include "extensions/order_display_extension.h"
#include "providers/translation/json_translator.h"
#include "providers/translation/translate_key.h"
#include "utils/storage_utils.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace order_builders;

namespace {

class MoneyWordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(texts.loadJson(QStringLiteral(QV_FIXTURES_DIR "/../../assets/translations/en-US.json")));
        QCoreApplication::installTranslator(&texts);
        ASSERT_TRUE(dir.isValid());
        StorageUtils::useSettingsFile(preferences());
        MoneyWords::forgetSaid();
    }
    void TearDown() override {
        MoneyWords::forgetSaid();
        StorageUtils::useSettingsFile(QString());
        QCoreApplication::removeTranslator(&texts);
    }
    QString preferences() const { return dir.filePath(QStringLiteral("preferences.ini")); }
    // The terminal starts again: the preferences are read anew from the file.
    void restart() {
        StorageUtils::useSettingsFile(QString());
        StorageUtils::useSettingsFile(preferences());
    }
    QTemporaryDir dir;
    JsonTranslator texts;
};

const ImmList<PaymentMethodsModel> kMethods{method(1, "Cash"), method(2, "Card"),
                                            method(3, "Online", false, true)};

QString money(double amount) {
    return DecimalHelper::toCurrency(Decimal::fromDouble(amount));
}

using Taken = std::vector<std::pair<std::int64_t, double>>;

// A pickup that costs `cost`, booked paid with `taken` as (method, amount) lines.
OrderPostDto paidPickup(double cost, const Taken& taken, const char* platform = "Pos") {
    auto order = orderOf({line(1, 1, cost, 1)}, cost);
    order.id = 501;
    order.type = OrderType::PickUp;
    order.platformType = platform;
    order.mode = std::string(platform) == "Shop" ? OrderMode::Online : OrderMode::Offline;
    order.paymentStatus = PaymentStatus::Paid;
    std::vector<OrderPaymentModel> lines;
    for (const auto& [methodId, amount] : taken) {
        OrderPaymentModel l;
        l.paymentMethodId = methodId;
        l.amount = amount;
        lines.push_back(l);
    }
    order.orderPaymentMethods = ImmList<OrderPaymentModel>(std::move(lines));
    return order;
}

} // namespace

// Money over goes back the way it was taken: what the shop took online is refunded there, a card
// charge on the card terminal, cash from the drawer as a pay-out. A mix is said per way, Online
// first, each part at most what was taken that way.
TEST_F(MoneyWordsTest, MoneyOverIsNamedByHowItWasTaken) {
    struct Case {
        const char* name;
        double cost;
        Taken taken;
        const char* platform;
        // The parts said, in order: Online, Card, Cash; 0 is a way not named.
        double online, card, cash;
    };
    const Case cases[] = {
        {"a web-shop order paid online 25.00, costs 21.50", 21.5, {{3, 25.0}}, "Shop", 3.5, 0, 0},
        {"paid by card 17.30, costs 12.00", 12.0, {{2, 17.3}}, "Pos", 0, 5.3, 0},
        {"paid in cash 18.00, costs 15.50 (control)", 15.5, {{1, 18.0}}, "Pos", 0, 0, 2.5},
        {"online 20.00 and cash 5.00, costs 19.00", 19.0, {{3, 20.0}, {1, 5.0}}, "Shop", 6.0, 0, 0},
        {"online 1.00, card 2.00, cash 19.00, costs 15.50",
         15.5,
         {{3, 1.0}, {2, 2.0}, {1, 19.0}},
         "Pos",
         1.0,
         2.0,
         3.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MoneyWords::forgetSaid();
        const auto order = paidPickup(c.cost, c.taken, c.platform);
        const auto said = MoneyWords::giveBack(order, kMethods);
        ASSERT_TRUE(said.has_value());
        const QString online = translateKey(QStringLiteral("toastMessage.overBackOnline"), {money(c.online)});
        const QString card = translateKey(QStringLiteral("toastMessage.overBackCard"), {money(c.card)});
        const QString cash = translateKey(QStringLiteral("toastMessage.overBackCash"), {money(c.cash)});
        if (c.online == 0 && c.card == 0) {
            EXPECT_EQ(*said, translateKey(QStringLiteral("toastMessage.takenOverCost"),
                                          {OrderNumberExtension::text(501, 0), money(c.cost + c.cash),
                                           money(c.cost), money(c.cash)}));
            continue;
        }
        QStringList parts;
        if (c.online != 0)
            parts << online;
        if (c.card != 0)
            parts << card;
        if (c.cash != 0)
            parts << cash;
        EXPECT_TRUE(said->endsWith(parts.join(QLatin1Char(' ')))) << said->toStdString();
        EXPECT_FALSE(said->contains(QStringLiteral("pay-out")) && c.cash == 0) << said->toStdString();
    }
}

// A give-back is said as what is new: a card order paid 17.30, its coffee (2.80) taken off, then its
// tea (2.50): the second message says 2.50 more, 5.30 in all, never 5.30 again; the same amount once
// more says nothing. What was said is kept across a restart.
TEST_F(MoneyWordsTest, AGiveBackSaysOnlyWhatIsNewAlsoAfterARestart) {
    struct Case {
        const char* name;
        std::int64_t method;
        const char* wayKey;
        bool restartBetween;
    };
    const Case cases[] = {
        {"card", 2, "toastMessage.overBackCard", false},
        {"card, the terminal started again between", 2, "toastMessage.overBackCard", true},
        {"cash", 1, "toastMessage.overBackCash", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MoneyWords::forgetSaid();
        const auto first = MoneyWords::giveBack(paidPickup(14.5, {{c.method, 17.3}}), kMethods);
        ASSERT_TRUE(first.has_value());
        EXPECT_TRUE(first->contains(money(2.8))) << first->toStdString();
        if (c.restartBetween)
            restart();
        const auto cheaper = paidPickup(12.0, {{c.method, 17.3}});
        const auto second = MoneyWords::giveBack(cheaper, kMethods);
        ASSERT_TRUE(second.has_value());
        EXPECT_EQ(*second, translateKey(QStringLiteral("toastMessage.giveBackMore"),
                                        {OrderNumberExtension::text(501, 0), money(2.5), money(5.3),
                                         translateKey(QString::fromLatin1(c.wayKey), {money(2.5)})}));
        if (c.restartBetween)
            restart();
        EXPECT_FALSE(MoneyWords::giveBack(cheaper, kMethods).has_value()) << "5.30 in all was said";
    }
}

// A stopped Pay that told staff to give the money over back leaves nothing for a later surface to
// ask again; only what comes after it is new.
TEST_F(MoneyWordsTest, MoneyOverSaidByAStoppedPayIsNotAskedAgain) {
    const auto paid = paidPickup(18.0, {{1, 19.44}});
    MoneyWords::noteSaid(paid, kMethods);
    EXPECT_FALSE(MoneyWords::giveBack(paid, kMethods).has_value());
    const auto later = MoneyWords::giveBack(paidPickup(17.0, {{1, 19.44}}), kMethods);
    ASSERT_TRUE(later.has_value());
    EXPECT_TRUE(later->contains(money(1.0)) && later->contains(money(2.44))) << later->toStdString();
}

namespace {

// Two Greek salads (15.80) and an ice cream (3.90): 19.70.
OrderPostDto tableOrder(OrderType type, PaymentStatus status, std::vector<double> taken) {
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

QString moneyOf(const char* amount) {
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
         tableOrder(OrderType::PickUp, PaymentStatus::UnPaid, {15.8}),
         translateKey(QStringLiteral("toastMessage.withoutPaymentOverTaken"),
                      {name, moneyOf("15.8"), moneyOf("3.9")}),
         translateKey(QStringLiteral("orderInfo.areYouSureNotDeliveredWithMoney"), {name, moneyOf("15.8")})},
        {"a table paid in full", tableOrder(OrderType::DineIn, PaymentStatus::Paid, {10, 9.7}),
         translateKey(QStringLiteral("toastMessage.withoutPaymentOverTakenCovered"), {name, moneyOf("19.7")}),
         translateKey(QStringLiteral("orderInfo.areYouSureNotDeliveredWithMoney"), {name, moneyOf("19.7")})},
        {"a delivery paid", tableOrder(OrderType::Delivery, PaymentStatus::Paid, {19.7}),
         translateKey(QStringLiteral("toastMessage.withoutPaymentOverTakenCovered"), {name, moneyOf("19.7")}),
         translateKey(QStringLiteral("orderInfo.areYouSureNotDeliveredWithMoney"), {name, moneyOf("19.7")})},
        {"a delivery's courier plan", tableOrder(OrderType::Delivery, PaymentStatus::UnPaid, {19.7}), std::nullopt,
         std::nullopt},
        {"nothing taken", tableOrder(OrderType::PickUp, PaymentStatus::UnPaid, {}), std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MoneyWords::withoutPaymentOverTaken(c.order), c.withoutPayment);
        EXPECT_EQ(MoneyWords::notDeliveredQuestion(c.order), c.notDelivered);
    }
}
