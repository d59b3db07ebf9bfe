#include "order_store_fixture.h"

#include "pages/online_order_page/online_order_page_state.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

// The sim's control that brings in a live online order: one per platform and
// kind, each announced on the hub without a device id.
class OnlineOrderArrivalsSim : public OrderStoreFixture {
protected:
    void SetUp() override {
        OrderStoreFixture::SetUp();
        sim.state().hubEvents = [this](const SocketEventDto& event) { events.push_back(event); };
    }
    // The status and the body of POST /sim/online-orders with the query.
    std::pair<int, Json> arrive(const QString& query) {
        QNetworkAccessManager manager;
        QNetworkReply* reply =
            manager.post(QNetworkRequest(QUrl(sim.origin() + QStringLiteral("/sim/online-orders?") + query)),
                         QByteArray());
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const Json body = Json::parse(reply->readAll().toStdString(), nullptr, false);
        reply->deleteLater();
        return {status, body};
    }
    std::vector<SocketEventDto> events;
};

TEST_F(OnlineOrderArrivalsSim, EachPlatformAndKindArrivesNewAndAnnounced) {
    struct Case {
        const char* query;
        const char* platform;
        OrderType type;
        std::function<bool(const OrderPostDto&)> looks;
    };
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
        events.clear();
        const auto [status, body] = arrive(QString::fromLatin1(c.query));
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
    EXPECT_EQ(arrive("platform=Glovo").first, 400);
    EXPECT_EQ(arrive("platform=Wolt&kind=pickup").first, 400);
    EXPECT_EQ(arrive("platform=Wolt&table=1").first, 400);
}

TEST_F(OnlineOrderArrivalsSim, AnOnlinePaymentNotFinalizedCannotBePlacedYet) {
    const auto id = arrive("platform=Shop&kind=delivery").second["id"].get<std::int64_t>();
    OnlineOrderPageState page(simOrder(id), services());
    EXPECT_TRUE(page.showsConfirm());
    EXPECT_FALSE(page.confirmEnabled());
}
