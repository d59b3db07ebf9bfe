#pragma once

#include "constants/ui_enums.h"
#include "models/user/user_model.h"

#include <QString>

#include <optional>
#include <vector>

// One section of the dashboard: its index is that of its DrawerItems value,
// whichever entries the drawer lists.
struct DashboardSection {
    DrawerItems item;
    QString routeName;
    QString icon;
    QString label;
    QString appBarTitle;
};

// The six sections in router order.
const std::vector<DashboardSection>& dashboardSections();

// The drawer's entries for the user: every section whose needed permissions the user holds.
std::vector<DrawerItems> drawerEntries(const std::optional<UserModel>& user);
