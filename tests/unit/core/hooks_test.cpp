#include "hooks/backend_reachability.h"
#include "hooks/connectivity_hook.h"
#include "hooks/connectivity_state.h"
#include "hooks/debouncer.h"
#include "hooks/loading_state.h"
#include "hooks/privacy_policy.h"
#include "hooks/toast_view.h"
#include "providers/service_locator.h"
#include "router/router.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class FakeMonitor : public ConnectivityMonitor {
public:
    explicit FakeMonitor(QList<ConnectivityResult> first) : m_first(std::move(first)) {}
    QCoro::Task<QList<ConnectivityResult>> checkConnectivity() override { co_return m_first; }
    void report(QList<ConnectivityResult> results) { emit connectivityChanged(results); }

private:
    QList<ConnectivityResult> m_first;
};

TEST(Hooks, TimerLoadingRestartsItsDelay) {
    LoadingState::timerLoadingDelay = 1000ms;
    LoadingState loading;
    loading.timerLoading();
    QTest::qWait(600);
    loading.timerLoading();
    QTest::qWait(600);
    EXPECT_TRUE(loading.isLoading());
    QTRY_VERIFY_WITH_TIMEOUT(!loading.isLoading(), 2000);
    LoadingState::timerLoadingDelay = 3000ms;
}

TEST(Hooks, DebouncerRunsOnlyTheLastActionOnce) {
    Debouncer debouncer(150ms);
    QStringList ran;
    QElapsedTimer clock;
    qint64 lastCall = 0;
    qint64 ranAt = 0;
    clock.start();
    for (const char* name : {"a", "b", "c"}) {
        lastCall = clock.elapsed();
        debouncer.run([&, name] {
            ran << QString::fromLatin1(name);
            ranAt = clock.elapsed();
        });
    }
    QTRY_COMPARE_WITH_TIMEOUT(ran.size(), 1, 2000);
    QTest::qWait(200);
    EXPECT_EQ(ran, QStringList({"c"}));
    EXPECT_GE(ranAt - lastCall, 150);
    debouncer.run([&] { ran << QStringLiteral("cancelled"); });
    debouncer.cancel();
    QTest::qWait(250);
    EXPECT_EQ(ran, QStringList({"c"}));
}

TEST(Hooks, OneToastAtATime) {
    auto& toast = ToastView::instance();
    ToastView::visibleFor = 1000ms;
    toast.attachHost(true);
    QSignalSpy slideOuts(&toast, &ToastView::slideOutStarted);
    toast.show(QStringLiteral("first"), ToastMessageType::ERROR);
    QTest::qWait(600);
    // A new toast replaces the shown one without its slide-out and restarts the time.
    toast.show(QStringLiteral("second"), ToastMessageType::WARNING);
    EXPECT_EQ(slideOuts.count(), 0);
    EXPECT_EQ(toast.message(), QStringLiteral("second"));
    QTest::qWait(600);
    EXPECT_EQ(slideOuts.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(slideOuts.count(), 1, 2000);
    EXPECT_TRUE(toast.isVisible());
    toast.slideOutFinished();
    EXPECT_FALSE(toast.isVisible());

    // A controller that goes slides its toast out.
    toast.show(QStringLiteral("third"), ToastMessageType::WELL_DONE);
    { ToastController controller; }
    EXPECT_EQ(slideOuts.count(), 2);
    toast.slideOutFinished();
    EXPECT_FALSE(toast.isVisible());
    toast.attachHost(false);
    ToastView::visibleFor = 5000ms;
}

// A message staff must act on (the drawer did not open, a slip did not print) comes before routine
// toasts and stays until staff close it or its trouble is over: no time and no screen closing under
// it takes it away. A routine toast raised meanwhile waits behind it (counted), however long, and
// shows in its turn once the ones in front went. The same subject (its text, or a printer's key) is there
// once: a new message about it replaces the one shown or waiting and comes forward.
TEST(Hooks, ALastingMessageComesFirstAndStaysUntilClosedOrSettled) {
    auto& toast = ToastView::instance();
    ToastView::visibleFor = 200ms;
    toast.attachHost(true);
    toast.showLasting(QStringLiteral("drawer"), ToastMessageType::ERROR);
    { ToastController screen; }
    EXPECT_EQ(toast.message(), QStringLiteral("drawer"));
    toast.show(QStringLiteral("paid"), ToastMessageType::WELL_DONE);
    EXPECT_EQ(toast.message(), QStringLiteral("drawer")) << "the routine toast waits behind";
    EXPECT_EQ(toast.heldCount(), 1);
    QTest::qWait(3 * 200);
    EXPECT_FALSE(toast.isSlidingOut());
    EXPECT_TRUE(toast.isLasting());
    EXPECT_EQ(toast.heldCount(), 1) << "a routine toast waits in turn, however long";

    const struct {
        const char* why;
        std::function<void()> raise;
        QString shown;
        int held;
    } steps[] = {
        {"the same message again is not stacked",
         [&] { toast.showLasting(QStringLiteral("drawer"), ToastMessageType::ERROR); }, "drawer", 1},
        {"a printer's message over it",
         [&] {
             toast.showLasting(QStringLiteral("K: 1"), ToastMessageType::ERROR, QStringLiteral("printer:K"));
         },
         "K: 1", 2},
        {"the printer's message kept up to date, in place",
         [&] {
             toast.showLasting(QStringLiteral("K: 1, 2"), ToastMessageType::ERROR,
                               QStringLiteral("printer:K"));
         },
         "K: 1, 2", 2},
        {"the drawer again comes forward, not twice",
         [&] { toast.showLasting(QStringLiteral("drawer"), ToastMessageType::ERROR); }, "drawer", 2},
        {"the printer's message updated while it waits",
         [&] {
             toast.showLasting(QStringLiteral("K: 1, 2, 3"), ToastMessageType::ERROR,
                               QStringLiteral("printer:K"));
         },
         "K: 1, 2, 3", 2},
        {"a routine toast that settles the printer ends its message and waits behind the drawer",
         [&] {
             toast.show(QStringLiteral("K is back"), ToastMessageType::WELL_DONE,
                        QStringLiteral("printer:K"));
         },
         "drawer", 2},
        {"the drawer's trouble is over: the routine toasts show in the order they came",
         [&] { toast.settle(QStringLiteral("drawer")); }, "paid", 1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.why);
        step.raise();
        EXPECT_EQ(toast.message(), step.shown);
        EXPECT_EQ(toast.heldCount(), step.held);
    }
    QTRY_VERIFY_WITH_TIMEOUT(toast.isSlidingOut(), 2000);
    toast.slideOutFinished();
    EXPECT_EQ(toast.message(), QStringLiteral("K is back"));
    EXPECT_EQ(toast.heldCount(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(toast.isSlidingOut(), 2000);
    toast.slideOutFinished();
    EXPECT_FALSE(toast.isVisible());
    toast.attachHost(false);
    ToastView::visibleFor = 5000ms;
}

// A lasting message closed while it slides out is gone for good: the next one does not bring it
// back. A refusal behind a lasting message, older than its own time when the lasting one is closed
// and its screen gone, still shows then; a staff tap on close takes nothing while a message is new.
TEST(Hooks, AClosedMessageStaysClosedAndTheCountFollowsWhatWaits) {
    auto& toast = ToastView::instance();
    ToastView::visibleFor = 200ms;
    toast.attachHost(true);
    toast.showLasting(QStringLiteral("drawer"), ToastMessageType::ERROR);
    toast.close();
    EXPECT_TRUE(toast.isSlidingOut());
    toast.showLasting(QStringLiteral("K: 1"), ToastMessageType::ERROR, QStringLiteral("printer:K"));
    EXPECT_EQ(toast.message(), QStringLiteral("K: 1"));
    EXPECT_EQ(toast.heldCount(), 0) << "the closed message does not wait";
    toast.close();
    toast.slideOutFinished();
    EXPECT_FALSE(toast.isVisible()) << "the message closed first did not come back";

    toast.showLasting(QStringLiteral("Order 5 - 5: not paid"), ToastMessageType::ERROR);
    toast.show(QStringLiteral("Order 6 - 6: cannot be split"), ToastMessageType::ERROR);
    EXPECT_EQ(toast.heldCount(), 1);
    { ToastController screen; }
    QTest::qWait(2 * 200);
    EXPECT_EQ(toast.heldCount(), 1);
    toast.close();
    toast.slideOutFinished();
    EXPECT_EQ(toast.message(), QStringLiteral("Order 6 - 6: cannot be split"));

    const auto keptSettle = ToastView::actionSettleTime;
    const auto restore = qScopeGuard([keptSettle] { ToastView::actionSettleTime = keptSettle; });
    ToastView::actionSettleTime = 500ms;
    toast.clearAll();
    toast.showLasting(QStringLiteral("Order 7 - 7: give 3.50 back"), ToastMessageType::WARNING);
    QTest::qWait(550);
    toast.closePressed();
    toast.showLasting(QStringLiteral("Order 8 - 8: give 2.00 back"), ToastMessageType::WARNING);
    QTest::qWait(250);
    toast.closePressed();
    EXPECT_EQ(toast.message(), QStringLiteral("Order 8 - 8: give 2.00 back")) << "a second tap 250 ms later";
    EXPECT_FALSE(toast.isSlidingOut());
    QTest::qWait(300);
    toast.closePressed();
    EXPECT_TRUE(toast.isSlidingOut());
    toast.clearAll();
    toast.attachHost(false);
    ToastView::visibleFor = 5000ms;
}

// Thirteen presses within two seconds: twelve routine refusals naming their orders and, among them,
// one money stop. The money message is the one shown, with the count of what waits behind it: the
// refusal it covered and those after it, which come in turn once it is closed; a button on a lasting message
// takes no press while its message is new (a replacement under the finger included), then runs once and the
// message goes.
TEST(Hooks, TheMoneyMessageIsShownFirstWithTheCountOfTheRest) {
    auto& toast = ToastView::instance();
    for (int press = 1; press <= 13; ++press) {
        if (press == 7)
            toast.showLasting(QStringLiteral("Order 7 - 7: 3.50 is still unpaid"), ToastMessageType::ERROR,
                              QStringLiteral("money:7"));
        else
            toast.show(QStringLiteral("Order %1 - %1: already done on another device").arg(press),
                       ToastMessageType::ERROR);
    }
    EXPECT_EQ(toast.message(), QStringLiteral("Order 7 - 7: 3.50 is still unpaid"));
    EXPECT_TRUE(toast.isLasting());
    EXPECT_EQ(toast.heldCount(), 7);
    toast.close();
    EXPECT_EQ(toast.message(), QStringLiteral("Order 6 - 6: already done on another device"));
    EXPECT_FALSE(toast.isLasting());
    EXPECT_EQ(toast.heldCount(), 6);
    toast.clearAll();

    // Wide against a busy machine's late timers: the presses below come well inside it.
    const auto keptSettle = ToastView::actionSettleTime;
    const auto restore = qScopeGuard([keptSettle] { ToastView::actionSettleTime = keptSettle; });
    ToastView::actionSettleTime = 500ms;
    int ran = 0;
    const auto printerBack = [&](int missed) {
        toast.showLasting(
            QStringLiteral("K answers again"), ToastMessageType::WARNING, QStringLiteral("printer:K"),
            ToastAction{QStringLiteral("Print the %1 missed kitchen slips").arg(missed), [&] { ++ran; }});
    };
    printerBack(2);
    toast.runAction();
    EXPECT_EQ(ran, 0) << "pressed as it showed";
    // Settled, then worded again with one more missed slip just before the press lands: new again.
    QTest::qWait(550);
    printerBack(3);
    QTest::qWait(100);
    toast.runAction();
    EXPECT_EQ(ran, 0) << "pressed 100 ms after it was replaced";
    EXPECT_EQ(toast.actionLabel(), QStringLiteral("Print the 3 missed kitchen slips"));
    QTest::qWait(550);
    toast.runAction();
    toast.runAction();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(toast.isVisible()) << "the message went with its press";
    toast.clearAll();
    EXPECT_FALSE(toast.isVisible());
}

class Connectivity : public ::testing::Test {
protected:
    void SetUp() override {
        ServiceLocator::instance().reset();
        router().reset();
        router().attachNavigator();
        ConnectivityHook::onlineBannerFor = 200ms;
    }
    void TearDown() override {
        ServiceLocator::instance().reset();
        router().reset();
        ConnectivityHook::onlineBannerFor = 3000ms;
    }
    FakeMonitor* start(QList<ConnectivityResult> first) {
        auto monitor = std::make_unique<FakeMonitor>(std::move(first));
        auto* raw = monitor.get();
        ServiceLocator::instance().registerSingleton<ConnectivityState>(
            new ConnectivityState(std::move(monitor)));
        return raw;
    }
};

TEST_F(Connectivity, ChangesArePublishedOnceAndShownAsBanners) {
    auto* monitor = start({ConnectivityResult::none});
    auto& state = ServiceLocator::instance().get<ConnectivityState>();
    QSignalSpy published(&state, &ConnectivityState::connectionChange);
    ConnectivityHook hook;
    EXPECT_EQ(state.hasConnection(), false);
    EXPECT_FALSE(hook.bannerVisible());

    monitor->report({ConnectivityResult::bluetooth, ConnectivityResult::other});
    EXPECT_EQ(published.count(), 0);
    monitor->report({ConnectivityResult::wifi});
    monitor->report({ConnectivityResult::ethernet});
    ASSERT_EQ(published.count(), 1);
    EXPECT_TRUE(hook.bannerVisible());
    EXPECT_FALSE(hook.offline());
    QTRY_VERIFY_WITH_TIMEOUT(!hook.bannerVisible(), 1000);

    monitor->report({ConnectivityResult::none});
    EXPECT_TRUE(hook.offline());
    QTest::qWait(300);
    EXPECT_TRUE(hook.bannerVisible());
    monitor->report({ConnectivityResult::vpn});
    EXPECT_FALSE(hook.offline());
    EXPECT_EQ(published.count(), 3);

    // A late subscriber first gets the last published value.
    bool last = false;
    QObject context;
    state.subscribe(&context, [&](bool value) { last = value; });
    EXPECT_TRUE(last);
}

// With the network up and only the backend silent, the banner names the server, not the
// internet; a lost network is told as such.
TEST_F(Connectivity, ASilentServerIsNotToldAsALostNetwork) {
    auto* monitor = start({ConnectivityResult::wifi});
    ConnectivityHook hook;
    QTest::qWait(0);
    BackendReachability::instance().report(false);
    EXPECT_TRUE(hook.bannerVisible());
    EXPECT_TRUE(hook.offline());
    EXPECT_TRUE(hook.byServer());
    BackendReachability::instance().report(true);
    EXPECT_FALSE(hook.offline());
    EXPECT_TRUE(hook.byServer());

    monitor->report({ConnectivityResult::none});
    EXPECT_TRUE(hook.offline());
    EXPECT_FALSE(hook.byServer());
    monitor->report({ConnectivityResult::wifi});
}

TEST_F(Connectivity, NoBannerBeforeTheNavigatorExists) {
    router().detachNavigator();
    auto* monitor = start({ConnectivityResult::mobile});
    ConnectivityHook hook;
    monitor->report({ConnectivityResult::none});
    EXPECT_FALSE(hook.bannerVisible());
}
} // namespace

namespace {
// The platform launcher is replaced: no test opens a browser or leaves the machine.
class PrivacyPolicyTest : public ::testing::Test {
protected:
    void SetUp() override { saved = UrlLauncher::current(); }
    void TearDown() override {
        UrlLauncher::current() = saved;
        PrivacyPolicy::instance().closeFallback();
    }
    UrlLauncher saved;
    QList<QUrl> launched;
};

QCoro::Task<> openAndMark(PrivacyPolicy& policy, bool& done) {
    co_await policy.openPrivacyPolicy();
    done = true;
}

TEST_F(PrivacyPolicyTest, OpensTheInstallationsAddressOrShowsItToCopy) {
    auto& policy = PrivacyPolicy::instance();
    UrlLauncher::current() = {[](const QUrl&) { return true; },
                              [this](const QUrl& url) {
                                  launched << url;
                                  return true;
                              }};
    QCoro::waitFor(policy.openPrivacyPolicy());
    EXPECT_EQ(launched, QList<QUrl>{QUrl(policy.address())});
    EXPECT_FALSE(policy.fallbackVisible());

    // The platform cannot open it, or says it can and then fails: the dialog
    // shows the address until it is closed.
    for (bool canLaunch : {false, true}) {
        UrlLauncher::current() = {[canLaunch](const QUrl&) { return canLaunch; },
                                  [](const QUrl&) { return false; }};
        bool done = false;
        openAndMark(policy, done);
        EXPECT_TRUE(policy.fallbackVisible());
        EXPECT_FALSE(done);
        policy.closeFallback();
        QTRY_VERIFY_WITH_TIMEOUT(done, 1000);
        EXPECT_FALSE(policy.fallbackVisible());
    }
}

TEST_F(PrivacyPolicyTest, OnlyWebAddressesGoToThePlatform) {
    const auto& canLaunch = saved.canLaunch;
    EXPECT_TRUE(canLaunch(QUrl(QStringLiteral("https://127.0.0.1/privacy_policy.pdf"))));
    EXPECT_FALSE(canLaunch(QUrl(QStringLiteral("file:///etc/passwd"))));
    EXPECT_FALSE(canLaunch(QUrl(QStringLiteral("javascript:alert(1)"))));
}
} // namespace
