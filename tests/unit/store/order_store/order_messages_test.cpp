#include "order_store_builders.h"

#include "hooks/toast_view.h"
#include "providers/translation/translate_key.h"
#include "providers/translation/translation_service.h"
#include "store/order_store/order_messages.h"
#include "store/order_store/order_write_gate.h"
#include "support/preferences_fixture.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <functional>

namespace {

class OrderMessagesTest : public PreferencesFixture {
protected:
    void SetUp() override {
        PreferencesFixture::SetUp();
        before = TranslationService::instance().currentLocale();
        TranslationService::instance().setLocale(QStringLiteral("en"), QStringLiteral("US"));
        ToastView::instance().clearAll();
    }
    void TearDown() override {
        ToastView::instance().clearAll();
        TranslationService::instance().setLocale(before.section(QLatin1Char('-'), 0, 0),
                                                 before.section(QLatin1Char('-'), 1, 1));
        PreferencesFixture::TearDown();
    }
    static OrderPostDto order(std::int64_t id, std::int64_t dailyNumber) {
        OrderPostDto o;
        o.id = id;
        o.dailyNumber = dailyNumber;
        return o;
    }
    static QString about(std::int64_t id, std::int64_t daily, const char* key, const QStringList& args = {}) {
        return OrderWriteGate::aboutOrder(order(id, daily), translateKey(QLatin1String(key), args));
    }
    QString before;
};

// What ends a lasting message about an order: a later press of that order that goes through ends a
// refused or unanswered press; a press of another order does not, and money booked or not kept stays
// until staff close it. Two troubles of one order stand as one message.
TEST_F(OrderMessagesTest, APressMessageEndsWithTheNextPressOfItsOrderAndMoneyStays) {
    struct Case {
        const char* name;
        std::function<QString()> words;
        const char* pressedOrder;
        bool ends;
    };
    const Case cases[] = {
        {"money changed elsewhere, nothing sent",
         [] { return about(117, 17, "toastMessage.orderMoneyChangedElsewhere"); }, "117 - 17", true},
        {"the server did not answer", [] { return about(117, 17, "errors.serverNotAnswering"); }, "117 - 17",
         true},
        {"a failed delivery says what to press",
         [] {
             return about(117, 17, "toastMessage.deliveredFailed",
                          {translateKey(QStringLiteral("errors.unexpectedError"))});
         },
         "117 - 17", true},
        {"the board's own naming",
         [] {
             return translateKey(
                 QStringLiteral("toastMessage.aboutOrder"),
                 {QStringLiteral("117 - 17"), translateKey(QStringLiteral("errors.changeOutcomeUnknown"))});
         },
         "117 - 17", true},
        {"paid, not handed out: the hand-out by any button ends it",
         [] {
             return about(117, 17, "toastMessage.paidNotHandedOut",
                          {QStringLiteral("Connection refused"), QStringLiteral("Picked up")});
         },
         "117 - 17", true},
        {"a press of another order", [] { return about(117, 17, "toastMessage.orderPaidElsewhere"); },
         "118 - 18", false},
        {"money still unpaid stays",
         [] { return about(117, 17, "toastMessage.unpaidAfterPayment", {QStringLiteral("3.50")}); },
         "117 - 17", false},
        {"a message about no order stays",
         [] { return translateKey(QStringLiteral("errors.serverNotAnswering")); }, "117 - 17", false},
    };
    auto& toast = ToastView::instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        toast.clearAll();
        const QString text = c.words();
        toast.showLasting(text, ToastMessageType::ERROR);
        ASSERT_EQ(toast.message(), text);
        OrderMessages::pressWentThrough(QLatin1String(c.pressedOrder));
        EXPECT_EQ(toast.isVisible() && toast.message() == text, !c.ends);
    }

    // A refusal and then no answer for the same order: one message, the latest, behind nothing.
    toast.clearAll();
    toast.showLasting(about(117, 17, "toastMessage.orderPaidElsewhere"), ToastMessageType::ERROR);
    toast.showLasting(about(117, 17, "errors.serverNotAnswering"), ToastMessageType::ERROR);
    EXPECT_EQ(toast.message(), about(117, 17, "errors.serverNotAnswering"));
    EXPECT_EQ(toast.heldCount(), 0);
}

// A message joined from several texts (a refusal and the order it is about; the accept's words and its
// money words; a payment not kept and what stayed) is worded again, whole, in the new language.
TEST_F(OrderMessagesTest, ALanguageSwitchRewordsEveryPartOfAJoinedMessage) {
    const auto refusal = [] { return about(117, 17, "toastMessage.orderMoneyChangedElsewhere"); };
    const auto accepted = [] {
        return translateKey(
            QStringLiteral("toastMessage.twoParts"),
            {translateKey(QStringLiteral("toastMessage.acceptedAndSent"), {QStringLiteral("117 - 17")}),
             translateKey(QStringLiteral("toastMessage.owedCourier"),
                          {QStringLiteral("117 - 17"), QStringLiteral("3.50")})});
    };
    auto& toast = ToastView::instance();
    for (const auto& words : {std::function<QString()>(refusal), std::function<QString()>(accepted)}) {
        toast.clearAll();
        auto& service = TranslationService::instance();
        service.setLocale(QStringLiteral("en"), QStringLiteral("US"));
        toast.showLasting(words(), ToastMessageType::ERROR);
        service.setLocale(QStringLiteral("ru"), QStringLiteral("RU"));
        const QString russian = words();
        EXPECT_TRUE(russian.contains(QStringLiteral("заказ")) || russian.contains(QStringLiteral("Заказ")))
            << russian.toStdString();
        EXPECT_EQ(toast.message(), russian);
        service.setLocale(QStringLiteral("et"), QStringLiteral("EE"));
        EXPECT_EQ(toast.message(), words());
    }
}

// Money still to collect names a way that books it: an order that ended takes no Pay, so the words
// name a pay-in under Cash operations; a paid order still open takes its rest with Pay, a delivery's
// rest is the courier's at Delivered (it has no Pay). None offers to take a dish back, which a paid
// or ended order no longer takes.
TEST_F(OrderMessagesTest, MoneyToCollectNamesAWayThatBooksIt) {
    using namespace order_builders;
    TranslationService::instance().setLocale(QStringLiteral("en"), QStringLiteral("US"));
    const auto unload = qScopeGuard([] { TranslationService::instance().unload(); });
    // A pickup (or a delivery) of 19.40 (burger 15.50, ice cream 3.90) with card 15.50 taken, as the
    // server answers.
    const auto held = [](OrderStatus status, PaymentStatus payment, OrderType type = OrderType::PickUp) {
        auto o = orderOf({line(1, 1, 15.5, 1), line(2, 1, 3.9, 1)}, 19.4);
        o.id = 117;
        o.dailyNumber = 17;
        o.type = type;
        o.orderStatus = status;
        o.paymentStatus = payment;
        OrderPaymentModel card;
        card.paymentMethodId = 2;
        card.amount = 15.5;
        o.orderPaymentMethods = ImmList<OrderPaymentModel>({card});
        return o;
    };
    const auto seen = held(OrderStatus::Ready, PaymentStatus::UnPaid);
    const auto deliverySeen = held(OrderStatus::InPreparation, PaymentStatus::UnPaid, OrderType::Delivery);
    // A web-shop delivery's accept books what the shop took: 15.50 for the burger alone, and another
    // device added the ice cream meanwhile.
    auto acceptSeen = held(OrderStatus::New, PaymentStatus::UnPaid, OrderType::Delivery);
    acceptSeen.orderProducts = ImmList<OrderProductModel>({line(1, 1, 15.5, 1)});
    acceptSeen.totalPrice = 15.5;
    struct Case {
        const char* name;
        OrderPostDto seen;
        OrderPostDto answer;
        OrderWriteGate::Press press;
        const char* key;
    };
    OrderWriteGate::Press pay;
    pay.pays = true;
    pay.status = OrderStatus::Completed;
    OrderWriteGate::Press payOnly;
    payOnly.pays = true;
    payOnly.sentLines = seen.orderPaymentMethods;
    OrderWriteGate::Press accept;
    accept.keepsAmount = true;
    accept.paymentStatus = PaymentStatus::Paid;
    const Case cases[] = {
        {"completed elsewhere while a change was on its way",
         seen,
         held(OrderStatus::Completed, PaymentStatus::Paid),
         {},
         "toastMessage.orderEndedOnTheWay"},
        {"paid elsewhere, still open",
         seen,
         held(OrderStatus::Ready, PaymentStatus::Paid),
         {},
         "toastMessage.orderPaidOnTheWayRest"},
        {"a Pay that handed out, a dish added elsewhere meanwhile", seen,
         held(OrderStatus::Completed, PaymentStatus::Paid), pay, "toastMessage.unpaidOnEndedOrder"},
        {"a Pay, a dish added elsewhere meanwhile", seen, held(OrderStatus::Ready, PaymentStatus::Paid),
         payOnly, "toastMessage.unpaidAfterPayment"},
        // A delivery has no Pay: its rest is the courier's, at Delivered.
        {"a delivery paid elsewhere, still open",
         deliverySeen,
         held(OrderStatus::InPreparation, PaymentStatus::Paid, OrderType::Delivery),
         {},
         "toastMessage.orderPaidOnTheWayCourier"},
        {"a delivery's accept, a dish added elsewhere meanwhile", acceptSeen,
         held(OrderStatus::InPreparation, PaymentStatus::Paid, OrderType::Delivery), accept,
         "toastMessage.unpaidAfterPaymentCourier"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fault = OrderWriteGate::answerFault(c.seen, c.press, c.answer);
        ASSERT_TRUE(fault.has_value());
        EXPECT_STREQ(fault->key, c.key);
        EXPECT_TRUE(fault->text.contains(QStringLiteral("3.90"))) << fault->text.toStdString();
        EXPECT_FALSE(fault->text.contains(QStringLiteral("dish back"))) << fault->text.toStdString();
        if (c.answer.type == OrderType::Delivery)
            EXPECT_FALSE(fault->text.contains(QStringLiteral(" Pay"))) << fault->text.toStdString();
    }
}

} // namespace
