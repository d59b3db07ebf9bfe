#pragma once

class SimState;

// The demo branch's past orders, counted back from now: over 20 finished
// orders today and some on each of the last 14 days, of every type, final
// status and mode, with their orders kept for reprints.
void seedDemoHistory(SimState& state);
