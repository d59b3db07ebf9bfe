/*
 * Checks how the start page picks its content and its closing message. The page shows "loading"
 * until start() has read the stored token, then "pin" or "login". The read waits for the first
 * frame when a window is held by FirstFrame, and the page's flags choose which toast appears after
 * a delay. Reading and toasts are asynchronous, so the tests wait on conditions.
 */
#include "hooks/toast_view.h"
#include "pages/initial_page/initial_page_state.h"
#include "providers/first_frame.h"
#include "providers/package_info.h"
#include "support/coro_wait.h"
#include "support/preferences_fixture.h"
#include "utils/secure_token_store.h"
#include "support/wait_until.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QQuickWindow>
#include <QTest>

namespace {

class StartPage : public PreferencesFixture {
protected:
    void TearDown() override {
        // The delay is static and one test shortens it; setting it back here works even when that
        // test stops early on a failed assertion.
        InitialPageState::toastDelay = std::chrono::milliseconds(400);
        PreferencesFixture::TearDown();
    }
};

TEST_F(StartPage, TheStoredTokenChoosesLoginOrPin) {
    // The empty run must come first, as the token stored in the second run would otherwise still
    // be there.
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "token stored" : "nothing stored");
        if (stored)
            waitForTask(StorageUtils::setMainAccessToken(QStringLiteral("stored-token")));
        InitialPageState page;
        EXPECT_EQ(page.content(), QStringLiteral("loading")) << "before the token is read";
        page.start();
        ASSERT_TRUE(waitUntil([&] { return !page.loadingState()->isLoading(); }));
        EXPECT_EQ(page.content(), stored ? QStringLiteral("pin") : QStringLiteral("login"));
        EXPECT_EQ(page.loginState()->hasToken(), stored);

        // Asking for the PIN shows it in both runs, even with no token stored.
        page.loginState()->setOpenPin(true);
        EXPECT_EQ(page.content(), QStringLiteral("pin"));
    }
}

// The first frame, the busy page, does not wait for the keyring (its libraries, the session bus):
// the token is read once that frame is out.
TEST_F(StartPage, TheTokenIsReadOnceTheFirstFrameIsOut) {
    auto& starter = SecureTokenStore::jobStarter();
    // A copy of the real starter, needed both to forward the jobs and to put it back.
    const auto original = starter;
    int jobs = 0;
    starter = [&](QKeychain::Job* job) {
        ++jobs;
        original(job);
    };
    QQuickWindow window;
    window.resize(40, 30);
    // The hold must be in place before start(), or the read would not wait for the window.
    FirstFrame::holdUntilShown(window);
    InitialPageState page;
    page.start();
    // Runs the event loop for a while, so a job started too early would be counted.
    QTest::qWait(50);
    EXPECT_EQ(jobs, 0);
    EXPECT_EQ(page.content(), QStringLiteral("loading"));

    window.show();
    EXPECT_TRUE(waitUntil([&] { return !page.loadingState()->isLoading(); }));
    // The replacement refers to the local counter, so it must not outlive the test. The wait above
    // uses EXPECT, not ASSERT, so a timeout still gets here.
    starter = original;
    EXPECT_EQ(jobs, 1);
    EXPECT_EQ(page.content(), QStringLiteral("login"));
}

TEST_F(StartPage, RouteFlagsChooseTheMessage) {
    struct Case {
        bool cashbox, session;
        const char* key;
    };
    // When both flags are set, the shift message wins.
    const Case cases[] = {{false, false, ""},
                          {true, false, "cashdesk.cashdeskClosed"},
                          {false, true, "cashdesk.shiftClosed"},
                          {true, true, "cashdesk.shiftClosed"}};
    for (const auto& c : cases)
        EXPECT_EQ(InitialPageState::messageKey(c.cashbox, c.session), QLatin1String(c.key));

    InitialPageState::toastDelay = std::chrono::milliseconds(10);
    // The toast view is shared between tests, so a new toast is recognised by a changed serial.
    const int before = ToastView::instance().serial();
    InitialPageState page;
    // Flags are set by property name before start(). Qt would accept a misspelt name as a dynamic
    // property, and the toast would then be missing.
    page.setProperty("showCashboxCloseToast", true);
    page.setProperty("isShowSessionClosedToast", true);
    page.start();
    ASSERT_TRUE(waitUntil([&] { return ToastView::instance().serial() != before; }));
    EXPECT_EQ(ToastView::instance().message(), QStringLiteral("cashdesk.shiftClosed"));
    EXPECT_EQ(ToastView::instance().type(), ToastMessageType::WELL_DONE);
}

TEST(PackageInfoLine, VersionAndBuildNumber) {
    EXPECT_EQ(PackageInfo::versionLineOf(QStringLiteral("3.7.9"), QStringLiteral("78")),
              QStringLiteral("Version: 3.7.9 (78)"));
}

} // namespace
