#pragma once

#include "models/order/order_post_dto.h"

#include <QString>

// Where the board opens an order: the first matching rule decides.
enum class OpenOrderTarget {
    Reject,            // a Rejected copy: the store completes the rejection, nothing opens
    OnlineOrderDialog, // EditOnlineOrderPage as a side dialog
    QuickOrderRoute,
    DeliveryOrderRoute,
    DineinOrderRoute,
    PickupRoute,
    Nothing,
};
OpenOrderTarget openOrderTarget(const OrderPostDto& order, bool isEdit);
