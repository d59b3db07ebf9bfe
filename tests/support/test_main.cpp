#include "hooks/toast_view.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

// Each test starts with no message left from another.
class CleanToasts : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ToastView::instance().clearAll(); }
};

} // namespace

// One application object for the whole run: stores, timers and sockets need an
// event loop; screens render offscreen.
int main(int argc, char** argv) {
    // Preferences of their own: what a test saves (its own steps, slips) never reaches another run's
    // tests running at the same time, nor the user's.
    const QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CleanToasts);
    return RUN_ALL_TESTS();
}
