#include "hooks/connectivity_state.h"
#include "pages/dashboard/dashboard_page_state.h"
#include "providers/app_lifecycle.h"
#include "providers/register_services.h"
#include "providers/service_locator.h"
#include "router/router.h"
#include "store/auth/auth_state.h"
#include "support/empty_locator_fixture.h"

namespace {

class Lifecycle : public EmptyLocatorFixture {
protected:
    void SetUp() override {
        EmptyLocatorFixture::SetUp();
        registerStores();
        router().reset();
        AppLifecycle::instance().setState(AppLifecycle::State::resumed);
    }
    void TearDown() override {
        router().reset();
        EmptyLocatorFixture::TearDown();
    }
};

// The dashboard listens while it is shown.
TEST_F(Lifecycle, OnlyLeavingThePausedStateRestartsTheSession) {
    auto& locator = ServiceLocator::instance();
    locator.get<AuthState>().setCurrentUser(UserModel{.id = 7});
    router().push(DashboardRoute());
    DashboardPageState dashboard;
    auto* auth = &locator.get<AuthState>();

    // Losing focus or being minimised is no pause.
    for (auto qtState : {Qt::ApplicationInactive, Qt::ApplicationHidden, Qt::ApplicationActive})
        AppLifecycle::instance().setState(AppLifecycle::fromQt(qtState));
    AppLifecycle::instance().setState(AppLifecycle::State::paused);
    QCoreApplication::processEvents();
    EXPECT_EQ(&locator.get<AuthState>(), auth);
    EXPECT_EQ(router().topRouteName(), QStringLiteral("DashboardRoute"));

    AppLifecycle::instance().setState(AppLifecycle::State::resumed);
    QCoreApplication::processEvents();
    EXPECT_NE(&locator.get<AuthState>(), auth);
    EXPECT_EQ(router().depth(), 1);
    EXPECT_EQ(router().topRouteName(), QStringLiteral("InitialRoute"));
}
} // namespace
