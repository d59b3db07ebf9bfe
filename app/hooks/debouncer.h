#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

// Runs only the last of a burst of actions, one delay after it was given.
class Debouncer {
public:
    explicit Debouncer(std::chrono::milliseconds delay) : m_delay(delay) {
        m_timer.setSingleShot(true);
        // A coarse timer may fire up to 5 % early: the action waits the whole delay.
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            auto action = std::move(m_action);
            m_action = nullptr;
            if (action)
                action();
        });
    }

    void run(std::function<void()> action) {
        m_action = std::move(action);
        m_timer.start(m_delay);
    }
    void cancel() {
        m_timer.stop();
        m_action = nullptr;
    }
    bool isPending() const { return m_timer.isActive(); }

private:
    std::chrono::milliseconds m_delay;
    std::function<void()> m_action;
    QTimer m_timer;
};
