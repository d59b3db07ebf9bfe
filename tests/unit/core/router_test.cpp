/*
 * Drives the process-wide router without showing any screen: routes are pushed, and the tests read
 * back the stack, the page built for a route and the text form of its arguments. The guard on
 * routes decides by the user held in AuthState, so the fixture registers a fresh one in the
 * locator for each test. A test that expects a push to succeed has to call signIn() first. The
 * navigator is left unattached, and only the test about the current context attaches it.
 */
#include "providers/service_locator.h"
#include "router/router.h"
#include "router/screen_service.h"
#include "store/auth/auth_state.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class RouterTest : public ::testing::Test {
protected:
    // The locator is emptied first because it refuses a second registration of the same type.
    void SetUp() override {
        ServiceLocator::instance().reset();
        ServiceLocator::instance().registerSingleton<AuthState>(new AuthState());
        router().reset();
    }
    void TearDown() override {
        ServiceLocator::instance().reset();
        router().reset();
    }
    void signIn() { ServiceLocator::instance().get<AuthState>().setCurrentUser(UserModel{.id = 7}); }
    // Bottom of the stack first, so the last name is the route on top.
    QStringList names() {
        QStringList out;
        for (const auto& r : router().stack())
            out << r.name;
        return out;
    }
};

TEST_F(RouterTest, GuardBringsTheInitialRouteBackWhileNobodyIsSignedIn) {
    // A refused push still changes the stack: the starting InitialRoute stays and the guard puts
    // another one over it.
    EXPECT_FALSE(router().push(DashboardRoute()));
    EXPECT_EQ(names(), QStringList({"InitialRoute", "InitialRoute"}));
    EXPECT_EQ(toText(router().stack().back().args),
              "InitialRouteArgs{key: null, showCashboxCloseToast: false, isShowSessionClosedToast: false}");

    signIn();
    EXPECT_TRUE(router().push(DashboardRoute()));
    EXPECT_TRUE(router().push(DineinOrderRoute()));
    ServiceLocator::instance().get<AuthState>().setCurrentUser(std::nullopt);
    EXPECT_FALSE(router().push(PickupRoute()));
    // The dashboard and the dine-in page are gone, the two InitialRoute entries under them stay
    // and the guard adds one more: three in all.
    EXPECT_EQ(names(), QStringList({"InitialRoute", "InitialRoute", "InitialRoute"}));
}

TEST_F(RouterTest, PushAndPopAllLeavesOneRoute) {
    signIn();
    router().push(DashboardRoute());
    router().push(DeliveryOrderRoute());
    // The new route replaces everything, the InitialRoute at the bottom included, so one entry is
    // left and not two. waitFor() runs the coroutine to its end before the stack is read.
    QCoro::waitFor(ScreenService::pushAndPopAll(InitialRoute()));
    ASSERT_EQ(names(), QStringList({"InitialRoute"}));
    const auto& args = std::get<InitialRouteArgs>(router().stack().front().args);
    EXPECT_FALSE(args.showCashboxCloseToast);
    EXPECT_FALSE(args.isShowSessionClosedToast);

    router().push(DashboardRoute());
    router().push(QuickOrderRoute());
    // The named route itself stays: of InitialRoute, DashboardRoute and QuickOrderRoute only the
    // last one goes.
    router().popUntilRouteWithName(QStringLiteral("DashboardRoute"));
    EXPECT_EQ(names(), QStringList({"InitialRoute", "DashboardRoute"}));
}

TEST_F(RouterTest, PagesGetOnlyTheirArguments) {
    // Only names are compared, so "order" counts as handed over even though it has no value here.
    const auto props = [](const PageRouteInfo& r) { return buildPage(r).properties.keys(); };
    EXPECT_EQ(props(DineinOrderRoute(std::nullopt, true, true)), QStringList({"isPay", "order"}));
    EXPECT_EQ(buildPage(DineinOrderRoute(std::nullopt, true, true)).properties.value("isPay"), true);
    EXPECT_EQ(props(PickupRoute(std::nullopt, true, true)), QStringList({"order"}));
    EXPECT_EQ(props(QuickOrderRoute(std::nullopt, true)), QStringList({"order"}));

    // A route that carries a name but no arguments: the delivery page falls back to its defaults,
    // while the new order page has no default for its type and throws.
    PageRouteInfo bare;
    bare.name = QStringLiteral("DeliveryOrderRoute");
    const auto delivery = buildPage(bare);
    EXPECT_EQ(delivery.pageName, QStringLiteral("DeliveryOrderPage"));
    EXPECT_FALSE(delivery.properties.value("order").isValid());
    EXPECT_EQ(delivery.properties.value("isEdit"), false);

    bare.name = QStringLiteral("NewOrderRoute");
    EXPECT_THROW(buildPage(bare), RouterError);
    const auto newOrder = buildPage(NewOrderRoute(OrderType::Online));
    EXPECT_EQ(newOrder.properties.value("type"), QStringLiteral("Online"));
    EXPECT_EQ(newOrder.properties.value("isPay"), false);
}

TEST_F(RouterTest, RouteTableAndTextForms) {
    EXPECT_EQ(createOrderRoute(OrderType::Delivery).name, QStringLiteral("DeliveryOrderRoute"));
    EXPECT_EQ(createOrderRoute(OrderType::DineIn).name, QStringLiteral("DineinOrderRoute"));
    EXPECT_EQ(createOrderRoute(OrderType::PickUp).name, QStringLiteral("PickupRoute"));
    EXPECT_EQ(createOrderRoute(OrderType::Quick).name, QStringLiteral("QuickOrderRoute"));
    EXPECT_EQ(createOrderRoute(OrderType::Online).name, QStringLiteral("NewOrderRoute"));
    EXPECT_FALSE(InitialRoute().isGuarded());
    EXPECT_TRUE(MenuRoute().isGuarded());
    EXPECT_TRUE(DashboardRoute().isGuarded());
    EXPECT_TRUE(NewOrderRoute(OrderType::Online).isFullscreenDialog());
    EXPECT_EQ(
        toText(NewOrderRoute(OrderType::Online).args),
        "NewOrderRouteArgs{type: OrderType.Online, order: null, isPay: false, isEdit: false, key: null}");
    EXPECT_EQ(toText(DeliveryOrderRoute(std::nullopt, true).args),
              "DeliveryOrderRouteArgs{key: null, order: null, isEdit: true}");
    EXPECT_EQ(toText(MenuRoute().args), "null");
}

// Every page the route table builds is found as its own QML file, not the placeholder.
TEST_F(RouterTest, EveryRoutedPageHasItsFile) {
    for (const char* page : {"InitialPage", "DashboardPage", "MenuPage", "EditMenuPage", "OrderHistoryPage",
                             "ShiftPage", "PrintersPage", "SettingsPage", "NewOrderPage", "DeliveryOrderPage",
                             "DineinOrderPage", "PickupPage", "QuickOrderPage"}) {
        const QString url = Router::pageUrl(QString::fromLatin1(page));
        EXPECT_TRUE(url.endsWith(QLatin1Char('/') + QLatin1String(page) + QLatin1String(".qml"))) << page;
        // QFile knows resources as ":/..." and not as "qrc:/...", so the first three characters
        // are cut off.
        EXPECT_TRUE(QFile::exists(url.mid(3))) << page;
    }
}

TEST_F(RouterTest, CurrentContextNeedsTheNavigator) {
    EXPECT_THROW(ScreenService::currentContext(), RouterError);
    router().attachNavigator();
    EXPECT_NO_THROW(ScreenService::currentContext());
}
} // namespace
