#pragma once

#include <cstdint>

class SimState;

// The demo board's open orders: every order type and platform in the five
// board sections, times counted from now. Tests that need an empty board do
// without it.
void seedDemoOrders(SimState& state);

// A new paid web-shop pickup order, created "on another device" and announced
// on the hub as the web shop does; returns its id.
std::int64_t announceWebShopOrder(SimState& state);
