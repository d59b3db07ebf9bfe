#pragma once

#include <QObject>

// The application's lifecycle as the screens see it. Only Qt's suspended
// state counts as paused: losing focus or being minimised must not end a
// session. Tests drive it with setState.
class AppLifecycle : public QObject {
    Q_OBJECT
public:
    enum class State { resumed, inactive, hidden, paused };
    Q_ENUM(State)

    static AppLifecycle& instance();

    State state() const { return m_state; }
    void setState(State state);
    static State fromQt(Qt::ApplicationState state);

signals:
    void changed(AppLifecycle::State previous, AppLifecycle::State current);

private:
    AppLifecycle();
    State m_state = State::resumed;
};

// The dashboard's rule: a change whose previous state is paused ends the
// session's stores and brings InitialRoute back; entering paused does nothing.
void restartSessionAfterPause(AppLifecycle::State previous);
