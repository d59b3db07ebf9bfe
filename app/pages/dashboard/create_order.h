#pragma once

#include "constants/order_enums.h"

// The board's create-order action: nothing while offline; a dine-in order in
// a branch without tables is refused with a warning; otherwise the order
// type's screen opens over the dashboard for a new order.
void createOrder(OrderType type, bool isConnected);
