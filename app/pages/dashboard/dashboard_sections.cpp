/*
 * Holds the fixed table of dashboard sections and works out which drawer items a user may see. The
 * table is built on the first call and shared by reference afterwards, while the drawer list is
 * computed anew on each call from the user's permissions. DrawerItems values link the two: the
 * list carries only items, and the table gives an item its route, icon and texts.
 */
#include "pages/dashboard/dashboard_sections.h"

#include "extensions/enum_extensions.h"
#include "store/auth/auth_state.h"

const std::vector<DashboardSection>& dashboardSections() {
    // Rows must stay in the order of the DrawerItems values, since a section's index is its item's
    // value. The last text is the app bar title, which is empty for the board.
    static const std::vector<DashboardSection> sections = {
        {DrawerItems::Dashboard, QStringLiteral("MenuRoute"),
         QStringLiteral("assets/icons/Category-two-tone.png"), QStringLiteral("dashboardPage.dashboard"),
         QString()},
        {DrawerItems::EditMenu, QStringLiteral("EditMenuRoute"),
         QStringLiteral("assets/icons/Edit-Square-two-tone.png"), QStringLiteral("dashboardPage.editMenu"),
         QStringLiteral("dashboardPage.editMenu")},
        {DrawerItems::OrderHistory, QStringLiteral("OrderHistoryRoute"),
         QStringLiteral("assets/icons/Paper-two-tone.png"), QStringLiteral("dashboardPage.orderHistory"),
         QStringLiteral("dashboardPage.orderHistory")},
        {DrawerItems::Shifts, QStringLiteral("ShiftRoute"), QStringLiteral("assets/icons/Cashdesk.png"),
         QStringLiteral("dashboardPage.shifts"), QStringLiteral("dashboardPage.shift")},
        {DrawerItems::Printers, QStringLiteral("PrintersRoute"), QStringLiteral("assets/icons/Print.png"),
         QStringLiteral("dashboardPage.printers"), QStringLiteral("dashboardPage.printers")},
        {DrawerItems::Settings, QStringLiteral("SettingsRoute"),
         QStringLiteral("assets/icons/Setting-two-tone.png"), QStringLiteral("dashboardPage.settings"),
         QStringLiteral("dashboardPage.settings")},
    };
    return sections;
}

std::vector<DrawerItems> drawerEntries(const std::optional<UserModel>& user) {
    std::vector<DrawerItems> entries;
    for (DrawerItems item : enumValues<DrawerItems>()) {
        // Starts true so that an item without needed permissions is listed; one missing permission
        // turns it false for good.
        bool allowed = true;
        for (PermissionType needed : DrawerItemsExtension::needPermissions(item))
            allowed = allowed && userHasPermission(user, needed);
        if (allowed)
            entries.push_back(item);
    }
    return entries;
}
