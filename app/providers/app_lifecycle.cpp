/*
 * Turns Qt's application states into changed(previous, current), keeping the last state in one
 * process-wide object. A listener that passes on the previous state lets restartSessionAfterPause
 * act on leaving paused.
 */
#include "providers/app_lifecycle.h"

#include "providers/register_services.h"
#include "router/screen_service.h"

#include <QGuiApplication>

AppLifecycle& AppLifecycle::instance() {
    static AppLifecycle* lifecycle = new AppLifecycle();
    return *lifecycle;
}

AppLifecycle::AppLifecycle() {
    // The first call to instance() must come after the QGuiApplication exists; otherwise nothing
    // is connected.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) { setState(fromQt(state)); });
}

AppLifecycle::State AppLifecycle::fromQt(Qt::ApplicationState state) {
    switch (state) {
    case Qt::ApplicationSuspended:
        return State::paused;
    case Qt::ApplicationHidden:
        return State::hidden;
    case Qt::ApplicationInactive:
        return State::inactive;
    case Qt::ApplicationActive:
        return State::resumed;
    }
    return State::resumed;
}

void AppLifecycle::setState(State state) {
    if (state == m_state)
        return;
    const State previous = m_state;
    // Stored before the signal goes out, so a slot that calls state() reads the new value.
    m_state = state;
    emit changed(previous, state);
}

void restartSessionAfterPause(AppLifecycle::State previous) {
    if (previous != AppLifecycle::State::paused)
        return;
    reRegisterStores();
    ScreenService::pushAndPopAll(InitialRoute());
}
