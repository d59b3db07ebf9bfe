#pragma once

#include "constants/enum_meta.h"

// Enumerations of the user interface only; they never travel.
QV_ENUM(ButtonStatus, REJECT, CANCEL, APPROVE, READY, COOK, PICKED_UP, ATTACH_DELIVERY_DETAILS, PAY, DELIVERED,
        NOT_DELIVERED)
// "REDY" is the value's real name.
QV_ENUM(SliderActionStatus, REJECT, ACCEPT, CANCEL, PICKED_UP, PRINT, EDIT, COOK, REDY, PAY, DELIVERY_DETAILS,
        DELIVERED, NOT_DELIVERED)
// The orders store finds a section's list by this declaration order.
QV_ENUM(DashboardStatus, All, NEW, SCHEDULED, IN_PREPARATION, READY, DELIVERY)
QV_ENUM(DrawerItems, Dashboard, EditMenu, OrderHistory, Shifts, Printers, Settings)
QV_ENUM(OrderTabBarType, CUSTOMERS, DELIVERY, RECEIPT, PAY)
QV_ENUM(OrderTabStatus, Done, InProgress, Pending)
QV_ENUM(ToastMessageType, WELL_DONE, ERROR, WARNING)
