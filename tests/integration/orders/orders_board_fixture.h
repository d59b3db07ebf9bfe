#pragma once

#include "hub/hub_event_forwarding.h"
#include "integration/session/session_fixture.h"
#include "integration/socket/hub_test_support.h"
#include "rest/order_seed.h"
#include "store/device_info/device_info_state.h"
#include "store/order_store/money_words.h"
#include "store/order_store/order_edit.h"
#include "store/order_store/order_store_services.h"
#include "store/order_store/order_write_gate.h"
#include "store/orders/orders_state.h"
#include "store/socket/socket_state.h"
#include "unit/store/orders/orders_test_support.h"

#include <QUrlQuery>

// The board store with the application's repositories and hub subscriptions
// against the sim with its demo orders, signed in as the manager (user 1);
// printing and sounds are fakes that log.
class OrdersBoardFixture : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        // A fresh backend: nothing this terminal sent to an earlier one is still on its way.
        OrderEdit::forgetUnanswered();
        OrderWriteGate::forgetOwnSteps();
        MoneyWords::forgetSaid();
        seedDemoOrders(sim.state());
        hub = std::make_unique<SimHub>();
        hub->setTokenValidator(
            [this](const QString& t) { return sim.state().userForAccessToken(t.toStdString()) != 0; });
        hub->setKeepAliveInterval(std::chrono::milliseconds(150));
        ASSERT_TRUE(hub->listen());
        forwardHubEvents(sim.state(), *hub);

        const auto issued = sim.state().issueTokens(1);
        waitForTask(StorageUtils::setMainAccessToken(QString::fromStdString(issued.accessToken)));
        waitForTask(StorageUtils::setMainRefreshToken(QString::fromStdString(issued.refreshToken)));
        waitForTask(auth().getCurrentUserBranch());
        ASSERT_TRUE(auth().currentBranch());

        auto& locator = ServiceLocator::instance();
        locator.unregister(&locator.get<SocketState>());
        locator.registerSingleton<SocketState>(new SocketState(
            SocketStateConfig{hub->url(), hubtest::fixedToken(QString::fromStdString(issued.accessToken)),
                              hubtest::scaledTimings()}));
        locator.unregister(&locator.get<OrdersState>());
        locator.registerSingleton<OrdersState>(
            new OrdersState(orderstest::fakeServices(prints, sounds, errors)));
        waitForTask(locator.get<DeviceInfoState>().initDevice());
    }

    void TearDown() override {
        SessionFixture::TearDown();
        hub.reset();
    }

    OrdersState& store() { return ServiceLocator::instance().get<OrdersState>(); }
    QString deviceId() { return ServiceLocator::instance().get<DeviceInfoState>().deviceIdText(); }

    // The store started as the dashboard starts it, its hub subscriptions in place and the five
    // sections loaded.
    void start(BoardOrderType owner = BoardOrderType::ALL_ORDERS) {
        StorageUtils::setBoardFilterType(QString::fromStdString(enumName(owner)));
        waitForTask(store().initState());
        // A busy machine takes its time to connect the hub and load the sections: the bound only
        // ends a start that never comes.
        ASSERT_TRUE(waitUntil(
            [&] {
                return hub->clientCount() == 1 && !store().hasLoading() && !store().inPrepOrders().empty() &&
                       socketHas("order_payment_status_changed");
            },
            30000));
        sim.journal().clear();
    }
    bool socketHas(const char* method) {
        auto* connection = ServiceLocator::instance().get<SocketState>().connection();
        return connection && connection->hasHandlers(QString::fromLatin1(method));
    }

    // A change made on another terminal: the order's field, who made it, and its hub event.
    void changeElsewhere(std::int64_t orderId, const char* field, const Json& value, std::int64_t userId,
                         SocketEvents event, std::optional<std::string> uniqueId = std::nullopt) {
        Json* order = findById(sim.state().orders, orderId);
        ASSERT_TRUE(order);
        (*order)[field] = value;
        const Json* user = sim.state().findUser(userId);
        (*order)["updatedUser"] = {{"id", userId}, {"firstName", (*user)["firstName"]}};
        sim.state().announce(event, orderId, std::move(uniqueId));
    }

    // An order screen's services as the board opens one: dishes picked from the sim's products, no
    // printer, no drawer; what the screen toasts is kept in `screenSaid`.
    OrderStoreServices screenServices() {
        auto s = OrderStoreServices::defaultServices();
        s.sessionBusinessEntityId = [] { return std::optional<std::int64_t>(1); };
        s.hasMenuCategories = [] { return true; };
        s.closeScreen = [] {};
        s.popToDashboard = [] {};
        s.showError = [said = screenSaid](const QString& text) { said->push_back(text); };
        s.printCheck = [](const OrderPostDto&, bool, bool, bool) {};
        s.printerOpenDrawer = [] {};
        s.companionOpenDrawer = []() -> QCoro::Task<bool> { co_return true; };
        return s;
    }

    std::optional<OrderStatus> listedStatus(std::int64_t orderId) {
        const auto order = store().findOrder(orderId);
        return order ? std::optional(order->orderStatus) : std::nullopt;
    }

    // The query items of the journal's requests with this method and path.
    QList<QUrlQuery> queries(const QByteArray& method, const QString& path) {
        QList<QUrlQuery> out;
        for (const auto& entry : sim.journal().matching(method, path))
            out << QUrlQuery(QString::fromUtf8(entry.rawQuery()));
        return out;
    }
    int statusRequestsFor(std::int64_t orderId) {
        int n = 0;
        for (const auto& q : queries("PUT", QStringLiteral("/v1/mobile/orders/UpdateOrderStatus")))
            n += q.queryItemValue(QStringLiteral("orderId")) == QString::number(orderId);
        return n;
    }
    int getsOf(std::int64_t orderId) {
        return static_cast<int>(
            sim.journal().matching("GET", QStringLiteral("/v1/mobile/orders/%1").arg(orderId)).size());
    }

    std::unique_ptr<SimHub> hub;
    std::shared_ptr<orderstest::PrintLog> prints = std::make_shared<orderstest::PrintLog>();
    std::shared_ptr<orderstest::SoundLog> sounds = std::make_shared<orderstest::SoundLog>();
    // The messages of failed status steps.
    std::shared_ptr<std::vector<QString>> errors = std::make_shared<std::vector<QString>>();
    std::shared_ptr<std::vector<QString>> screenSaid = std::make_shared<std::vector<QString>>();
};
