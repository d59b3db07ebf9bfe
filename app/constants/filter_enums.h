#pragma once

#include "constants/enum_meta.h"

// Filters of the orders board, the edit-menu screen and the order history.
QV_ENUM(BoardOrderType, ALL_ORDERS, MY_ORDERS)
QV_ENUM(ModeFilterType, ALL, ONLINE, OFFLINE)
QV_ENUM(PaymentStatusFilterType, ALL, PAID, UNPAID)
QV_ENUM(PlatformFilterType, ALL, BOLT, WOLT, POS, SHOP)
QV_ENUM(ViewMode, LIST, BOARD)
QV_ENUM(AppBarMenuEnum, Search, Filter, Cashbox, Delivery, DineIn, PickUp, Quick, Online, SwitchUser)
QV_ENUM(ProductFilter, ALL, ACTIVE, INACTIVE, SOLD_OUT)
QV_ENUM(ReceiptsFilterType, TODAY, YESTERDAY, THIS_WEEK, LAST_WEEK, CUSTOM)
