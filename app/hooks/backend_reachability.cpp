/*
 * Holds one reachability flag for the whole process and signals when a report flips it.
 */
#include "hooks/backend_reachability.h"

BackendReachability& BackendReachability::instance() {
    static BackendReachability reachability;
    return reachability;
}

void BackendReachability::report(bool reachable) {
    if (reachable == m_reachable)
        return;
    // Stored before the signal, so a slot that reads reachable() sees the new value.
    m_reachable = reachable;
    emit reachableChanged(reachable);
}
