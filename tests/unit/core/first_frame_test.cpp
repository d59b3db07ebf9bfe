#include "providers/first_frame.h"
#include "widget/ui_host.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Work held for the first frame runs once that frame is out, and only for
// contexts still alive; without a held window it runs on the next turn.
TEST(FirstFrame, HeldWorkRunsAfterTheFirstFrameOnlyForLivingContexts) {
    int direct = 0;
    QObject owner;
    FirstFrame::whenShown(&owner, [&] { ++direct; });
    EXPECT_EQ(direct, 0);
    QTRY_COMPARE_WITH_TIMEOUT(direct, 1, 2000);

    QQuickWindow window;
    window.resize(40, 30);
    FirstFrame::holdUntilShown(window);
    int kept = 0;
    int dropped = 0;
    auto gone = std::make_unique<QObject>();
    FirstFrame::whenShown(&owner, [&] { ++kept; });
    FirstFrame::whenShown(gone.get(), [&] { ++dropped; });
    gone.reset();
    QTest::qWait(50);
    EXPECT_EQ(kept, 0);

    window.show();
    QTRY_COMPARE_WITH_TIMEOUT(kept, 1, 5000);
    EXPECT_EQ(dropped, 0);

    // Past the first frame nothing waits any more.
    int later = 0;
    FirstFrame::whenShown(&owner, [&] { ++later; });
    QTRY_COMPARE_WITH_TIMEOUT(later, 1, 2000);
}

// QML learns from UiHost when the first frame is out, to start what that frame does not show;
// by then the bundled fonts are in, so the first text made is in Roboto.
TEST(FirstFrame, UiHostTellsQmlWhenTheFirstFrameIsOut) {
    QQuickWindow window;
    window.resize(40, 30);
    FirstFrame::holdUntilShown(window);
    UiHost host;
    QString familyWhenTold;
    QObject::connect(&host, &UiHost::firstFrameShownChanged, &host,
                     [&] { familyWhenTold = QGuiApplication::font().family(); });
    QTest::qWait(50);
    EXPECT_FALSE(host.firstFrameShown());

    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(host.firstFrameShown(), 5000);
    EXPECT_EQ(familyWhenTold, QStringLiteral("Roboto"));
}

} // namespace
