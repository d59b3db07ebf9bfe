#include "bench_application.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// Cold start of quorvel_app to its first rendered frame against a bare Qt
// Quick window that loads one Rectangle, both as fresh processes, run side by
// side (alternating which goes first). Counter "ratio" is app / bare; the
// target is at most 2, and the aim at most 1.8, so that a quiet machine keeps
// room below the target. Both run offscreen; the app against a dummy
// installation (printer token, unreachable loopback backend, empty
// preferences in a temporary folder).
namespace {

// Milliseconds from starting the program to its "first frame" line; -1 when
// it did not get there.
double timeToFirstFrame(const QString& program, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    double elapsed = -1;
    while (process.waitForReadyRead(30000)) {
        if (process.readAll().contains("first frame")) {
            elapsed = double(timer.nsecsElapsed()) / 1e6;
            break;
        }
    }
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
    }
    return elapsed;
}

void ColdStartAgainstBareQuickWindow(benchmark::State& state) {
    ensureBenchApplication();
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("quorvel_app.json"));
    {
        QFile file(settings);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the installation settings");
            return;
        }
        file.write(
            R"({"printerToken":"bench.printer.token","backendScheme":"http","backendHost":"127.0.0.1:9"})");
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QUORVEL_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QUORVEL_SETTINGS_FILE"), settings);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));

    const QString app = QStringLiteral(QV_HOST_PROGRAM);
    const QString bare = QStringLiteral(QV_BARE_WINDOW);
    // One untimed start each fills the file cache and writes the first-start
    // preferences, so that every timed start does the same work.
    if (timeToFirstFrame(app, environment) < 0 || timeToFirstFrame(bare, environment) < 0) {
        state.SkipWithError("a program did not reach its first frame");
        return;
    }

    double appTotal = 0;
    double bareTotal = 0;
    bool appFirst = true;
    for (auto _ : state) {
        double appMs = 0;
        double bareMs = 0;
        if (appFirst) {
            appMs = timeToFirstFrame(app, environment);
            bareMs = timeToFirstFrame(bare, environment);
        } else {
            bareMs = timeToFirstFrame(bare, environment);
            appMs = timeToFirstFrame(app, environment);
        }
        appFirst = !appFirst;
        if (appMs < 0 || bareMs < 0) {
            state.SkipWithError("a program did not reach its first frame");
            return;
        }
        appTotal += appMs;
        bareTotal += bareMs;
        state.SetIterationTime(appMs / 1000);
    }
    const double runs = double(state.iterations());
    state.counters["app_ms"] = appTotal / runs;
    state.counters["bare_ms"] = bareTotal / runs;
    state.counters["ratio"] = appTotal / bareTotal;
    state.SetLabel(appTotal > 2 * bareTotal     ? "over the target of 2x"
                   : appTotal > 1.8 * bareTotal ? "within the target of 2x, over the aim of 1.8x"
                                                : "within the aim of 1.8x");
}
BENCHMARK(ColdStartAgainstBareQuickWindow)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
