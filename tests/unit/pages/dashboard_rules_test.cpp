/*
 * Checks the rules behind the dashboard: which buttons, drawer entries and platform filters are
 * offered, how a long entity name is cut, and what starting a new order does. The first group
 * calls plain functions and compares their lists, order included. The CreateOrder tests need
 * registered stores, a current branch and a router with the dashboard open, which their fixture
 * prepares. They judge the outcome by the router's top route and the last toast.
 */
#include "hooks/toast_view.h"
#include "pages/dashboard/app_bar_rules.h"
#include "pages/dashboard/board_filter_choices.h"
#include "pages/dashboard/create_order.h"
#include "pages/dashboard/dashboard_sections.h"
#include "providers/register_services.h"
#include "providers/service_locator.h"
#include "providers/translation/translate_key.h"
#include "router/router.h"
#include "store/auth/auth_state.h"
#include "support/empty_locator_fixture.h"

#include <gtest/gtest.h>

namespace {

using B = AppBarMenuEnum;

TEST(DashboardRules, ButtonRow) {
    const std::vector<B> all = {B::Search, B::Filter, B::Cashbox, B::Delivery,  B::DineIn,
                                B::PickUp, B::Quick,  B::Online,  B::SwitchUser};
    const std::vector<B> noCashbox = {B::Delivery, B::DineIn, B::SwitchUser};
    const std::vector<B> noSwitchUser = {B::Cashbox, B::Quick};
    struct Case {
        const char* name;
        bool open;
        std::vector<B> active;
        std::vector<B> expected;
    };
    // While open, the row is the settings' list unchanged. While closed, the settings decide only
    // about Cashbox; SwitchUser is added in each closed case, so the row does not come out empty.
    const Case cases[] = {
        {"open: the settings' list in its order", true, all, all},
        {"open, SwitchUser off: it is gone", true, noSwitchUser, noSwitchUser},
        {"open, all off: empty", true, {}, {}},
        {"closed: Cashbox, then SwitchUser", false, all, {B::Cashbox, B::SwitchUser}},
        {"closed, Cashbox off: SwitchUser only", false, noCashbox, {B::SwitchUser}},
        {"closed, SwitchUser off: still shown", false, noSwitchUser, {B::Cashbox, B::SwitchUser}},
        {"closed, all off: SwitchUser", false, {}, {B::SwitchUser}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(appBarButtonRow(c.open, c.active), c.expected) << c.name;
}

TEST(DashboardRules, BusinessEntityNameIsCutAfterThirtyCharacters) {
    // The length is counted in QString characters, where Ü is one; in UTF-8 bytes the same name
    // would be 31 long.
    const QString thirty = QStringLiteral("Quorvel Kitchen and Bar OÜ 123");
    ASSERT_EQ(thirty.size(), 30);
    EXPECT_EQ(shortenedEntityName(thirty), thirty);
    // The dots come on top of the thirty characters kept, so the result is 33 long.
    EXPECT_EQ(shortenedEntityName(thirty + QStringLiteral("4")), thirty + QStringLiteral("..."));
    EXPECT_EQ(shortenedEntityName(QString()), QString());
}

TEST(DashboardRules, DrawerEntriesFollowThePermissionAndKeepTheirSectionIndex) {
    UserModel waiter{.id = 2};
    waiter.permissions =
        ImmList<PermissionModel>({PermissionModel{1, PermissionType::VIEW_POS_ORDERS, "Pos"}});
    UserModel manager = waiter;
    // Replaces the waiter's list instead of adding to it, so the Shifts entry is shown to depend
    // on VIEW_POS_SESSIONS alone.
    manager.permissions =
        ImmList<PermissionModel>({PermissionModel{1, PermissionType::VIEW_POS_SESSIONS, "Pos"}});
    using D = DrawerItems;
    EXPECT_EQ(drawerEntries(manager), (std::vector<D>{D::Dashboard, D::EditMenu, D::OrderHistory, D::Shifts,
                                                      D::Printers, D::Settings}));
    const auto five = drawerEntries(waiter);
    EXPECT_EQ(five, (std::vector<D>{D::Dashboard, D::EditMenu, D::OrderHistory, D::Printers, D::Settings}));
    EXPECT_EQ(drawerEntries(UserModel{.id = 3}), five) << "no permission list holds no permission";
    // The fourth row opens section 4, the printers.
    EXPECT_EQ(static_cast<int>(five[3]), 4);
    // The value of the entry, not its row, indexes both lists, so they must stay in the same
    // order. Row 3 taken as an index would open another section once Shifts is hidden.
    EXPECT_EQ(dashboardSections()[4].routeName, dashboardChildRouteNames()[4]);
}

TEST(DashboardRules, PlatformFilterChoicesFollowTheSubscriptions) {
    using P = PlatformFilterType;
    BranchModel branch;
    // No branch at all gives the same choices as a branch without subscriptions.
    EXPECT_EQ(platformFilterChoices(std::nullopt), (std::vector<P>{P::ALL, P::POS, P::SHOP}));
    EXPECT_EQ(platformFilterChoices(branch), (std::vector<P>{P::ALL, P::POS, P::SHOP}));
    branch.subscribedToWolt = true;
    EXPECT_EQ(platformFilterChoices(branch), (std::vector<P>{P::ALL, P::WOLT, P::POS, P::SHOP}));
    // Bolt is subscribed after Wolt here yet listed before it: the order of the choices is fixed.
    branch.subscribedToBolt = true;
    EXPECT_EQ(platformFilterChoices(branch), (std::vector<P>{P::ALL, P::BOLT, P::WOLT, P::POS, P::SHOP}));
}

// Starts each test with a signed-in user, the dashboard on top of the router and a known toast.
// The branch is left to the test, since dine-in depends on whether it has tables.
class CreateOrder : public EmptyLocatorFixture {
protected:
    void SetUp() override {
        EmptyLocatorFixture::SetUp();
        // Must come after the base set-up and before auth(), which fetches AuthState from the
        // locator these stores are registered in.
        registerStores();
        auth().setCurrentUser(UserModel{.id = 1});
        router().reset();
        router().push(DashboardRoute());
        // A marker: a test that still finds "none" knows that no toast was shown since. Without
        // it, a message left in the shared ToastView by an earlier test could be mistaken for a
        // new one.
        ToastView::instance().show(QStringLiteral("none"), ToastMessageType::WELL_DONE);
    }
    void TearDown() override {
        router().reset();
        EmptyLocatorFixture::TearDown();
    }
    AuthState& auth() { return ServiceLocator::instance().get<AuthState>(); }
    void branchWithTables(bool tables) {
        BranchModel branch;
        branch.id = 1;
        if (tables)
            branch.tables = ImmList<TableModel>({TableModel{.branchId = 1, .id = 5}});
        auth().setCurrentBranch(branch);
    }
};

TEST_F(CreateOrder, EachTypeOpensItsScreenOverTheDashboard) {
    branchWithTables(true);
    const std::pair<OrderType, const char*> table[] = {{OrderType::Delivery, "DeliveryOrderRoute"},
                                                       {OrderType::DineIn, "DineinOrderRoute"},
                                                       {OrderType::PickUp, "PickupRoute"},
                                                       {OrderType::Quick, "QuickOrderRoute"},
                                                       {OrderType::Online, "NewOrderRoute"}};
    for (const auto& [type, routeName] : table) {
        createOrder(type, true);
        EXPECT_EQ(router().topRouteName(), QString::fromLatin1(routeName));
        EXPECT_EQ(router().depth(), 3) << "pushed on the dashboard";
        // Goes back to the dashboard, so the next type starts from the same stack and the expected
        // depth stays 3.
        router().pop();
    }
    // The loop closed its last screen, so the online order is opened again to look at its
    // arguments.
    createOrder(OrderType::Online, true);
    // get_if gives null when the route holds arguments of another type; the assertion then ends
    // the test before they are used.
    const auto* args = std::get_if<NewOrderRouteArgs>(&router().stack().back().args);
    ASSERT_TRUE(args);
    EXPECT_EQ(args->type, OrderType::Online);
    EXPECT_FALSE(args->isPay);
    EXPECT_FALSE(args->isEdit);
    EXPECT_EQ(ToastView::instance().message(), QStringLiteral("none"));
}

TEST_F(CreateOrder, DineInWithoutTablesWarnsAndOfflineDoesNothing) {
    branchWithTables(false);
    // The second argument tells whether the app is online. Offline is tried first, while the toast
    // marker is untouched, so the same call made online further down shows the difference.
    createOrder(OrderType::DineIn, false);
    EXPECT_EQ(router().topRouteName(), QStringLiteral("DashboardRoute"));
    EXPECT_EQ(ToastView::instance().message(), QStringLiteral("none")) << "offline: not even the warning";
    createOrder(OrderType::Delivery, false);
    EXPECT_EQ(router().topRouteName(), QStringLiteral("DashboardRoute"));

    createOrder(OrderType::DineIn, true);
    EXPECT_EQ(router().topRouteName(), QStringLiteral("DashboardRoute"));
    EXPECT_EQ(ToastView::instance().type(), ToastMessageType::WARNING);
    // Compares with the translation of the key, so the check does not depend on the wording or the
    // language.
    EXPECT_EQ(ToastView::instance().message(), translateKey(QStringLiteral("errors.pleaseAddTable")));
}

} // namespace
