#pragma once

#include <cstdint>
#include <optional>
#include <string>

class SimState;

// The demo board's open orders: every order type and platform in the five
// board sections, times counted from now. Tests that need an empty board do
// without it.
void seedDemoOrders(SimState& state);

// A new paid web-shop pickup order, created "on another device" and announced
// on the hub as the web shop does; returns its id.
std::int64_t announceWebShopOrder(SimState& state);

// A New order arriving live from a platform, announced on the hub without a
// device id (the board rings). Platforms and kinds:
//   "Shop": "pickup" (as soon as possible, paid online), "delivery" (the
//           branch's own, for later, its online payment not finalized yet),
//           "woltDrive" (delivered by Wolt Drive);
//   "Wolt": "asap", "preorder" (a pre-order time ahead);
//   "Bolt": "delivery" (client and courier), "pickup".
// An empty kind is the platform's first. None for an unknown platform or kind.
std::optional<std::int64_t> announceOnlineOrder(SimState& state, const std::string& platform,
                                                const std::string& kind = {});

// The payment provider confirms an online order's payment: the order becomes finalized and the
// change is announced. False for an order the sim does not have.
bool confirmOnlinePayment(SimState& state, std::int64_t orderId);
