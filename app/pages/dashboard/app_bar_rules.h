#pragma once

#include "constants/filter_enums.h"

#include <QString>

#include <vector>

// The board app bar's button row: with the cash desk open, the buttons
// switched on in the settings, in their order; with it closed, Cashbox when
// switched on, then SwitchUser always.
std::vector<AppBarMenuEnum> appBarButtonRow(bool isCashDeskOpened, const std::vector<AppBarMenuEnum>& active);

// The business entity's name under the owner filter: its first 30 characters
// followed by "..." when it is longer.
QString shortenedEntityName(const QString& name);
