#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

// Runs the event loop until the condition holds or the time is up: tests wait
// for what they expect rather than for a fixed time a busy machine may overrun.
template <class F> bool waitUntil(F condition, int timeoutMs = 5000) {
    return QTest::qWaitFor(
        [&] {
            // Outside a running event loop, deleteLater only happens when asked.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return static_cast<bool>(condition());
        },
        timeoutMs);
}
