/*
 * Decides the app bar's buttons and the shortened entity name from the arguments alone.
 */
#include "pages/dashboard/app_bar_rules.h"

#include <algorithm>

std::vector<AppBarMenuEnum> appBarButtonRow(bool isCashDeskOpened,
                                            const std::vector<AppBarMenuEnum>& active) {
    if (isCashDeskOpened)
        return active;
    std::vector<AppBarMenuEnum> row;
    if (std::find(active.begin(), active.end(), AppBarMenuEnum::Cashbox) != active.end())
        row.push_back(AppBarMenuEnum::Cashbox);
    row.push_back(AppBarMenuEnum::SwitchUser);
    return row;
}

QString shortenedEntityName(const QString& name) {
    // Counts UTF-16 units, and the dots come on top: 31 units become 33, while exactly 30 stay
    // unchanged.
    constexpr int limit = 30;
    return name.size() > limit ? name.left(limit) + QStringLiteral("...") : name;
}
