#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <vector>

class QQmlEngine;
class QJSEngine;

// A control never acts on a tap aimed at another. When a refusal, a hub update or another device's
// change redraws a card or a panel, a control that moved or showed under staff's last press takes
// no tap at that spot for a moment: the second tap of staff who tapped again where they tapped
// before presses nothing, instead of the control that took the place of the one they aimed at.
// A control made after the press (a dialog's button) is not one of them.
class TapGuard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static TapGuard& instance();
    static TapGuard* create(QQmlEngine*, QJSEngine*);

    // How long a control that came under the last press refuses a tap there.
    static inline std::chrono::milliseconds settleTime{1000};

    // A control that acts on a tap, watched while it lives.
    Q_INVOKABLE void watch(QQuickItem* control);
    // Whether the press that ends on this control was aimed at it.
    Q_INVOKABLE bool takes(QQuickItem* control) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TapGuard();
    struct Watched {
        QPointer<QQuickItem> item;
        // It lay under the last press / it came there since (ms on the clock), else -1.
        bool under = false;
        qint64 cameAt = -1;
        bool madeSincePress = false;
    };
    void pressed(QQuickWindow* window, QPointF at);
    // After each frame: which controls came under the last press.
    void lookAgain();
    bool shownUnder(const QQuickItem* item, QPointF at) const;

    QElapsedTimer m_clock;
    bool m_hasPress = false;
    QPointF m_pressAt;
    qint64 m_pressedAt = 0;
    std::vector<Watched> m_watched;
    // The controls the latest press may not press.
    std::vector<QPointer<QQuickItem>> m_refused;
};
