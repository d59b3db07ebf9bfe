/*
 * Keeps a busy flag that signals only real changes, with a single-shot timer that can clear it.
 */
#include "hooks/loading_state.h"

LoadingState::LoadingState(QObject* parent) : QObject(parent) {
    m_stopTimer.setSingleShot(true);
    connect(&m_stopTimer, &QTimer::timeout, this, &LoadingState::stopLoading);
}

LoadingState::~LoadingState() {
    m_stopTimer.stop();
}

void LoadingState::timerLoading() {
    setLoading(true);
    // Restarts a running timer: calls at 0 s and 2 s end at 5 s.
    m_stopTimer.start(timerLoadingDelay);
}

void LoadingState::setLoading(bool value) {
    if (m_isLoading == value)
        return;
    m_isLoading = value;
    emit isLoadingChanged();
}
