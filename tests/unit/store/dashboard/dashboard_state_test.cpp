/*
 * Drives DashboardState with a recorder in place of its outward calls and checks which calls it
 * makes, in what order and when. The recorder appends names to one shared log, and the tests empty
 * that log between steps so that a comparison covers just the calls since the last one. Failures
 * and waits are set on the recorder by the same names, which lets a test stop start-up or a tick
 * at a chosen step. SetUp registers the stores and a signed-in user before a dashboard is made.
 * Connectivity is driven by a monitor whose state the test switches.
 */
#include "hooks/connectivity_state.h"
#include "hooks/next_signal.h"
#include "hooks/toast_view.h"
#include "providers/register_services.h"
#include "providers/service_locator.h"
#include "providers/translation/translate_key.h"
#include "store/auth/auth_state.h"
#include "store/menu/menu_state.h"
#include "store/orders/orders_state.h"
#include "store/dashboard/dashboard_state.h"
#include "support/coro_wait.h"
#include "support/empty_locator_fixture.h"

#include <QTest>

#include <map>
#include <memory>

using namespace std::chrono_literals;

namespace {

// Records every call by name; a named call can be made to fail a number of
// times or to wait until it is released.
class RecordingCalls : public QObject {
    Q_OBJECT
public:
    QStringList log;
    // Counts down: orders set to 3 gives three refusals, and the fourth call goes through.
    std::map<QString, int> failures;
    // Only names that go through run() can wait; the plain void calls just log and return.
    QStringList held;

    // The name goes before the signal is sent, because a woken waiter checks the list again and
    // would go back to waiting if its name were still there.
    void release(const QString& name) {
        held.removeAll(name);
        emit released();
    }

    // The callbacks capture this recorder, so it must outlive the dashboard that receives them.
    // The fixture owns the recorder and the tests hold their dashboards as locals, which gives
    // that order.
    DashboardCalls calls() {
        DashboardCalls c;
        c.connectHub = [this](std::function<void()> onReconnect) {
            log << QStringLiteral("hub");
            // Kept so that a test can play the hub's reconnection by calling it by hand.
            hubReconnected = std::move(onReconnect);
        };
        c.initMenu = task("menu");
        c.initOptions = task("options");
        c.getSession = task("session");
        c.initOrders = task("orders");
        c.initDevice = task("device");
        c.initPrinters = [this](DashboardCalls::OnConnectResult onResult) {
            printerResult = std::move(onResult);
            return run(QStringLiteral("printers"));
        };
        c.initServiceStatus = [this] { log << QStringLiteral("serviceStatus"); };
        c.initCashDesk = [this] { log << QStringLiteral("cashDeskEvents"); };
        c.getNewOrders = task("newOrders");
        // The flag shows up in the log as a name: true gives allOrders, false gives
        // fourOrderLists.
        c.getAllOrders = [this](bool isFetchNew) {
            return run(isFetchNew ? QStringLiteral("allOrders") : QStringLiteral("fourOrderLists"));
        };
        // Answers without logging, so the expected lists hold no entry for this question.
        c.hasCurrentUserId = [this] { return userHasId; };
        c.reloadUserAndBranch = task("branch");
        c.getPlatformStatuses = [this] { log << QStringLiteral("platforms"); };
        c.reconnectHubIfDisconnected = task("reconnectHub");
        c.soundPlayer = [this] { log << QStringLiteral("sound"); };
        c.updateData = [this] { log << QStringLiteral("elapsed"); };
        c.getMenuRequest = task("menuRequest");
        c.disposeOrders = [this] { log << QStringLiteral("disposeOrders"); };
        return c;
    }

    std::function<void()> hubReconnected;
    DashboardCalls::OnConnectResult printerResult;
    bool userHasId = true;

signals:
    void released();

private:
    std::function<QCoro::Task<>()> task(const char* name) {
        const QString n = QString::fromLatin1(name);
        return [this, n] { return run(n); };
    }
    // Logs before it fails or waits, so refused and held attempts show in the log too. The name is
    // taken by value because the coroutine still needs it after it has been suspended.
    QCoro::Task<> run(QString name) {
        log << name;
        if (auto it = failures.find(name); it != failures.end() && it->second > 0) {
            --it->second;
            throw std::runtime_error("refused");
        }
        // The signal carries no name, so releasing one call wakes the others as well; the loop
        // sends those back to waiting.
        while (held.contains(name))
            co_await nextSignal(this, &RecordingCalls::released);
    }
};

// Answers the first check with wifi, then changes state only when a test calls report().
class SwitchableMonitor : public ConnectivityMonitor {
public:
    QCoro::Task<QList<ConnectivityResult>> checkConnectivity() override {
        co_return {ConnectivityResult::wifi};
    }
    void report(bool online) {
        emit connectivityChanged({online ? ConnectivityResult::wifi : ConnectivityResult::none});
    }
};

class DashboardStateTest : public EmptyLocatorFixture {
protected:
    // Stores user id 1 and signs the same user in, the state in which start-up is allowed to
    // proceed.
    void SetUp() override {
        EmptyLocatorFixture::SetUp();
        registerStores();
        StorageUtils::setUserId(1);
        ServiceLocator::instance().get<AuthState>().setCurrentUser(UserModel{.id = 1});
    }

    // The first timing is the tick interval, and one hour keeps the timer from ticking during a
    // test. The second scales the retry delays, so 0.001 makes them a matter of milliseconds.
    std::unique_ptr<DashboardState> make(DashboardState::Timings timings = {1h, 0.001}) {
        return std::make_unique<DashboardState>(recorder.calls(), timings);
    }

    QStringList takeLog() {
        QStringList out = recorder.log;
        recorder.log.clear();
        return out;
    }

    RecordingCalls recorder;
};

const QStringList startupOrder = {"hub",    "menu",     "options",       "session",       "orders",
                                  "device", "printers", "serviceStatus", "cashDeskEvents"};

TEST_F(DashboardStateTest, StartsTheStoresInOrderThenTheTimerAndConnectivity) {
    auto dashboard = make();
    waitForTask(dashboard->initState({}));
    EXPECT_EQ(takeLog(), startupOrder);
    EXPECT_TRUE(dashboard->isTimerRunning());
    EXPECT_TRUE(dashboard->hasConnectivitySubscription());
}

TEST_F(DashboardStateTest, WithoutAStoredUserIdSignsOutAndStartsNothing) {
    // A settings file with nothing in it hides the id that SetUp stored. The user signed in by
    // SetUp is still there, so the last check shows that start-up itself signed them out.
    StorageUtils::useSettingsFile(dir.filePath(QStringLiteral("nothing-stored.ini")));
    auto dashboard = make();
    waitForTask(dashboard->initState({}));
    EXPECT_TRUE(takeLog().isEmpty());
    EXPECT_FALSE(dashboard->isTimerRunning());
    EXPECT_FALSE(ServiceLocator::instance().get<AuthState>().hasCurrentUser());
}

TEST_F(DashboardStateTest, AFailedStepIsShownOnceAndRetriedFromThereUntilItSucceeds) {
    recorder.failures[QStringLiteral("orders")] = 3;
    auto dashboard = make({1h, 0.002}); // retries after 10, 20, 30 ms
    // The task ends at the first failure and the retries go on in the background, which is why the
    // log can be read here with a single orders entry.
    waitForTask(dashboard->initState({}));
    EXPECT_EQ(takeLog(), QStringList({"hub", "menu", "options", "session", "orders"}));
    EXPECT_EQ(ToastView::instance().message(), translateKey(QStringLiteral("errors.unexpectedError")));
    EXPECT_FALSE(dashboard->isTimerRunning()) << "nothing periodic runs before the start-up is done";
    // Another message replaces the error, so a second showing of the error would be noticed below.
    ToastView::instance().show(QStringLiteral("other"), ToastMessageType::WELL_DONE);

    QTRY_VERIFY_WITH_TIMEOUT(dashboard->isTimerRunning(), 2000);
    // The first of the three refusals was used up by initState. The first two retries take the
    // others and the third gets through, hence three orders entries and then the remaining steps.
    EXPECT_EQ(takeLog(), QStringList({"orders", "orders", "orders", "device", "printers", "serviceStatus",
                                      "cashDeskEvents"}))
        << "the hub and the stores before the failed step are not started again";
    EXPECT_EQ(ToastView::instance().message(), QStringLiteral("other")) << "the failure is shown once";
    EXPECT_FALSE(dashboard->isStartupRetrying());
}

TEST_F(DashboardStateTest, ADashboardDisposedDuringStartUpLeavesNothingRunning) {
    recorder.held << QStringLiteral("options");
    auto dashboard = make();
    // Runs up to the held options call and comes back, so the dispose below falls in the middle of
    // start-up.
    auto starting = dashboard->initState({});
    dashboard->dispose();
    recorder.release(QStringLiteral("options"));
    waitForTask(std::move(starting));
    // The held options call finishes after the dispose, and session, the next step, is not
    // reached.
    EXPECT_EQ(takeLog(), QStringList({"hub", "menu", "options", "disposeOrders"}));
    EXPECT_FALSE(dashboard->isTimerRunning());
    EXPECT_FALSE(dashboard->hasConnectivitySubscription());

    // Destroyed outright while a retry waits: the retry ends quietly.
    recorder.failures[QStringLiteral("menu")] = 1;
    auto second = make({1h, 0.01});
    waitForTask(second->initState({}));
    second.reset();
    // With a scale of 0.01 the first retry would be due after about 50 ms, so this wait lasts well
    // past it.
    QTest::qWait(120);
    EXPECT_EQ(takeLog(), QStringList({"hub", "menu"}));
}

// What each tick number runs, in order.
TEST_F(DashboardStateTest, TickSchedule) {
    // Session runs on multiples of 7, the ten list on multiples of 10 and the ninety list on
    // multiples of 90. Tick 70 joins the first two, and 630 is the smallest number that joins all
    // three. The ticks are called directly, so the timer plays no part.
    const QStringList cash = {"session"};
    const QStringList ten = {"newOrders", "branch", "platforms"};
    const QStringList ninety = {"fourOrderLists", "reconnectHub"};
    const QStringList every = {"sound", "elapsed"};
    const std::vector<std::pair<int, QStringList>> table = {
        {1, every},
        {7, cash + every},
        {10, ten + every},
        {14, cash + every},
        {70, cash + ten + every},
        {90, ten + ninety + every},
        {630, cash + ten + ninety + every},
    };
    auto dashboard = make();
    for (const auto& [n, expected] : table) {
        waitForTask(dashboard->tick(n));
        EXPECT_EQ(takeLog(), expected) << "tick " << n;
    }

    recorder.userHasId = false;
    waitForTask(dashboard->tick(10));
    EXPECT_EQ(takeLog(), QStringList({"newOrders", "platforms", "sound", "elapsed"}))
        << "without a user id the branch is not reloaded, the switches are still re-read";
}

TEST_F(DashboardStateTest, TheTimerTicksWithoutWaitingForTheBranchReload) {
    recorder.held << QStringLiteral("branch");
    auto dashboard = make({10ms, 1});
    waitForTask(dashboard->initState({}));
    takeLog();
    // The tenth tick is stuck before its sound call, so twelve sounds need ticks 1 to 9 and at
    // least three later ones: the timer went on past the held tick.
    QTRY_VERIFY_WITH_TIMEOUT(recorder.log.count(QStringLiteral("sound")) >= 12, 2000);
    const QStringList ran = takeLog();
    EXPECT_FALSE(ran.contains(QStringLiteral("platforms"))) << "the 10th tick waits for the reload";
    EXPECT_EQ(ran.indexOf(QStringLiteral("branch")), ran.indexOf(QStringLiteral("newOrders")) + 1);

    recorder.release(QStringLiteral("branch"));
    QTRY_VERIFY_WITH_TIMEOUT(recorder.log.contains(QStringLiteral("platforms")), 1000);
    const QStringList after = recorder.log;
    // The held tick picks up where it stopped, and its last three calls come in a row.
    EXPECT_EQ(after.mid(after.indexOf(QStringLiteral("platforms")), 3),
              QStringList({"platforms", "sound", "elapsed"}));
}

TEST_F(DashboardStateTest, ReconnectionRefetchesOnlyForRegisteredStores) {
    auto dashboard = make();
    waitForTask(dashboard->onReconnect());
    EXPECT_EQ(takeLog(), QStringList({"allOrders", "session", "menuRequest"}));

    auto& locator = ServiceLocator::instance();
    // Without OrdersState the allOrders call drops out, and without MenuState the menuRequest call
    // does; the session is still fetched.
    locator.unregister(&locator.get<OrdersState>());
    locator.unregister(&locator.get<MenuState>());
    waitForTask(dashboard->onReconnect());
    EXPECT_EQ(takeLog(), QStringList({"session"}));

    // The hub's reconnected callback runs the same refetch.
    waitForTask(dashboard->initState({}));
    takeLog();
    // Returns nothing to wait on, so the log is polled until the refetch has run.
    recorder.hubReconnected();
    QTRY_VERIFY_WITH_TIMEOUT(recorder.log == QStringList({"session"}), 1000);
}

TEST_F(DashboardStateTest, ConnectivityDecidesIsConnectedAndItsReturnRefetches) {
    auto& locator = ServiceLocator::instance();
    locator.unregister(&locator.get<ConnectivityState>());
    auto monitor = std::make_unique<SwitchableMonitor>();
    // Taken before the monitor is moved into the state, so that the test can still switch it.
    auto* switchable = monitor.get();
    locator.registerSingleton<ConnectivityState>(new ConnectivityState(std::move(monitor)));
    QCoreApplication::processEvents();

    auto dashboard = make();
    waitForTask(dashboard->initState({}));
    takeLog();
    switchable->report(false);
    EXPECT_FALSE(dashboard->isConnected());
    // Going offline fetches nothing; it is the return that does.
    EXPECT_TRUE(takeLog().isEmpty());
    switchable->report(true);
    EXPECT_TRUE(dashboard->isConnected());
    QTRY_VERIFY_WITH_TIMEOUT(recorder.log == QStringList({"allOrders", "session", "menuRequest"}), 1000);
    takeLog();

    // A later subscriber gets the latest value at once and handles it like any other.
    switchable->report(false);
    // Made while the monitor reports offline, so it has to learn that on subscribing, with no new
    // report.
    auto later = make();
    waitForTask(later->initState({}));
    EXPECT_FALSE(later->isConnected());

    dashboard->dispose();
    switchable->report(true);
    // The flag keeps its last value, false, although the monitor now reports online.
    EXPECT_FALSE(dashboard->isConnected()) << "no longer subscribed";
}

} // namespace

#include "dashboard_state_test.moc"
