/*
 * Forwards the store's change signal as its own and reads the store's latest state whenever asked.
 */
#include "http/connectivity_state_source.h"

#include "hooks/connectivity_state.h"

ConnectivityStateSource::ConnectivityStateSource(ConnectivityState* state, QObject* parent)
    : ConnectivitySource(parent), m_state(state) {
    if (state)
        connect(state, &ConnectivityState::connectionChange, this, &ConnectivitySource::connectivityChanged);
}

bool ConnectivityStateSource::hasInternet() const {
    // The QPointer turns null once the store is destroyed, which also counts as connected.
    return !m_state || m_state->hasConnection().value_or(true);
}
