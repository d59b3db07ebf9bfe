#include "bench_application.h"

#include "board/board_session.h"
#include "rest/order_seed.h"
#include "router/routes.h"

#include <QEventLoop>
#include <QTimer>

#include <ctime>

#include <benchmark/benchmark.h>

// The terminal left alone: the CPU time (all threads, rendering included) that the process
// uses in 10 s of idling on the orders board with the demo's orders, then on the Settings page.
// Counters: the CPU seconds of each and their share of one core. An idle terminal uses next to
// no CPU: no animation or timer runs while nothing changes on screen, and Settings idles at or
// below the board's cost, else the run ends in error. QV_IDLE_SECONDS shortens the idle time for
// quick runs, which report without judging.
namespace {

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// CPU seconds used while the event loop runs undisturbed for that long.
double idleCpu(int seconds) {
    // Whatever the last step started settles first.
    QEventLoop settle;
    QTimer::singleShot(1000, &settle, &QEventLoop::quit);
    settle.exec();
    const double before = processCpuSeconds();
    QEventLoop idle;
    QTimer::singleShot(seconds * 1000, &idle, &QEventLoop::quit);
    idle.exec();
    return processCpuSeconds() - before;
}

void IdleCpuOnTheBoardAndOnSettings(benchmark::State& state) {
    ensureBenchApplication();
    const bool shortened = qEnvironmentVariableIntValue("QV_IDLE_SECONDS") > 0;
    const int seconds = shortened ? qEnvironmentVariableIntValue("QV_IDLE_SECONDS") : 10;
    Session session;
    if (!session.start()) {
        state.SkipWithError("the board did not start against the sim");
        return;
    }
    // The demo's orders: the board lists those of its sections.
    session.sim.state().orders = Json::array();
    seedDemoOrders(session.sim.state());
    session.orders().getAllOrders(true, false);
    if (!spinUntil([&] { return !session.orders().hasLoading() && session.listed() > 0; })) {
        state.SkipWithError("the demo's orders did not reach the board");
        return;
    }
    double board = 0;
    double settings = 0;
    for (auto _ : state) {
        router().navigateSection(QStringLiteral("MenuRoute"));
        board = idleCpu(seconds);
        router().navigateSection(QStringLiteral("SettingsRoute"));
        settings = idleCpu(seconds);
        state.SetIterationTime(board + settings);
    }
    session.stop();
    // Settings shows less than the board does: idling there costs no more (half a percent of a
    // core of slack for the measure's own noise). A shortened run, as the test suite makes beside
    // other tests, measures too little to judge.
    if (!shortened && settings > board + 0.005 * seconds)
        state.SkipWithError("Settings idles above the board's cost");
    state.counters["board_cpu_s"] = board;
    state.counters["board_cores"] = board / seconds;
    state.counters["settings_cpu_s"] = settings;
    state.counters["settings_cores"] = settings / seconds;
}

} // namespace

BENCHMARK(IdleCpuOnTheBoardAndOnSettings)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
