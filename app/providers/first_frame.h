#pragma once

#include <QObject>

#include <functional>

class QQuickWindow;

// Work the first screen does not need waits until that screen has been
// drawn, so the terminal shows itself sooner. Where no window was held back
// (tests, tools) the work runs on the next turn of the event loop.
namespace FirstFrame {

// Holds later work back until the window's first frame.
void holdUntilShown(QQuickWindow& window);

// Runs the work once the first frame is out, unless the context is gone by then.
void whenShown(QObject* context, std::function<void()> work);

} // namespace FirstFrame
