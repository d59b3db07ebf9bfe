/*
 * Queues work while a window's first frame is awaited, then hands it to the event loop. Both paths
 * use a zero timer, so work does not run inside whenShown itself.
 */
#include "providers/first_frame.h"

#include <QPointer>
#include <QQuickWindow>
#include <QTimer>

namespace {

struct Gate {
    bool holding = false;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiting;
};

Gate& gate() {
    static Gate instance;
    return instance;
}

void release() {
    Gate& g = gate();
    g.holding = false;
    auto waiting = std::move(g.waiting);
    g.waiting.clear();
    for (auto& [context, work] : waiting)
        if (context)
            QTimer::singleShot(0, context.data(), std::move(work));
}

} // namespace

void FirstFrame::holdUntilShown(QQuickWindow& window) {
    gate().holding = true;
    // frameSwapped may come from the render thread; the window as context brings release onto the
    // window's own thread.
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, release, Qt::SingleShotConnection);
}

void FirstFrame::whenShown(QObject* context, std::function<void()> work) {
    if (gate().holding)
        gate().waiting.emplace_back(context, std::move(work));
    else
        QTimer::singleShot(0, context, std::move(work));
}
