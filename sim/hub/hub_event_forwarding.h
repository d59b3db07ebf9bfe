#pragma once

class SimHub;
class SimState;

// Hands every hub event that the sim state announces to the hub, as the
// backend broadcasts its changes; stops when the hub is gone.
void forwardHubEvents(SimState& state, SimHub& hub);
