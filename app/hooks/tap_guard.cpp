#include "hooks/tap_guard.h"

#include <QGuiApplication>
#include <QJSEngine>
#include <QLineF>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QTouchEvent>

#include <algorithm>

namespace {
// A second tap within this distance of the first is a tap at the same spot.
constexpr qreal sameSpot = 40;
// Controls are watched this long after a press; later frames cost nothing.
constexpr qint64 watchedFor = 30000;
} // namespace

TapGuard& TapGuard::instance() {
    static TapGuard* guard = new TapGuard();
    return *guard;
}

TapGuard* TapGuard::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

TapGuard::TapGuard() {
    m_clock.start();
    if (qApp)
        qApp->installEventFilter(this);
}

void TapGuard::watch(QQuickItem* control) {
    if (!control)
        return;
    std::erase_if(m_watched, [](const Watched& w) { return w.item.isNull(); });
    // One made after the press (a dialog the press opened, sliding in) was not there to be aimed
    // past: it counts from the next press on.
    m_watched.push_back({control, false, -1, m_hasPress});
}

bool TapGuard::takes(QQuickItem* control) const {
    return std::none_of(m_refused.begin(), m_refused.end(),
                        [control](const QPointer<QQuickItem>& item) { return item == control; });
}

bool TapGuard::shownUnder(const QQuickItem* item, QPointF at) const {
    if (!item || !item->isVisible() || !item->window())
        return false;
    for (const QQuickItem* p = item; p; p = p->parentItem())
        if (p->opacity() <= 0)
            return false;
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).contains(at);
}

bool TapGuard::eventFilter(QObject* watched, QEvent* event) {
    auto* window = qobject_cast<QQuickWindow*>(watched);
    if (!window)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A touch's own press comes as a touch; its mouse copy is not a second press.
        if (mouse->pointingDevice() && mouse->pointingDevice()->type() == QInputDevice::DeviceType::Mouse)
            pressed(window, mouse->scenePosition());
    } else if (event->type() == QEvent::TouchBegin) {
        auto* touch = static_cast<QTouchEvent*>(event);
        if (!touch->points().isEmpty())
            pressed(window, touch->points().first().scenePosition());
    }
    return false;
}

void TapGuard::pressed(QQuickWindow* window, QPointF at) {
    lookAgain();
    const qint64 now = m_clock.elapsed();
    m_refused.clear();
    const bool sameSpotAgain = m_hasPress && QLineF(at, m_pressAt).length() <= sameSpot;
    for (Watched& w : m_watched) {
        if (sameSpotAgain && w.cameAt >= 0 && now - w.cameAt < settleTime.count() && shownUnder(w.item, at))
            m_refused.push_back(w.item);
    }
    m_hasPress = true;
    m_pressAt = at;
    m_pressedAt = now;
    for (Watched& w : m_watched) {
        w.under = shownUnder(w.item, at);
        w.cameAt = -1;
        w.madeSincePress = false;
    }
    connect(window, &QQuickWindow::afterAnimating, this, &TapGuard::lookAgain, Qt::UniqueConnection);
}

void TapGuard::lookAgain() {
    if (!m_hasPress)
        return;
    const qint64 now = m_clock.elapsed();
    if (now - m_pressedAt > watchedFor)
        return;
    // Only one that was not under the press counts: the pressed control itself may change its
    // size (a spinner for its label) without ever refusing a tap.
    for (Watched& w : m_watched) {
        if (w.madeSincePress || w.under || w.cameAt >= 0)
            continue;
        if (shownUnder(w.item, m_pressAt))
            w.cameAt = now;
    }
}
