/*
 * Asks the sim over HTTP to bring in online orders, reads them back from its state and checks
 * their shape, their hub event and how the order page treats them. The arrive helper sends the
 * request and returns the status with the body, whose id leads to the stored order. The later
 * tests build a page state from that order and follow its confirm button from blocked to placed,
 * with the sim's payment confirmation in between.
 */
#include "order_store_fixture.h"

#include "extensions/num_extension.h"
#include "pages/online_order_page/online_order_confirm.h"
#include "pages/online_order_page/online_order_page_state.h"
#include "providers/translation/translate_key.h"
#include "store/order_store/order_money.h"
#include "store/order_store/order_write_gate.h"
#include "support/wait_until.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

// The sim's control that brings in a live online order: one per platform and
// kind, each announced on the hub without a device id.
class OnlineOrderArrivalsSim : public OrderStoreFixture {
protected:
    // The handler is set after the fixture's own SetUp, so that it is the last one assigned and
    // the events land in this list.
    void SetUp() override {
        OrderStoreFixture::SetUp();
        sim.state().hubEvents = [this](const SocketEventDto& event) { events.push_back(event); };
    }
    // The status and the body of POST /sim/online-orders with the query.
    std::pair<int, Json> arrive(const QString& query) {
        // Blocks the test in a local event loop until the reply has finished, so callers can use
        // the result directly.
        QNetworkAccessManager manager;
        QNetworkReply* reply =
            manager.post(QNetworkRequest(QUrl(sim.origin() + QStringLiteral("/sim/online-orders?") + query)),
                         QByteArray());
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // With exceptions turned off, a body that is not JSON gives a discarded value instead of a
        // throw, so a refusal can be checked by its status alone.
        const Json body = Json::parse(reply->readAll().toStdString(), nullptr, false);
        reply->deleteLater();
        return {status, body};
    }
    std::vector<SocketEventDto> events;
};

TEST_F(OnlineOrderArrivalsSim, EachPlatformAndKindArrivesNewAndAnnounced) {
    // The looks check covers what sets a kind apart beyond platform and type, such as a preorder
    // time or a courier's name.
    struct Case {
        const char* query;
        const char* platform;
        OrderType type;
        std::function<bool(const OrderPostDto&)> looks;
    };
    // A query without a kind takes the platform's default: pickup for Shop, delivery for Wolt and
    // Bolt.
    const Case cases[] = {
        {"platform=Shop", "Shop", OrderType::PickUp,
         [](const auto& o) { return !o.deadline && o.finalized; }},
        {"platform=Shop&kind=delivery", "Shop", OrderType::Delivery,
         [](const auto& o) { return o.deadline && !o.finalized && o.deliveryDetails; }},
        {"platform=Shop&kind=woltDrive", "Shop", OrderType::Delivery,
         [](const auto& o) { return o.woltDriveAddress && o.woltDriveDetails; }},
        {"platform=Wolt", "Wolt", OrderType::Delivery, [](const auto& o) { return !o.woltPreorderTime; }},
        {"platform=Wolt&kind=preorder", "Wolt", OrderType::Delivery,
         [](const auto& o) { return o.woltPreorderTime.has_value(); }},
        {"platform=Bolt", "Bolt", OrderType::Delivery,
         [](const auto& o) { return o.boltOrderDetails && o.boltOrderDetails->courierName; }},
        {"platform=Bolt&kind=pickup", "Bolt", OrderType::PickUp,
         [](const auto& o) { return o.boltOrderDetails && o.boltOrderDetails->clientName; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        // Cleared for each case, so the single event expected below belongs to this arrival.
        events.clear();
        const auto [status, body] = arrive(QString::fromLatin1(c.query));
        // Stops here on a refusal, since the id below can be read only from a successful answer.
        ASSERT_EQ(status, 200);
        const std::int64_t id = body["id"].get<std::int64_t>();
        const auto order = simOrder(id);
        EXPECT_EQ(order.platformType, c.platform);
        EXPECT_EQ(order.type, c.type);
        EXPECT_EQ(order.orderStatus, OrderStatus::New);
        EXPECT_EQ(order.mode, OrderMode::Online);
        EXPECT_TRUE(c.looks(order));
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].event(), SocketEvents::ORDER_CREATED);
        EXPECT_EQ(events[0].id, id);
        EXPECT_FALSE(events[0].uniqueId.has_value());
    }
    // An unknown platform, a kind that Bolt has but Wolt does not, and a table on an order that is
    // accepted without one are each refused.
    EXPECT_EQ(arrive("platform=Glovo").first, 400);
    EXPECT_EQ(arrive("platform=Wolt&kind=pickup").first, 400);
    EXPECT_EQ(arrive("platform=Wolt&table=1").first, 400);
}

TEST_F(OnlineOrderArrivalsSim, AnOnlinePaymentNotFinalizedCannotBePlacedYet) {
    const auto id = arrive("platform=Shop&kind=delivery").second["id"].get<std::int64_t>();
    OnlineOrderPageState page(simOrder(id), services());
    // The button is shown but disabled: the order is new, yet its payment is not finalized.
    EXPECT_TRUE(page.showsConfirm());
    EXPECT_FALSE(page.confirmEnabled());
}

// The demo's web-shop delivery: its online payment holds the delivery fee, so once the payment
// provider confirms it the order is placed and stays paid in full. Until then the grey button says
// why.
TEST_F(OnlineOrderArrivalsSim, ADemoWebShopDeliveryIsAcceptedEndToEnd) {
    const auto id = arrive("platform=Shop&kind=delivery").second["id"].get<std::int64_t>();
    const auto arrived = simOrder(id);
    // Nothing is left to pay even now, so it is the missing confirmation and not an open amount
    // that blocks the button.
    EXPECT_EQ(OrderMoney::unpaid(arrived), Decimal(0)) << "the fee is in the online payment";
    {
        OnlineOrderPageState page(arrived, services());
        EXPECT_FALSE(page.confirmEnabled());
        EXPECT_EQ(page.confirmBlockedReason(),
                  translateKey(QStringLiteral("acceptWidget.paymentNotConfirmed")));
    }

    QNetworkAccessManager manager;
    // Plays the payment provider's part: the sim marks this order's online payment as confirmed.
    QNetworkReply* reply = manager.post(
        QNetworkRequest(
            QUrl(sim.origin() + QStringLiteral("/sim/online-orders/payment-confirmed?id=%1").arg(id))),
        QByteArray());
    ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }, 5000));
    ASSERT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    reply->deleteLater();

    // A fresh page is built from the order as it now stands in the sim; the first one was given
    // the copy from before the confirmation.
    OnlineOrderPageState page(simOrder(id), services());
    ASSERT_TRUE(page.confirmEnabled()) << page.confirmBlockedReason().toStdString();
    ASSERT_TRUE(runTask(page.confirmRoad()->confirm()));
    const auto placed = simOrder(id);
    EXPECT_NE(placed.orderStatus, OrderStatus::New);
    EXPECT_EQ(placed.paymentStatus, PaymentStatus::Paid);
    // Placing the order must not reopen an amount, for instance by adding the delivery fee again.
    EXPECT_EQ(OrderMoney::unpaid(placed), Decimal(0));
    // The message after the check is evaluated only on failure, so front() is not called on an
    // empty list.
    EXPECT_TRUE(lastingToasts.empty()) << lastingToasts.front().toStdString();
}
