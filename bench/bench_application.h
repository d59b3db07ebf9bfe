#pragma once

#include <QGuiApplication>

// The one application object of the benchmark binary, made by whichever
// benchmark runs first. It must be a QGuiApplication: receipts render images,
// and a plain QCoreApplication made by an earlier benchmark would leave them
// without one.
inline void ensureBenchApplication() {
    static int argc = 1;
    static char name[] = "benchmarks";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        // Offscreen unless the run names a platform (the idle benchmark under Xvfb).
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
}
