#pragma once

#include "hooks/loading_state.h"

#include <QPointer>

// Ends a busy flag on every way out of a request, also when its owner is gone by then.
class BusyScope {
public:
    explicit BusyScope(LoadingState* state) : m_state(state) {
        if (state)
            state->startLoading();
    }
    ~BusyScope() {
        if (m_state)
            m_state->stopLoading();
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    QPointer<LoadingState> m_state;
};
