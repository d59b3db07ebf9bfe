#pragma once

#include "constants/enum_meta.h"

// The terminal's own settings: they live on the device only.
QV_ENUM(ThemeMode, system, light, dark)
QV_ENUM(PrinterSettingsType, CUSTOMER, KITCHEN, DRAWER)
// The sections of the settings page, in index order.
QV_ENUM(SettingsMenuItem, LANGUAGE, ORDER_TYPES, SCREEN_MODE, PRINTERS, VIEW_MODE)
