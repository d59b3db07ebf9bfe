/*
 * Installs two callbacks on the state that pass its events to the hub's two broadcast overloads
 * and, through a guarded pointer, do nothing once the hub is destroyed.
 */
#include "hub/hub_event_forwarding.h"

#include "hub/sim_hub.h"
#include "rest/sim_state.h"

#include <QPointer>

void forwardHubEvents(SimState& state, SimHub& hub) {
    QPointer<SimHub> target(&hub);
    state.hubEvents = [target](const SocketEventDto& payload) {
        if (target)
            target->broadcast(payload);
    };
    state.hubPayloads = [target](SocketEvents event, const Json& payload) {
        if (target)
            target->broadcast(event, payload);
    };
}
